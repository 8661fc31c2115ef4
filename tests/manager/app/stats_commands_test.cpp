// The statistics and the journal from the main window's menu: the windows they open with their
// lines, the progress in the status bar, where the card is left, and a ticket that stops them.
// The ticket fields the statistics take from the blocks are those the card shows.
#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include "manager/core/ticket.h"
#include "manager/shell/compta.h"
#include "manager/shell/statistiques.h"
#include "platform/widgets/maskedit.h"
#include "platform/widgets/stringgrid.h"
#include "support/card_fixture.h"
#include "support/mainform_fixture.h"
#include "support/scripted_dialogs.h"

using namespace cards;

namespace {

// Shorthand for the ticket kind that the first test hands to Set, so that the lines it builds fill
// the ticket list.
const TFiche::Kind T = TFiche::KTicket;

// Builds one ticket block from TicketFields, numbered 2024030 followed by n padded to two digits,
// with customer and name "NOM " plus the customer. It then overwrites fields by index: 7 end date,
// 9 minutes, 10 price, 14 subscriber flag and 15 booked flag.
QStringList Ticket(int n, const QString& customer, const QString& end, const QString& minutes, const QString& price,
                   bool subscriber = false, bool booked = false, const QStringList& more = {})
{
    // The arg pads n to width two with zeros, so n = 2 gives "202403002" and n = 0 gives
    // "202403000".
    QStringList f =
        TicketFields(QStringLiteral("2024030%1").arg(n, 2, 10, QLatin1Char('0')), customer, "NOM " + customer);
    f[7] = end;
    f[9] = minutes;
    f[10] = price;
    f[14] = subscriber ? "Y" : "N";
    f[15] = booked ? "Y" : "N";
    // The extra lines are appended after the fields, so detail lines sit inside the same block as
    // the ticket they belong to.
    return Block(n, f + more, 5);
}

// Tickets of every kind the pricing tells apart, read onto the card one after the other.
TEST_F(CardFixture, TheStatisticsReadEachTicketAsItsCardShowsIt)
{
    // Fractional tariffs such as 3.333 and 0.755 make rounding visible, so any difference between
    // the statistics' price and the card's price shows up under some format.
    fiche->TarifQuartHeure = 1.25;
    fiche->TarifDemiHeure = 2.5;
    fiche->TarifTroisQuarts = 3.333;
    fiche->TarifHeure = 4;
    fiche->TarifQuartSup = 0.755;
    // The detail lines include one that reads cleanly, a quantity with trailing text ("1 x"), a
    // data line with empty columns, and a quantity that is not a number ("abc").
    const QStringList details = {"DATAImpr.\t2\t0,155", "DATADisk\t1 x\t1,5", "DATA\t\t", "DATAScan\tabc\t2"};
    // Eight tickets cover minutes priced by tariff, a stored price with no minutes, NoDate and
    // empty end dates, subscriber and booked flags, and attached details.
    const QStringList lines = Join({
        Ticket(0, "1", "01/03/2024", "45", ""),
        Ticket(1, "2", NoDate, "75", "  9,99", false, false, details),
        Ticket(2, "3", "02/03/2024", "20", "", true, false, details),
        Ticket(3, "4", "03/03/2024", "", "   7,50"),
        Ticket(4, "5", "03/03/2024", "", "   7,50", false, false, details),
        Ticket(5, "6", "04/03/2024", "90", "   3,50", false, true, details),
        Ticket(6, "7", "", "", ""),
        Ticket(7, "8", "05/03/2024", "10", "", true),
    });
    Set(T, lines);
    // Each amount format is tried, because the price text depends on FormatMontant and the card
    // and ReadShown must agree under every format.
    for (const QString& format : {QStringLiteral("0.00"), QStringLiteral("#"), QStringLiteral("0.0")}) {
        fiche->FormatMontant = format;
        for (int i = 0; i < fiche->NbTickets; ++i) {
            fiche->IndexTicket = i;
            // LitCaisse first puts ticket i on the card. ReadShown then reads the same ticket
            // straight from ListeTickets with the same format, and each of its fields is compared
            // with the edit that shows it.
            fiche->LitCaisse();
            const ticket::Shown shown = ticket::ReadShown(fiche->ListeTickets, i, *fiche, format);
            const QString at = QStringLiteral("ticket %1, format %2").arg(i).arg(format);
            EXPECT_TRUE(shown.found);
            // Edit37 holds the price right-justified, so it is trimmed before the comparison.
            EXPECT_EQ(shown.price, rtl::Trim(fiche->Edit37->text())) << at.toStdString();
            EXPECT_EQ(shown.customer, fiche->Edit32->text()) << at.toStdString();
            EXPECT_EQ(shown.customerName, fiche->Edit33->text()) << at.toStdString();
            EXPECT_EQ(shown.machine, fiche->Edit34->text()) << at.toStdString();
            EXPECT_EQ(shown.machineName, fiche->Edit35->text()) << at.toStdString();
            EXPECT_EQ(shown.endDate, fiche->MaskEdit6->Text()) << at.toStdString();
        }
    }
}

// The fixture fixes the clock at 15 March 2024 10:30 and sets tariffs of 3 for three quarters of
// an hour and 4 for the hour, with VAT at 20. It also captures every AfficheEtat text both in
// status and in the first status panel.
class StatsCommands : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        // A fixed clock keeps the month and day groupings and the dated printout file names the
        // same on every run.
        rtl::SetClock([] { return QDateTime(QDate(2024, 3, 15), QTime(10, 30)); });
        fiche->TarifTroisQuarts = 3;
        fiche->TarifHeure = 4;
        fiche->TauxTVA1 = 20;
        // Texts are recorded in order, so a test can check the whole progress sequence, for
        // example "Ticket 0" and then "".
        fiche->AfficheEtat = [this](const QString& text) {
            status << text;
            form->StatusPanel[0]->setText(text);
        };
    }
    void TearDown() override
    {
        // Clears the fixed clock so that it does not carry over into other tests.
        rtl::SetClock({});
        MainFormTest::TearDown();
    }
    // The ticket count comes from ListeTickets.StartLineCount() rather than being passed in, and
    // the card starts on the first ticket.
    void SetTickets(const QStringList& lines)
    {
        fiche->ListeTickets = lines;
        fiche->NbTickets = fiche->ListeTickets.StartLineCount();
        fiche->IndexTicket = 0;
    }
    // Reads StringGrid1 of a statistics window from row 1, skipping the header row. It stops at
    // the first row whose column 0 is empty and joins the trimmed cells of columns 1 to columns-1
    // with '|'. Column 0 itself is never part of the result.
    static QStringList GridLines(QDialog* d, int columns)
    {
        auto* grid = d->findChild<TStringGrid*>("StringGrid1");
        QStringList rows;
        for (int r = 1; r < grid->RowCount() && !grid->Cells(0, r).isEmpty(); ++r) {
            QStringList cells;
            for (int c = 1; c < columns; ++c)
                cells << rtl::Trim(grid->Cells(c, r));
            rows << cells.join('|');
        }
        return rows;
    }
    // Kept alive for the whole test, so that the windows and messages scripted inside a test are
    // answered whenever the command opens them.
    ScriptedDialogs dialogs;
    QStringList status;
};

