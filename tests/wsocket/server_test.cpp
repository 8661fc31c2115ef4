// The listening server: banner, the limit of clients, the deferred free of client objects,
// and what the server keeps doing when accepting fails.
#include <gtest/gtest.h>
#include <QPointer>
#include <QRegularExpression>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>
#include "support/rawpeer.h"
#include "wsfixture.h"

namespace {

// Each test gets a fresh server listening on loopback on a port the system picks, with create,
// connect and disconnect handlers that append one line each to `log`, so tests can check the order
// of events as well as their number.
class ListeningServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = std::make_unique<TWSocketServer>();
        server->setObjectName("SrvSocket");
        // The client has no name yet at this point: FireSessionAvailable names it only after
        // FireClientCreate returns, which is why the expected log holds "create " with nothing
        // after it.
        server->OnClientCreate = [this](TWSocketServer*, TWSocketClient* c) { log << "create " + c->objectName(); };
        server->OnClientConnect = [this](TWSocketServer*, TWSocketClient* c, int error) {
            log << QStringLiteral("connect %1 %2").arg(c->objectName()).arg(error);
        };
        server->OnClientDisconnect = [this](TWSocketServer* sender, TWSocketClient* c, int error) {
            // The count is taken while the departing client is still in the server's list, because
            // ClientGone fires the disconnect before deleting it: with two connected and one
            // leaving, this reads "count 2".
            log << QStringLiteral("disconnect %1 %2 count %3 peer %4:%5")
                       .arg(c->objectName())
                       .arg(error)
                       .arg(sender->CountClients())
                       .arg(c->PeerAddr(), c->PeerPort());
        };
        Listen();
    }
    // The first call binds port "0" and reads back the chosen port; later calls, after
    // CloseConnection, listen again on that same port. A failed ASSERT here only leaves this
    // helper, so callers that must stop wrap it in ASSERT_NO_FATAL_FAILURE.
    void Listen()
    {
        server->AssignAddr("127.0.0.1");
        server->AssignPort(port ? QString::number(port) : QStringLiteral("0"));
        server->AssignProto("tcp");
        server->Listen();
        ASSERT_EQ(server->State(), wsListening);
        port = server->FetchLocalPort().toInt();
    }
    rawpeer::Conn Connect()
    {
        rawpeer::Conn c = rawpeer::Conn::To(port);
        EXPECT_TRUE(c.Valid());
        return c;
    }
    // Connects and waits until the server has adopted the connection.
    rawpeer::Conn Accepted()
    {
        // AcceptCount rises once per accept attempt, before the accept itself. Since the whole
        // accept path runs within one turn of the loop, once the count has risen the client is
        // named, in the list and has been sent its banner, unless that accept failed.
        const int before = server->AcceptCount();
        rawpeer::Conn c = Connect();
        EXPECT_TRUE(PumpUntil([&] { return server->AcceptCount() > before; }));
        return c;
    }
    // One client accepted, served and freed. Before descriptors run out, this runs the accept,
    // serve and free paths once, which the undefined-behaviour checker needs: it checks an
    // object's type through a pipe the first time it meets it, and cannot while no descriptor is
    // left.
    void ServeOneClientAndFreeIt()
    {
        // The inner block lets `first` close when it ends, so the server sees the peer leave and
        // frees the client before the count below reaches zero.
        bool heard = false;
        {
            rawpeer::Conn first = Accepted();
            ASSERT_TRUE(PumpUntil([&] { return server->CountClients() == 1; }));
            EXPECT_EQ(first.ReadUntil("\r\n"), "Welcome to TcpSrv\r\n");
            // The handler is set only after the banner was read, so the data path runs with a
            // handler that drains the received text.
            server->ClientAt(0)->OnDataAvailable = [&](TWSocket* c, int) {
                c->ReceiveText();
                heard = true;
            };
            ASSERT_TRUE(first.SendAll("x\r\n"));
            ASSERT_TRUE(PumpUntil([&] { return heard; }));
        }
        ASSERT_TRUE(PumpUntil([&] { return server->CountClients() == 0; }));
    }
    std::unique_ptr<TWSocketServer> server;
    int port = 0;
    QStringList log;
};

}  // namespace

