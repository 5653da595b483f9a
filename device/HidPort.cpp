#include "device/HidPort.h"

#include "device/DeviceModel.h"

#include <hidapi.h>

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <atomic>
#include <memory>
#include <cstring>

#ifndef _WIN32
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>
#endif

namespace {

std::atomic<bool> s_hidapiUsed{false};

// Every handle this port has handed out and not closed yet, so that a stale
// or foreign pointer fails cleanly instead of reaching hidapi.
QMutex s_handlesMutex;
QSet<const void *> s_hidapiDevices;

#ifndef _WIN32

// One connection to the emulator. The reader's buffer is touched by the
// reading thread only; the writer only uses the descriptor. users and
// closed are guarded by s_handlesMutex: a close while another thread is
// inside a call shuts the socket down (that call fails) and the last user
// frees the link.
struct EmulatedLink
{
    int fd = -1;
    std::atomic<bool> gone{false};
    int users = 0;
    bool closed = false;
    unsigned char buffer[4096];
    size_t buffered = 0;
};

QSet<const void *> s_links;

void freeLink(EmulatedLink *link)
{
    ::close(link->fd);
    delete link;
}

// Pins an open link for the duration of one call.
class LinkUse
{
public:
    explicit LinkUse(EmulatedLink *link) : m_link(link) {}
    ~LinkUse()
    {
        if (!m_link)
            return;
        QMutexLocker lock(&s_handlesMutex);
        if (--m_link->users == 0 && m_link->closed)
            freeLink(m_link);
    }
    LinkUse(const LinkUse &) = delete;
    LinkUse &operator=(const LinkUse &) = delete;
    EmulatedLink *get() const { return m_link; }

private:
    EmulatedLink *m_link;
};

long long nowMs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Waits for the descriptor to become readable. 1 ready, 0 time-out, -1 error.
int waitReadable(int fd, int milliseconds)
{
    const long long deadline = milliseconds < 0 ? 0 : nowMs() + milliseconds;
    for (;;) {
        const int left = milliseconds < 0 ? -1 : int(qMax(0LL, deadline - nowMs()));
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, left);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return -1;
        return r > 0 ? 1 : 0;
    }
}

bool sendAll(int fd, const unsigned char *data, size_t length)
{
    size_t sent = 0;
    while (sent < length) {
        const ssize_t r = ::send(fd, data + sent, length - sent, MSG_NOSIGNAL);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        sent += size_t(r);
    }
    return true;
}

hid_device *openEmulated(const QByteArray &socketPath, uint16_t vendorId, uint16_t productId)
{
    sockaddr_un addr;
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (socketPath.size() >= int(sizeof addr.sun_path))
        return nullptr;
    std::memcpy(addr.sun_path, socketPath.constData(), size_t(socketPath.size()));

    // The whole open, connect included, gets one time budget.
    const long long deadline = nowMs() + HidPort::EmulatorOpenTimeoutMs;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    // A stalled emulator must not hang the GUI thread: the send time-out
    // also bounds a connect that waits for room in a full listen backlog.
    timeval sendTimeout{HidPort::EmulatorOpenTimeoutMs / 1000, (HidPort::EmulatorOpenTimeoutMs % 1000) * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof sendTimeout);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return nullptr;
    }

    unsigned char hello[HidPort::ReportSize] = {'V', 'X', 'E', 'M',
                                                 uint8_t(vendorId >> 8), uint8_t(vendorId),
                                                 uint8_t(productId >> 8), uint8_t(productId)};
    unsigned char answer[HidPort::ReportSize];
    size_t got = 0;
    bool ok = sendAll(fd, hello, sizeof hello);
    while (ok && got < sizeof answer) {
        const long long left = deadline - nowMs();
        if (left <= 0 || waitReadable(fd, int(left)) != 1) {
            ok = false;
            break;
        }
        const ssize_t r = ::recv(fd, answer + got, sizeof answer - got, 0);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            ok = false;
        else
            got += size_t(r);
    }
    if (!ok || answer[0] != 1) {
        ::close(fd);
        return nullptr;
    }

    auto *link = new EmulatedLink;
    link->fd = fd;
    QMutexLocker lock(&s_handlesMutex);
    s_links.insert(link);
    return reinterpret_cast<hid_device *>(link);
}

