// The ticket's time and price: minutes from the two times, the tariff bands, the details with
// their quick buttons and pick list, the picks of customer and machine, the key filters and the
// quick buttons' set-up.
#include <gtest/gtest.h>
#include <QApplication>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QTest>
#include <functional>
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

// Customers with their minutes bought and left.
QStringList Client(int n, const QString& code, const QString& nom, const QString& minutes)
{
    return Block(n, CustomerRecord{.code = code,
                                   .name = nom,
                                   .postalCode = "69001",
                                   .town = "LYON",
                                   .minutes = minutes,
                                   .minutesLeft = minutes});
}

QStringList Article(int n, const QString& code, const QString& designation, const QString& prix)
{
    return Block(n, ArticleRecord{.code = code,
                                  .family = "SERVICES",
                                  .designation = designation,
                                  .price = prix,
                                  .vatCode = "1",
                                  .account = "706000"});
}

// Machines without their settings lines.
QStringList Poste(int n, const QString& numero, const QString& nom)
{
    return Block(n, MachineRecord{.number = numero, .name = nom, .type = "PC", .system = "LINUX", .settings = {}});
}

class Chrono : public ::testing::Test {
protected:
    // Sets the tariff bands, the three articles the quick buttons and pick list draw on, and the
    // ticket tab, then calls LitCaisse so every test starts from a form filled from these lists;
    // tests that change ListeTickets call LitCaisse again themselves.
    Chrono()
    {
        // The subscription's hourly price takes no part in a ticket's price.
        SetTariffs(f, {.TarifQuartHeure = 1.10,
                       .TarifDemiHeure = 2.20,
                       .TarifTroisQuarts = 3.30,
                       .TarifHeure = 4.40,
                       .TarifQuartSup = 0.75,
                       .TarifHeureAbo = 99});
        f.ListeArticles = Article(0, "20001", "Impression A4", "   0,20") + Article(1, "20002", "Gravure CD", "   1,50")
                          + Article(2, "20003", "Scan", "   0,50");
        f.PageControl1->setCurrentWidget(f.TabSheet5);
        f.LitCaisse();
    }
    // The price field is right-justified with leading spaces, so comparisons trim it; the tests
    // that care about the padding read Edit37 directly.
    QString Prix() const { return Trim(f.Edit37->text()); }
    QString Cell(int col, int row) const { return f.StringGrid5->Cells(col, row); }
    // Fills the three typed columns of a detail row: designation, quantity and unit price; column
    // 3 holds the line amount that Calculec and Enter compute.
    void Ligne(int row, const QString& designation, const QString& qte, const QString& pu)
    {
        f.StringGrid5->SetCells(0, row, designation);
        f.StringGrid5->SetCells(1, row, qte);
        f.StringGrid5->SetCells(2, row, pu);
    }
    // The form must be shown and active for focus changes and the grid's cell editor to work; an
    // ASSERT here returns only from this helper, not from the test.
    void Montre()
    {
        f.resize(800, 500);
        ASSERT_TRUE(ShowActive(f));
    }

    // A moment with seconds, which the start and end times leave out.
    ScopedClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 30))};
    // Each expected dialog is scripted before the action that opens it; dialogs.shown lists what
    // appeared, so an empty list means no message was raised.
    ScriptedDialogs dialogs;
    // Declared after the clock and the dialog script, so both already exist while the form is
    // constructed.
    TFiche f;
};

// ---- the time price --------------------------------------------------------------------------

TEST_F(Chrono, TimePriceFollowsTheTariffBands)
{
    // With these tariffs the cases show one further quarter for 61 to 74 minutes, two for 75 to 89
    // and three at 90: 90 minutes cost 4,40 + 3 × 0,75 = 6,65. The leading space in " 20" is
    // accepted.
    const struct {
        const char* minutes;
        const char* prix;
    } cases[] = {
        {"0", "1,10"},
        {"15", "1,10"},
        {"16", "2,20"},
        {"30", "2,20"},
        {"31", "3,30"},
        {"45", "3,30"},
        {"46", "4,40"},
        {"60", "4,40"},
        {"61", "5,15"},
        {"74", "5,15"},
        // 75 minutes count two further quarters, 90 three.
        {"75", "5,90"},
        {"89", "5,90"},
        {"90", "6,65"},
        {"-5", "2,15"},
        {" 20", "2,20"},
    };
    for (const auto& c : cases) {
        // Each case overwrites the minutes and recomputes, so no case depends on the price the one
        // before left.
        f.Edit36->setText(c.minutes);
        f.Calcule();
        EXPECT_EQ(Prix(), c.prix) << c.minutes;
        EXPECT_TRUE(f.Edit37->text().startsWith(' ')) << "right-justified: " << c.minutes;
    }
}

TEST_F(Chrono, TimePriceUsesTheAmountFormat)
{
    // One decimal in the format: 61 minutes give 4,40 + 0,75 = 5,15, shown as "5,2".
    f.FormatMontant = "0.0";
    f.Edit36->setText("61");
    f.Calcule();
    EXPECT_EQ(Prix(), "5,2");
}

TEST_F(Chrono, WithoutMinutesThePriceStays)
{
    // The typed price keeps its padding, which proves Calcule did not rewrite it even with the
    // same value.
    f.Edit37->setText("   7,00");
    for (const char* minutes : {"", "   "}) {
        f.Edit36->setText(minutes);
        f.Calcule();
        EXPECT_EQ(f.Edit37->text(), "   7,00");
    }
}

