// The server's connections: listening at every activation on a port the tests can read, the
// connection table and its log lines, cutting what arrives into lines, and peers that misbehave.
#include <QPlainTextEdit>
#include <functional>
#include <stdexcept>
#include <thread>
#include "server_fixture.h"

using namespace server_test;

namespace {

TEST_F(ServerTest, TestsListenOnAPortTheSystemChose)
{
    EXPECT_EQ(TFiche::PortParDefaut, 0);
    EXPECT_EQ(fiche->PortServeur, "0");
    EXPECT_NE(port, 25201);
    EXPECT_EQ(fiche->SrvSocket->objectName(), "SrvSocket");
}

// Every activation opens the listening socket again; the connections already made go on.
TEST_F(ServerTest, EachActivationListensAgainAndKeepsTheConnections)
{
    auto before = Connect();
    EXPECT_EQ(before->Ask("login jdupont"), "Login OK");
    const int activations = fiche->ActivationCount;
    fiche->FormActivate();
    EXPECT_EQ(fiche->ActivationCount, activations + 1);
    const int again = fiche->PortEcoute().toInt();
    ASSERT_GT(again, 0);
    port = again;
    auto after = Connect("127.0.0.2");
    EXPECT_EQ(after->Ask("time"), "Time 0");
    EXPECT_EQ(before->Ask("passw pw"), "Passw OK");
    EXPECT_EQ(fiche->SrvSocket->CountClients(), 2);
}

TEST_F(ServerTest, ConnectionsAreLoggedAndHaveOneEntryPerAddress)
{
    auto a = Connect();
    const QString clientPort = QString::number(a->LocalPort());
    EXPECT_EQ(Log(), QStringList({"Client connecté  Remote: 127.0.0.1/" + clientPort + " Local: 127.0.0.1/"
                                      + QString::number(port),
                                  "Il y a actuellement 1 clients connectés."}));
    EXPECT_EQ(a->Ask("login jdupont"), "Login OK");
    EXPECT_EQ(a->Ask("hostn PC1"), "Host OK");
    EXPECT_EQ(Log().mid(2), QStringList({"Login : jdupont", "Poste : PC1"}));

    // A second connection from the address shares its entry, and the first to go deletes it.
    clock.Advance(90);
    auto b = Connect();
    EXPECT_EQ(fiche->ListeConnexions.size(), 1);
    EXPECT_EQ(b->Ask("verif"), "127.0.0.1\tjdupont\t\tPC1");
    clock.Advance(65);
    a->Close();
    ASSERT_TRUE(PumpUntil([&] { return fiche->SrvSocket->CountClients() == 1; }));
    EXPECT_TRUE(fiche->ListeConnexions.isEmpty());
    // The duration counts from the latest connection of any workstation.
    EXPECT_EQ(Log().mid(Log().size() - 2),
              QStringList({"Client déconnecté: 127.0.0.1 Durée: 00:01:05", "Actuellement 1 clients connectés."}));
    EXPECT_EQ(b->Ask("time"), "Time 0");
    EXPECT_EQ(b->AskUnanswered("verif"), "Time 0");
    EXPECT_EQ(b->Ask("connect"), "Connect OK ");
    EXPECT_EQ(fiche->NbTickets, 1);
}

// Every complete line of a read is served in order, a line cut by the network waits for its
// end, and a line too long to be a request is dropped whole.
TEST_F(ServerTest, WhatArrivesIsCutIntoLines)
{
    auto station = Connect();
    ASSERT_TRUE(station->SendRaw("login jdupont\r\npassw pw\r\nhostn PC1\r\nconnect\r\n"));
    EXPECT_EQ(station->Line(), "Login OK");
    EXPECT_EQ(station->Line(), "Passw OK");
    EXPECT_EQ(station->Line(), "Host OK");
    EXPECT_EQ(station->Line(), "Connect OK ");

    ASSERT_TRUE(station->SendRaw("ti"));
    PumpFor(30);
    ASSERT_TRUE(station->SendRaw("me\r"));
    EXPECT_EQ(station->Line(), "Time 0");
    ASSERT_TRUE(station->SendRaw("\nverif\nti"));
    EXPECT_TRUE(station->Line().startsWith("127.0.0.1\tjdupont"));
    ASSERT_TRUE(station->SendRaw("me\r\n"));
    EXPECT_EQ(station->Line(), "Time 0");

    ASSERT_TRUE(station->SendRaw("login " + QByteArray(2000, 'x') + "\r\ntime\r\n"));
    EXPECT_EQ(station->Line(), "Time 0");
    ASSERT_TRUE(station->SendRaw("login " + QByteArray(900, 'y')));
    PumpFor(30);
    ASSERT_TRUE(station->SendRaw(QByteArray(900, 'y')));
    PumpFor(30);
    ASSERT_TRUE(station->SendRaw("y\r\ntime\r\n"));
    EXPECT_EQ(station->Line(), "Time 0");

    // "time" and "quit" in one read: both are served.
    clock.Advance(3 * 60);
    ASSERT_TRUE(station->SendRaw("time\r\nquit\r\n"));
    EXPECT_EQ(station->Line(), "Time 3");
    EXPECT_EQ(station->Line(), "DUPONT bye ");
    EXPECT_EQ(Ticket(1)[8], "10:33");
}

// A peer that sends without end keeps no more than a line's worth, and the others are served
// meanwhile.
TEST_F(ServerTest, AFloodWithoutLineEndCostsBoundedMemory)
{
    auto flood = Connect("127.0.0.2");
    auto other = Connect("127.0.0.3");
    auto* held = static_cast<TClientPoste*>(fiche->SrvSocket->ClientAt(0));
    std::atomic<bool> sent{false};
    std::thread sender([&] {
        const QByteArray block(64 * 1024, 'z');
        for (int i = 0; i < 64; ++i)
            flood->SendRaw(block);
        sent = true;
    });
    int served = 0;
    while (!sent && served < 1000) {
        EXPECT_EQ(other->Ask("time"), "Time 0");
        EXPECT_LE(held->Trame.Retenus(), TrameLignes::LongueurMax);
        ++served;
    }
    PumpUntil([&] { return bool(sent); });
    sender.join();
    EXPECT_GT(served, 0);
    EXPECT_TRUE(PumpUntil([&] { return held->Trame.Retenus() == 0 && held->RcvdCount() == 0; }));
    // The flood ends with a line end: what follows is a request again.
    EXPECT_EQ(flood->Ask("\r\ntime"), "Time 0");
}

// A peer that asks without reading the replies is cut off once they pile up, and the others are
// served meanwhile.
TEST_F(ServerTest, APeerThatDoesNotReadIsCutOff)
{
    auto other = Connect("127.0.0.3");
    auto greedy = Connect("127.0.0.2");
    // Each "verif" brings back the long name: far more than the system holds for the connection.
    EXPECT_EQ(greedy->Ask("login " + QByteArray(255, 'n')), "Login NAK");
    std::atomic<bool> stopped{false};
    std::thread asker([&] {
        QByteArray requests;
        for (int i = 0; i < 1000; ++i)
            requests += "verif\r\n";
        while (greedy->SendRaw(requests)) {
        }
        stopped = true;
    });
    bool cut = false;
    for (int i = 0; i < 2000 && !cut; ++i) {
        EXPECT_EQ(other->Ask("time"), "Time 0");
        cut = fiche->SrvSocket->CountClients() == 1;
    }
    EXPECT_TRUE(cut);
    EXPECT_TRUE(PumpUntil([&] { return bool(stopped); }, 20000));
    asker.join();
    EXPECT_EQ(other->Ask("time"), "Time 0");
}

// A peer gone while its request is served costs nothing to the others, and raises no box.
TEST_F(ServerTest, APeerGoneMidRequestIsSkipped)
{
    auto other = Connect("127.0.0.3");
    for (int i = 0; i < 20; ++i) {
        auto gone = Connect("127.0.0.2");
        gone->SendRaw("login jdupont\r\npassw pw\r\ntime\r\nverif\r\n");
        gone->Reset();
        EXPECT_EQ(other->Ask("time"), "Time 0");
    }
    EXPECT_TRUE(PumpUntil([&] { return fiche->SrvSocket->CountClients() == 1; }));
    EXPECT_EQ(fiche->SrvSocket->State(), wsListening);
}

// The warnings the program writes for the developer, kept while it lives.
class Warnings {
public:
    Warnings() : previous_(qInstallMessageHandler(&Keep)) { kept().clear(); }
    ~Warnings() { qInstallMessageHandler(previous_); }
    QStringList lines() const { return kept(); }

private:
    static QStringList& kept()
    {
        static QStringList lines;
        return lines;
    }
    static void Keep(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg)
            kept() << text;
    }
    QtMessageHandler previous_;
};

