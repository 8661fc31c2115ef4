// The customer card: its block written and read back line for line, the next code, and the
// handlers driven through the card's own controls.
#include <QCheckBox>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QToolButton>
#include "platform/widgets/maskedit.h"
#include "platform/widgets/stringgrid.h"
#include "support/card_fixture.h"
#include "support/scripted_dialogs.h"

using namespace cards;

namespace {

const TFiche::Kind C = TFiche::KClient;

// Returns a copy of fields with the listed lines replaced; line numbers are 1-based and must lie
// between 1 and the list's size, so {{2, "Y"}} replaces fields[1]. The caller's list is taken by
// value and left unchanged.
QStringList WithFields(QStringList fields, std::initializer_list<std::pair<int, QString>> changes)
{
    // Later pairs are applied after earlier ones, so when a line number repeats, the last text
    // wins.
    for (const auto& [line, text] : changes)
        fields[line - 1] = text;
    return fields;
}

// One case of CustomerRoundTrip; `what` names the case both in gtest's output, through PrintTo,
// and in the generated test name.
struct RoundTrip {
    const char* what;
    QStringList lines;  // after the start tag, up to the end tag; "»" marks an amount as shown
};

// History amounts are shown right-justified: "»10,00" stands for "10,00" as the card shows it.
QStringList Shown(const TFiche& f, QStringList lines)
{
    // Each line holding the mark is rebuilt as the text before it plus the amount after it passed
    // through Rset(…, 95). "DATA02/03/2024\tTicket 202403001\t»2,50" keeps its prefix and ends
    // with Rset("2,50", 95). Lines without the mark pass through unchanged.
    for (QString& line : lines) {
        // indexOf gives -1 when the mark is absent, which leaves the line as it is.
        const int mark = int(line.indexOf(QStringLiteral("\u00bb")));
        if (mark >= 0)
            line = line.left(mark) + f.Rset(line.mid(mark + 1), 95);
    }
    return lines;
}

// gtest picks up this overload to print a RoundTrip parameter as its `what` text rather than as
// raw bytes.
void PrintTo(const RoundTrip& c, std::ostream* os)
{
    *os << c.what;
}

// Parameterised over RoundTrip; CardFixture supplies fiche and the Set, Lines, Block and Join
// helpers.
class CustomerRoundTrip : public CardFixture, public ::testing::WithParamInterface<RoundTrip> {};

}  // namespace

// Reading a block into the card and writing the card back gives the very same lines.
TEST_P(CustomerRoundTrip, WritesBackTheLinesItRead)
{
    // The block under test is number 1, behind a fixed block 0, so the card reads and writes a
    // block that is not the first one.
    const QStringList block = Block(1, Shown(*fiche, GetParam().lines));
    // The last argument 1 makes LitFiche read block 1, as the test with a missing code line shows
    // by finding block 1's name on the card.
    Set(C, Join({Block(0, CustomerFields("10001", "AUTRE")), block}), 1);
    fiche->LitFiche();
    // Reading alone must not mark the card; the flag is then set by hand, as an edit would, before
    // EcritFiche writes the card back.
    EXPECT_FALSE(fiche->ModifClient);
    fiche->ModifClient = true;
    fiche->EcritFiche();
    // The whole set is compared, so block 0 must also come back unchanged.
    EXPECT_EQ(Lines(C), Join({Block(0, CustomerFields("10001", "AUTRE")), block}));
}

