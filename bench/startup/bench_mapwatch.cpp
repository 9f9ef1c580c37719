// Starts a program and prints the milliseconds from its start until the X
// server maps its first top-level window; then ends the program.
//
//   bench_mapwatch [--timeout-ms T] [--cpu] [--libs] program [arguments ...]
//
// Prints "timeout" (exit code 2) when no window is mapped within T ms
// (default 30000). With --cpu the milliseconds are followed by the processor
// time all the program's threads have used until then (a figure that a busy
// machine changes less than the elapsed time), with --libs by the number of
// shared libraries the program has mapped at that moment.
#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void endChild(pid_t child)
{
    kill(child, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(child, nullptr, WNOHANG) == child)
            return;
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// The distinct shared objects in the memory map of a process.
size_t sharedLibraryCount(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> libraries;
    std::string line;
    while (std::getline(maps, line)) {
        const size_t path = line.find('/');
        if (path == std::string::npos)
            continue;
        const std::string file = line.substr(path);
        const size_t slash = file.rfind('/');
        if (file.find(".so", slash) != std::string::npos)
            libraries.insert(file);
    }
    return libraries.size();
}

// Milliseconds of processor time all threads of a process have run.
double cpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double ns = 0;
    if (DIR *dir = opendir(tasks.c_str())) {
        while (dirent *entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
            double runNs = 0;
            if (stat >> runNs)
                ns += runNs;
        }
        closedir(dir);
    }
    return ns / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    int first = 1;
    long timeoutMs = 30000;
    bool countLibraries = false;
    bool countCpu = false;
    while (first < argc) {
        if (first + 1 < argc && std::strcmp(argv[first], "--timeout-ms") == 0) {
            timeoutMs = std::strtol(argv[first + 1], nullptr, 10);
            first += 2;
        } else if (std::strcmp(argv[first], "--cpu") == 0) {
            countCpu = true;
            ++first;
        } else if (std::strcmp(argv[first], "--libs") == 0) {
            countLibraries = true;
            ++first;
        } else {
            break;
        }
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: bench_mapwatch [--timeout-ms T] [--libs] program [arguments ...]\n");
        return 1;
    }
    // A server that has only just started may not take connections yet.
    Display *display = XOpenDisplay(nullptr);
    for (int i = 0; !display && i < 50; ++i) {
        usleep(100000);
        display = XOpenDisplay(nullptr);
    }
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True); // drop anything that happened before

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0)
        return 1;
    if (child == 0) {
        // Only the figures are printed: the program's own output goes nowhere.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execvp(argv[first], argv + first);
        std::fprintf(stderr, "cannot start %s: %s\n", argv[first], std::strerror(errno));
        _exit(127);
    }

    const int fd = ConnectionNumber(display);
    while (msSince(start) < double(timeoutMs)) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                const double elapsed = msSince(start);
                std::printf("%.1f", elapsed);
                if (countCpu)
                    std::printf(" %.1f", cpuMs(child));
                if (countLibraries)
                    std::printf(" %zu", sharedLibraryCount(child));
                std::printf("\n");
                std::fflush(stdout);
                endChild(child);
                XCloseDisplay(display);
                return 0;
            }
        }
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::printf("exited\n");
            XCloseDisplay(display);
            return 2;
        }
        pollfd pfd{fd, POLLIN, 0};
        poll(&pfd, 1, 5);
    }
    std::printf("timeout\n");
    endChild(child);
    XCloseDisplay(display);
    return 2;
}
