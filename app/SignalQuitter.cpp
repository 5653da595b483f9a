/*
 * Carries SIGTERM and SIGINT from the signal handler to the event loop. The handler keeps the
 * signal's number in a flag and writes it as one byte into a non-blocking socket pair.
 * installHandlers creates the pair and installs forwardSignal for both signals. Each SignalQuitter
 * watches the read end with a socket notifier. For every byte read, it emits quitRequested and
 * quits the application.
 */
#include "app/SignalQuitter.h"

#include <QCoreApplication>
#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int gSignalPipe[2] = {-1, -1};
volatile sig_atomic_t gSignalReceived = 0;
bool gHandlersInstalled = false;

extern "C" void forwardSignal(int signalNumber)
{
    // errno is restored before returning, so the interrupted code never sees an error set by
    // write.
    const int savedErrno = errno;
    // Only the first signal's number is kept; later signals still write their byte.
    if (gSignalReceived == 0)
        gSignalReceived = signalNumber;
    if (gSignalPipe[1] >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signalNumber);
        const ssize_t written = ::write(gSignalPipe[1], &byte, 1);
        (void)written;   // a full pipe already holds a quit request
    }
    errno = savedErrno;
}

// Non-blocking keeps the handler from hanging on a full pipe, and FD_CLOEXEC keeps both ends out
// of programs this process starts.
void setFlags(int fd)
{
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC);
}

} // namespace

void SignalQuitter::installHandlers()
{
    if (gHandlersInstalled)
        return;
    gHandlersInstalled = true;
    // Without the pipe the flag still records the signal.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gSignalPipe) == 0) {
        setFlags(gSignalPipe[0]);
        setFlags(gSignalPipe[1]);
    } else {
        gSignalPipe[0] = gSignalPipe[1] = -1;
    }

    struct sigaction action = {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes system calls the signal interrupts instead of failing them with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

int SignalQuitter::signalReceived()
{
    return gSignalReceived;
}

SignalQuitter::SignalQuitter(QObject *parent) : QObject(parent)
{
    installHandlers();
    if (gSignalPipe[0] < 0) {
        qWarning() << "signal pipe cannot be created";
        return;
    }
    m_notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalQuitter::onReadable);
}

SignalQuitter::~SignalQuitter() = default;

void SignalQuitter::onReadable()
{
    unsigned char byte = 0;
    if (::read(gSignalPipe[0], &byte, 1) != 1)
        return;
    qDebug() << "清理工作" << "signal" << int(byte);
    emit quitRequested(int(byte));
    QCoreApplication::quit();
}