// Beyond the field lines, the "everything filled" case covers memo lines, including an empty one
// and one with leading spaces, history (DATA) lines with marked amounts, and stamp (GRID) lines
// with empty cells; each must come back byte for byte.
INSTANTIATE_TEST_SUITE_P(
    Cards, CustomerRoundTrip,
    ::testing::Values(
        RoundTrip{"plain", CustomerFields("10002", "DUPONT")},
        RoundTrip{"everything filled", WithFields(CustomerFields("10002", "Café Œuvre"), {{2, "Y"},
                                                                                          {3, "Y"},
                                                                                          {6, "Bât. B"},
                                                                                          {13, "dupont"},
                                                                                          {15, "120"},
                                                                                          {16, "95"},
                                                                                          {17, "     12,50"},
                                                                                          {18, "14/03/2024"},
                                                                                          {19, "18:05"},
                                                                                          {20, "01/03/2024"},
                                                                                          {21, "31/03/2024"},
                                                                                          {22, "Forfait"},
                                                                                          {23, "10"},
                                                                                          {24, "3,5"}})
                                           + QStringList{"MEMOpremière ligne", "MEMO", "MEMO  troisième",
                                                         "DATA01/03/2024\tForfait\t\u00bb10,00",
                                                         "DATA02/03/2024\tTicket 202403001\t\u00bb2,50",
                                                         "GRID01/03\t01/03\t02/03\t\t\t", "GRID03/03\t\t\t\t\t"}},
        RoundTrip{"more stamp rows than the subscription hours",
                  CustomerFields("10002", "ABONNÉ")
                      + QStringList{"GRID01/03\t01/03\t01/03\t01/03\t01/03\t01/03",
                                    "GRID02/03\t02/03\t02/03\t02/03\t02/03\t02/03",
                                    "GRID03/03\t03/03\t03/03\t03/03\t03/03\t03/03",
                                    "GRID04/03\t04/03\t04/03\t04/03\t04/03\t04/03",
                                    "GRID05/03\t05/03\t05/03\t05/03\t05/03\t05/03",
                                    "GRID06/03\t06/03\t06/03\t06/03\t06/03\t06/03", "GRID07/03\t\t\t\t\t"}},
        RoundTrip{"a non-breaking space in the memo", CustomerFields("10002", "A") + QStringList{"MEMO12\u00a0h"}}),
    [](const auto& info) {
        // gtest parameter names may hold only letters, digits and '_', so "more stamp rows than
        // the subscription hours" becomes more_stamp_rows_than_the_subscription_hours and
        // "non-breaking" becomes non_breaking.
        QString name = QString::fromLatin1(info.param.what);
        return name.replace(QLatin1Char(' '), QLatin1Char('_'))
            .replace(QLatin1Char('-'), QLatin1Char('_'))
            .toStdString();
    });

// Amounts in the history are shown right-justified, whatever the block holds.
TEST_F(CardFixture, CustomerHistoryAmountsAreRightJustified)
{
    // The block stores the amount unpadded; reading must pad it.
    Set(C, Block(0, CustomerFields("10001", "A") + QStringList{"DATA01/03/2024\tForfait\t10,00"}));
    fiche->LitFiche();
    // Cells takes (column, row): column 2 is the amount and row 1 holds the first DATA line.
    EXPECT_EQ(fiche->StringGrid1->Cells(2, 1), fiche->Rset(QStringLiteral("10,00"), 95));
    // Makes sure Rset really changed "10,00", otherwise the first check would prove nothing.
    EXPECT_NE(fiche->StringGrid1->Cells(2, 1), QStringLiteral("10,00"));
}

// What the operator types is what the block holds, and leaving the page writes it.
TEST_F(CardFixture, TypedCustomerIsWrittenWhenThePageIsLeft)
{
    // The customer page is made current first, so that Machines below leaves it and the card is
    // written.
    fiche->PageControl1->setCurrentWidget(fiche->TabSheet1);
    fiche->LitFiche();
    Type(fiche->Edit2, "DUPONT");
    Type(fiche->Edit6, "LYON");
    QTest::mouseClick(fiche->CheckBox1, Qt::LeftButton);
    // A click puts the caret on the first position of the date.
    fiche->MaskEdit8->setFocus();
    fiche->MaskEdit8->setCursorPosition(0);
    QTest::keyClicks(fiche->MaskEdit8, "01032024");
    Type(fiche->Memo1, "ligne un");
    QTest::keyClick(fiche->Memo1, Qt::Key_Return);
    QTest::keyClicks(fiche->Memo1, "ligne deux");
    Type(fiche->Edit44, "12.5");
    // If typing had not marked the card, nothing would be written on leaving the page, and the
    // checks below would fail for a different reason.
    ASSERT_TRUE(fiche->ModifClient);
    // Moving to the machine page leaves the customer page, which writes the card into block 0.
    fiche->Machines();

    QStringList fields =
        WithFields(CustomerFields("10001", "DUPONT"),
                   {{2, "Y"}, {5, ""}, {7, ""}, {9, ""}, {10, ""}, {14, ""}, {20, "01/03/2024"}, {24, "12,5"}});
    // Each memo line becomes one MEMO line after the 24 field lines, in the order typed.
    EXPECT_EQ(Lines(C), Block(0, fields + QStringList{"MEMOligne un", "MEMOligne deux"}));
    // Writing the blank card adds it to the set as its first customer.
    EXPECT_EQ(fiche->NbClients, 1);
    EXPECT_TRUE(fiche->DoitSauver);
}

