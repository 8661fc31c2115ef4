// The server out of descriptors. The limit is the whole process's, so the server runs in a
// program of its own (starved/starved_server.cpp) and the test connects to it as workstations do.
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QProcess>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>
#include "support/print.h"
#include "support/rawpeer.h"

namespace {

struct ServerStats {
    int accepts = -1;  // accept attempts, one client object each
    int failed = -1;
    int clients = -1;
    int error = -1;
};

class StarvedServer {
public:
    StarvedServer()
    {
        process_.setProgram(QStringLiteral(STARVED_SERVER));
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        const QList<QByteArray> words = ReadLine().split(' ');
        if (words.size() == 2 && words[0] == "port")
            port_ = words[1].toInt();
    }
    ~StarvedServer()
    {
        // The end of its input ends the program.
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    int Port() const { return port_; }
    QByteArray Ask(const QByteArray& Command)
    {
        process_.write(Command + '\n');
        process_.waitForBytesWritten(5000);
        return ReadLine();
    }
    ServerStats Stats()
    {
        ServerStats s;
        const QList<QByteArray> words = Ask("stats").split(' ');
        if (words.size() == 8) {
            s.accepts = words[1].toInt();
            s.failed = words[3].toInt();
            s.clients = words[5].toInt();
            s.error = words[7].toInt();
        }
        return s;
    }
    // Asks for the figures until Done holds of them, for at most five seconds.
    bool StatsUntil(const std::function<bool(const ServerStats&)>& Done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!Done(Stats())) {
            if (clock.elapsed() > 5000)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

private:
    QByteArray ReadLine()
    {
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(5000))
                return {};
        return process_.readLine().trimmed();
    }
    QProcess process_;
    int port_ = 0;
};

}  // namespace

TEST(StarvedServer, PausesBetweenFailedAcceptsServesItsClientsAndTakesTheWaitingConnectionsLater)
{
    StarvedServer server;
    ASSERT_GT(server.Port(), 0);
    // While descriptors are plentiful, one client comes and goes: the server has run its
    // accept, serve and free paths once, which the undefined-behaviour checker needs (it checks
    // an object's type through a pipe the first time it meets it). Another is served all along.
    {
        rawpeer::Conn gone = rawpeer::Conn::To(server.Port());
        ASSERT_EQ(gone.ReadUntil("\r\n"), "Welcome to TcpSrv\r\n");
    }
    rawpeer::Conn served = rawpeer::Conn::To(server.Port());
    ASSERT_EQ(served.ReadUntil("\r\n"), "Welcome to TcpSrv\r\n");
    ASSERT_TRUE(server.StatsUntil([](const ServerStats& s) { return s.accepts == 2 && s.clients == 1; }));
    ASSERT_EQ(server.Ask("limit 0"), "limited");

    // Three workstations connect: the system holds their connections, the server has no
    // descriptor for any of them.
    std::vector<rawpeer::Conn> waiting;
    for (int i = 0; i < 3; ++i) {
        waiting.push_back(rawpeer::Conn::To(server.Port()));
        ASSERT_TRUE(waiting.back().Valid()) << i;
    }
    ASSERT_TRUE(server.StatsUntil([](const ServerStats& s) { return s.failed > 0; }));

    // About a second of that: the attempts stay few, and the client is served meanwhile.
    QElapsedTimer clock;
    clock.start();
    const ServerStats before = server.Stats();
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(served.SendAll("ping\r\n"));
        EXPECT_EQ(served.ReadUntil("\r\n"), "ping\r\n") << i;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    const ServerStats after = server.Stats();
    const double seconds = clock.elapsed() / 1000.0;
    EXPECT_EQ(after.error, 10024);  // too many open files
    EXPECT_EQ(after.clients, 1);
    EXPECT_EQ(after.accepts - before.accepts, after.failed - before.failed);
    EXPECT_LE(after.accepts - before.accepts, 10 * seconds + 2)
        << (after.accepts - before.accepts) << " accept attempts in " << seconds << " s";

    // The served client leaves: its descriptor goes to the connection that waited longest.
    served.Close();
    EXPECT_EQ(waiting[0].ReadUntil("\r\n"), "Welcome to TcpSrv\r\n");
    ASSERT_TRUE(server.StatsUntil([](const ServerStats& s) { return s.clients == 1; }));
    // Descriptors given back: the others are taken too, and served.
    ASSERT_EQ(server.Ask("unlimit"), "unlimited");
    for (std::size_t i = 1; i < waiting.size(); ++i)
        EXPECT_EQ(waiting[i].ReadUntil("\r\n"), "Welcome to TcpSrv\r\n") << i;
    for (rawpeer::Conn& c : waiting) {
        ASSERT_TRUE(c.SendAll("hello\r\n"));
        EXPECT_EQ(c.ReadUntil("\r\n"), "hello\r\n");
    }
    EXPECT_EQ(server.Stats().clients, 3);
}
