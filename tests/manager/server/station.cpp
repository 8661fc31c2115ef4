/*
 * Drives a workstation's raw loopback connection from the test's own thread. Every wait runs the
 * socket library's event loop in 5 ms slices, so the server on that same loop can accept, read and
 * answer meanwhile. The constructor binds to the chosen local address before connecting, then puts
 * the socket back into blocking mode for rawpeer::Conn. On any failure conn_ stays as
 * default-constructed. Line buffers incoming bytes and splits them on CR LF, Ask and AskUnanswered
 * build on Line, and ClosedByServer only peeks, so it consumes nothing.
 */
#include "station.h"
#include <QElapsedTimer>
#include "wsocket/wspump.h"
// POSIX after the socket library's headers, whose Winsock names they would clash with.
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace server_test {

bool PumpUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        // The limit is checked before each wait, so done() is always tried at least once, even
        // with ms 0. The limit can also be overrun by one wait.
        if (clock.elapsed() > ms)
            return false;
        wsocket::WaitForEvents(5);
    }
    return true;
}

void PumpFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        wsocket::WaitForEvents(5);
}

Station::Station(int port, const char* from)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from, &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(uint16_t(port));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool connected = bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0;
    if (connected) {
        connected = connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) == 0;
        // On a non-blocking socket connect returns EINPROGRESS. Writability within 5 s and a zero
        // SO_ERROR then show the connection completed.
        if (!connected && errno == EINPROGRESS) {
            // The server accepts from the event loop; the connection itself completes in the
            // system's backlog.
            pollfd p{fd, POLLOUT, 0};
            int err = -1;
            socklen_t len = sizeof err;
            connected = poll(&p, 1, 5000) > 0 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
        }
    }
    if (!connected) {
        close(fd);
        return;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    conn_ = rawpeer::Conn(fd);
}

QByteArray Station::Line(int ms)
{
    QByteArray line = "<nothing>";
    PumpUntil(
        [&] {
            // Bytes past the first CR LF stay in received_ for the next call.
            received_ += conn_.Read(65536, 0);
            const int end = int(received_.indexOf("\r\n"));
            if (end < 0)
                return false;
            line = received_.left(end);
            // The +2 drops the CR LF as well. For example, "Login OK\r\nPas" yields "Login OK" and
            // keeps "Pas".
            received_.remove(0, end + 2);
            return true;
        },
        ms);
    return line;
}

QByteArray Station::Ask(const QByteArray& request, int ms)
{
    conn_.SendAll(request + "\r\n");
    return Line(ms);
}

QByteArray Station::AskUnanswered(const QByteArray& request)
{
    conn_.SendAll(request + "\r\n");
    // Replies come in request order, so when "time"'s reply is the next line, the first request
    // produced no line.
    return Ask("time");
}

bool Station::ClosedByServer(int ms)
{
    return PumpUntil(
        [&] {
            pollfd p{conn_.Fd(), POLLIN, 0};
            if (poll(&p, 1, 0) <= 0)
                return false;
            char c;
            const ssize_t n = recv(conn_.Fd(), &c, 1, MSG_PEEK);
            // n == 0 is an orderly close, and any error other than EAGAIN also counts as closed.
            // MSG_PEEK leaves a pending byte for Line.
            return n == 0 || (n < 0 && errno != EAGAIN);
        },
        ms);
}

}  // namespace server_test