// The history entry, the date picker and the reading itself do not mark the card.
TEST_F(CardFixture, OnlyTheCardsOwnFieldsMarkItModified)
{
    // The history entry fields (Edit20, Edit21) and its picker are set after reading; none of them
    // may set ModifClient.
    Set(C, Block(0, CustomerFields("10001", "A")));
    fiche->LitFiche();
    Type(fiche->Edit20, "Forfait");
    Type(fiche->Edit21, "10");
    fiche->DateTimePicker2->setDate(QDate(2024, 3, 1));
    EXPECT_FALSE(fiche->ModifClient);
    // A key typed into the stamp grid does.
    fiche->StringGrid6->setFocus();
    fiche->StringGrid6->setCurrentCell(0, 0);
    // The keys go to the stamp grid at row 0, column 0, and they do mark the card.
    QTest::keyClicks(fiche->StringGrid6, "15/03");
    EXPECT_TRUE(fiche->ModifClient);
}

// What reaches a stamp cell through the input method (dead keys, compose, an on-screen keyboard)
// is typed too: it shows in the cell, marks the card and is written when the card is left.
TEST_F(CardFixture, AStampTypedThroughTheInputMethodIsKept)
{
    // Two blocks, so that Suivant has a customer to move to and the first card is written on
    // leaving it.
    Set(C, Join({Block(0, CustomerFields("10001", "A")), Block(1, CustomerFields("10002", "B"))}));
    fiche->NbClients = 2;
    ShowPage(C);
    fiche->LitFiche();
    TStringGrid* grid = fiche->StringGrid6;
    // A QInputMethodEvent carrying only a commit string, which is how text arrives from an input
    // method instead of through key presses.
    const auto commit = [](QWidget* to, const QString& text) {
        QInputMethodEvent typed;
        typed.setCommitString(text);
        QApplication::sendEvent(to, &typed);
    };
    grid->setFocus();
    // Row 0, column 2; Cells takes (column, row), hence Cells(2, 0) below.
    grid->setCurrentCell(0, 2);
    commit(grid, "1");  // the first character opens the cell's editor
    // Without an open editor, the second commit would have no widget to go to.
    ASSERT_NE(grid->CellEditor(), nullptr);
    // "1" plus "5/03" gives "15/03" in the cell.
    commit(grid->CellEditor(), "5/03");
    EXPECT_EQ(grid->Cells(2, 0), "15/03");
    EXPECT_TRUE(fiche->ModifClient);
    // Moving to the next customer writes the modified card into block 0.
    fiche->Suivant();
    ASSERT_EQ(fiche->IndexClient, 1);
    // Block 0 is its start tag, 24 field lines at 1 to 24, then the GRID line at 25 and the end
    // tag at 26. The GRID line holds six cells joined by five tabs, with "15/03" in the third.
    EXPECT_EQ(Lines(C).mid(25, 2), (QStringList{"GRID\t\t15/03\t\t\t", "</BLOC0000>"}));
}