// A box that cannot be shown: the dialog service fails the way `refuse` throws.
class RefusingDialogs : public ScriptedDialogs {
public:
    explicit RefusingDialogs(std::function<void()> refuse) : refuse_(std::move(refuse)) {}
    void showMessage(const QString& text) override
    {
        shown << "message: " + text;
        refuse_();
    }

private:
    std::function<void()> refuse_;
};

// What escapes a request stops at its socket event: it is noted for the developer with the event's
// name, raises no box, and the connection, the others and the listening socket go on. Here the
// full ticket list's box fails to show, whatever it throws.
TEST_F(ServerTest, AnExceptionEscapingARequestIsLoggedAndGoesNoFurther)
{
    const struct {
        const char* what;
        std::function<void()> refuse;
        QString warning;
    } cases[] = {
        {"a std::exception", [] { throw std::runtime_error("no screen"); }, "workstation server, request: no screen"},
        {"anything else", [] { throw 42; }, "workstation server, request: unknown exception"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Set(TFiche::KTicket, Block(98998, cards::TicketFields("202403001"), 5));
        fiche->NbTickets = 98999;
        auto station = Connect("127.0.0.2");
        EXPECT_EQ(station->Ask("login jdupont"), "Login OK");
        EXPECT_EQ(station->Ask("passw pw"), "Passw OK");
        EXPECT_EQ(station->Ask("hostn PC1"), "Host OK");
        Warnings warnings;
        {
            RefusingDialogs boxes(c.refuse);
            // The request that failed gets no reply; the next one on the connection is served.
            EXPECT_EQ(station->AskUnanswered("connect"), "Time 0");
            // The box is tried again at the next "connect": the failure left nothing half set.
            EXPECT_EQ(station->AskUnanswered("connect"), "Time 0");
            EXPECT_EQ(boxes.shown, QStringList(2, "message: Le fichier est plein"));
        }
        EXPECT_EQ(warnings.lines(), QStringList(2, c.warning));
        EXPECT_EQ(fiche->SrvSocket->State(), wsListening);
        auto other = Connect("127.0.0.3");
        EXPECT_EQ(other->Ask("login martin"), "Login OK");
        EXPECT_EQ(fiche->ListeTickets.StartLineCount(), 1);
        station->Close();
        other->Close();
        ASSERT_TRUE(PumpUntil([&] { return fiche->SrvSocket->CountClients() == 0; }));
    }
}

}  // namespace