TEST_F(ListeningServer, EveryConnectionIsGreetedWithTheBanner)
{
    // The banner is copied to each client when it is accepted, so it must be set before
    // connecting.
    server->Banner = "Welcome to Velmora";
    rawpeer::Conn a = Accepted();
    rawpeer::Conn b = Accepted();
    EXPECT_EQ(a.ReadUntil("\r\n"), "Welcome to Velmora\r\n");
    EXPECT_EQ(b.ReadUntil("\r\n"), "Welcome to Velmora\r\n");
    // Names come from the server's name, "Client" and the accept count, so the first two accepts
    // give SrvSocketClient1 and SrvSocketClient2.
    EXPECT_EQ(log, QStringList({"create ", "connect SrvSocketClient1 0", "create ", "connect SrvSocketClient2 0"}));
    EXPECT_EQ(server->CountClients(), 2);
    EXPECT_EQ(server->ClientAt(0)->objectName(), "SrvSocketClient1");
    EXPECT_EQ(server->ClientAt(1)->objectName(), "SrvSocketClient2");
    EXPECT_EQ(server->ClientAt(2), nullptr);
    EXPECT_EQ(server->ClientAt(-1), nullptr);
}

TEST_F(ListeningServer, DefaultBannerAndAnEmptyBannerThatSendsNothing)
{
    rawpeer::Conn a = Accepted();
    EXPECT_EQ(a.ReadUntil("\r\n"), "Welcome to TcpSrv\r\n");
    // Only later clients see the cleared banner, and SendBanner sends nothing for an empty one.
    server->Banner.clear();
    rawpeer::Conn b = Accepted();
    EXPECT_EQ(b.Read(1, 200), QByteArray());
    // The silent connection works all the same.
    QString got;
    server->ClientAt(1)->OnDataAvailable = [&](TWSocket* sender, int) { got += sender->ReceiveText(); };
    b.SendAll("hello");
    ASSERT_TRUE(PumpUntil([&] { return got == "hello"; }));
}

TEST_F(ListeningServer, AboveMaxClientsTheBusyBannerIsSentAndTheConnectionClosed)
{
    // MaxClients is compared with the count after the new client joins the list: the third accept
    // makes 3, which is more than 2, so that client gets BannerToBusy and is closed.
    server->MaxClients = 2;
    rawpeer::Conn a = Accepted();
    rawpeer::Conn b = Accepted();
    rawpeer::Conn c = Accepted();
    EXPECT_EQ(c.ReadUntil("\r\n"), "Sorry, too many clients\r\n");
    EXPECT_TRUE(c.WaitClosed());
    // Waiting for two clients shows the busy one has gone through disconnect and been freed.
    ASSERT_TRUE(PumpUntil([&] { return server->CountClients() == 2; }));
    EXPECT_EQ(log.filter("create").size(), 3);
    EXPECT_EQ(log.filter(QRegularExpression("^connect ")).size(), 3);
    EXPECT_EQ(log.filter("disconnect").size(), 1);
    // The busy client was still listed when its disconnect fired, hence "count 3".
    EXPECT_TRUE(log.last().startsWith("disconnect SrvSocketClient3 0 count 3"));
    // The first two are unaffected.
    EXPECT_EQ(a.ReadUntil("\r\n"), "Welcome to TcpSrv\r\n");
    EXPECT_EQ(b.ReadUntil("\r\n"), "Welcome to TcpSrv\r\n");
    QStringList got;
    for (int i = 0; i < 2; ++i)
        server->ClientAt(i)->OnDataAvailable = [&](TWSocket* s, int) { got << s->ReceiveText(); };
    a.SendAll("a");
    b.SendAll("b");
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 2; }));
}