// Tab goes from stamp to stamp and, from the last one, on to the history entry; Shift+Tab from
// the first stamp goes back to the subscription's end. The grid never keeps the focus.
TEST_F(CardFixture, TabLeavesTheStampGrid)
{
    ShowPage(C);
    fiche->LitFiche();
    TStringGrid* grid = fiche->StringGrid6;
    // The widget itself or any child counts, since an open cell editor is a child of the grid.
    const auto focusIn = [](QWidget* w) {
        QWidget* focus = QApplication::focusWidget();
        return focus == w || w->isAncestorOf(focus);
    };
    // Each round runs twice: once with the focus on the grid, and once with a cell editor opened
    // by a typed digit, which then receives the Tab first.
    for (const bool typing : {false, true}) {
        SCOPED_TRACE(typing ? "with the cell editor open" : "on the grid");
        grid->setFocus();
        grid->setCurrentCell(0, 4);
        if (typing)
            QTest::keyClick(grid, Qt::Key_1);
        // The key is sent to whichever widget holds the focus: the grid, or the editor opened
        // above.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(focusIn(grid));
        // From column 4, Tab stays in the grid and moves to column 5 of the same row.
        EXPECT_EQ(grid->currentColumn(), 5);
        const int last = grid->rowCount() - 1;
        grid->setFocus();
        grid->setCurrentCell(last, 5);
        if (typing)
            QTest::keyClick(grid, Qt::Key_2);
        // From the last column of the last row, Tab leaves the grid for DateTimePicker2.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(focusIn(fiche->DateTimePicker2));
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        if (typing)
            QTest::keyClick(grid, Qt::Key_3);
        // Shift+Tab from row 0, column 0 goes back to MaskEdit9.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(focusIn(fiche->MaskEdit9));
    }
    // What was typed stays in its cell.
    EXPECT_EQ(grid->Cells(4, 0), "1");
    // Each digit typed during the editing round was kept in its cell when Tab left it.
    EXPECT_EQ(grid->Cells(5, grid->RowCount() - 1), "2");
    EXPECT_EQ(grid->Cells(0, 0), "3");
}

TEST_F(CardFixture, ReadingAMissingBlockShowsABlankCardWithAFreshCode)
{
    // The first card is filled as far as it goes, so the blank card read next has something to
    // clear in every control.
    QStringList full = WithFields(CustomerFields("10007", "PLEIN"),
                                  {{2, "Y"}, {18, "14/03/2024"}, {19, "18:05"}, {20, "01/03/2024"}, {24, "9"}});
    // 63 history lines whose day is i % 28 + 1, so i = 1 gives "02/01/2024" and i = 28 gives
    // "01/01/2024".
    for (int i = 1; i <= 63; ++i)
        full << QStringLiteral("DATA%1/01/2024\tLigne %2\t1,00").arg(i % 28 + 1, 2, 10, QLatin1Char('0')).arg(i);
    full << "GRID01/03\t\t\t\t\t"
         << "MEMOnote";
    Set(C, Block(0, full));
    // The blank card's stamp grid then has 3 rows, which is checked below.
    fiche->HeuresAbonnement = 3;
    fiche->LitFiche();
    // Row 63 is filled, which proves that every history line was read.
    ASSERT_EQ(fiche->StringGrid1->Cells(1, 63), "Ligne 63");

    fiche->NbClients = 2;
    // Index 1 with a count of 2, but only block 0 is stored: there is no block to read.
    fiche->IndexClient = 1;
    fiche->LitFiche();
    // One above the only code in the set, 10007.
    EXPECT_EQ(fiche->Edit1->text(), "10008");
    for (QLineEdit* e : {fiche->Edit2, fiche->Edit44, fiche->Edit20})
        EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
    for (TMaskEdit* m : {fiche->MaskEdit1, fiche->MaskEdit8, fiche->MaskEdit9})
        EXPECT_EQ(m->Text(), NoDate);
    EXPECT_EQ(fiche->MaskEdit2->Text(), NoTime);
    EXPECT_FALSE(fiche->CheckBox1->isChecked());
    EXPECT_EQ(fiche->Memo1->toPlainText(), "");
    EXPECT_EQ(fiche->StringGrid6->RowCount(), 3);
    // Both the date and the label of every one of the 63 rows must be cleared.
    for (int row = 1; row <= 63; ++row)
        EXPECT_EQ(fiche->StringGrid1->Cells(0, row) + fiche->StringGrid1->Cells(1, row), "") << row;
    EXPECT_EQ(fiche->StringGrid6->Cells(0, 0), "");
    EXPECT_EQ(fiche->DateTimePicker2->date(), QDate(2024, 3, 15));
    EXPECT_FALSE(fiche->ModifClient);
}

