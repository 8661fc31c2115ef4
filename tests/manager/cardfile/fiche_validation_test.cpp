// "Valider" books a ticket onto its customer's account: history line, last visit, minutes left,
// subscription stamps, and the ticket marked booked.
#include <gtest/gtest.h>
#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include "manager/cardfile/fiche.h"
#include "platform/widgets/stringgrid.h"
#include "support/blocks.h"
#include "support/card_fixture.h"
#include "support/clock.h"
#include "support/dialog_driver.h"
#include "support/scripted_dialogs.h"

using namespace cards;
using rtl::Trim;

namespace {

// One customer as a test writes it: its code, name and minutes left, a subscription whose dates
// default to the blank date mask, and stamp rows. The subscription test shows that the blank mask
// counts as no subscription.
struct ClientTest {
    QString code;
    QString nom;
    QString minutesDispo;
    QString abonnementDu = "  /  /    ";
    QString abonnementAu = "  /  /    ";
    QStringList tampons = {};  // GRID lines, without the prefix
};

// A customer block with its stamp lines.
QStringList BlocClient(int n, const ClientTest& c)
{
    // Each stamp row gets the "GRID" prefix here. Prefixed strips that prefix back off when the
    // booked block is checked.
    QStringList tampons;
    for (const QString& t : c.tampons)
        tampons << "GRID" + t;
    // Everything but the code, name, minutes left, subscription and stamps is fixed. The bought
    // minutes are always "600", and the login is built from the code.
    return Block(n, CustomerRecord{.code = c.code,
                                   .name = c.nom,
                                   .address = "1 rue Basse",
                                   .postalCode = "69001",
                                   .town = "LYON",
                                   .country = "France",
                                   .phone = "04 78 00 00 00",
                                   .login = "login" + c.code,
                                   .password = "pw",
                                   .minutes = "600",
                                   .minutesLeft = c.minutesDispo,
                                   .subscribedFrom = c.abonnementDu,
                                   .subscribedTo = c.abonnementAu,
                                   .more = tampons});
}

// Collects, in order, the lines that begin with prefix, with the prefix cut off. The tests use it
// to pull the history lines ("DATA") and stamp rows ("GRID") out of a customer block. It gives an
// empty list when no line matches.
QStringList Prefixed(const QStringList& block, const QString& prefix)
{
    QStringList found;
    for (const QString& line : block)
        if (line.startsWith(prefix))
            found << line.mid(prefix.size());
    return found;
}

// Three customers, the ticket page current, the ticket card read, and a ticket typed for LEROY: 25
// minutes at 2,50. LEROY is block 2 and holds 120 minutes and a March subscription, so a booking
// leaves 95 minutes and adds stamps dated 05/03.
class Validation : public ::testing::Test {
protected:
    Validation()
    {
        // A code that merely begins with the ticket's comes first.
        Clients({{"100030", "AVANT", "300", "01/01/2024", "31/12/2024"},
                 {"10001", "DUPONT", "60"},
                 {"10003", "LEROY", "120", "01/03/2024", "31/03/2024"}});
        f.PageControl1->setCurrentWidget(f.TabSheet5);
        f.LitCaisse();
        // The ticket is typed after LitCaisse, the same order NouveauTicket keeps.
        Ticket("10003", "LEROY", "25", "   2,50");
    }
    // Replaces the whole customer list, so each loop case starts from blocks numbered 0 upward
    // with no stamps or history left by the case before. The first customer's card is then read.
    void Clients(const std::vector<ClientTest>& clients)
    {
        QStringList lines;
        for (int n = 0; n < int(clients.size()); ++n)
            lines += BlocClient(n, clients[n]);
        f.ListeClients = lines;
        f.NbClients = int(clients.size());
        f.IndexClient = 0;
        f.LitFiche();
    }
    // A fresh ticket card, then the ticket typed on it.
    void NouveauTicket(const QString& code, const QString& nom, const QString& minutes, const QString& prix)
    {
        // Emptying the list and zeroing the count and index makes block 0 of ListeTickets the
        // fresh ticket. TicketBloc and the Count() checks rely on this.
        f.ListeTickets.Clear();
        f.NbTickets = f.IndexTicket = 0;
        f.LitCaisse();
        Ticket(code, nom, minutes, prix);
    }
    void Ticket(const QString& code, const QString& nom, const QString& minutes, const QString& prix)
    {
        // Every typed ticket has this number, which the history line shows as "Ticket 202403001".
        f.Edit28->setText("202403001");
        f.Edit32->setText(code);
        f.Edit33->setText(nom);
        f.Edit36->setText(minutes);
        f.Edit37->setText(prix);
    }
    // value() yields an empty string for a missing field, so Reserve is false, not out of range,
    // when the ticket has no block yet.
    QStringList Client(int n) const { return BlockOf(f.ListeClients, n); }
    QStringList TicketBloc() const { return BlockOf(f.ListeTickets, 0); }
    // Field 16 of the ticket block is the booked mark, "Y" once booked and "N" before.
    bool Reserve() const { return TicketBloc().value(16) == "Y"; }

