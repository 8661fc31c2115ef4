#include "rawpeer.h"
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rawpeer {

namespace {

sockaddr_in Loopback(int port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // Port 0 lets bind choose a free ephemeral port; PortOf reads back which one it chose.
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

int PortOf(int fd)
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

// Milliseconds left until a deadline.
struct Deadline {
    explicit Deadline(int ms) : end(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms)) {}
    int Left() const
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        // Clamped at 0 once the deadline has passed, because poll reads a negative timeout as
        // waiting forever.
        return left.count() > 0 ? int(left.count()) : 0;
    }
    std::chrono::steady_clock::time_point end;
};

bool WaitReadable(int fd, int ms)
{
    pollfd p{fd, POLLIN, 0};
    // A timeout (0) and an error (-1) both count as not readable; a closed peer does count, and
    // the recv that follows returns 0.
    return poll(&p, 1, ms) > 0;
}

int IntOption(int fd, int name)
{
    int v = 0;
    socklen_t len = sizeof v;
    getsockopt(fd, SOL_SOCKET, name, &v, &len);
    return v;
}

}  // namespace

int UnusedPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = Loopback(0);
    // Bound but never listening, then closed, so a connect to this number is refused unless
    // something else takes it first.
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    const int port = PortOf(fd);
    close(fd);
    return port;
}

Listener::Listener(bool SmallReceiveBuffer)
{
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    if (SmallReceiveBuffer) {
        int size = 4096;
        // Set on the listening socket before listen, so the connections accepted from it start
        // with the small buffer.
        setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    }
    sockaddr_in a = Loopback(0);
    bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(fd_, 16);
    port_ = PortOf(fd_);
}

Listener::~Listener()
{
    close(fd_);
}

int Listener::Accept(int TimeoutMs)
{
    if (!WaitReadable(fd_, TimeoutMs))
        return -1;
    // Called only after poll has reported a pending connection, so accept does not wait here.
    return accept(fd_, nullptr, nullptr);
}

Conn::~Conn()
{
    Close();
}

int Conn::LocalPort() const
{
    return PortOf(fd_);
}

Conn& Conn::operator=(Conn&& other) noexcept
{
    if (this != &other) {
        // The old descriptor is closed before the other's is taken, and the self check keeps a
        // self-move from closing the one being kept.
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

Conn Conn::To(int Port, int TimeoutMs)
{
    // Non-blocking, so the wait for the handshake is bounded by TimeoutMs through poll.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in a = Loopback(Port);
    bool connected = connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    if (!connected && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int err = -1;
        socklen_t len = sizeof err;
        // Writable means the handshake ended either way; SO_ERROR tells a refusal (an unused port)
        // from success (0).
        connected = poll(&p, 1, TimeoutMs) > 0 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
    }
    if (!connected) {
        close(fd);
        return Conn();
    }
    // Back to blocking for SendAll; the reads bound their own waits with poll.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return Conn(fd);
}

bool Conn::SendAll(const QByteArray& Data)
{
    qsizetype done = 0;
    while (done < Data.size()) {
        // Loops because send may take only part of the data; MSG_NOSIGNAL makes a write to a
        // closed peer fail instead of raising SIGPIPE, which would end the test program.
        const ssize_t n = send(fd_, Data.constData() + done, size_t(Data.size() - done), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

QByteArray Conn::Read(int Count, int TimeoutMs)
{
    QByteArray out;
    Deadline deadline(TimeoutMs);
    char buf[65536];
    while (out.size() < Count && WaitReadable(fd_, deadline.Left())) {
        // Asks only for what is still missing: with Count 10 and 25 bytes queued, 10 are taken and
        // 15 stay for the next call.
        const ssize_t n = recv(fd_, buf, std::min<size_t>(sizeof buf, size_t(Count - out.size())), 0);
        if (n <= 0)
            break;
        out.append(buf, n);
    }
    return out;
}

QByteArray Conn::ReadUntil(const QByteArray& Needle, int TimeoutMs)
{
    QByteArray out;
    Deadline deadline(TimeoutMs);
    char c;
    while (!out.endsWith(Needle) && WaitReadable(fd_, deadline.Left())) {
        // One byte at a time, so nothing after the needle is consumed; it stays queued for the
        // next read.
        if (recv(fd_, &c, 1, 0) <= 0)
            break;
        out += c;
    }
    return out;
}

bool Conn::WaitClosed(int TimeoutMs, QByteArray* Rest)
{
    Deadline deadline(TimeoutMs);
    char buf[4096];
    while (WaitReadable(fd_, deadline.Left())) {
        const ssize_t n = recv(fd_, buf, sizeof buf, 0);
        // 0 is an orderly close and -1 a reset; both count as closed. Running out of time with the
        // connection still open answers false.
        if (n <= 0)
            return true;
        if (Rest)
            Rest->append(buf, n);
    }
    return false;
}

void Conn::Close()
{
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
}

void Conn::Reset()
{
    if (fd_ < 0)
        return;
    // Lingering on with a zero time makes close send a reset and drop unsent data.
    linger l{1, 0};
    setsockopt(fd_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    Close();
}

NoMoreDescriptors::NoMoreDescriptors(int Free)
{
    rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    saved_ = limit.rlim_cur;
    int highest = 0;
    // Finds the highest open descriptor (F_GETFD fails on free numbers), scanning at most 65536
    // numbers.
    for (int fd = 0; fd < int(std::min<rlim_t>(limit.rlim_cur, 65536)); ++fd)
        if (fcntl(fd, F_GETFD) != -1)
            highest = fd;
    // With the limit one above the highest open descriptor, only the free gaps below it stay open
    // to new descriptors.
    limit.rlim_cur = rlim_t(highest) + 1;
    active_ = setrlimit(RLIMIT_NOFILE, &limit) == 0;
    // dup takes the lowest free number until it fails. Example: with 0–5 and 9 open, the limit
    // becomes 10 and the fillers take 6, 7 and 8.
    for (int fd; active_ && (fd = dup(0)) >= 0;)
        fillers_.push_back(fd);
    // Every number below the limit is taken: raising it by Free leaves exactly those.
    if (active_ && Free > 0) {
        limit.rlim_cur += rlim_t(Free);
        // If the limit cannot be raised, everything is undone, so the guard ends inactive instead
        // of leaving no descriptors free.
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
            Release();
    }
}

void NoMoreDescriptors::Release()
{
    if (!active_)
        return;
    for (int fd : fillers_)
        close(fd);
    fillers_.clear();
    rlimit limit;
    getrlimit(RLIMIT_NOFILE, &limit);
    // Only the soft limit is restored; the hard limit is the one just read back.
    limit.rlim_cur = saved_;
    setrlimit(RLIMIT_NOFILE, &limit);
    active_ = false;
}

bool KeepAliveOn(int Fd)
{
    return IntOption(Fd, SO_KEEPALIVE) != 0;
}
bool ReuseAddrOn(int Fd)
{
    return IntOption(Fd, SO_REUSEADDR) != 0;
}

}  // namespace rawpeer