TEST_F(StatsCommands, EachStatisticsOpensItsWindowAndLeavesTheLastTicketOnTheCard)
{
    // The minutes are 45, 60 and 45. Customer 10001 has 60 minutes, which gives 4,00. Customer
    // 10002 has 45 + 45, which gives 3 + 3 = 6,00. All three tickets land on one machine, 10,00.
    // February holds one ticket at 3,00 including VAT, 2,50 before it at 20 %. March holds 4 + 3 =
    // 7,00, 5,83 before VAT.
    SetTickets(Join({Ticket(0, "10002", "29/02/2024", "45", ""), Ticket(1, "10001", "01/03/2024", "60", ""),
                     Ticket(2, "10002", "01/03/2024", "45", "")}));
    const struct {
        const char* command;
        const char* window;
        QStringList rows;
    } cases[] = {
        {"Statistiquesclients1", "TStatsC", {"10001|NOM 10001|4,00", "10002|NOM 10002|6,00"}},
        {"Statistiquesarticles1", "TStatsP", {"10001|POSTE1|10,00"}},
        {"Statistiquesventes1", "TStatsV", {"Février 2024|2,50|3,00", "Mars 2024|5,83|7,00"}},
        {"Statscaisse1", "TStatsJ", {"29 février 2024|2,50|3,00", "01 mars 2024|5,83|7,00"}},
    };
    for (const auto& c : cases) {
        status.clear();
        QStringList shown;
        dialogs.dialog(c.window, [&](QDialog* d) { shown = GridLines(d, 4); });
        Run(c.command);
        EXPECT_TRUE(dialogs.done()) << c.command;
        EXPECT_EQ(shown, c.rows) << c.command;
        // After each statistics run the card is left on the last ticket read, index 2, whose
        // number is 202403002.
        EXPECT_EQ(fiche->IndexTicket, 2) << c.command;
        EXPECT_EQ(fiche->Edit28->text(), "202403002") << c.command;
        // Three tickets produce one progress text, "Ticket 0", followed by the empty text that
        // clears the panel.
        EXPECT_EQ(status, (QStringList{"Ticket 0", ""})) << c.command;
    }
}