// Blocks written before the pending history entry and the total due were stored had their memo
// and history right after line 21: they are read once, not taken as field lines.
TEST_F(CardFixture, OlderCustomerBlocksWithFewerFieldLinesReadTheirMemoOnce)
{
    // Only the first 21 field lines, followed directly by the memo and history lines.
    const QStringList older = CustomerFields("10001", "ANCIEN").mid(0, 21);
    Set(C, Block(0, older + QStringList{"MEMOnote", "DATA01/03/2024\tForfait\t10,00", "MEMOsuite"}));
    fiche->LitFiche();
    // Both MEMO lines are gathered into the memo, even with a DATA line between them.
    EXPECT_EQ(fiche->Memo1->toPlainText(), "note\nsuite");
    EXPECT_EQ(fiche->StringGrid1->Cells(1, 1), "Forfait");
    EXPECT_EQ(fiche->Edit20->text(), "");
    fiche->ModifClient = true;
    fiche->EcritFiche();
    // Written back in the current layout: all 24 field lines, then the memo lines, then the
    // history line with its amount right-justified.
    EXPECT_EQ(Lines(C), Block(0, CustomerFields("10001", "ANCIEN")
                                     + QStringList{"MEMOnote", "MEMOsuite",
                                                   "DATA01/03/2024\tForfait\t" + fiche->Rset("10,00", 95)}));
}

// Rows are written down to the first one too short to hold an entry: later ones are not kept.
TEST_F(CardFixture, CustomerGridsAreWrittenDownToTheFirstShortRow)
{
    Set(C, Block(0, CustomerFields("10001", "A")));
    fiche->LitFiche();
    // SetCells(column, row, text) writes cells directly, without key events, so ModifClient is set
    // by hand below.
    fiche->StringGrid1->SetCells(0, 1, "01/03/2024");
    fiche->StringGrid1->SetCells(1, 1, "Un");
    fiche->StringGrid1->SetCells(0, 3, "03/03/2024");  // row 2 left empty: row 3 is not kept
    fiche->StringGrid6->SetCells(0, 0, "01/03");
    fiche->StringGrid6->SetCells(0, 1, "abc");  // 3 characters and 5 TABs: too short
    fiche->StringGrid6->SetCells(0, 2, "02/03");
    fiche->ModifClient = true;
    fiche->EcritFiche();
    // After the 24 field lines: one DATA line from row 1, which ends with an empty amount, and one
    // GRID line from row 0. The rest stops at the first short row: "01/03" plus five tabs is kept,
    // while "abc" plus five tabs is not.
    EXPECT_EQ(Lines(C).mid(25, 3), (QStringList{"DATA01/03/2024\tUn\t", "GRID01/03\t\t\t\t\t", "</BLOC0000>"}));
}

// ---- the next code ------------------------------------------------------------------------------

struct CodeCase {
    const char* what;
    QStringList codes;  // one customer block per code
    int next;
};

// Parameterised over CodeCase; each code is stored as its own customer block.
class Numerom : public CardFixture, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(Numerom, IsOneAboveTheLargestWholeCode)
{
    // Block i holds codes[i] as its code line.
    QStringList lines;
    for (int i = 0; i < GetParam().codes.size(); ++i)
        lines << Block(i, CustomerFields(GetParam().codes[i], "X"));
    Set(C, lines);
    // Numerom returns the next code and also leaves it in ProchainClient.
    EXPECT_EQ(fiche->Numerom(), GetParam().next);
    EXPECT_EQ(fiche->ProchainClient, GetParam().next);
    // Reading a card numbers it too, and never stops on a code it cannot read.
    fiche->IndexClient = GetParam().codes.size();
    fiche->LitFiche();
    EXPECT_EQ(fiche->Edit1->text(), QString::number(GetParam().next));
}

