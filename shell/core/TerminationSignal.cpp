/*
 * Turns SIGTERM and SIGINT into an event-loop quit through a self-pipe. The handler only sets a
 * flag and writes one byte, and a socket notifier on the read end drains the pipe and calls quit.
 * catchTerminationSignals must run before watchTerminationSignals, which needs the pipe.
 */
#include "TerminationSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int s_pipe[2] = {-1, -1};
volatile std::sig_atomic_t s_requested = 0;

extern "C" void onTerminationSignal(int)
{
    s_requested = 1;
    if (s_pipe[1] >= 0) {
        const char byte = 1;
        // Nothing to do on failure: a full pipe already holds a wake-up.
        [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
    }
}

} // namespace

void catchTerminationSignals()
{
    // Non-blocking, so a full pipe makes the handler's write fail instead of block. If pipe
    // creation fails, both ends stay -1 and only the flag is set.
    if (s_pipe[0] < 0 && ::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        s_pipe[0] = s_pipe[1] = -1;
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // A second signal of the kind takes the default way out.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void watchTerminationSignals(QCoreApplication *app)
{
    if (!app || s_pipe[0] < 0)
        return;
    auto *notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [] {
        char bytes[16];
        // Reads until the pipe is empty, so the notifier does not fire again for bytes already
        // seen.
        while (::read(s_pipe[0], bytes, sizeof bytes) > 0) {
        }
        QCoreApplication::quit();
    });
}

bool terminationRequested()
{
    return s_requested != 0;
}