TEST_F(Chrono, MinutesThatAreNoNumberStopWithThePriceUnchanged)
{
    f.Edit37->setText("   7,00");
    // The second character is the letter O, not zero, so the conversion fails.
    f.Edit36->setText("2O");
    // The exception leaves Calcule before the price is written, which the next check confirms.
    EXPECT_THROW(f.Calcule(), EConvertError);
    EXPECT_EQ(f.Edit37->text(), "   7,00");
}

TEST_F(Chrono, ASubscriberHasNoTimePrice)
{
    // With CheckBox15 ticked the price field is emptied rather than left alone.
    f.CheckBox15->setChecked(true);
    f.Edit36->setText("45");
    f.Calcule();
    EXPECT_EQ(f.Edit37->text(), "");
}

// ---- minutes from the times ------------------------------------------------------------------

TEST_F(Chrono, MinutesFromStartAndEnd)
{
    // Times wrap past midnight: 23:50 to 00:10 counts 10 + 10 = 20 minutes, while equal times give
    // 0.
    const struct {
        const char* debut;
        const char* fin;
        const char* minutes;
    } cases[] = {
        {"14:00", "14:25", "25"},
        {"23:50", "00:10", "20"},
        {"10:00", "10:00", "0"},
        {"09:59", "10:00", "1"},
        {"00:00", "23:59", "1439"},
        // Without a start time there are no minutes, whatever the end says.
        {"  :  ", "  :  ", "0"},
        {"  :  ", "12:00", "0"},
    };
    for (const auto& c : cases) {
        f.MaskEdit5->SetText(c.debut);
        f.MaskEdit7->SetText(c.fin);
        // The "x" shows that Temp writes the minutes in every case, the zero ones included.
        f.Edit36->setText("x");
        f.Temp();
        EXPECT_EQ(f.Edit36->text(), c.minutes) << c.debut << " " << c.fin;
    }
}

TEST_F(Chrono, AStartWithoutEndStopsTemp)
{
    f.MaskEdit5->SetText("14:00");
    f.MaskEdit7->SetText("  :  ");
    f.Edit36->setText("12");
    // A start with a blank end fails conversion, and the earlier minutes stay as they were.
    EXPECT_THROW(f.Temp(), EConvertError);
    EXPECT_EQ(f.Edit36->text(), "12");
}

