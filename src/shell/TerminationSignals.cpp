/*
 * Carries SIGTERM and SIGHUP into the event loop: the handler writes the signal's number to one
 * end of a socket pair, and a notifier on the other end calls readPipe(), which emits requested().
 * The descriptors are globals because a signal handler receives no object.
 */
#include "shell/TerminationSignals.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
int pipeEnds[2] = {-1, -1};
struct sigaction oldTerm {};
struct sigaction oldHup {};

extern "C" void onTerminationSignal(int number) {
    // write() may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char byte = char(number);
    [[maybe_unused]] const ssize_t n = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}
#endif

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
#ifdef Q_OS_UNIX
    // An open pair belongs to another object, so this one stays uninstalled. Non-blocking ends
    // keep the handler from hanging.
    if (pipeEnds[0] >= 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &oldTerm);
    ::sigaction(SIGHUP, &action, &oldHup);
    m_notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
#endif
}

TerminationSignals::~TerminationSignals() {
#ifdef Q_OS_UNIX
    // The old handlers return before the descriptors they replaced are closed.
    if (!m_notifier)
        return;
    ::sigaction(SIGTERM, &oldTerm, nullptr);
    ::sigaction(SIGHUP, &oldHup, nullptr);
    delete m_notifier;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
#endif
}

void TerminationSignals::readPipe() {
#ifdef Q_OS_UNIX
    char bytes[16];
    const ssize_t n = ::read(pipeEnds[0], bytes, sizeof bytes);
    if (n > 0)
        Q_EMIT requested(int(uchar(bytes[0])));
#endif
}