TEST_F(ListeningServer, DisconnectSeesTheDepartingClientThenItIsFreed)
{
    rawpeer::Conn a = Accepted();
    rawpeer::Conn b = Accepted();
    // The client records its peer's address and port when it adopts the connection, so the peer's
    // local port is what the disconnect line reports.
    const QString peerPort = QString::number(a.LocalPort());
    QPointer<TWSocketClient> first = server->ClientAt(0);
    a.ReadUntil("\r\n");  // closing with unread bytes would reset the connection
    QStringList clientEvents;
    // TWSocketClient::FireSessionClosed only posts its departure to the server before running this
    // handler, so "closed" comes before the disconnect and the free.
    first->OnSessionClosed = [&](TWSocket*, int error) { clientEvents << QStringLiteral("closed %1").arg(error); };
    a.Close();
    ASSERT_TRUE(PumpUntil([&] { return first.isNull(); }));
    EXPECT_EQ(clientEvents, QStringList({"closed 0"}));
    EXPECT_EQ(log.last(), "disconnect SrvSocketClient1 0 count 2 peer 127.0.0.1:" + peerPort);
    EXPECT_EQ(server->CountClients(), 1);
    EXPECT_EQ(server->ClientAt(0)->objectName(), "SrvSocketClient2");
}

TEST_F(ListeningServer, AClientClosedOrFreedByTheConnectHandlerGetsNoBanner)
{
    for (bool free : {false, true}) {
        // Whether the handler deletes the client or closes it, FireSessionAvailable checks
        // afterwards that the client is still listed and connected, so neither case sends a
        // banner; a deleted child also leaves the list through childEvent.
        server->OnClientConnect = [free](TWSocketServer*, TWSocketClient* c, int) {
            if (free)
                delete c;
            else
                c->CloseConnection();
        };
        rawpeer::Conn c = Accepted();
        QByteArray rest;
        EXPECT_TRUE(c.WaitClosed(5000, &rest)) << free;
        EXPECT_EQ(rest, QByteArray()) << free;
        ASSERT_TRUE(PumpUntil([&] { return server->CountClients() == 0; })) << free;
    }
}

TEST_F(ListeningServer, ClientObjectsAreOfTheClientType)
{
    class Workstation : public TWSocketClient {
    public:
        using TWSocketClient::TWSocketClient;
    };
    // The factory's object is created with the server as owner; FireSessionAvailable would
    // reparent it otherwise, which the parent check below confirms.
    server->ClientType = [](TCustomWSocketServer* owner) { return new Workstation(owner); };
    TWSocketClient* created = nullptr;
    server->OnClientCreate = [&](TWSocketServer*, TWSocketClient* c) { created = c; };
    rawpeer::Conn a = Accepted();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created, server->ClientAt(0));
    EXPECT_NE(dynamic_cast<Workstation*>(created), nullptr);
    EXPECT_EQ(created->parent(), server.get());
}

TEST_F(ListeningServer, ClientSocketsAreNotInLineMode)
{
    rawpeer::Conn a = Accepted();
    TWSocketClient* client = server->ClientAt(0);
    EXPECT_FALSE(client->LineMode());
    EXPECT_EQ(client->Banner, "Welcome to TcpSrv");
    EXPECT_EQ(client->ParentServer(), server.get());
    QStringList got;
    client->OnDataAvailable = [&](TWSocket* s, int) { got << s->ReceiveText(); };
    // Two lines sent at once are expected back as a single chunk of text, showing that the client
    // does no splitting into lines.
    a.SendAll("login bob\r\npassw x\r\n");
    ASSERT_TRUE(PumpUntil([&] { return !got.isEmpty(); }));
    EXPECT_EQ(got, QStringList({"login bob\r\npassw x\r\n"}));
}

TEST_F(ListeningServer, DestroyingTheServerClosesEveryClientWithoutDisconnectEvents)
{
    rawpeer::Conn a = Accepted();
    rawpeer::Conn b = Accepted();
    int closedEvents = 0;
    for (int i = 0; i < 2; ++i)
        server->ClientAt(i)->OnSessionClosed = [&](TWSocket*, int) { ++closedEvents; };
    // The server's destructor deletes its clients, last created first, with no session-closed or
    // disconnect events; pumping afterwards shows none arrive late either.
    server.reset();
    PumpFor(30);
    EXPECT_TRUE(a.WaitClosed());
    EXPECT_TRUE(b.WaitClosed());
    EXPECT_EQ(closedEvents, 0);
    EXPECT_TRUE(log.filter("disconnect").isEmpty());
}