int readEmulated(EmulatedLink *link, unsigned char *data, size_t length, int milliseconds)
{
    const long long deadline = milliseconds < 0 ? 0 : nowMs() + milliseconds;
    for (;;) {
        if (link->buffered >= size_t(HidPort::ReportSize)) {
            const size_t n = qMin(length, size_t(HidPort::ReportSize));
            std::memcpy(data, link->buffer, n);
            link->buffered -= HidPort::ReportSize;
            std::memmove(link->buffer, link->buffer + HidPort::ReportSize, link->buffered);
            return int(n);
        }
        if (link->gone)
            return -1;
        const int left = milliseconds < 0 ? -1 : int(qMax(0LL, deadline - nowMs()));
        const int ready = waitReadable(link->fd, left);
        if (ready == 0)
            return 0;
        ssize_t r = -1;
        if (ready > 0) {
            r = ::recv(link->fd, link->buffer + link->buffered,
                       sizeof link->buffer - link->buffered, 0);
            if (r < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
        }
        if (r <= 0) {
            // Closed by the emulator (unplugged) or broken: whatever whole
            // reports arrived before are still handed out first.
            link->gone = true;
            continue;
        }
        link->buffered += size_t(r);
    }
}

#endif // !_WIN32

} // namespace

uint16_t HidPort::productId(const QString &model)
{
    int count = 0;
    const DeviceModelInfo *rows = deviceModelTable(&count);
    for (int i = 0; i < count; ++i)
        if (model.compare(QLatin1String(rows[i].name), Qt::CaseInsensitive) == 0)
            return rows[i].productId;
    return 0;
}

QString HidPort::modelForProductId(uint16_t productId)
{
    const auto model = deviceModelFromProductId(productId);
    return model ? deviceModelInfo(*model).displayName() : QString();
}

bool HidPort::emulated()
{
#ifdef _WIN32
    return false;
#else
    return !qEnvironmentVariableIsEmpty(EnvironmentVariable);
#endif
}

hid_device *HidPort::open(uint16_t vendorId, uint16_t productId)
{
#ifndef _WIN32
    if (emulated())
        return openEmulated(qgetenv(EnvironmentVariable), vendorId, productId);
#endif
    s_hidapiUsed = true;
    hid_device *dev = hid_open(vendorId, productId, nullptr);
    if (dev) {
        QMutexLocker lock(&s_handlesMutex);
        s_hidapiDevices.insert(dev);
    }
    return dev;
}

namespace {
enum class Kind { Unknown, Hidapi, Emulated };

#ifdef _WIN32
class LinkUse {};   // no emulated link on Windows
#endif

// Classifies a handle; an emulated link is pinned in use until use dies.
Kind classify(hid_device *dev, std::unique_ptr<LinkUse> &use)
{
    QMutexLocker lock(&s_handlesMutex);
#ifndef _WIN32
    if (s_links.contains(dev)) {
        auto *link = reinterpret_cast<EmulatedLink *>(dev);
        ++link->users;
        use.reset(new LinkUse(link));
        return Kind::Emulated;
    }
#endif
    return s_hidapiDevices.contains(dev) ? Kind::Hidapi : Kind::Unknown;
}
} // namespace

int HidPort::read_timeout(hid_device *dev, unsigned char *data, size_t length, int milliseconds)
{
    if (!dev || !data)
        return -1;
    std::unique_ptr<LinkUse> use;
    switch (classify(dev, use)) {
#ifndef _WIN32
    case Kind::Emulated:
        return readEmulated(use->get(), data, length, milliseconds);
#endif
    case Kind::Hidapi:
        return hid_read_timeout(dev, data, length, milliseconds);
    default:
        return -1;
    }
}

int HidPort::write(hid_device *dev, const unsigned char *data, size_t length)
{
    if (!dev || !data)
        return -1;
    std::unique_ptr<LinkUse> use;
    switch (classify(dev, use)) {
#ifndef _WIN32
    case Kind::Emulated: {
        EmulatedLink *link = use->get();
        // The link carries whole output reports only.
        if (length != size_t(ReportSize) || link->gone)
            return -1;
        if (!sendAll(link->fd, data, length)) {
            link->gone = true;
            return -1;
        }
        return ReportSize;
    }
#endif
    case Kind::Hidapi:
        return hid_write(dev, data, length);
    default:
        return -1;
    }
}

void HidPort::close(hid_device *dev)
{
    if (!dev)
        return;
    QMutexLocker lock(&s_handlesMutex);
#ifndef _WIN32
    if (s_links.remove(dev)) {
        auto *link = reinterpret_cast<EmulatedLink *>(dev);
        link->closed = true;
        if (link->users == 0)
            freeLink(link);
        else
            ::shutdown(link->fd, SHUT_RDWR);   // wakes a read in progress
        return;
    }
#endif
    if (s_hidapiDevices.remove(dev))
        hid_close(dev);
}

int HidPort::exit()
{
    if (!s_hidapiUsed.exchange(false))
        return 0;
    return hid_exit();
}