// The codes 17 and 9999 are below 10001 and leave it as the result; " 10020 " is read as 10020,
// giving 10021; "ABC", "10 7", "12,5" and "" are skipped, so only the whole codes count.
INSTANTIATE_TEST_SUITE_P(
    Cases, Numerom,
    ::testing::Values(CodeCase{"empty list", {}, 10001},
                      CodeCase{"largest wins", {"10004", "10002", "10009", "10003"}, 10010},
                      CodeCase{"small codes never lower it", {"17", "9999"}, 10001},
                      CodeCase{"blanks around a code", {" 10020 "}, 10021},
                      CodeCase{"hand-typed codes are passed over", {"10005", "ABC", "10 7", "12,5"}, 10006},
                      CodeCase{"empty code", {"", "10003"}, 10004}),
    [](const auto& info) {
        // Here '-' is removed rather than replaced, so "hand-typed codes are passed over" becomes
        // handtyped_codes_are_passed_over.
        QString n = QString::fromLatin1(info.param.what);
        return n.replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char('-')).toStdString();
    });

// A customer block missing its code line gets a fresh one on the card.
TEST_F(CardFixture, ACustomerWithoutCodeShowsTheNextCode)
{
    // Block 1 has an empty code line, and the last argument 1 makes LitFiche read it.
    Set(C, Join({Block(0, CustomerFields("10040", "A")), Block(1, CustomerFields("", "B"))}), 1);
    fiche->LitFiche();
    // 10041 is one above the only code in the set, 10040, while the other fields are read as
    // stored.
    EXPECT_EQ(fiche->Edit1->text(), "10041");
    EXPECT_EQ(fiche->Edit2->text(), "B");
}

// ---- the history line ---------------------------------------------------------------------------

TEST_F(CardFixture, HistoryLineGoesIntoTheFirstFreeRowWithTheDateOfThePicker)
{
    Set(C, Block(0, CustomerFields("10001", "A") + QStringList{"DATA01/03/2024\tForfait\t10,00"}));
    fiche->LitFiche();
    fiche->DateTimePicker2->setDate(QDate(2024, 3, 2));
    Type(fiche->Edit20, "Ticket 202403001");
    Type(fiche->Edit21, "2,5");
    // Clicking SpeedButton1 adds the pending entry to the history.
    QTest::mouseClick(fiche->SpeedButton1, Qt::LeftButton);
    // Row 1 holds the stored entry, so row 2 is the first free one; the date comes from the picker
    // as dd/MM/yyyy.
    EXPECT_EQ(fiche->StringGrid1->Cells(0, 2), "02/03/2024");
    EXPECT_EQ(fiche->StringGrid1->Cells(1, 2), "Ticket 202403001");
    // "2,5" is written with two decimals, "2,50", and right-justified like the stored amounts.
    EXPECT_EQ(fiche->StringGrid1->Cells(2, 2), fiche->Rset("2,50", 95));
    // The entry fields are emptied once the line is added.
    EXPECT_EQ(fiche->Edit20->text(), "");
    EXPECT_EQ(fiche->Edit21->text(), "");
    EXPECT_TRUE(fiche->ModifClient);
    EXPECT_TRUE(fiche->DoitSauver);
}

struct EntryCase {
    const char* what;
    QString label, amount;
};

class HistoryEntryLeft : public CardFixture, public ::testing::WithParamInterface<EntryCase> {};