// On the process's own printer writing files, each statistics window's printer button prints to a
// file named for what it holds: the machines' printout is a file of its own beside the
// customers', which it leaves as it was.
TEST_F(StatsCommands, EachStatisticsPrintsToAFileOfItsOwn)
{
    // The value PrintToFiles returns is held for the whole test.
    const auto restore = PrintToFiles();
    SetTickets(Join({Ticket(0, "10001", "01/03/2024", "60", "")}));
    const auto clickPrint = [](QDialog* d) {
        auto* button = d->findChild<QAbstractButton*>("SpeedButton1");
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    };
    dialogs.dialog("TStatsC", clickPrint).print(true);
    Run("Statistiquesclients1");
    ASSERT_TRUE(dialogs.done());
    // The file name carries the fixed clock's date, 15-03-2024.
    const QString customers = Path("Statistiques clients au 15-03-2024.pdf");
    QFile customersFile(customers);
    ASSERT_TRUE(customersFile.open(QIODevice::ReadOnly));
    const QByteArray customersBytes = customersFile.readAll();
    customersFile.close();

    dialogs.dialog("TStatsP", clickPrint).print(true);
    Run("Statistiquesarticles1");
    ASSERT_TRUE(dialogs.done());
    EXPECT_TRUE(QFileInfo::exists(Path("Statistiques postes au 15-03-2024.pdf")));
    // Reading the customers' file again after the machines' printout shows whether the second
    // print wrote over the first name.
    ASSERT_TRUE(customersFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(customersFile.readAll() == customersBytes) << "the customers' printout was replaced";
}

TEST_F(StatsCommands, MinutesThatDoNotReadStopOnTheirTicketsCard)
{
    // "4 5" fails integer parsing. The error message is expected, the card stops on ticket 1
    // (customer "2"), and the status panel is left empty.
    SetTickets(Join({Ticket(0, "1", "01/03/2024", "45", ""), Ticket(1, "2", "01/03/2024", "4 5", ""),
                     Ticket(2, "3", "01/03/2024", "45", "")}));
    dialogs.message("\"4 5\" n'est pas un nombre entier valide");
    Run("Statistiquesclients1");
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(fiche->IndexTicket, 1);
    EXPECT_EQ(fiche->Edit32->text(), "2");
    EXPECT_EQ(form->StatusPanel[0]->text(), "");
}

TEST_F(StatsCommands, APriceThatDoesNotReadStopsTheMonthsOnItsTicket)
{
    // Ticket 1 is booked and has no minutes, with "3,x" as its price, so the monthly totals stop
    // on it while parsing that price.
    SetTickets(Join({Ticket(0, "1", "01/03/2024", "45", ""), Ticket(1, "2", "01/03/2024", "", "3,x", false, true),
                     Ticket(2, "3", "01/03/2024", "45", "")}));
    dialogs.message("\"3,x\" n'est pas un nombre valide");
    Run("Statistiquesventes1");
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(fiche->IndexTicket, 1);
    EXPECT_EQ(fiche->Edit32->text(), "2");
}

TEST_F(StatsCommands, NoTicketOpensAnEmptyWindow)
{
    // With no tickets set, the window still opens, holding zero rows.
    dialogs.dialog("TStatsJ", [](QDialog* d) { EXPECT_EQ(static_cast<TStats*>(d)->Rows(), 0); });
    Run("Statscaisse1");
    EXPECT_TRUE(dialogs.done());
}

TEST_F(StatsCommands, TheJournalWithoutInvoiceSaysSo)
{
    // With no invoices in the list, a message is shown instead of a window.
    dialogs.message("Aucune facture à comptabiliser");
    Run("Journalcomptable1");
    EXPECT_TRUE(dialogs.done());
}

TEST_F(StatsCommands, TheJournalOpensOnItsLines)
{
    // An invoice (NUMF) and a quote (NUMD, "Devis") share the same line. Only the invoice gives
    // journal lines: 2,40 including VAT on 411000, split into 2,00 on 707000 and 0,40 on 445700 at
    // TauxTVA1 20.
    fiche->ListeFactures = Join({Block(0, {"NUMF202403001", "12/03/2024", "10001", "", "Facture", "", "", "", "",
                                           "TTCY", "N", "FACTA1\tCafé\t1\t2,40\t\t\t1"}),
                                 Block(1, {"NUMD202403002", "13/03/2024", "10001", "", "Devis    ", "", "", "", "",
                                           "TTCY", "N", "FACTA1\tCafé\t1\t2,40\t\t\t1"})});
    // The invoice count is set by hand, because here it is not derived from the list.
    fiche->NbFactures = 2;
    QStringList shown;
    // Seven columns give six cells per row, with debit and credit in the last two.
    dialogs.dialog("TCompta", [&](QDialog* d) { shown = GridLines(d, 7); });
    Run("Journalcomptable1");
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(shown, (QStringList{"V1|12/03/2024|411000|Facture 202403001|2,40|",
                                  "V1|12/03/2024|707000|Facture 202403001||2,00",
                                  "V1|12/03/2024|445700|Facture 202403001||0,40"}));
    // The index is left on the last block read, the quote at index 1.
    EXPECT_EQ(fiche->IndexFacture, 1);
    EXPECT_EQ(status, (QStringList{"Facture 0", ""}));
}

}  // namespace
