// Starts a program and prints the milliseconds from its start until the X
// server maps its first top-level window; then ends the program and waits
// until it has exited, so that the next start never meets it still closing.
//
//   bench_mapwatch [--timeout-ms T] [--cpu] [--libs] [--log FILE] program [arguments ...]
//
// Only a window of the started process or of a process it started counts
// (its _NET_WM_PID), never one that another client maps meanwhile. With --cpu the milliseconds are
// followed by the processor time all the program's threads have used until
// then (a figure that a busy machine changes less than the elapsed time),
// with --libs by the number of shared libraries the program has mapped at
// that moment. The program's own output goes to FILE (--log), otherwise
// nowhere.
//
// A start without a window prints one line that begins with a word and tells
// why (exit code 2): "timeout" (no window within T ms, default 30000),
// "exited <code>" or "killed <signal>" (the program ended before it mapped a
// window), "cannot <reason>" (it could not be started at all).
#include <X11/Xatom.h>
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

// Window properties of a window that is already gone raise an X error;
// such a window is simply not the program's.
int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

// The process id a client put on its window, 0 when there is none.
long windowPid(Display *display, Window window, Atom pidAtom)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = *reinterpret_cast<long *>(data);
        XFree(data);
    }
    return pid;
}

// How a process that ended before its window ended.
void printEnd(int status)
{
    if (WIFSIGNALED(status))
        std::printf("killed %d (%s)\n", WTERMSIG(status), strsignal(WTERMSIG(status)));
    else
        std::printf("exited %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

// True when pid is ancestor or one of its descendants (a program started
// through a wrapper such as strace or perf maps its window from a child).
bool descendsFrom(long pid, pid_t ancestor)
{
    for (int depth = 0; pid > 1 && depth < 16; ++depth) {
        if (pid == long(ancestor))
            return true;
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            return false;
        // pid (name) state ppid ...: the name may hold spaces and brackets.
        const size_t close = line.rfind(')');
        if (close == std::string::npos)
            return false;
        char state = 0;
        long parent = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %ld", &state, &parent) != 2)
            return false;
        pid = parent;
    }
    return false;
}

// Ends a process that is not our child (the program under a wrapper) and
// waits until it is gone.
void endProcess(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 500 && kill(pid, 0) == 0; ++i)
        usleep(10000);
    if (kill(pid, 0) == 0)
        kill(pid, SIGKILL);
    for (int i = 0; i < 500 && kill(pid, 0) == 0; ++i)
        usleep(10000);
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
    const char *logFile = "/dev/null";
    while (first < argc) {
        if (first + 1 < argc && std::strcmp(argv[first], "--timeout-ms") == 0) {
            timeoutMs = std::strtol(argv[first + 1], nullptr, 10);
            first += 2;
        } else if (std::strcmp(argv[first], "--cpu") == 0) {
            countCpu = true;
            ++first;
        } else if (first + 1 < argc && std::strcmp(argv[first], "--log") == 0) {
            logFile = argv[first + 1];
            first += 2;
        } else if (std::strcmp(argv[first], "--libs") == 0) {
            countLibraries = true;
            ++first;
        } else {
            break;
        }
    }
    if (first >= argc) {
        std::fprintf(stderr,
                     "usage: bench_mapwatch [--timeout-ms T] [--cpu] [--libs] [--log FILE] program [arguments ...]\n");
        return 1;
    }
    // A server that has only just started may not take connections yet.
    Display *display = XOpenDisplay(nullptr);
    for (int i = 0; !display && i < 50; ++i) {
        usleep(100000);
        display = XOpenDisplay(nullptr);
    }
    if (!display) {
        std::printf("cannot open the X display\n");
        return 2;
    }
    XSetErrorHandler(ignoreXError);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True); // drop anything that happened before

    const auto start = std::chrono::steady_clock::now();
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) {
        std::printf("cannot fork: %s\n", std::strerror(errno));
        return 2;
    }
    if (child == 0) {
        // Only the figures are printed: the program's own output goes to the log.
        const int log = open(logFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log >= 0) {
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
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
            const long owner = event.type == MapNotify && !event.xmap.override_redirect
                                   ? windowPid(display, event.xmap.window, pidAtom)
                                   : 0;
            if (owner > 0 && descendsFrom(owner, child)) {
                const double elapsed = msSince(start);
                std::printf("%.1f", elapsed);
                if (countCpu)
                    std::printf(" %.1f", cpuMs(child));
                if (countLibraries)
                    std::printf(" %zu", sharedLibraryCount(child));
                std::printf("\n");
                std::fflush(stdout);
                if (owner != long(child))
                    endProcess(pid_t(owner));
                endChild(child);
                XCloseDisplay(display);
                return 0;
            }
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            printEnd(status);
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