TEST_F(Chrono, TheChronoButtonsSetStartAndEndOnce)
{
    // Starting the chrono stamps today's date and the time without seconds: 14:07:30 becomes
    // "14:07", and the end stays blank.
    f.SpeedButton6->click();
    EXPECT_EQ(f.MaskEdit4->Text(), "05/03/2024");
    EXPECT_EQ(f.MaskEdit5->Text(), "14:07");
    EXPECT_EQ(f.MaskEdit7->Text(), "  :  ");

    clock.Set(QDateTime(QDate(2024, 3, 5), QTime(14, 52, 10)));
    f.SpeedButton6->click();  // a start already set stays
    EXPECT_EQ(f.MaskEdit5->Text(), "14:07");

    // Stopping stamps the end, counts 14:07 to 14:52 as 45 minutes and prices them in the 31 to 45
    // band at 3,30.
    f.SpeedButton7->click();
    EXPECT_EQ(f.MaskEdit6->Text(), "05/03/2024");
    EXPECT_EQ(f.MaskEdit7->Text(), "14:52");
    EXPECT_EQ(f.Edit36->text(), "45");
    EXPECT_EQ(Prix(), "3,30");

    clock.Set(QDateTime(QDate(2024, 3, 5), QTime(16, 0)));
    f.SpeedButton7->click();  // an end already set stays, and so does the price
    EXPECT_EQ(f.MaskEdit7->Text(), "14:52");
    EXPECT_EQ(f.Edit36->text(), "45");
    // Neither a second start nor a second stop raised a message.
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(Chrono, ASessionAcrossMidnight)
{
    // Start and end dates come from the clock at each click, so they differ across midnight while
    // the minutes still wrap to 20.
    clock.Set(QDateTime(QDate(2024, 3, 5), QTime(23, 50)));
    f.SpeedButton6->click();
    clock.Set(QDateTime(QDate(2024, 3, 6), QTime(0, 10)));
    f.SpeedButton7->click();
    EXPECT_EQ(f.MaskEdit4->Text(), "05/03/2024");
    EXPECT_EQ(f.MaskEdit6->Text(), "06/03/2024");
    EXPECT_EQ(f.Edit36->text(), "20");
    EXPECT_EQ(Prix(), "2,20");
}

TEST_F(Chrono, LeavingTheEndTimeOrTheMinutesPricesTheTicket)
{
    // Focus only moves on a shown form, so leaving MaskEdit7 for Edit42 is what triggers the work.
    Montre();
    f.MaskEdit5->SetText("14:00");
    f.MaskEdit7->SetText("15:10");
    f.MaskEdit7->setFocus();
    f.Edit42->setFocus();
    // 14:00 to 15:10 gives 70 minutes, priced 4,40 + 0,75 = 5,15.
    EXPECT_EQ(f.Edit36->text(), "70");
    EXPECT_EQ(Prix(), "5,15");

    // Leaving the minutes reprices them without going through the times again: 20 minutes fall in
    // the 2,20 band.
    f.Edit36->setFocus();
    f.Edit36->setText("20");
    f.Edit42->setFocus();
    EXPECT_EQ(Prix(), "2,20");
}

TEST_F(Chrono, LeavingABlankEndTimeShowsTheConversionError)
{
    Montre();
    f.MaskEdit5->SetText("14:00");
    f.Edit36->setText("12");
    f.Edit37->setText("   2,20");
    // The error message is scripted before focus leaves the blank end time; minutes and price keep
    // their values.
    dialogs.message("\"  :  \" n'est pas une heure valide");
    f.MaskEdit7->setFocus();
    f.Edit42->setFocus();
    EXPECT_EQ(f.Edit36->text(), "12");
    EXPECT_EQ(f.Edit37->text(), "   2,20");
}

// Stopping the chrono, leaving the end time and leaving the minutes price the whole ticket: the
// time and what was sold with it.
TEST_F(Chrono, TheTimeIsPricedWithTheDetails)
{
    // Each case stops the session at 14:25 by another route, against a ticket started at 14:00
    // with two drinks at 0,20.
    Montre();
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"Arrêter chrono",
         [&] {
             clock.Set(QDateTime(QDate(2024, 3, 5), QTime(14, 25)));
             QTest::mouseClick(f.SpeedButton7, Qt::LeftButton);
         }},
        {"leaving the end time",
         [&] {
             f.MaskEdit7->setFocus();
             f.MaskEdit7->setCursorPosition(0);
             QTest::keyClicks(f.MaskEdit7, "1425");
             f.Edit42->setFocus();
         }},
        {"leaving the minutes",
         [&] {
             f.Edit36->setFocus();
             f.Edit36->selectAll();
             QTest::keyClicks(f.Edit36, "25");
             f.Edit42->setFocus();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reloads the same ticket so no case inherits the minutes or price of the one
        // before.
        f.ListeTickets = Block(0, TicketRecord{.number = "202403001",
                                               .customer = "10003",
                                               .customerName = "LEROY",
                                               .startDate = "05/03/2024",
                                               .startTime = "14:00",
                                               .more = {"DATABoisson\t2\t0,20"}});
        f.NbTickets = 1;
        f.IndexTicket = 0;
        f.LitCaisse();
        // Before any time is counted the price is the details alone: 2 × 0,20 = 0,40.
        ASSERT_EQ(Prix(), "0,40");
        c.act();
        EXPECT_EQ(f.Edit36->text(), "25");
        // 25 minutes fall in the 16 to 30 band, 2,20, plus the 0,40 of the drinks; Label63 keeps
        // the details' total apart.
        EXPECT_EQ(Prix(), "2,60");  // 16 to 30 minutes, and the two drinks
        EXPECT_EQ(f.Label63->text(), "0,40");
        // Writing the ticket back stores the combined price in the ticket's record.
        f.EcritCaisse();
        EXPECT_EQ(Trim(f.ListeTickets.Strings(11)), "2,60");
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// ---- the details -----------------------------------------------------------------------------

TEST_F(Chrono, DetailsAreComputedRowByRow)
{
    // Every row is in column order designation, quantity, unit price; row 15 is the grid's last
    // row.
    Ligne(1, "Impression", "2 x", "1,5");
    Ligne(2, "Gravure", "abc", "2");
    Ligne(3, "Scan", "3", "");
    Ligne(4, "", "", "5");
    // A stale amount on the row without a quantity shows that Calculec passes over the row instead
    // of clearing it.
    f.StringGrid5->SetCells(3, 4, "old");
    Ligne(5, "Disk", " 1,5 ", "2");
    Ligne(15, "Hors total", "10", "10");
    // The minutes are set so the check on the price covers time and details together.
    f.Edit36->setText("25");

    // Quantities are rewritten right-justified and unit prices reformatted to two decimals where a
    // number was read; "abc" and the blank-quantity row keep what was typed.
    f.Calculec();

    const struct {
        int row;
        const char* qte;
        const char* pu;
        const char* montant;
    } rows[] = {
        {1, "2 x", "1,50", "3,00"},                        // a word after the quantity is allowed
        {2, "abc", "2", "0,00"},                           // letters: nothing counted, no message, price untouched
        {3, "3", "0,00", "0,00"},                          // no unit price counts as 0
        {4, "", "5", "old"},                               // no quantity: the row is passed over
        {5, "1,5", "2,00", "3,00"}, {15, "10", "10", ""},  // the last row is never counted
    };
    for (const auto& r : rows) {
        EXPECT_EQ(Trim(Cell(1, r.row)), r.qte) << r.row;
        EXPECT_EQ(Trim(Cell(2, r.row)), r.pu) << r.row;
        EXPECT_EQ(Trim(Cell(3, r.row)), r.montant) << r.row;
    }
    EXPECT_TRUE(Cell(1, 1).startsWith(' '));
    EXPECT_TRUE(Cell(3, 1).startsWith(' '));
    // Only rows 1 and 5 add to the total: 2 × 1,50 + 1,5 × 2,00 = 6,00; the price adds 2,20 for 25
    // minutes, giving 8,20.
    EXPECT_EQ(f.Label63->text(), "6,00");
    EXPECT_EQ(Prix(), "8,20");  // 25 minutes and the details
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// One detail row worth 2 × 1,50 = 3,00 under three settings of minutes and subscription.
TEST_F(Chrono, ComputingAgainChangesNothing)
{
    Ligne(1, "Impression", "2", "1,5");
    const struct {
        const char* minutes;
        bool abonne;
        const char* prixTape;
        const char* prix;
    } cases[] = {
        {"25", false, "", "5,20"},       // time and details
        {"25", true, "", "3,00"},        // a subscriber pays the details only
        {"", false, "   9,00", "3,00"},  // no minutes: the details are the price
    };
    for (const auto& c : cases) {
        f.Edit36->setText(c.minutes);
        f.CheckBox15->setChecked(c.abonne);
        f.Edit37->setText(c.prixTape);
        // Three runs in a row show the total is not added onto a price the previous run wrote.
        for (int fois = 1; fois <= 3; ++fois) {
            f.Calculec();
            EXPECT_EQ(Prix(), c.prix) << c.minutes << " " << c.abonne << " computed " << fois << " times";
            EXPECT_EQ(f.Label63->text(), "3,00");
        }
    }
}

TEST_F(Chrono, WithoutMinutesOrDetailsATypedPriceStays)
{
    // With no minutes and no detail rows the typed price survives two runs and the details' total
    // reads 0,00.
    f.Edit37->setText("   9,00");
    f.Calculec();
    f.Calculec();
    EXPECT_EQ(f.Edit37->text(), "   9,00");
    EXPECT_EQ(f.Label63->text(), "0,00");
}

// A booked ticket keeps the price it was booked at, whatever the tariffs say since: reading it,
// "Calculer", and writing it after an edit of its comment all leave the stored price.
TEST_F(Chrono, ABookedTicketKeepsItsPriceWhenTheTariffsChange)
{
    // A raw ticket record, its fields given in order, holding 25 minutes, a stored price of 2,20
    // and two prints at 0,20.
    f.ListeTickets = Block(0,
                           {"NUMT202403001", "10003", "LEROY", "10001", "POSTE1", "05/03/2024", "10:00", "05/03/2024",
                            "10:25", "25", "     2,20", "", "", "N", "N", "Y", "DATAImpression A4\t2\t0,20"},
                           5);
    f.NbTickets = 1;
    // A recomputation would now charge 3,00 for the 25 minutes, so any change to the stored price
    // would show.
    f.TarifDemiHeure = 3.00;
    f.LitCaisse();
    EXPECT_EQ(Prix(), "2,20");
    EXPECT_EQ(f.Label63->text(), "0,40");
    f.Calculec();
    EXPECT_EQ(Prix(), "2,20");
    // An edit of the comment alone, followed by a write, still stores the price as read, padding
    // included.
    f.Memo4->setPlainText("payé en espèces");
    f.EcritCaisse();
    EXPECT_EQ(f.ListeTickets.Strings(11), "     2,20");
}

TEST_F(Chrono, AQuantityInTheLastRowIsNotInTheTotal)
{
    // Only row 14 counts: 1 × 2 = 2,00, the 5 of row 15 is left out.
    Ligne(14, "Ligne 14", "1", "2");
    Ligne(15, "Ligne 15", "1", "5");
    f.Calculec();
    EXPECT_EQ(f.Label63->text(), "2,00");
}

// ---- key filters -----------------------------------------------------------------------------

TEST_F(Chrono, AmountKeyFilter)
{
    // The key is passed by reference; a null QChar means the filter dropped it. A full stop
    // becomes the decimal comma and digits pass.
    const struct {
        QChar in;
        QChar out;
    } cases[] = {
        {'.', ','},
        {',', ','},
        {'0', '0'},
        {'9', '9'},
        {'a', QChar()},
        {' ', QChar()},
        {'-', QChar()},
        {'+', QChar()},
        {QChar(8), QChar()},
        {QChar(13), QChar()},
        {QChar(27), QChar()},
        // Moving on and deleting still work.
        {QChar(9), QChar(9)},
        {QChar(127), QChar(127)},
    };
    for (const auto& c : cases) {
        QChar key = c.in;
        f.Edit42KeyPress(key);
        EXPECT_EQ(key, c.out) << "key " << int(c.in.unicode());
    }
}

TEST_F(Chrono, TheAmountFieldsFilterWhatIsTyped)
{
    // The same filter sits on all three amount fields, so each is checked with the same
    // keystrokes.
    for (QLineEdit* champ : {f.Edit37, f.Edit42, f.Edit43}) {
        champ->clear();
        // Letters, the space and the minus are dropped and the full stop becomes a comma, giving
        // "12,50"; the Backspace's character is dropped by the filter too, so the text stays.
        QTest::keyClicks(champ, "1a2.5 -0");
        QTest::keyClick(champ, Qt::Key_Backspace);
        EXPECT_EQ(champ->text(), "12,50") << champ->objectName().toStdString();
    }
}

// An amount holds one decimal comma: a second one is dropped, typed as ',' or as '.'; typed over
// a selection that holds the comma, it takes that comma's place.
TEST_F(Chrono, AnAmountHoldsOneComma)
{
    // Traced: "3,00.9,99" keeps its first comma only; over a selection of "12,5" the typed "2.5"
    // gets a comma again because the old one went with the selection; over ",5" the typed ','
    // replaces it, giving "12,70"; over "12" the comma is dropped and the selection stays as it
    // was.
    const struct {
        const char* before;
        int selectFrom, selectLength;
        const char* typed;
        const char* after;
    } cases[] = {
        {"", 0, 0, "3,00.9,99", "3,00999"}, {"12,5", 4, 0, ".0", "12,50"}, {"12,5", 0, 4, "2.5", "2,5"},
        {"12,50", 2, 2, ",7", "12,70"},     {"12,50", 0, 2, ",", "12,50"},
    };
    for (QLineEdit* champ : {f.Edit37, f.Edit42, f.Edit43}) {
        for (const auto& c : cases) {
            champ->setText(c.before);
            // The cursor is placed first so an empty selection still types at that position.
            champ->setCursorPosition(c.selectFrom);
            if (c.selectLength > 0)
                champ->setSelection(c.selectFrom, c.selectLength);
            QTest::keyClicks(champ, c.typed);
            EXPECT_EQ(champ->text(), c.after) << champ->objectName().toStdString() << " " << c.typed;
        }
    }
}

// Column 0 takes any key; columns 1 to 3 take numbers, the quantity column also a space, and a
// full stop becomes a comma there. Every case, dropped keys included, marks the ticket as changed.
TEST_F(Chrono, DetailGridKeys)
{
    const struct {
        int col;
        QChar in;
        QChar out;
    } cases[] = {
        {1, '.', ','}, {2, 'x', QChar()},       {3, '5', '5'},
        {1, ' ', ' '}, {2, QChar(8), QChar(8)}, {3, QChar(27), QChar(27)},
        {0, 'x', 'x'}, {0, '.', '.'},           {2, QChar(9), QChar(9)},  // Tab moves on, except in the last column
    };
    for (const auto& c : cases) {
        f.ModifTicket = false;
        // setCurrentCell takes a zero-based data row below the grid's one fixed row, so data row 1
        // is the grid's row 2.
        f.StringGrid5->setCurrentCell(1, c.col);
        QChar key = c.in;
        f.StringGrid5KeyPress(key);
        EXPECT_EQ(key, c.out) << "column " << c.col << " key " << int(c.in.unicode());
        EXPECT_TRUE(f.ModifTicket);
    }
}

TEST_F(Chrono, ADesignationStopsAtFortyCharacters)
{
    // The check is made on the current cell's length before the key: 40 characters still take one
    // more, 41 take none, so a designation reaches 41 at most.
    f.StringGrid5->SetCells(0, 1, QString(40, 'a'));
    f.StringGrid5->SetCells(0, 2, QString(41, 'a'));
    f.StringGrid5->setCurrentCell(0, 0);
    QChar key = 'b';
    f.StringGrid5KeyPress(key);
    EXPECT_EQ(key, 'b');
    f.StringGrid5->setCurrentCell(1, 0);
    f.StringGrid5KeyPress(key);
    EXPECT_EQ(key, QChar());
}

// Enter on a row's quantity computes that row's amount, moves to the next row's designation and
// records the highest row reached.
TEST_F(Chrono, EnterAfterTheQuantityComputesAndGoesToTheNextRow)
{
    Ligne(3, "Scan", "2", "0,5");
    // Data row 2 below the fixed row is grid row 3: 2 × 0,5 gives 1,00 and NbLignesTicket becomes
    // 3.
    f.StringGrid5->setCurrentCell(2, 1);  // row 3, quantity
    QChar key = QChar(13);
    f.StringGrid5KeyPress(key);
    EXPECT_EQ(Trim(Cell(3, 3)), "1,00");
    EXPECT_EQ(f.StringGrid5->Row(), 4);
    EXPECT_EQ(f.StringGrid5->Col(), 0);
    EXPECT_EQ(f.NbLignesTicket, 3);
    EXPECT_EQ(key, QChar());
}

// Tab is passed on elsewhere, but in the amount column it computes the row and moves down as Enter
// does.
TEST_F(Chrono, TabInTheAmountColumnActsAsEnter)
{
    Ligne(1, "Scan", "2", "0,5");
    f.StringGrid5->setCurrentCell(0, 3);
    QChar key = QChar(9);
    f.StringGrid5KeyPress(key);
    EXPECT_EQ(Trim(Cell(3, 1)), "1,00");
    EXPECT_EQ(f.StringGrid5->Row(), 2);
    EXPECT_EQ(f.StringGrid5->Col(), 0);
}

// The key comes back unchanged, so the grid handles it itself; no amount is computed and the row
// stays.
TEST_F(Chrono, EnterOnTheDesignationIsLeftToTheGrid)
{
    Ligne(1, "Scan", "2", "0,5");
    f.StringGrid5->setCurrentCell(0, 0);
    QChar key = QChar(13);
    f.StringGrid5KeyPress(key);
    EXPECT_EQ(key, QChar(13));
    EXPECT_EQ(Cell(3, 1), "");
    EXPECT_EQ(f.StringGrid5->Row(), 1);
}

TEST_F(Chrono, EnterNoLongerMovesDownOnceRowFourteenWasReached)
{
    // Rows 13 and below move down until row 14 has been reached; at 14 or 15, or once
    // NbLignesTicket is 14, the cursor only goes back to column 0 of the same row.
    const struct {
        int row;      // where Enter is pressed
        int reached;  // NbLignesTicket before
        int rowAfter;
    } cases[] = {{13, 0, 14}, {14, 0, 14}, {5, 14, 5}, {15, 0, 15}};
    for (const auto& c : cases) {
        f.NbLignesTicket = c.reached;
        f.StringGrid5->setCurrentCell(c.row - 1, 1);
        QChar key = QChar(13);
        f.StringGrid5KeyPress(key);
        EXPECT_EQ(f.StringGrid5->Row(), c.rowAfter) << c.row;
        EXPECT_EQ(f.StringGrid5->Col(), 0) << c.row;
    }
}

// A designation composed through the input method (accents, an on-screen keyboard) changes the
// ticket as a typed one does.
TEST_F(Chrono, ADetailFromTheInputMethodMarksTheTicket)
{
    // A commit string from the input method reaches the cell through the editor, not through a key
    // press.
    Montre();
    f.StringGrid5->setFocus();
    f.StringGrid5->setCurrentCell(0, 0);
    QWidget* editeur = f.StringGrid5->CellEditor();
    ASSERT_NE(editeur, nullptr);
    ASSERT_FALSE(f.ModifTicket);
    QInputMethodEvent compose;
    compose.setCommitString(QStringLiteral("Café"));
    QApplication::sendEvent(editeur, &compose);
    EXPECT_EQ(Cell(0, 1), "Café");
    EXPECT_TRUE(f.ModifTicket);
}

TEST_F(Chrono, ABookedTicketsDetailsTakeNoKey)
{
    // With TicketValide set to "Y", every key in the details is dropped, Enter included, so no
    // amount is computed.
    f.TicketValide = "Y";
    Ligne(1, "Scan", "2", "0,5");
    for (QChar in : {QChar('5'), QChar(13), QChar(8)}) {
        f.StringGrid5->setCurrentCell(0, 1);
        QChar key = in;
        f.StringGrid5KeyPress(key);
        EXPECT_EQ(key, QChar()) << int(in.unicode());
    }
    EXPECT_FALSE(f.ModifTicket);
    EXPECT_EQ(Cell(3, 1), "");
}

// Typed into the grid's own editor: what is typed counts at once, and the computed cells stay
// when the editor moves on.
TEST_F(Chrono, TypingAQuantityAndEnterInTheGrid)
{
    // Typed through the open editor, "2.5" goes through the key filter as "2,5", and Enter
    // computes 2,5 × 1,50 = 3,75 for both the row and the total.
    Montre();
    Ligne(1, "Gravure CD", "", "1,50");
    f.StringGrid5->setFocus();
    f.StringGrid5->setCurrentCell(0, 1);
    QWidget* editeur = f.StringGrid5->CellEditor();
    ASSERT_NE(editeur, nullptr);
    QTest::keyClicks(editeur, "2.5");
    QTest::keyClick(editeur, Qt::Key_Return);
    EXPECT_EQ(Trim(Cell(1, 1)), "2,5");
    EXPECT_TRUE(Cell(1, 1).startsWith(' ')) << "the editor must not put back what was typed";
    EXPECT_EQ(Trim(Cell(3, 1)), "3,75");
    EXPECT_EQ(f.Label63->text(), "3,75");
    // Enter on the quantity moved to the next row's designation.
    EXPECT_EQ(f.StringGrid5->Row(), 2);
    EXPECT_EQ(f.StringGrid5->Col(), 0);
    EXPECT_TRUE(f.ModifTicket);
}

// What is typed in the open editor counts before the editor closes.
TEST_F(Chrono, TheOpenEditorsTextCounts)
{
    Montre();
    f.CodeBouton1 = "20001";
    f.StringGrid5->setFocus();
    // Puts the cursor on a cell and types into its editor without closing it; an ASSERT here
    // returns from the lambda only.
    const auto tape = [&](int row, int col, const QString& texte) {
        f.StringGrid5->setCurrentCell(row - 1, col);
        QWidget* editeur = f.StringGrid5->CellEditor();
        ASSERT_NE(editeur, nullptr);
        QTest::keyClicks(editeur, texte);
    };

    // The 9 is still only in the editor when the button is clicked, yet it stays as the row's unit
    // price.
    tape(1, 2, "9");  // a unit price typed stays under a quick button's article
    f.SpeedButton8->click();
    EXPECT_EQ(Cell(0, 1), "Impression A4");
    EXPECT_EQ(Cell(2, 1), "9");

    // The typed designation counts as the row's designation, so "Autres" opens no pick list here.
    tape(2, 0, "Cafe");  // a designation typed: "Autres" opens no pick list
    f.SpeedButton11->click();
    EXPECT_EQ(Cell(0, 2), "Cafe");

    tape(3, 0, QString(45, 'x'));  // the designation stops growing past 40 characters
    // Moving to another cell closes the editor and writes what it held.
    f.StringGrid5->setCurrentCell(3, 0);
    EXPECT_EQ(Cell(0, 3), QString(41, 'x'));

    tape(3, 1, "4");  // "Calculer" while a quantity is being typed
    tape(3, 2, "2");
    // Both typed values are read from the editors: 4 × 2 = 8,00.
    f.Calculec();
    EXPECT_EQ(Trim(Cell(3, 3)), "8,00");
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// ---- articles into the details ---------------------------------------------------------------

TEST_F(Chrono, TheQuickButtonsPutTheirArticleIntoTheCurrentRow)
{
    f.CodeBouton1 = "20001";
    f.CodeBouton2 = "20002";
    f.CodeBouton3 = "20003";
    const struct {
        QAbstractButton* bouton;
        const char* designation;
        const char* pu;
    } cases[] = {
        {f.SpeedButton8, "Impression A4", "0,20"},
        {f.SpeedButton9, "Gravure CD", "1,50"},
        {f.SpeedButton10, "Scan", "0,50"},
    };
    // Each button fills the next row, starting at grid row 1.
    int row = 1;
    for (const auto& c : cases) {
        f.ModifTicket = f.DoitSauver = false;
        f.StringGrid5->setCurrentCell(row - 1, 0);
        c.bouton->click();
        EXPECT_EQ(Cell(0, row), c.designation);
        EXPECT_EQ(Cell(2, row), c.pu);
        EXPECT_EQ(f.StringGrid5->Col(), 1);  // on to the quantity
        EXPECT_TRUE(f.ModifTicket);
        EXPECT_TRUE(f.DoitSauver);
        ++row;
    }
}

// Button11 takes the article code directly; the designation changes to the article's, the typed
// 9,99 stays.
TEST_F(Chrono, AUnitPriceAlreadyTypedStays)
{
    Ligne(2, "Autre chose", "1", "9,99");
    f.StringGrid5->setCurrentCell(1, 2);
    f.Button11("20002");
    EXPECT_EQ(Cell(0, 2), "Gravure CD");
    EXPECT_EQ(Cell(2, 2), "9,99");
}

// A unit price that an article put on a row (a quick button, "Autres") gives way to the next
// article's; one the operator typed stays. A ticket read again knows no origin: its price is the
// article's when the row shows that article at that very price. Clicked and typed as the operator
// does, the row's line amount computed by Enter on its quantity.
TEST_F(Chrono, AnArticlesPriceGivesWayToTheNextArticlesATypedOneStays)
{
    // Each case reads its ticket, sets row 1 by clicks and typing, then clicks "Boisson" (1,50) on
    // it and presses Enter on the quantity of 2 to get the amount.
    Montre();
    f.ListeArticles.Add(Article(3, "20004", "Boisson chaude", "   1,50"));
    f.CodeBouton1 = "20001";  // "Impr."
    f.CodeBouton2 = "20004";  // "Boisson"
    TStringGrid* grid = f.StringGrid5;
    const auto click = [&](int col, int row) {
        // Grid rows count the fixed row while model rows do not, hence the subtraction before
        // finding the cell to click.
        const QRect cell = grid->visualRect(grid->model()->index(row - grid->FixedRows(), col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    };
    // Types over what the cell's editor holds, then Enter.
    const auto type = [&](const QString& text) {
        // Ctrl+A selects the editor's text so the typed text replaces it, and Enter commits it.
        QWidget* editor = grid->CellEditor();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text.toLatin1());
        QTest::keyClick(editor, Qt::Key_Return);
    };
    const auto impr = [&] { QTest::mouseClick(f.SpeedButton8, Qt::LeftButton); };
    // The pick list is scripted to return its first article, Impression A4 at 0,20.
    const auto fromList = [&] {
        dialogs.dialog("TListeArt1", ChooseRow(0));
        QTest::mouseClick(f.SpeedButton11, Qt::LeftButton);
    };
    struct Case {
        const char* name;
        QString detail;                   // the row as read with the ticket; empty: a fresh ticket
        std::function<void()> firstPick;  // on a fresh ticket, the article put on the row first
        const char* typedPrice;           // then typed over the row's price
        const char* price;                // once "Boisson" is clicked on the row
        const char* amount;
    };
    // Each case reads its ticket over the grid the one before it left.
    const Case cases[] = {
        {"a button's price", {}, impr, nullptr, "1,50", "3,00"},
        {"a price read that is no article's", "Impression A4\t2\t0,35", {}, nullptr, "0,35", "0,70"},
        {"a typed price", {}, impr, "0,35", "0,35", "0,70"},
        {"a price read that is the article's", "Impression A4\t2\t0,20", {}, nullptr, "1,50", "3,00"},
        {"the list's price", {}, fromList, nullptr, "1,50", "3,00"},
        {"a price typed before any article",
         {},
         [&] {
             click(2, 1);
             type("0,35");
         },
         nullptr,
         "0,35",
         "0,70"},
    };
    for (const Case& c : cases) {
        // The list is cleared and, for fresh tickets, left empty, so LitCaisse reads no stored
        // ticket.
        f.ListeTickets.Clear();
        f.NbTickets = 0;
        f.IndexTicket = 0;
        if (!c.detail.isEmpty()) {
            f.ListeTickets = Block(0, TicketRecord{.number = "202403001", .more = {"DATA" + c.detail}});
            f.NbTickets = 1;
        }
        f.LitCaisse();
        if (c.firstPick) {
            click(0, 1);
            c.firstPick();
            click(1, 1);
            type("2");
            if (c.typedPrice) {
                click(2, 1);
                type(c.typedPrice);
            }
        }
        click(0, 1);
        QTest::mouseClick(f.SpeedButton9, Qt::LeftButton);
        click(1, 1);
        // Enter on the already filled quantity computes the amount without typing again.
        QTest::keyClick(grid->CellEditor(), Qt::Key_Return);
        EXPECT_EQ(Cell(0, 1), "Boisson chaude") << c.name;
        EXPECT_EQ(Trim(Cell(2, 1)), c.price) << c.name;
        EXPECT_EQ(Trim(Cell(3, 1)), c.amount) << c.name;
        EXPECT_TRUE(dialogs.done()) << c.name;
    }
}

TEST_F(Chrono, ACodeOfNoArticleOnlyMarksTheTicket)
{
    // An empty code, an unknown one and a code shorter than the real ones all put nothing on the
    // row, yet each marks the ticket to be saved.
    for (const char* code : {"", "29999", "2000"}) {
        f.ModifTicket = f.DoitSauver = false;
        f.StringGrid5->setCurrentCell(0, 0);
        f.Button11(code);
        EXPECT_EQ(Cell(0, 1), "") << code;
        EXPECT_EQ(Cell(2, 1), "") << code;
        EXPECT_TRUE(f.ModifTicket) << code;
        EXPECT_TRUE(f.DoitSauver) << code;
    }
}

TEST_F(Chrono, ABookedTicketTakesNoArticle)
{
    // On a booked ticket neither a quick button nor "Autres" changes the row or marks the ticket.
    f.TicketValide = "Y";
    f.CodeBouton1 = "20001";
    f.StringGrid5->setCurrentCell(0, 0);
    f.SpeedButton8->click();
    f.SpeedButton11->click();  // no pick list either
    EXPECT_EQ(Cell(0, 1), "");
    EXPECT_FALSE(f.ModifTicket);
    EXPECT_FALSE(f.DoitSauver);
}

TEST_F(Chrono, OthersPicksAnArticleForAnEmptyRow)
{
    f.StringGrid5->setCurrentCell(0, 0);
    // The third article of the list is Scan at 0,50.
    dialogs.dialog("TListeArt1", ChooseRow(2));
    f.SpeedButton11->click();
    EXPECT_EQ(Cell(0, 1), "Scan");
    EXPECT_EQ(Cell(2, 1), "0,50");

    f.StringGrid5->setCurrentCell(1, 0);
    // Cancelling the pick list leaves the next row empty.
    dialogs.dialog("TListeArt1", CloseWith(CloseBy::Cancel));
    f.SpeedButton11->click();
    EXPECT_EQ(Cell(0, 2), "");
}

TEST_F(Chrono, OthersLeavesARowWithADesignation)
{
    // A row that already has a designation gets no pick list, yet the ticket is still marked as
    // changed.
    Ligne(1, "Café", "", "");
    f.StringGrid5->setCurrentCell(0, 0);
    f.SpeedButton11->click();  // no pick list
    EXPECT_EQ(Cell(0, 1), "Café");
    EXPECT_TRUE(f.ModifTicket);
}

// ---- picks -----------------------------------------------------------------------------------

TEST_F(Chrono, PickingTheCustomer)
{
    // DUPONT has 600 minutes bought, MARTIN none.
    f.ListeClients = Client(0, "10001", "DUPONT", "600") + Client(1, "10002", "MARTIN", "");
    const struct {
        int item;
        bool abonneAvant;
        const char* code;
        const char* nom;
        bool abonne;
    } cases[] = {
        {0, false, "10001", "DUPONT", true},  // bought minutes make a subscriber
        {1, false, "10002", "MARTIN", false},
        {1, true, "10002", "MARTIN", true},  // never unticked by a pick
    };
    // Each case sets the subscription tick first, then picks, so the tick checked is the result of
    // the pick.
    for (const auto& c : cases) {
        f.CheckBox15->setChecked(c.abonneAvant);
        dialogs.dialog("TListeCli", ChooseRow(c.item));
        f.SpeedButton4->click();
        EXPECT_EQ(f.Edit32->text(), c.code);
        EXPECT_EQ(f.Edit33->text(), c.nom);
        EXPECT_EQ(f.CheckBox15->isChecked(), c.abonne) << c.item << c.abonneAvant;
    }
    // Cancelling keeps the previous pick in the fields.
    dialogs.dialog("TListeCli", CloseWith(CloseBy::Cancel));
    f.SpeedButton4->click();
    EXPECT_EQ(f.Edit32->text(), "10002");
}

TEST_F(Chrono, PickingTheMachine)
{
    f.ListePostes = Poste(0, "1", "POSTE-A") + Poste(1, "2", "POSTE-B");
    // The second machine is picked, its number and name filling the two fields.
    dialogs.dialog("TListePst", ChooseRow(1));
    f.SpeedButton5->click();
    EXPECT_EQ(f.Edit34->text(), "2");
    EXPECT_EQ(f.Edit35->text(), "POSTE-B");

    // Cancelling keeps the machine picked before.
    dialogs.dialog("TListePst", CloseWith(CloseBy::Cancel));
    f.SpeedButton5->click();
    EXPECT_EQ(f.Edit34->text(), "2");
    EXPECT_EQ(f.Edit35->text(), "POSTE-B");
}

// ---- the quick buttons' set-up ---------------------------------------------------------------

struct ReglageBoutons {
    const char* nom;
    std::function<void(QDialog*)> script;
    QStringList captions;
    QStringList codes;
};

TEST_F(Chrono, SettingUpTheQuickButtons)
{
    // Returns a script step that writes into the dialog's line edit of that object name.
    const auto tape = [](const char* champ, const char* texte) {
        return [=](QDialog* d) {
            auto* e = d->findChild<QLineEdit*>(champ);
            e->setText(texte);
        };
    };
    // As the cases show, Edit1 to Edit3 hold the three captions and Edit4 to Edit6 the three
    // codes. OK applies both; Cancel applies neither; OK with the first caption emptied takes the
    // codes but keeps every caption.
    const ReglageBoutons cases[] = {
        {"OK",
         [&](QDialog* d) {
             tape("Edit2", "Graver")(d);
             tape("Edit6", "20001")(d);
             Close(*d, CloseBy::Ok);
         },
         {"Impr.", "Graver", "Scan"},
         {"20001", "20002", "20001"}},
        {"Annuler",
         [&](QDialog* d) {
             tape("Edit2", "Graver")(d);
             tape("Edit4", "29999")(d);
             Close(*d, CloseBy::Cancel);
         },
         {"Impr.", "Disk", "Scan"},
         {"20001", "20002", "20003"}},
        // OK with the first caption emptied: the codes are taken, the buttons keep their captions.
        {"OK without first caption",
         [&](QDialog* d) {
             tape("Edit1", "")(d);
             tape("Edit2", "Graver")(d);
             tape("Edit4", "20003")(d);
             Close(*d, CloseBy::Ok);
         },
         {"Impr.", "Disk", "Scan"},
         {"20003", "20002", "20003"}},
    };
    for (const auto& c : cases) {
        // Captions and codes are reset before each case, so every case starts from the same three
        // buttons.
        f.SpeedButton8->setText("Impr.");
        f.SpeedButton9->setText("Disk");
        f.SpeedButton10->setText("Scan");
        f.CodeBouton1 = "20001";
        f.CodeBouton2 = "20002";
        f.CodeBouton3 = "20003";
        dialogs.dialog("TBoutons", c.script);
        // Opens the set-up dialog, which runs the script given above.
        f.Boutons1();
        EXPECT_EQ((QStringList{f.SpeedButton8->text(), f.SpeedButton9->text(), f.SpeedButton10->text()}), c.captions)
            << c.nom;
        EXPECT_EQ((QStringList{f.CodeBouton1, f.CodeBouton2, f.CodeBouton3}), c.codes) << c.nom;
    }
}

TEST_F(Chrono, TheSetUpShowsTheButtonsAndTheirArticles)
{
    f.SpeedButton9->setText("Gravure");
    f.CodeBouton2 = "20002";
    QStringList vu;
    // The dialog opens with the buttons' current captions and codes: Edit2 and Edit5 show the
    // second button's.
    dialogs.dialog("TBoutons", [&](QDialog* d) {
        for (const char* champ : {"Edit2", "Edit5"})
            vu << d->findChild<QLineEdit*>(champ)->text();
        Close(*d, CloseBy::Cancel);
    });
    f.Boutons1();
    EXPECT_EQ(vu, (QStringList{"Gravure", "20002"}));
}

}  // namespace