    // The day of the bookings, which the last visits, histories and subscription stamps show.
    ScopedClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 30))};
    // shown lists the dialogs that appeared; message() queues one that must appear, and done()
    // tells whether all queued ones did.
    ScriptedDialogs dialogs;
    TFiche f;
};

TEST_F(Validation, BooksTheTicketOntoItsCustomer)
{
    // Block 0's code "100030" begins with the ticket's "10003", so a prefix match would have
    // changed it; the copy proves it stayed the same.
    const QStringList autre = Client(0);
    f.Button5->click();

    EXPECT_TRUE(Reserve());
    EXPECT_EQ(f.TicketValide, "Y");
    // After booking, the ticket and its detail grid are locked and SpeedButton7 is off. Memo4, the
    // comment, stays writable, and DoitSauver asks for a save.
    EXPECT_FALSE(f.Button5->isEnabled());
    EXPECT_FALSE(f.StringGrid5->isEnabled());
    // What was booked takes no typing from now on; the comment does.
    for (QLineEdit* booked : {f.Edit32, f.Edit33, f.Edit36, f.Edit37, f.Edit42})
        EXPECT_TRUE(booked->isReadOnly()) << booked->objectName().toStdString();
    EXPECT_FALSE(f.SpeedButton7->isEnabled());
    EXPECT_FALSE(f.Memo4->isReadOnly());
    EXPECT_TRUE(f.DoitSauver);

    const QStringList client = Client(2);
    ASSERT_FALSE(client.isEmpty());
    // 120 minutes left less the ticket's 25.
    EXPECT_EQ(client[16], "95");          // minutes left
    EXPECT_EQ(client[18], "05/03/2024");  // last visit
    // The clock reads 14:07:30; the visit keeps hours and minutes only.
    EXPECT_EQ(client[19], "14:07");
    const QStringList historique = Prefixed(client, "DATA");
    ASSERT_EQ(historique.size(), 1);
    // A history line is date, label and amount, split by tabs. The amount keeps the price's
    // leading blanks, hence the Trim.
    const QStringList h = historique[0].split('\t');
    ASSERT_EQ(h.size(), 3);
    EXPECT_EQ(h[0], "05/03/2024");
    EXPECT_EQ(h[1], "Ticket 202403001");
    EXPECT_EQ(Trim(h[2]), "2,50");
    // 25 minutes make three stamps, which fill the first three of the six cells in a new row.
    EXPECT_EQ(Prefixed(client, "GRID"), QStringList{"05/03\t05/03\t05/03\t\t\t"});
    // The card shown moves to the customer booked onto.
    EXPECT_EQ(f.IndexClient, 2);

    EXPECT_EQ(Client(0), autre);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// The booked mark reaches the ticket's block at once, also when the ticket was only read.
TEST_F(Validation, TheBookedMarkIsWrittenAtOnce)
{
    // A ticket read from its block, not typed. Field 1 holds the number after "NUMT", and field 16
    // is still "N". ModifTicket stays false because nothing was typed.
    f.ListeTickets =
        QStringList{"<BLOC00000>", "NUMT202403007", "10003", "LEROY",   "1", "POSTE1", "05/03/2024", "13:00",
                    "05/03/2024",  "13:25",         "25",    "   2,20", "",  "",       "N",          "N",
                    "N",           "</BLOC00000>"};
    f.NbTickets = 1;
    f.IndexTicket = 0;
    f.LitCaisse();
    ASSERT_FALSE(f.ModifTicket);
    f.Button5->click();
    EXPECT_EQ(TicketBloc().value(16), "Y");
    EXPECT_EQ(TicketBloc().value(1), "NUMT202403007");
    // The history label takes the number from field 1 without its "NUMT" prefix.
    EXPECT_EQ(Prefixed(Client(2), "DATA").value(0).section('\t', 1, 1), "Ticket 202403007");
}

TEST_F(Validation, OneStampPerTenMinutes)
{
    // Minutes round to the nearest ten, one stamp per ten: 4 gives none, 5 and 14 give one, and 15
    // gives two. 65 gives seven, which fill a row of six and start a second.
    const struct {
        const char* minutes;
        QStringList grid;
    } cases[] = {
        {"4", {}},
        {"5", {"05/03\t\t\t\t\t"}},
        {"14", {"05/03\t\t\t\t\t"}},
        {"15", {"05/03\t05/03\t\t\t\t"}},
        {"65", {"05/03\t05/03\t05/03\t05/03\t05/03\t05/03", "05/03\t\t\t\t\t"}},
    };
    for (const auto& c : cases) {
        // A fresh customer each case, so stamps from the case before do not pile up.
        Clients({{"10003", "LEROY", "120", "01/03/2024", "31/03/2024"}});
        NouveauTicket("10003", "LEROY", c.minutes, "   1,00");
        f.Button5->click();
        EXPECT_EQ(Prefixed(Client(0), "GRID"), c.grid) << c.minutes;
    }
}

// Five rows with one free cell, at row 1, column 1. The three stamps of 25 minutes need three
// cells: one takes the free cell and the other two are dropped without a sixth row. The minutes
// are taken off all the same.
TEST_F(Validation, StampsFillTheFreeCellsAndThoseBeyondAreLost)
{
    const QString plein = "01/03\t01/03\t01/03\t01/03\t01/03\t01/03";
    Clients({{"10003",
              "LEROY",
              "120",
              "01/03/2024",
              "31/03/2024",
              {plein, "01/03\t\t01/03\t01/03\t01/03\t01/03", plein, plein, plein}}});
    f.Button5->click();  // 25 minutes: three stamps, one free cell
    const QStringList grid = Prefixed(Client(0), "GRID");
    ASSERT_EQ(grid.size(), 5);
    EXPECT_EQ(grid[1], "01/03\t05/03\t01/03\t01/03\t01/03\t01/03");
    EXPECT_EQ(Client(0)[16], "95");
}

// Both subscription dates count as covered: 05/03 to 05/03 stamps on 05/03. A subscription ending
// 04/03, starting 06/03 or left blank gives none, and one spanning years stamps. Minutes and the
// last visit are written in every case.
TEST_F(Validation, TheSubscriptionMustCoverToday)
{
    const struct {
        const char* du;
        const char* au;
        bool tampons;
    } cases[] = {
        {"05/03/2024", "05/03/2024", true},  {"01/02/2024", "04/03/2024", false}, {"06/03/2024", "31/12/2024", false},
        {"  /  /    ", "  /  /    ", false}, {"01/12/2023", "31/01/2025", true},
    };
    for (const auto& c : cases) {
        Clients({{"10003", "LEROY", "120", c.du, c.au}});
        NouveauTicket("10003", "LEROY", "25", "   2,50");
        f.Button5->click();
        EXPECT_EQ(!Prefixed(Client(0), "GRID").isEmpty(), c.tampons) << c.du << " " << c.au;
        EXPECT_EQ(Client(0)[18], "05/03/2024") << "the customer is written anyway";
        EXPECT_EQ(Client(0)[16], "95");
    }
}

// A code that is nobody's is told; the ticket of no customer or of the anonymous login, and one
// already booked, are left without a word.
TEST_F(Validation, TicketsThatAreNotBooked)
{
    // Codes and names that book nothing. "Y" means already booked and "00000" means no customer.
    // The name "Vimor" refuses the booking in any letter case, even with LEROY's real code. Only
    // unknown or empty codes show "Client inconnu : " followed by the code.
    const struct {
        const char* nom;
        const char* code;
        const char* client;
        const char* valide;
        const char* message;
    } cases[] = {
        {"already booked", "10003", "LEROY", "Y", nullptr},
        {"no customer", "00000", "LEROY", "N", nullptr},
        {"no such customer", "99999", "LEROY", "N", "Client inconnu : 99999"},
        {"no customer code", "", "LEROY", "N", "Client inconnu : "},
        {"anonymous login", "10003", "Vimor", "N", nullptr},
        {"anonymous login", "10003", "VIMOR", "N", nullptr},
    };
    // Here the window is shown and active, and the button is clicked with the mouse.
    f.resize(800, 500);
    ASSERT_TRUE(ShowActive(f));
    for (const auto& c : cases) {
        const QStringList avant = f.ListeClients;
        NouveauTicket(c.code, c.client, "25", "   2,50");
        f.TicketValide = c.valide;
        // Cleared, so the checks below show the refused click set neither flag.
        f.ModifTicket = f.DoitSauver = false;
        if (c.message)
            dialogs.message(c.message);
        QTest::mouseClick(f.Button5, Qt::LeftButton);
        EXPECT_TRUE(dialogs.done()) << c.nom;
        EXPECT_EQ(QStringList(f.ListeClients), avant) << c.nom;
        // The refused booking writes no ticket block into the list NouveauTicket emptied.
        EXPECT_EQ(f.ListeTickets.Count(), 0) << c.nom;
        EXPECT_FALSE(f.ModifTicket) << c.nom;
        EXPECT_FALSE(f.DoitSauver) << c.nom;
    }
}

TEST_F(Validation, ATicketOfNoCustomerCanBeBookedOnceOneIsPicked)
{
    // A ticket of no customer is refused but stays open: Button5 is still enabled and TicketValide
    // still "N". Typing a real code afterwards lets the same ticket be booked.
    Ticket("00000", "vimor", "25", "   2,50");
    f.Button5->click();
    EXPECT_TRUE(f.Button5->isEnabled());
    EXPECT_EQ(f.TicketValide, "N");
    Ticket("10003", "LEROY", "25", "   2,50");
    f.Button5->click();
    EXPECT_TRUE(Reserve());
    EXPECT_EQ(Client(2)[16], "95");
}

// The code must be the customer's whole code; an empty one is nobody's. A ticket whose code is
// nobody's stays unbooked, to be booked once its customer is picked.
TEST_F(Validation, TheCustomersCodeMustEqualTheTickets)
{
    // Blanks around either code are ignored: " 10003 " finds the stored "10003 ". A prefix
    // ("1000") or a longer code ("1000300") finds nobody. An empty or blank code finds nobody
    // either, although block 3 has an empty code.
    const struct {
        const char* code;
        int client;  // the block booked onto, or -1
    } cases[] = {{"1000", -1}, {"10003", 2}, {" 10003 ", 2}, {"", -1}, {"   ", -1}, {"1000300", -1}};
    for (const auto& c : cases) {
        Clients({{"100030", "AVANT", "300", "01/01/2024", "31/12/2024"},
                 {"10001", "DUPONT", "60"},
                 {"10003 ", "LEROY", "120"},
                 {"", "SANS CODE", "90"}});
        // The customer list as it was before the click, compared block by block below with every
        // block not booked onto.
        RecordList avant(4);
        avant = QStringList(f.ListeClients);
        NouveauTicket(c.code, "LEROY", "25", "   2,50");
        if (c.client < 0)
            dialogs.message(QStringLiteral("Client inconnu : ") + c.code);
        f.Button5->click();
        EXPECT_TRUE(dialogs.done()) << c.code;
        EXPECT_EQ(Reserve(), c.client >= 0) << c.code;
        // Button5 stays enabled exactly when nobody was found, so the ticket can still be booked.
        EXPECT_EQ(f.Button5->isEnabled(), c.client < 0) << c.code;
        for (int n = 0; n < 4; ++n) {
            if (n == c.client)
                EXPECT_EQ(Client(n)[16], "95") << c.code;
            else
                EXPECT_EQ(Client(n), BlockOf(avant, n)) << c.code << " customer " << n;
        }
    }
}

TEST_F(Validation, ASubscribersTicketAddsNoHistoryLine)
{
    // An empty price makes a subscriber's ticket. No "DATA" line is added, yet field 22 holds the
    // label. The minutes are still taken off and a stamp row is still added.
    Ticket("10003", "LEROY", "25", "");
    f.Button5->click();
    const QStringList client = Client(2);
    EXPECT_TRUE(Prefixed(client, "DATA").isEmpty());
    EXPECT_EQ(client[22], "Ticket 202403001");  // left in the history entry
    EXPECT_EQ(client[16], "95");
    EXPECT_EQ(Prefixed(client, "GRID").size(), 1);
}

TEST_F(Validation, ACustomerWithoutMinutesLeftKeepsNone)
{
    // Empty minutes left stay empty rather than becoming -25, while the visit and the history line
    // are still written.
    Clients({{"10003", "LEROY", ""}});
    f.Button5->click();
    EXPECT_EQ(Client(0)[16], "");
    EXPECT_EQ(Client(0)[18], "05/03/2024");
    EXPECT_EQ(Prefixed(Client(0), "DATA").size(), 1);
}

TEST_F(Validation, MinutesLeftMayGoBelowNothing)
{
    // 10 - 25 = -15: the count has no floor at zero.
    Clients({{"10003", "LEROY", "10"}});
    f.Button5->click();
    EXPECT_EQ(Client(0)[16], "-15");
}

// A number that does not convert stops the booking before anything changed: the ticket can be
// corrected and booked.
TEST_F(Validation, ANumberThatDoesNotConvertBooksNothing)
{
    // Each case makes one number fail: whole minutes, a decimal price, and the customer's whole
    // minutes left. The expected message quotes the text that failed.
    const struct {
        const char* minutes;
        const char* prix;
        const char* dispo;
        const char* message;
    } cases[] = {
        {"2x", "   2,50", "120", "\"2x\" n'est pas un nombre entier valide"},
        {"25", "2,5,0", "120", "\"2,5,0\" n'est pas un nombre valide"},
        {"25", "   2,50", "1h", "\"1h\" n'est pas un nombre entier valide"},
    };
    for (const auto& c : cases) {
        Clients({{"10003", "LEROY", c.dispo, "01/03/2024", "31/03/2024"}});
        const QStringList avant = f.ListeClients;
        NouveauTicket("10003", "LEROY", c.minutes, c.prix);
        dialogs.message(c.message);
        f.Button5->click();
        // A failed conversion leaves the ticket unbooked and Button5 enabled, and the customer
        // list is exactly as before.
        EXPECT_EQ(f.TicketValide, "N") << c.message;
        EXPECT_TRUE(f.Button5->isEnabled()) << c.message;
        EXPECT_EQ(QStringList(f.ListeClients), avant) << c.message;
        EXPECT_TRUE(dialogs.done());
    }
}

// Only the numbers the booking uses are checked: minutes left are not read for a ticket without
// minutes, and the ticket's minutes not for a customer with neither minutes left nor a
// subscription covering today.
TEST_F(Validation, ANumberTheBookingDoesNotUseDoesNotStopIt)
{
    // "1h" minutes left beside a ticket without minutes is kept as it was. "2x" minutes on a
    // customer with no minutes left and no covering subscription books with no stamps. Neither
    // case shows a dialog.
    const struct {
        const char* minutes;
        const char* dispo;
        const char* du;
        const char* au;
    } cases[] = {
        {"", "1h", "01/03/2024", "31/03/2024"},
        {"2x", "", "01/02/2024", "04/03/2024"},
        {"2x", "", "  /  /    ", "  /  /    "},
    };
    for (const auto& c : cases) {
        Clients({{"10003", "LEROY", c.dispo, c.du, c.au}});
        NouveauTicket("10003", "LEROY", c.minutes, "   2,50");
        f.Button5->click();
        EXPECT_TRUE(Reserve()) << c.minutes << " " << c.dispo;
        const QStringList client = Client(0);
        EXPECT_EQ(client.value(16), c.dispo) << c.minutes << " " << c.dispo;
        EXPECT_EQ(client.value(18), "05/03/2024") << c.minutes << " " << c.dispo;
        EXPECT_EQ(Prefixed(client, "DATA").size(), 1) << c.minutes << " " << c.dispo;
        EXPECT_TRUE(Prefixed(client, "GRID").isEmpty()) << c.minutes << " " << c.dispo;
        EXPECT_TRUE(dialogs.shown.isEmpty()) << c.minutes << " " << c.dispo;
    }
}

TEST_F(Validation, TheCustomerCardShownIsWrittenBeforeTheBooking)
{
    // Customer 1's card is edited but not written, so ModifClient is set. Booking onto customer 2
    // first writes the pending phone into field 10, and then the minutes go to block 2.
    f.IndexClient = 1;
    f.LitFiche();
    f.Edit8->setText("06 00 00 00 00");
    ASSERT_TRUE(f.ModifClient);
    f.Button5->click();
    EXPECT_EQ(Client(1)[10], "06 00 00 00 00");
    EXPECT_EQ(Client(2)[16], "95");
}

// ---- a ticket from the counter to the customer's account and back from disk ----------------

void Tarifs(TFiche& f)
{
    SetTariffs(f, {.TarifQuartHeure = 1.10,
                   .TarifDemiHeure = 2.20,
                   .TarifTroisQuarts = 3.30,
                   .TarifHeure = 4.40,
                   .TarifQuartSup = 0.75});
    // The same code as the one article in ListeArticles below.
    f.CodeBouton1 = "20001";
}

TEST(CounterTicket, TypedPricedBookedSavedAndReadBack)
{
    // The counter's day, the same as the bookings above; the session starts and ends on seconds.
    ScopedClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 0, 20))};
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString set = dir.filePath("cafe.vtr");
    ScriptedDialogs dialogs;
    QStringList clientReserve;
    {
        TFiche f;
        Tarifs(f);
        f.ListeClients = BlocClient(0, {"10001", "DUPONT", "120", "01/03/2024", "31/03/2024"})
                         + BlocClient(1, {"10002", "MARTIN", "60"});
        // This customer has bought no minutes: the ticket is priced by the tariff table.
        f.ListeClients.Put(15, "");
        f.NbClients = 2;
        f.ListePostes =
            QStringList{"<BLOC0000>", "1", "POSTE-A", "</BLOC0000>", "<BLOC0001>", "2", "POSTE-B", "</BLOC0001>"};
        f.NbPostes = 2;
        f.ListeArticles = QStringList{"<BLOC0000>", "20001",  "SERVICES", "Impression A4", "   0,20",
                                      "1",          "706000", "",         "</BLOC0000>"};
        f.NbArticles = 1;
        f.resize(800, 500);
        ASSERT_TRUE(ShowActive(f));
        f.Caisse();
        EXPECT_EQ(f.Edit28->text(), "202403001");

        // The scripted dialogs pick row 0 of the customer list (DUPONT) and row 1 of the station
        // list (POSTE-B).
        dialogs.dialog("TListeCli", ChooseRow(0));
        f.SpeedButton4->click();
        dialogs.dialog("TListePst", ChooseRow(1));
        f.SpeedButton5->click();
        EXPECT_EQ(f.Edit33->text(), "DUPONT");
        EXPECT_EQ(f.Edit35->text(), "POSTE-B");
        EXPECT_FALSE(f.CheckBox15->isChecked());

        // SpeedButton6 starts the session and SpeedButton7 ends it, with the clock moved in
        // between.
        f.SpeedButton6->click();
        clock.Set(QDateTime(QDate(2024, 3, 5), QTime(14, 25, 5)));
        f.SpeedButton7->click();
        EXPECT_EQ(f.Edit36->text(), "25");
        EXPECT_EQ(Trim(f.Edit37->text()), "2,20");

        f.StringGrid5->setFocus();
        f.StringGrid5->setCurrentCell(0, 0);
        // A detail line: 3 typed into the opened editor, at the article's 0,20, gives 0,60.
        // Label63 shows that detail total, and Edit37 becomes 2,20 + 0,60 = 2,80.
        f.SpeedButton8->click();
        QWidget* editeur = f.StringGrid5->CellEditor();
        ASSERT_NE(editeur, nullptr);
        QTest::keyClicks(editeur, "3");
        QTest::keyClick(editeur, Qt::Key_Return);
        EXPECT_EQ(f.StringGrid5->Cells(0, 1), "Impression A4");
        EXPECT_EQ(Trim(f.StringGrid5->Cells(3, 1)), "0,60");
        EXPECT_EQ(f.Label63->text(), "0,60");
        EXPECT_EQ(Trim(f.Edit37->text()), "2,80");  // the tariff's half hour and the details

        f.Button5->click();
        EXPECT_FALSE(f.Button5->isEnabled());
        clientReserve = BlockOf(f.ListeClients, 0);
        ASSERT_FALSE(clientReserve.isEmpty());
        // 120 - 25 = 95. The visit time is the session's end, 14:25, because the clock was moved.
        EXPECT_EQ(clientReserve[16], "95");
        EXPECT_EQ(clientReserve[18], "05/03/2024");
        EXPECT_EQ(clientReserve[19], "14:25");
        const QStringList historique = Prefixed(clientReserve, "DATA");
        ASSERT_EQ(historique.size(), 1);
        EXPECT_EQ(historique[0].section('\t', 0, 1), "05/03/2024\tTicket 202403001");
        EXPECT_EQ(Trim(historique[0].section('\t', 2)), "2,80");
        EXPECT_EQ(Prefixed(clientReserve, "GRID"), QStringList{"05/03\t05/03\t05/03\t\t\t"});

        // Saved inside the scope, so f is gone before g reads the file.
        ASSERT_TRUE(f.Sauve(set));
    }

    // A second window reads the saved file back. It gets the same tariffs, because they are set on
    // the window, not read from the file.
    TFiche g;
    Tarifs(g);
    g.Charge(set);
    EXPECT_EQ(BlockOf(g.ListeClients, 0), clientReserve);
    // With IndexTicket at 0, Caisse shows the saved ticket instead of starting one.
    g.IndexTicket = 0;
    g.Caisse();
    EXPECT_EQ(g.Edit28->text(), "202403001");
    EXPECT_EQ(g.Edit32->text(), "10001");
    EXPECT_EQ(g.Edit35->text(), "POSTE-B");
    // Start and end come back without their seconds, and the ticket is still booked and locked.
    EXPECT_EQ(g.MaskEdit5->Text(), "14:00");
    EXPECT_EQ(g.MaskEdit7->Text(), "14:25");
    EXPECT_EQ(g.Edit36->text(), "25");
    EXPECT_EQ(Trim(g.Edit37->text()), "2,80");
    EXPECT_EQ(g.Label63->text(), "0,60");
    EXPECT_EQ(g.TicketValide, "Y");
    EXPECT_FALSE(g.Button5->isEnabled());
    EXPECT_FALSE(g.StringGrid5->isEnabled());
    EXPECT_EQ(BlockOf(g.ListeTickets, 0).value(16), "Y");
    EXPECT_FALSE(g.ModifTicket);
}

}  // namespace
