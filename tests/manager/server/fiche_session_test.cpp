// Sessions on loopback: "connect" opens a cash ticket through the card file's own operations,
// "time" answers its minutes and warns before its end, "quit" closes and prices it; the ticket
// survives a save and a reload. A session's ticket is found by its number and closed once.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <vector>
#include "manager/shell/tri.h"
#include "platform/textfile.h"
#include "platform/widgets/stringgrid.h"
#include "server_fixture.h"

using namespace server_test;

namespace {

const QString Ouvert = NoTime;

TEST_F(ServerTest, ASessionEndsInAPricedTicketThatSurvivesASaveAndAReload)
{
    auto station = Connect();
    Session(*station, "jdupont", "pw", "PC1");
    ASSERT_EQ(fiche->NbTickets, 2);
    QStringList opened = Ticket(1);
    EXPECT_EQ(opened.mid(0, 9),
              QStringList({"NUMT202403002", "10001", "DUPONT", "10001", "PC1", "15/03/2024", "10:30", NoDate, NoTime}));
    // The card shows the session's ticket, and the machine is busy in the room.
    EXPECT_EQ(fiche->IndexTicket, 1);
    EXPECT_EQ(fiche->Edit28->text(), "202403002");
    EXPECT_EQ(fiche->Occupation[0], 1);
    ASSERT_EQ(fiche->ListView1->count(), 3);
    EXPECT_EQ(fiche->ListView1->item(0)->text(), "PC1");
    EXPECT_EQ(fiche->ListView1->item(0)->data(Qt::UserRole).toInt(), 1);
    EXPECT_EQ(fiche->ListView1->item(1)->data(Qt::UserRole).toInt(), 0);

    EXPECT_EQ(station->Ask("config"), "Config YYNNYNNNYN");
    clock.Advance(25 * 60);
    EXPECT_EQ(station->Ask("time"), "Time 25");
    EXPECT_EQ(station->Ask("quit"), "DUPONT bye ");

    const QStringList closed = Ticket(1);
    ASSERT_EQ(closed.size(), 16);
    EXPECT_EQ(closed.mid(5, 5), QStringList({"15/03/2024", "10:30", "15/03/2024", "10:55", "25"}));
    EXPECT_EQ(closed[10].trimmed(), "2,00");  // 16 to 30 minutes
    EXPECT_EQ(closed[15], "N");               // not booked: the operator does that
    EXPECT_EQ(fiche->Occupation[0], 0);
    EXPECT_EQ(fiche->ListView1->item(0)->data(Qt::UserRole).toInt(), 0);
    EXPECT_TRUE(fiche->DoitSauver);

    QTemporaryDir folder;
    const QString path = folder.filePath("cafe.vtr");
    ASSERT_TRUE(fiche->Sauve(path));
    TFiche reloaded;
    ASSERT_TRUE(reloaded.Charge(path));
    EXPECT_EQ(reloaded.NbTickets, 2);
    EXPECT_EQ(reloaded.ListeTickets.ToStringList(), fiche->ListeTickets.ToStringList());
}

TEST_F(ServerTest, ASubscriberSessionHasNoTimePrice)
{
    auto station = Connect();
    Session(*station, "martin", "secret", "pc10");
    EXPECT_EQ(Ticket(1).mid(1, 4), QStringList({"10002", "MARTIN", "10002", "PC10"}));
    EXPECT_EQ(Ticket(1)[14], "Y");
    clock.Advance(50 * 60);
    EXPECT_EQ(station->Ask("quit"), "MARTIN bye ");
    EXPECT_EQ(Ticket(1)[9], "50");
    // The subscription pays the time: the price is what was sold with it, nothing here.
    EXPECT_EQ(Ticket(1)[10].trimmed(), "0,00");
}

// The anonymous login opens a ticket of no customer, under the anonymous word, even though a
// customer has no login.
TEST_F(ServerTest, TheAnonymousSessionBelongsToNoCustomer)
{
    auto station = Connect();
    EXPECT_EQ(station->Ask("login"), "vimor OK ");
    EXPECT_EQ(station->Ask("passw"), "Passw OK");
    EXPECT_EQ(station->Ask("hostn pc2"), "Host OK");
    EXPECT_EQ(station->Ask("connect"), "Connect OK ");
    EXPECT_EQ(Ticket(1).mid(1, 4), QStringList({"00000", "vimor", "10003", "pc2"}));
    EXPECT_EQ(fiche->Occupation[2], 1);
}

// No ticket, no busy machine, no closing without a granted login; the replies keep the pairing.
TEST_F(ServerTest, NoSessionWithoutAGrantedLogin)
{
    struct Case {
        const char* name;
        QList<QByteArray> before;  // requests whose replies do not matter here
    } cases[] = {
        {"no login", {"hostn PC1"}},
        {"unknown login", {"login nobody", "passw pw", "hostn PC1"}},
        {"wrong password", {"login jdupont", "passw nope", "hostn PC1"}},
        {"the anonymous word typed", {"login vimor", "passw", "hostn PC1"}},
        {"granted, then a wrong password", {"login jdupont", "passw pw", "passw nope", "hostn PC1"}},
        {"granted, then another login", {"login jdupont", "passw pw", "login martin", "hostn PC1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto station = Connect();
        for (const QByteArray& request : c.before)
            station->Conn().SendAll(request + "\r\n");
        station->Conn().SendAll("connect\r\nverif\r\n");
        QByteArray line;
        do
            line = station->Line();
        while (line != "Connect OK " && line != "<nothing>");
        EXPECT_EQ(line, "Connect OK ");
        EXPECT_TRUE(station->Line().startsWith("127.0.0.1\t"));
        EXPECT_EQ(fiche->NbTickets, 1);
        EXPECT_EQ(fiche->Occupation[0], 0);
        fiche->Occupation[0] = 1;  // a machine busy for someone else stays busy
        EXPECT_EQ(station->Ask("quit"), fiche->Edit33->text().toLatin1() + " bye ");
        EXPECT_EQ(fiche->Occupation[0], 1);
        EXPECT_EQ(Ticket(0)[8], NoTime);
        fiche->Occupation[0] = 0;
        station->Close();
        ASSERT_TRUE(PumpUntil([&] { return fiche->ListeConnexions.isEmpty(); }));
    }
}

TEST_F(ServerTest, TwoWorkstationsHaveTheirOwnSessions)
{
    // One address is a prefix of the other.
    auto a = Connect("127.0.0.2");
    auto b = Connect("127.0.0.20");
    Session(*a, "jdupont", "pw", "PC1");
    Session(*b, "martin", "Secret", "PC10");
    EXPECT_EQ(fiche->ListeConnexions.size(), 2);
    EXPECT_EQ(Ticket(1)[4], "PC1");
    EXPECT_EQ(Ticket(2)[4], "PC10");
    EXPECT_EQ(fiche->Occupation.left(3), QByteArray("\1\1\0", 3));
    clock.Advance(10 * 60);
    EXPECT_EQ(a->Ask("quit"), "DUPONT bye ");
    EXPECT_EQ(Ticket(1)[8], "10:40");
    EXPECT_EQ(Ticket(2)[8], NoTime);
    EXPECT_EQ(fiche->Occupation.left(3), QByteArray("\0\1\0", 3));
    EXPECT_EQ(b->Ask("time"), "Time 10");
}

// A workstation that goes away without "quit" (its client stopped from the counter, switched
// off, crashed or cut from the network) ends its session there and then: one ticket, closed and
// priced as "quit" closes it, its machine free, and a line in the log.
TEST_F(ServerTest, AConnectionEndedWithoutQuitClosesItsSession)
{
    const struct {
        const char* name;
        std::function<void(TFiche&, Station&)> end;
    } cases[] = {
        {"Arrêter client",
         [](TFiche& f, Station& station) {
             // The ticket card shows the session's ticket, and so names its machine.
             f.PageControl1->setCurrentWidget(f.TabSheet5);
             f.FermerClient();
             EXPECT_EQ(station.Line(), "Close PC1");
             station.Close();
         }},
        {"switched off", [](TFiche&, Station& station) { station.Close(); }},
        {"crashed or cut off", [](TFiche&, Station& station) { station.Reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock.Set(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
        auto station = Connect();
        Session(*station, "jdupont", "pw", "PC1");
        const int n = fiche->NbTickets - 1;
        ASSERT_EQ(fiche->Occupation[0], 1);
        clock.Advance(5 * 60);
        c.end(*fiche, *station);
        ASSERT_TRUE(PumpUntil([&] { return fiche->SrvSocket->CountClients() == 0; }));

        const QStringList closed = Ticket(n);
        ASSERT_EQ(closed.size(), 16);
        EXPECT_EQ(closed.mid(5, 5), QStringList({"15/03/2024", "10:30", "15/03/2024", "10:35", "5"}));
        EXPECT_EQ(closed[10].trimmed(), "1,00");
        EXPECT_EQ(closed[15], "N");
        EXPECT_EQ(fiche->NbTickets, n + 1);
        EXPECT_EQ(fiche->Occupation[0], 0);
        EXPECT_EQ(fiche->ListView1->item(0)->data(Qt::UserRole).toInt(), 0);
        EXPECT_TRUE(fiche->ListeConnexions.isEmpty());
        const QStringList log = Log();
        EXPECT_EQ(log.mid(log.size() - 3),
                  QStringList({"Client déconnecté: 127.0.0.1 Durée: 00:05:00", "Actuellement 0 clients connectés.",
                               "Session fermée sans quit : PC1"}));
    }
}

// Two connections from one address share its entry. The one that did not open the session's
// ticket going away closes nothing: the session runs on, and its own "quit" closes it.
TEST_F(ServerTest, AnotherConnectionOfTheAddressGoingAwayLeavesTheSessionRunning)
{
    auto station = Connect();
    Session(*station, "jdupont", "pw", "PC1");
    auto other = Connect();
    EXPECT_EQ(other->Ask("verif"), "127.0.0.1\tjdupont\t\tPC1\t1");
    clock.Advance(10 * 60);
    other->Close();
    ASSERT_TRUE(PumpUntil([&] { return fiche->SrvSocket->CountClients() == 1; }));
    EXPECT_EQ(Ticket(1)[8], NoTime);
    EXPECT_EQ(fiche->Occupation[0], 1);
    EXPECT_EQ(Log().last(), "Actuellement 1 clients connectés.");

    EXPECT_EQ(station->Ask("time"), "Time 10");
    clock.Advance(10 * 60);
    EXPECT_EQ(station->Ask("quit"), "DUPONT bye ");
    EXPECT_EQ(Ticket(1).mid(7, 3), QStringList({"15/03/2024", "10:50", "20"}));
    EXPECT_EQ(fiche->Occupation[0], 0);
}

// The connection that opened the ticket going away closes the session, whoever else is connected
// from the address.
TEST_F(ServerTest, TheSessionsOwnConnectionGoingAwayClosesItBesideAnother)
{
    auto station = Connect();
    Session(*station, "jdupont", "pw", "PC1");
    auto other = Connect();
    clock.Advance(10 * 60);
    station->Close();
    ASSERT_TRUE(PumpUntil([&] { return fiche->SrvSocket->CountClients() == 1; }));
    EXPECT_EQ(Ticket(1).mid(7, 3), QStringList({"15/03/2024", "10:40", "10"}));
    EXPECT_EQ(fiche->Occupation[0], 0);
    EXPECT_EQ(Log().last(), "Session fermée sans quit : PC1");
    EXPECT_EQ(other->Ask("time"), "Time 0");
}

// A workstation that lost its connection without the server noticing (a cable pulled, the old
// connection still open here) starts over with a new login: the session it left is closed at that
// login and billed to it, and the new one opens a ticket of its own.
TEST_F(ServerTest, ANewLoginClosesTheSessionTheAddressLeftOpen)
{
    auto lost = Connect();
    Session(*lost, "jdupont", "pw", "PC1");
    clock.Advance(7 * 60);
    auto again = Connect();
    Session(*again, "martin", "Secret", "PC1");

    EXPECT_EQ(Ticket(1).mid(5, 5), QStringList({"15/03/2024", "10:30", "15/03/2024", "10:37", "7"}));
    EXPECT_EQ(Ticket(1)[10].trimmed(), "1,00");
    EXPECT_TRUE(Log().contains("Session fermée sans quit : PC1"));
    ASSERT_EQ(fiche->NbTickets, 3);
    EXPECT_EQ(Ticket(2).mid(1, 2), QStringList({"10002", "MARTIN"}));
    EXPECT_EQ(Ticket(2)[8], NoTime);
    EXPECT_EQ(fiche->Occupation[0], 1);

    // The old connection going at last leaves the new session as it is.
    lost->Close();
    ASSERT_TRUE(PumpUntil([&] { return fiche->SrvSocket->CountClients() == 1; }));
    EXPECT_EQ(Ticket(2)[8], NoTime);
    EXPECT_EQ(fiche->Occupation[0], 1);
    clock.Advance(3 * 60);
    EXPECT_EQ(again->Ask("time"), "Time 3");
}

// The entry belongs to the address: the next connection from it starts afresh.
TEST_F(ServerTest, AConnectionAfterADisconnectStartsAfresh)
{
    auto first = Connect();
    Session(*first, "jdupont", "pw", "PC1");
    first->Close();
    ASSERT_TRUE(PumpUntil([&] { return fiche->ListeConnexions.isEmpty(); }));
    auto second = Connect();
    EXPECT_EQ(second->Ask("time"), "Time 0");
    EXPECT_EQ(second->Ask("verif"), "127.0.0.1");
}

TEST_F(ServerTest, ElapsedMinutesCountAcrossMidnight)
{
    clock.Set(QDateTime(QDate(2024, 3, 15), QTime(23, 50)));
    auto station = Connect();
    Session(*station, "jdupont", "pw", "PC1");
    clock.Set(QDateTime(QDate(2024, 3, 16), QTime(0, 10)));
    EXPECT_EQ(station->Ask("time"), "Time 20");
    // Whole minutes, the nearest.
    clock.Set(QDateTime(QDate(2024, 3, 16), QTime(0, 10, 20)));
    EXPECT_EQ(station->Ask("time"), "Time 20");
    clock.Set(QDateTime(QDate(2024, 3, 16), QTime(0, 10, 40)));
    EXPECT_EQ(station->Ask("time"), "Time 21");
}

// The operator gives the ticket an end: fewer than two minutes before it the workstation is
// warned at each poll, and once it has passed it is told to close as well.
TEST_F(ServerTest, TheEndOfATicketIsWarnedAndThenClosed)
{
    struct Case {
        const char* name;
        QDateTime start;
        QString endDate, endTime;
        QDateTime poll;
        QList<QByteArray> lines;  // after the "Time" reply
    };
    const QByteArray warning = textfile::EncodeCp1252("Msg PC1 Attention bientôt déconnecté");
    const QDate day(2024, 3, 15), next(2024, 3, 16);
    const Case cases[] = {
        {"far", {day, {10, 0}}, "15/03/2024", "11:00", {day, {10, 30}}, {}},
        {"one minute ahead", {day, {10, 0}}, "15/03/2024", "10:31", {day, {10, 30}}, {warning}},
        {"passed by less than half a minute", {day, {10, 0}}, "15/03/2024", "10:30", {day, {10, 30, 20}}, {warning}},
        {"passed", {day, {10, 0}}, "15/03/2024", "10:30", {day, {10, 30, 40}}, {warning, "Close PC1"}},
        {"after midnight, not near", {day, {23, 50}}, "16/03/2024", "00:05", {day, {23, 58}}, {}},
        {"after midnight, passed", {day, {23, 50}}, "16/03/2024", "00:05", {next, {0, 10}}, {warning, "Close PC1"}},
        {"no date: the time of day", {day, {10, 0}}, NoDate, "10:31", {day, {10, 30}}, {warning}},
        {"no end", {day, {10, 0}}, NoDate, NoTime, {day, {10, 30}}, {}},
        {"unreadable end", {day, {10, 0}}, "15/03/2024", "1x:3y", {day, {10, 30}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.Set(c.start);
        auto station = Connect();
        Session(*station, "jdupont", "pw", "PC1");
        const int pos = fiche->ListeTickets.FindBlock(fiche->NbTickets - 1);
        fiche->ListeTickets.Put(pos + 8, c.endDate);
        fiche->ListeTickets.Put(pos + 9, c.endTime);
        clock.Set(c.poll);
        for (int poll = 0; poll < 2; ++poll) {
            EXPECT_TRUE(station->Ask("time").startsWith("Time "));
            for (const QByteArray& line : c.lines)
                EXPECT_EQ(station->Line(), line);
            EXPECT_EQ(station->Ask("verif").left(10), "127.0.0.1\t");
        }
        station->Close();
        ASSERT_TRUE(PumpUntil([&] { return fiche->ListeConnexions.isEmpty(); }));
    }
}

// Where the poll warns and closes, minute by minute: the warning while fewer than 2 minutes are
// left, the close once fewer than none.
TEST_F(ServerTest, TheWarningAndTheCloseByMinutesLeft)
{
    const QByteArray warning = textfile::EncodeCp1252("Msg PC1 Attention bientôt déconnecté");
    const struct {
        int left;
        bool warned, closed;
    } cases[] = {{3, false, false}, {2, false, false}, {1, true, false}, {0, true, false}, {-1, true, true}};
    clock.Set(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    auto station = Connect();
    Session(*station, "jdupont", "pw", "PC1");
    const int pos = fiche->ListeTickets.FindBlock(1);
    fiche->ListeTickets.Put(pos + 8, "15/03/2024");
    fiche->ListeTickets.Put(pos + 9, "10:30");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        clock.Set(QDateTime(QDate(2024, 3, 15), QTime(10, 30).addSecs(-60 * c.left)));
        EXPECT_TRUE(station->Ask("time").startsWith("Time "));
        if (c.warned)
            EXPECT_EQ(station->Line(), warning);
        if (c.closed)
            EXPECT_EQ(station->Line(), "Close PC1");
        // Nothing else came before the reply to the next request.
        EXPECT_EQ(station->Ask("verif").left(10), "127.0.0.1\t");
    }
}

// A login is found whatever its case, by "login" and by "connect": the ticket is the customer's.
TEST_F(ServerTest, ALoginIsFoundWhateverItsCase)
{
    const char* logins[] = {"JDupont", "JDUPONT", "jdupont"};
    int from = 2;
    for (const char* login : logins) {
        SCOPED_TRACE(login);
        auto station = Connect(QByteArray("127.0.0.") + QByteArray::number(from++));
        Session(*station, login, "pw", "PC1");
        EXPECT_EQ(Ticket(fiche->NbTickets - 1).mid(1, 2), QStringList({"10001", "DUPONT"}));
    }
}

// "login" and "connect" find a login's customer alike: its login line (+13) and the typed login
// compared lower-cased, a to z only; the first block in list order; a block cut short before its
// login line has none, and none is taken from the block after it.
TEST_F(ServerTest, LoginAndConnectFindTheSameCustomer)
{
    using cards::CustomerRecord;
    const QStringList first = cards::CustomerFields("10005", "PREMIER", "Double");
    // A subscriber: the ticket would say so.
    const CustomerRecord second{
        .code = "10006", .name = "SECOND", .login = "double", .password = "pw", .minutes = "600"};
    // Where the short block's login line would be.
    const CustomerRecord afterShort{
        .code = "10009", .name = "APRES", .postalCode = "ghost", .login = "fantome", .password = "pw"};
    // The line before the login.
    const CustomerRecord mail{
        .code = "10010", .name = "COURRIEL", .email = "courriel", .login = "jmail", .password = "pw"};
    // Block 1 comes before block 0 in the list.
    Set(TFiche::KClient,
        Join({Block(1, first), Block(0, second), Block(2, cards::CustomerFields("10004", "LEFÈVRE", "Élodie")),
              Block(3, {"10008", "N", "N", "COURT"}), Block(4, afterShort), Block(5, mail)}));
    const struct {
        const char* typed;
        QStringList ticket;  // customer code, name and subscriber flag; none: "Login NAK"
    } cases[] = {
        {"DOUBLE", {"10005", "PREMIER", "N"}},
        {"ÉLODIE", {"10004", "LEFÈVRE", "N"}},  // É is left as it is, the rest lower-cased
        {"élodie", {}},
        {"ghost", {}},
        {"FANTOME", {"10009", "APRES", "N"}},
        {"courriel", {}},
    };
    int from = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto station = Connect(QByteArray("127.0.0.") + QByteArray::number(from++));
        const QByteArray login = textfile::EncodeCp1252(QString::fromUtf8(c.typed));
        if (c.ticket.isEmpty()) {
            EXPECT_EQ(station->Ask("login " + login), "Login NAK");
            continue;
        }
        Session(*station, login, "pw", "PC1");
        const QStringList ticket = Ticket(fiche->NbTickets - 1);
        ASSERT_EQ(ticket.size(), 16);
        EXPECT_EQ(QStringList({ticket[1], ticket[2], ticket[14]}), c.ticket);
    }
}

// The sort dialog's key `item` chosen and OK clicked.
std::function<void(QDialog*)> SortBy(int item)
{
    return [item](QDialog* d) {
        auto* tri = qobject_cast<TTri*>(d);
        ASSERT_NE(tri, nullptr);
        tri->RadioGroup1->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)[item]->click();
        tri->OKBtn->click();
    };
}

// Logins are found in the customers as they are now, whatever the operator did to them since the
// last login: edited on the card, sorted, deleted, or another set loaded.
TEST_F(ServerTest, ALoginFindsTheCustomersAsTheyAreNow)
{
    int from = 2;
    // The customer's code, or "Login NAK".
    const auto customerOf = [&](const QByteArray& login, const QByteArray& password = "pw") -> QString {
        auto station = Connect(QByteArray("127.0.0.") + QByteArray::number(from++));
        const QByteArray reply = station->Ask("login " + login);
        if (reply != "Login OK")
            return QString::fromLatin1(reply);
        EXPECT_EQ(station->Ask("passw " + password), "Passw OK");
        EXPECT_EQ(station->Ask("hostn PC1"), "Host OK");
        EXPECT_EQ(station->Ask("connect"), "Connect OK ");
        return Ticket(fiche->NbTickets - 1).value(1);
    };
    ASSERT_EQ(customerOf("jdupont"), "10001");
    fiche->PageControl1->setCurrentWidget(fiche->TabSheet1);

    // Edited on the card and not written yet: the login writes it first.
    fiche->IndexClient = 0;
    fiche->LitFiche();
    fiche->Edit11->setText("jdurand");
    fiche->Edit2->setText("ZOLA");
    EXPECT_EQ(customerOf("jdurand"), "10001");
    EXPECT_EQ(customerOf("jdupont"), "Login NAK");

    // Sorted by name: ZOLA goes last, MARTIN first.
    dialogs.dialog("TTri", SortBy(0));
    fiche->Trier();
    ASSERT_EQ(fiche->ListeClients[fiche->ListeClients.FindBlock(2) + 4], "ZOLA");
    EXPECT_EQ(customerOf("jdurand"), "10001");
    EXPECT_EQ(customerOf("martin", "secret"), "10002");

    // MARTIN deleted.
    fiche->IndexClient = 0;
    fiche->LitFiche();
    fiche->Supprime();
    EXPECT_EQ(customerOf("martin"), "Login NAK");
    EXPECT_EQ(customerOf("jdurand"), "10001");

    // Another set loaded.
    QTemporaryDir folder;
    const QString path = folder.filePath("autre.vtr");
    {
        TFiche other;
        SetRecords(other, TFiche::KClient, Block(0, cards::CustomerFields("20001", "NOUVEAU", "nouveau")));
        other.DoitSauver = true;
        ASSERT_TRUE(other.Sauve(path));
    }
    ASSERT_TRUE(fiche->Charge(path));
    EXPECT_EQ(customerOf("nouveau"), "20001");
    EXPECT_EQ(customerOf("jdurand"), "Login NAK");
}

// The operator's new ticket and a workstation's session number a ticket by one rule: the month's
// next number, or the one after a later number already in the list.
TEST_F(ServerTest, ANewTicketAndASessionTakeTheSameNumber)
{
    const auto tickets = [](std::initializer_list<const char*> numbers) {
        QStringList lines;
        int n = 0;
        for (const char* number : numbers)
            lines += Block(n++, cards::TicketFields(number), 5);
        return lines;
    };
    QStringList notFirst = tickets({"202403004"});
    notFirst.insert(2, "NUMT202403090");  // a number on a block's second line
    const struct {
        const char* name;
        QStringList lines;
        const char* next;
    } cases[] = {
        {"no ticket yet", {}, "202403001"},
        {"the month's tickets, out of order", tickets({"202403007", "202403002"}), "202403008"},
        {"last month's only", tickets({"202402015"}), "202403001"},
        {"a later month's", tickets({"202403005", "202404003"}), "202404004"},
        {"the month's last", tickets({"202403999"}), "202404000"},
        {"a number that does not read", tickets({"202403002", "abc", " 202403006 "}), "202403007"},
        {"only a block's first line", notFirst, "202403005"},
    };
    int from = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Set(TFiche::KTicket, c.lines);
        fiche->PageControl1->setCurrentWidget(fiche->TabSheet5);
        fiche->Ajout();
        const QString card = fiche->Edit28->text();
        Set(TFiche::KTicket, c.lines);
        auto station = Connect(QByteArray("127.0.0.") + QByteArray::number(from++));
        Session(*station, "jdupont", "pw", "PC1");
        const QString session = Ticket(fiche->NbTickets - 1).value(0);
        EXPECT_EQ(card, c.next);
        EXPECT_EQ(session, "NUMT" + card);
    }
}

// A session's number follows every change of the tickets since the last one: a session opened or
// closed, a number edited on the card, a ticket deleted, another set loaded, a new month.
TEST_F(ServerTest, SessionNumbersFollowTheTicketsAsTheyAreNow)
{
    int from = 2;
    std::vector<std::unique_ptr<Station>> stations;
    const auto session = [&] {
        stations.push_back(Connect(QByteArray("127.0.0.") + QByteArray::number(from++)));
        Session(*stations.back(), "jdupont", "pw", "PC1");
        return Ticket(fiche->NbTickets - 1).value(0);
    };
    EXPECT_EQ(session(), "NUMT202403002");
    EXPECT_EQ(session(), "NUMT202403003");
    EXPECT_EQ(stations.front()->Ask("quit"), "DUPONT bye ");
    EXPECT_EQ(session(), "NUMT202403004");

    // A number edited on the card, not written yet: the session writes it first.
    fiche->PageControl1->setCurrentWidget(fiche->TabSheet5);
    fiche->IndexTicket = 0;
    fiche->LitCaisse();
    fiche->Edit28->setText("202403050");
    EXPECT_EQ(session(), "NUMT202403051");

    // The largest deleted.
    fiche->IndexTicket = fiche->NbTickets - 1;
    fiche->LitCaisse();
    ASSERT_EQ(fiche->Edit28->text(), "202403051");
    fiche->Supprime();
    EXPECT_EQ(session(), "NUMT202403051");

    QTemporaryDir folder;
    const QString path = folder.filePath("autre.vtr");
    {
        TFiche other;
        SetRecords(other, TFiche::KClient, CustomerBlocks());
        SetRecords(other, TFiche::KTicket, Block(0, cards::TicketFields("202403200"), 5));
        other.DoitSauver = true;
        ASSERT_TRUE(other.Sauve(path));
    }
    ASSERT_TRUE(fiche->Charge(path));
    EXPECT_EQ(session(), "NUMT202403201");
    clock.Set(QDateTime(QDate(2024, 4, 2), QTime(9, 0)));
    EXPECT_EQ(session(), "NUMT202404001");
}

// A stored start time that does not read neither stops the poll nor raises a box; the session
// still closes, with its end and without minutes.
TEST_F(ServerTest, AnUnreadableStartTimeCountsAsNone)
{
    auto station = Connect();
    Session(*station, "jdupont", "pw", "PC1");
    const int pos = fiche->ListeTickets.FindBlock(1);
    fiche->ListeTickets.Put(pos + 7, "2x:99");
    EXPECT_EQ(station->Ask("time"), "Time 0");
    EXPECT_EQ(station->Ask("quit"), "DUPONT bye ");
    EXPECT_EQ(Ticket(1).mid(7, 4), QStringList({"15/03/2024", "10:30", "", ""}));
    EXPECT_EQ(station->Ask("time"), "Time 0");
}

// The operator gives the session a limit: an end time typed on its ticket. A customer who leaves
// before it is billed to when he left; the limit does not make the ticket closed, so "connect"
// again keeps it, and a second "quit" changes nothing.
TEST_F(ServerTest, ALimitOnTheTicketIsNotTheSessionsEnd)
{
    ShowWindow();
    auto station = Connect();
    Session(*station, "jdupont", "pw", "PC1");
    fiche->Caisse();
    ASSERT_EQ(fiche->Edit28->text(), "202403002");
    fiche->MaskEdit7->setFocus();
    fiche->MaskEdit7->setCursorPosition(0);
    QTest::keyClicks(fiche->MaskEdit7, "1130");
    fiche->Edit42->setFocus();
    ASSERT_EQ(fiche->Edit36->text(), "60");
    clock.Advance(10 * 60);
    EXPECT_EQ(station->Ask("time"), "Time 10");
    ASSERT_EQ(Ticket(1)[8], "11:30");

    EXPECT_EQ(station->Ask("connect"), "Connect OK ");
    EXPECT_EQ(fiche->NbTickets, 2);
    clock.Advance(15 * 60);
    EXPECT_EQ(station->Ask("quit"), "DUPONT bye ");
    const QStringList closed = Ticket(1);
    EXPECT_EQ(closed.mid(7, 3), QStringList({"15/03/2024", "10:55", "25"}));
    EXPECT_EQ(closed[10].trimmed(), "2,00");
    EXPECT_EQ(fiche->Occupation[0], 0);

    clock.Advance(20 * 60);
    EXPECT_EQ(station->Ask("quit"), "DUPONT bye ");
    EXPECT_EQ(Ticket(1), closed);
}

// The operator sells a coffee on the session's ticket while it runs: "quit" prices the time and
// the coffee.
TEST_F(ServerTest, QuitPricesTheTimeAndWhatWasSoldWithIt)
{
    Set(TFiche::KArticle, Block(0, cards::ArticleRecord{.code = "20001",
                                                        .family = "BAR",
                                                        .designation = "Café",
                                                        .price = "   0,20",
                                                        .vatCode = "1",
                                                        .account = "706000"}));
    fiche->CodeBouton1 = "20001";
    ShowWindow();
    auto station = Connect();
    Session(*station, "jdupont", "pw", "PC1");
    fiche->Caisse();
    fiche->StringGrid5->setFocus();
    fiche->StringGrid5->setCurrentCell(0, 0);
    QTest::mouseClick(fiche->SpeedButton8, Qt::LeftButton);
    QWidget* editor = fiche->StringGrid5->CellEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "2");
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(fiche->Label63->text(), "0,40");

    clock.Advance(25 * 60);
    EXPECT_EQ(station->Ask("quit"), "DUPONT bye ");
    const QStringList closed = Ticket(1);
    EXPECT_EQ(closed.mid(8, 2), QStringList({"10:55", "25"}));
    EXPECT_EQ(closed[10].trimmed(), "2,40");  // 16 to 30 minutes, and two coffees
    const int pos = fiche->ListeTickets.FindBlock(1);
    EXPECT_EQ(fiche->ListeTickets[pos + 17].section('\t', 0, 0), "DATACafé");
}

TEST_F(ServerTest, ATicketIsClosedOnce)
{
    auto station = Connect();
    Session(*station, "jdupont", "pw", "PC1");
    // A second "connect" while the ticket is open opens nothing.
    EXPECT_EQ(station->Ask("connect"), "Connect OK ");
    EXPECT_EQ(fiche->NbTickets, 2);
    clock.Advance(20 * 60);
    EXPECT_EQ(station->Ask("quit"), "DUPONT bye ");
    const QStringList closed = Ticket(1);
    clock.Advance(40 * 60);
    EXPECT_EQ(station->Ask("quit"), "DUPONT bye ");
    EXPECT_EQ(Ticket(1), closed);
    EXPECT_EQ(fiche->ListeTickets.StartLineCount(), 2);
    // Once closed, the next "connect" is a new session with a new ticket.
    EXPECT_EQ(station->Ask("connect"), "Connect OK ");
    EXPECT_EQ(Ticket(2)[0], "NUMT202403003");
}

TEST_F(ServerTest, ABookedTicketIsNotClosedAgain)
{
    auto station = Connect();
    Session(*station, "jdupont", "pw", "PC1");
    const int pos = fiche->ListeTickets.FindBlock(1);
    fiche->ListeTickets.Put(pos + 16, "Y");
    const QStringList booked = Ticket(1);
    clock.Advance(20 * 60);
    station->Ask("quit");
    EXPECT_EQ(Ticket(1), booked);
}

// Deleting an earlier ticket renumbers the session's: it is found by its number and closed there.
// Deleting the session's own ticket leaves nothing to close, and no block is made for it.
TEST_F(ServerTest, TheSessionsTicketIsFoundByItsNumber)
{
    auto station = Connect();
    Session(*station, "jdupont", "pw", "PC1");
    fiche->PageControl1->setCurrentWidget(fiche->TabSheet5);
    fiche->IndexTicket = 0;
    fiche->LitCaisse();
    fiche->Supprime();
    ASSERT_EQ(fiche->NbTickets, 1);
    ASSERT_EQ(Ticket(0)[0], "NUMT202403002");
    clock.Advance(16 * 60);
    EXPECT_EQ(station->Ask("time"), "Time 16");
    EXPECT_EQ(station->Ask("verif"), "127.0.0.1\tjdupont\t\tPC1\t0");
    EXPECT_EQ(station->Ask("quit"), "DUPONT bye ");
    EXPECT_EQ(Ticket(0)[8], "10:46");
    EXPECT_EQ(fiche->ListeTickets.StartLineCount(), 1);

    EXPECT_EQ(station->Ask("connect"), "Connect OK ");
    ASSERT_EQ(fiche->NbTickets, 2);
    fiche->IndexTicket = 1;
    fiche->LitCaisse();
    fiche->Supprime();
    const QStringList lines = fiche->ListeTickets.ToStringList();
    EXPECT_EQ(station->Ask("time"), "Time 0");
    station->Ask("quit");
    EXPECT_EQ(fiche->ListeTickets.ToStringList(), lines);
    EXPECT_EQ(fiche->NbTickets, 1);
    EXPECT_EQ(fiche->Occupation[0], 0);
}

// The operator's new ticket, still blank, takes the session: its number gets its block, and the
// next new ticket follows it.
TEST_F(ServerTest, ABlankNewTicketTakesTheSession)
{
    fiche->PageControl1->setCurrentWidget(fiche->TabSheet5);
    fiche->Ajout();
    ASSERT_EQ(fiche->NbTickets, 2);
    auto station = Connect();
    Session(*station, "jdupont", "pw", "PC1");
    EXPECT_EQ(fiche->NbTickets, 2);
    EXPECT_EQ(Ticket(1)[0], "NUMT202403002");
    fiche->Ajout();
    EXPECT_EQ(fiche->NbTickets, 3);
    EXPECT_EQ(fiche->Edit28->text(), "202403003");
}

// A session keeps the machine it opened on: another host name is not taken, and gets no reply.
TEST_F(ServerTest, ASessionKeepsItsMachine)
{
    auto station = Connect();
    Session(*station, "jdupont", "pw", "PC1");
    EXPECT_EQ(station->AskUnanswered("hostn PC10"), "Time 0");
    EXPECT_EQ(station->Ask("verif"), "127.0.0.1\tjdupont\t\tPC1\t1");
    EXPECT_EQ(station->Ask("quit"), "DUPONT bye ");
    EXPECT_EQ(fiche->Occupation.left(2), QByteArray("\0\0", 2));
}

// A granted session that opened no ticket frees its machine at "quit" (one left busy by a
// workstation that went away without "quit"), and closes nothing.
TEST_F(ServerTest, AQuitWithoutTicketFreesTheSessionsMachine)
{
    fiche->Occupation[0] = 1;
    auto station = Connect();
    EXPECT_EQ(station->Ask("login jdupont"), "Login OK");
    EXPECT_EQ(station->Ask("passw pw"), "Passw OK");
    EXPECT_EQ(station->Ask("hostn pc1"), "Host OK");
    const QStringList lines = fiche->ListeTickets.ToStringList();
    EXPECT_TRUE(station->Ask("quit").endsWith(" bye "));
    EXPECT_EQ(fiche->Occupation[0], 0);
    EXPECT_EQ(fiche->ListeTickets.ToStringList(), lines);
    EXPECT_EQ(fiche->NbTickets, 1);
}

// An unknown host gives a ticket without a machine and marks nothing; an empty host is nobody's.
TEST_F(ServerTest, AnUnknownMachineIsNotMarked)
{
    auto station = Connect();
    Session(*station, "jdupont", "pw", "PC");
    EXPECT_EQ(Ticket(1).mid(3, 2), QStringList({"", ""}));
    EXPECT_EQ(fiche->Occupation.count('\1'), 0);
    auto other = Connect("127.0.0.3");
    EXPECT_EQ(other->Ask("login jdupont"), "Login OK");
    EXPECT_EQ(other->Ask("passw pw"), "Passw OK");
    EXPECT_EQ(other->Ask("connect"), "Connect OK ");
    EXPECT_EQ(Ticket(2).mid(3, 2), QStringList({"", ""}));
    EXPECT_EQ(fiche->Occupation.count('\1'), 0);
    EXPECT_EQ(other->Ask("config"), "Config NAK ");
}

// A full ticket list is told to the operator once, whoever asks meanwhile; the box lets the other
// workstations' requests run, and no "connect" is answered.
class PumpingDialogs : public platform::DialogService {
public:
    std::function<void()> whileShown;
    QStringList shown;
    int messageDlg(const QString& text, platform::MsgDlgType, int) override { return fail(text); }
    void showMessage(const QString& text) override
    {
        shown << text;
        if (whileShown)
            whileShown();
    }
    QString inputBox(const QString& caption, const QString&, const QString&) override
    {
        return fail(caption), QString();
    }
    QString openFile(const QString&, const QString&, const QString&, const QString&) override
    {
        return fail("open"), QString();
    }
    QString saveFile(const QString&, const QString&, const QString&, const QString&) override
    {
        return fail("save"), QString();
    }
    bool printerSetup() override { return fail("printer"); }
    int exec(QDialog*) override { return fail("dialog"); }

private:
    int fail(const QString& what)
    {
        ADD_FAILURE() << "unexpected dialog " << what.toStdString();
        return 0;
    }
};

TEST_F(ServerTest, AFullTicketListIsToldOnceAtATime)
{
    Set(TFiche::KTicket, Block(98998, cards::TicketFields("202403001"), 5));
    fiche->NbTickets = 98999;
    auto a = Connect("127.0.0.2");
    auto b = Connect("127.0.0.3");
    for (Station* station : {a.get(), b.get()}) {
        EXPECT_EQ(station->Ask("login jdupont"), "Login OK");
        EXPECT_EQ(station->Ask("passw pw"), "Passw OK");
        EXPECT_EQ(station->Ask("hostn PC1"), "Host OK");
    }
    PumpingDialogs boxes;
    boxes.whileShown = [&] {
        // While the box is up, the other workstation asks too and is served.
        EXPECT_EQ(b->AskUnanswered("connect"), "Time 0");
    };
    platform::SetDialogs(&boxes);
    EXPECT_EQ(a->AskUnanswered("connect"), "Time 0");
    platform::SetDialogs(&dialogs);
    EXPECT_EQ(boxes.shown, QStringList({"Le fichier est plein"}));
    EXPECT_EQ(fiche->NbTickets, 98999);
    EXPECT_EQ(fiche->ListeTickets.StartLineCount(), 1);
    EXPECT_EQ(fiche->Occupation.count('\1'), 0);
}

}  // namespace