// Leaving either field empty or made only of spaces adds nothing to the history and marks nothing.
TEST_P(HistoryEntryLeft, AddsNothingWithoutLabelAndAmount)
{
    Set(C, Block(0, CustomerFields("10001", "A")));
    fiche->LitFiche();
    fiche->Edit20->setText(GetParam().label);
    fiche->Edit21->setText(GetParam().amount);
    // The handler is called directly rather than through a click.
    fiche->SpeedButton1Click();
    EXPECT_EQ(fiche->StringGrid1->Cells(0, 1), "");
    EXPECT_FALSE(fiche->ModifClient);
    EXPECT_FALSE(fiche->DoitSauver);
    // The label is kept for the operator to complete.
    EXPECT_EQ(fiche->Edit20->text(), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Cases, HistoryEntryLeft,
                         ::testing::Values(EntryCase{"no_label", "", "10"}, EntryCase{"blank_label", "   ", "10"},
                                           EntryCase{"no_amount", "Forfait", ""},
                                           EntryCase{"blank_amount", "Forfait", "  "}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(CardFixture, AnAmountThatIsNotANumberAddsNoHistoryLine)
{
    Set(C, Block(0, CustomerFields("10001", "A")));
    fiche->LitFiche();
    fiche->Edit20->setText("Forfait");
    fiche->Edit21->setText("1,2,3");
    {
        ScriptedDialogs dialogs;
        dialogs.message("\"1,2,3\" n'est pas un nombre valide");
        QTest::mouseClick(fiche->SpeedButton1, Qt::LeftButton);
    }
    EXPECT_EQ(fiche->StringGrid1->Cells(0, 1), "");
    // The amount stays as typed so that it can be corrected.
    EXPECT_EQ(fiche->Edit21->text(), "1,2,3");
    EXPECT_FALSE(fiche->ModifClient);
}

// ---- the login ----------------------------------------------------------------------------------

struct LoginCase {
    const char* what;
    // Login stored in block 0, the customer not shown on the card.
    QString stored;  // the other customer's login
    QString typed;
    // Whether leaving Edit11 with `typed` must show the message and empty the field.
    bool refused;
};

class LoginUniqueness : public CardFixture, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginUniqueness, RefusesAnotherCustomersLoginWhateverItsCase)
{
    const LoginCase& c = GetParam();
    // Block 1, the customer shown on the card, has the login "moi".
    Set(C, Join({Block(0, CustomerFields("10001", "A", c.stored)), Block(1, CustomerFields("10002", "B", "moi"))}), 1);
    fiche->LitFiche();
    // Cleared first, so the typed text replaces "moi" rather than adding to it.
    fiche->Edit11->clear();
    Type(fiche->Edit11, c.typed);
    {
        ScriptedDialogs dialogs;
        if (c.refused)
            dialogs.message("Login déjà utilisé");
        // Moving the focus away from Edit11 runs the check, which shows the message when the login
        // is refused.
        fiche->Edit2->setFocus();
    }
    // On refusal the field is emptied and the focus goes back to it.
    EXPECT_EQ(fiche->Edit11->text(), c.refused ? QString() : c.typed);
    EXPECT_EQ(QApplication::focusWidget(), c.refused ? fiche->Edit11 : fiche->Edit2);
}

// Case is ignored for plain letters, since "DUPONT" against "dupont" is refused; "élise" against
// "ÉLISE" is let through. Two empty logins, and a card keeping its own login, are never refused.
INSTANTIATE_TEST_SUITE_P(Cases, LoginUniqueness,
                         ::testing::Values(LoginCase{"same", "dupont", "dupont", true},
                                           LoginCase{"stored_in_capitals", "DUPONT", "dupont", true},
                                           LoginCase{"typed_in_capitals", "dupont", "DuPont", true},
                                           LoginCase{"another", "dupont", "durand", false},
                                           LoginCase{"accents_keep_their_case", "élise", "ÉLISE", false},
                                           LoginCase{"both_empty", "", "", false},
                                           LoginCase{"its_own_login", "autre", "moi", false}),
                         [](const auto& info) { return std::string(info.param.what); });

// ---- minutes and amounts ------------------------------------------------------------------------

struct MinutesCase {
    const char* what;
    QString left, expected;
};

class MinutesLeft : public CardFixture, public ::testing::WithParamInterface<MinutesCase> {};

// Leaving Edit13 copies its total into Edit14 only when Edit14 is empty or only spaces.
TEST_P(MinutesLeft, FollowTotalMinutesWhenEmpty)
{
    fiche->LitFiche();
    // setText sends no key events, so only Edit13's handlers run.
    fiche->Edit14->setText(GetParam().left);
    Type(fiche->Edit13, "120");
    fiche->Edit2->setFocus();
    EXPECT_EQ(fiche->Edit14->text(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MinutesLeft,
                         ::testing::Values(MinutesCase{"empty", "", "120"}, MinutesCase{"blank", "  ", "120"},
                                           MinutesCase{"already_set", "30", "30"}),
                         [](const auto& info) { return std::string(info.param.what); });

struct KeyCase {
    const char* typed;
    const char* shown;
};

class AmountKeys : public CardFixture, public ::testing::WithParamInterface<KeyCase> {};

// Both amount fields of the account take digits and the decimal comma only; '.' becomes ','.
TEST_P(AmountKeys, LetOnlyDigitsAndCommaThrough)
{
    ScriptedDialogs dialogs;  // leaving the turnover converts what was let through
    // The same keys go to the turnover (Edit15) and to the total due (Edit44), and each must show
    // the same result.
    for (QLineEdit* e : {fiche->Edit15, fiche->Edit44}) {
        e->clear();
        Type(e, GetParam().typed);
        EXPECT_EQ(e->text(), GetParam().shown) << e->objectName().toStdString();
    }
}

// In "3,00.9,99" the first ',' is kept, while the '.' (which would become a second comma) and the
// later ',' are dropped, giving "3,00999". Signs, letters and spaces are dropped, as in "1a2 b-3"
// giving "123".
INSTANTIATE_TEST_SUITE_P(Cases, AmountKeys,
                         ::testing::Values(KeyCase{"12.5", "12,5"}, KeyCase{"1a2 b-3", "123"}, KeyCase{"0,75", "0,75"},
                                           KeyCase{"+10", "10"},
                                           // One decimal comma to an amount: a second one is dropped.
                                           KeyCase{"3,00.9,99", "3,00999"}, KeyCase{"1,,5", "1,5"}));

TEST_F(CardFixture, AmountKeysLetBackspaceThrough)
{
    // Backspace gets through the filter: "125" becomes "12".
    Type(fiche->Edit15, "125");
    QTest::keyClick(fiche->Edit15, Qt::Key_Backspace);
    EXPECT_EQ(fiche->Edit15->text(), "12");
}

TEST_F(CardFixture, TurnoverIsFormattedOnLeavingAndTrimmedOnEntering)
{
    fiche->LitFiche();
    Type(fiche->Edit15, "12.5");
    EXPECT_EQ(fiche->Edit15->text(), "12,5");
    // Leaving the turnover formats it with two decimals and pads it with Rset(…, 107).
    fiche->Edit2->setFocus();
    EXPECT_EQ(fiche->Edit15->text(), fiche->Rset("12,50", 107));
    // Makes sure the padding was really added.
    EXPECT_TRUE(fiche->Edit15->text().startsWith(' '));
    fiche->Edit15->setFocus();
    // Entering the field again strips the padding.
    EXPECT_EQ(fiche->Edit15->text(), "12,50");
    // The total due keeps what was typed.
    Type(fiche->Edit44, "3.5");
    // The total due is left as typed, apart from '.' becoming ','.
    fiche->Edit2->setFocus();
    EXPECT_EQ(fiche->Edit44->text(), "3,5");
}

TEST_F(CardFixture, TurnoverThatIsNotANumberStaysAsTyped)
{
    // Typing lets one comma in; two come with a paste.
    fiche->Edit15->setFocus();
    fiche->Edit15->setText("1,2,3");
    {
        ScriptedDialogs dialogs;
        dialogs.message("\"1,2,3\" n'est pas un nombre valide");
        // Leaving the field converts it; the conversion fails, shows the message and keeps the
        // text.
        fiche->Edit2->setFocus();
    }
    EXPECT_EQ(fiche->Edit15->text(), "1,2,3");
}

// ---- the password -------------------------------------------------------------------------------

TEST_F(CardFixture, GenPasseGivesUpToEightCapitalsAndDigits)
{
    // 35 characters: the 26 capital letters and the digits 1 to 9, with no 0.
    const QString allowed = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789");
    QSet<QString> seen;
    QSet<QChar> letters;
    // "ancien" is set before each call, so every result must come from GenPasse and not from the
    // field.
    for (int i = 0; i < 300; ++i) {
        fiche->Edit12->setText("ancien");
        // GenPasse writes the new password into Edit12.
        fiche->GenPasse();
        const QString p = fiche->Edit12->text();
        // Up to eight characters, so shorter passwords pass too.
        EXPECT_LE(p.size(), 8) << p.toStdString();
        for (QChar c : p) {
            EXPECT_TRUE(allowed.contains(c)) << p.toStdString();
            letters << c;
        }
        seen << p;
    }
    // Drawn, not fixed: many different passwords, most of the 35 characters used.
    EXPECT_GT(seen.size(), 250);
    // More than 30 of the 35 characters must appear across the 300 passwords.
    EXPECT_GT(letters.size(), 30);
    EXPECT_FALSE(letters.contains(QChar('0')));
}