TEST_F(ListeningServer, AClientIsNotFreedWhileItsOwnHandlerRunsANestedLoop)
{
    rawpeer::Conn a = Accepted();
    QPointer<TWSocketClient> client = server->ClientAt(0);
    bool aliveAfterNestedLoop = false;
    // Closing from inside the handler posts the client's departure; the nested loop delivers it to
    // ClientGone, which defers it while the handler still runs. The free is posted again once the
    // handler returns, so the client is still here, closed, when the nested loop ends.
    client->OnDataAvailable = [&](TWSocket* sender, int) {
        sender->ReceiveText();
        sender->CloseConnection();
        PumpFor(100);  // a modal box runs the loop: the server's free comes up meanwhile
        aliveAfterNestedLoop = !client.isNull() && client->State() == wsClosed;
    };
    a.SendAll("bye\r\n");
    ASSERT_TRUE(PumpUntil([&] { return client.isNull(); }));
    EXPECT_TRUE(aliveAfterNestedLoop);
    EXPECT_EQ(log.filter("disconnect").size(), 1);
    EXPECT_EQ(server->CountClients(), 0);
}

TEST_F(ListeningServer, AConnectionResetFoundByAnOperationGoesThroughDisconnectAndFree)
{
    rawpeer::Conn a = Accepted();
    QPointer<TWSocketClient> client = server->ClientAt(0);
    int errors = 0;
    client->OnError = [&](TWSocket*) { ++errors; };
    QStringList clientEvents;
    client->OnSessionClosed = [&](TWSocket*, int error) { clientEvents << QStringLiteral("closed %1").arg(error); };
    a.Reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // arrives, not yet seen
    // The qualified call reaches the base class's query, which asks the system, rather than the
    // address the client stored when it adopted the connection.
    client->TWSocket::FetchPeerAddr();                           // asks the system: not connected any more
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(client->LastError(), 10057);
    EXPECT_EQ(clientEvents, QStringList({"closed 10057"}));
    ASSERT_TRUE(PumpUntil([&] { return client.isNull(); }));
    EXPECT_EQ(log.filter("disconnect").size(), 1);
}

TEST_F(ListeningServer, ARoomOfWorkstationsConnectingAtOnceIsNotTurnedAway)
{
    // Thirty connections made while the server's loop does not run wait in its backlog.
    std::vector<rawpeer::Conn> room;
    // The loop is not pumped while connecting, so every connection queues in the listen backlog
    // and the server offers them to itself one by one afterwards.
    for (int i = 0; i < 30; ++i) {
        room.push_back(rawpeer::Conn::To(port, 2000));
        ASSERT_TRUE(room.back().Valid()) << "connection " << i;
    }
    ASSERT_TRUE(PumpUntil([&] { return server->CountClients() == 30; }));
    for (rawpeer::Conn& c : room)
        EXPECT_EQ(c.ReadUntil("\r\n"), "Welcome to TcpSrv\r\n");
}

TEST_F(ListeningServer, AcceptedConnectionsAreKeptAlive)
{
    rawpeer::Conn a = Accepted();
    // Keep-alive is checked on the accepted connection's own system descriptor.
    const winsock::SOCKET handle = server->ClientAt(0)->HSocket();
    // The stand-in's handle holds the system descriptor in its low half.
    EXPECT_TRUE(rawpeer::KeepAliveOn(int(handle & 0xffffffffu)));
}

TEST_F(ListeningServer, TheServerListensAgainOnItsPortWhileAcceptedConnectionsStayOpen)
{
    rawpeer::Conn a = Accepted();
    EXPECT_EQ(a.ReadUntil("\r\n"), "Welcome to TcpSrv\r\n");
    // Only the listening socket closes; accepted clients are children of the server with sockets
    // of their own.
    server->CloseConnection();
    EXPECT_EQ(server->State(), wsClosed);
    Listen();
    rawpeer::Conn b = Accepted();
    EXPECT_EQ(b.ReadUntil("\r\n"), "Welcome to TcpSrv\r\n");
    // The first connection lives on.
    QString got;
    server->ClientAt(0)->OnDataAvailable = [&](TWSocket* s, int) { got += s->ReceiveText(); };
    a.SendAll("still here");
    ASSERT_TRUE(PumpUntil([&] { return got == "still here"; }));
}

TEST_F(ListeningServer, AFailedAcceptFreesItsClientAndTheServerKeepsListening)
{
    int serverErrors = 0;
    server->OnError = [&](TWSocket*) { ++serverErrors; };
    // One client served and gone before the failure.
    ASSERT_NO_FATAL_FAILURE(ServeOneClientAndFreeIt());
    // Connected before the limit, this connection waits unaccepted until the pump below lets the
    // server try it, with no descriptor left.
    rawpeer::Conn pending = Connect();
    // No descriptor left for the process: the accept fails with "too many open files".
    rawpeer::NoMoreDescriptors limit;
    ASSERT_TRUE(limit.Active());
    // A failed accept frees its client and pauses accept events for 200 ms; releasing the limit
    // first would let the retry succeed before the assertions.
    const bool failed = PumpUntil([&] { return serverErrors > 0; }, 2000);
    limit.Release();
    ASSERT_TRUE(failed);
    EXPECT_EQ(server->LastError(), 10024);
    EXPECT_EQ(server->State(), wsListening);
    // The connection waiting in the backlog is taken once descriptors are there again.
    ASSERT_TRUE(PumpUntil([&] { return server->CountClients() == 1; }));
    EXPECT_EQ(pending.ReadUntil("\r\n"), "Welcome to TcpSrv\r\n");
    // At least three attempts: the served client, one or more failed ones, and the successful
    // retry.
    EXPECT_GE(server->AcceptCount(), 3);
    EXPECT_EQ(server->ClientAt(0)->State(), wsConnected);
}

TEST_F(ListeningServer, ClosedWhileItWaitsToAcceptAgainTheServerTriesNoMoreAndCanListenAgain)
{
    // Closed and left closed, or listening again at once on its port.
    for (bool listenAgain : {false, true}) {
        SCOPED_TRACE(listenAgain ? "listening again" : "left closed");
        int serverErrors = 0;
        server->OnError = [&](TWSocket*) { ++serverErrors; };
        // The loop reuses one server, so counts and client numbers carry over from the first pass
        // into the second.
        int offered = 0;
        server->OnSessionAvailable = [&](TWSocket*, int) { ++offered; };
        ASSERT_NO_FATAL_FAILURE(ServeOneClientAndFreeIt());
        rawpeer::Conn pending = Connect();
        {
            rawpeer::NoMoreDescriptors limit;
            ASSERT_TRUE(limit.Active());
            ASSERT_TRUE(PumpUntil([&] { return serverErrors > 0; }, 2000));
            // Closing while the retry timer is pending stops the timer and forgets the paused
            // socket, so nothing is retried; a socket that listens again selects its own events.
            server->CloseConnection();
        }
        if (listenAgain) {
            ASSERT_NO_FATAL_FAILURE(Listen());
        }
        const int offeredBefore = offered;
        const int errorsBefore = serverErrors;
        const int acceptsBefore = server->AcceptCount();
        PumpFor(500);  // well past the wait
        EXPECT_EQ(offered, offeredBefore);
        EXPECT_EQ(serverErrors, errorsBefore);
        EXPECT_EQ(server->AcceptCount(), acceptsBefore);
        EXPECT_EQ(server->State(), listenAgain ? wsListening : wsClosed);
        if (!listenAgain) {
            ASSERT_NO_FATAL_FAILURE(Listen());
        }
        // The connection that waited went with the closed socket; a new one is taken and served.
        EXPECT_TRUE(pending.WaitClosed());
        rawpeer::Conn next = Accepted();
        EXPECT_EQ(next.ReadUntil("\r\n"), "Welcome to TcpSrv\r\n");
        // Exactly one more attempt shows that no delayed retry ran during the pause.
        EXPECT_EQ(server->AcceptCount(), acceptsBefore + 1);
        EXPECT_EQ(server->CountClients(), 1);
        next.Close();
        ASSERT_TRUE(PumpUntil([&] { return server->CountClients() == 0; }));
    }
}
