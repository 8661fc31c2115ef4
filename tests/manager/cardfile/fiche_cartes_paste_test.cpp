// Text pasted at the counter, whatever line breaks it holds, never splits a record on disk: a set
// saved after pasting into the fields, memos, grid cells and history labels of every card, or
// after importing such text, opens again with every field where it was.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include "manager/cardfile/fiche_cartes.h"
#include "manager/core/invoice_totals.h"
#include "platform/widgets/stringgrid.h"
#include "support/card_fixture.h"
#include "support/file_bytes.h"
#include "support/scripted_dialogs.h"

using namespace cards;
using cartes::Control;
using cartes::ControlOf;

namespace {

// A line break as a pasted text may hold it, and the blanks it leaves in a one-line field.
struct BreakCase {
    const char* name;
    QString text;
    int blanks;  // CR LF is one break, LF CR two
};

void PrintTo(const BreakCase& c, std::ostream* os)
{
    *os << c.name;
}

// The free-text fields of every card: what the operator types or pastes words into. Codes and
// numbers are the numbering's, amounts and counts are read as numbers when left, and pick lists
// (the invoice's type) are chosen: none of them is free text.
struct TextField {
    TFiche::Kind kind;
    ControlOf control;  // an edit or an editable combo box
};

const TextField TextFields[] = {
    {TFiche::KClient, Control<&TFiche::Edit2>},      {TFiche::KClient, Control<&TFiche::Edit3>},
    {TFiche::KClient, Control<&TFiche::Edit4>},      {TFiche::KClient, Control<&TFiche::Edit5>},
    {TFiche::KClient, Control<&TFiche::Edit6>},      {TFiche::KClient, Control<&TFiche::Edit7>},
    {TFiche::KClient, Control<&TFiche::Edit8>},      {TFiche::KClient, Control<&TFiche::Edit9>},
    {TFiche::KClient, Control<&TFiche::Edit10>},     {TFiche::KClient, Control<&TFiche::Edit11>},
    {TFiche::KClient, Control<&TFiche::Edit12>},     {TFiche::KArticle, Control<&TFiche::ComboBox9>},
    {TFiche::KArticle, Control<&TFiche::Edit48>},    {TFiche::KArticle, Control<&TFiche::Edit40>},
    {TFiche::KArticle, Control<&TFiche::Edit41>},    {TFiche::KArticle, Control<&TFiche::ComboBox10>},
    {TFiche::KPoste, Control<&TFiche::Edit17>},      {TFiche::KPoste, Control<&TFiche::Edit18>},
    {TFiche::KPoste, Control<&TFiche::Edit19>},      {TFiche::KPoste, Control<&TFiche::Edit27>},
    {TFiche::KPoste, Control<&TFiche::ComboBox1>},   {TFiche::KPoste, Control<&TFiche::Edit29>},
    {TFiche::KTicket, Control<&TFiche::Edit33>},     {TFiche::KTicket, Control<&TFiche::Edit35>},
    {TFiche::KFacture, Control<&TFiche::Edit23>},    {TFiche::KFacture, Control<&TFiche::Edit24>},
    {TFiche::KFacture, Control<&TFiche::Edit25>},    {TFiche::KFacture, Control<&TFiche::Edit26>},
    {TFiche::KFacture, Control<&TFiche::ComboBox3>},
};

const struct {
    TFiche::Kind kind;
    ControlOf memo;
} Memos[] = {
    {TFiche::KClient, Control<&TFiche::Memo1>},  {TFiche::KArticle, Control<&TFiche::Memo6>},
    {TFiche::KArticle, Control<&TFiche::Memo5>}, {TFiche::KPoste, Control<&TFiche::Memo3>},
    {TFiche::KTicket, Control<&TFiche::Memo4>},  {TFiche::KFacture, Control<&TFiche::Memo2>},
};

// The text cells of the grids the operator types into, on their first row.
const struct {
    TFiche::Kind kind;
    ControlOf grid;
    int col;
} Cells[] = {
    {TFiche::KClient, Control<&TFiche::StringGrid6>, 0},
    {TFiche::KTicket, Control<&TFiche::StringGrid5>, 0},
    {TFiche::KFacture, Control<&TFiche::StringGrid2>, invoice::ColRef},
    {TFiche::KFacture, Control<&TFiche::StringGrid2>, invoice::ColDesignation},
};

// The history bars: label, amount, the button that adds the line, the grid it goes to.
const struct {
    TFiche::Kind kind;
    ControlOf label, amount, add, grid;
} Histories[] = {
    {TFiche::KClient, Control<&TFiche::Edit20>, Control<&TFiche::Edit21>, Control<&TFiche::SpeedButton1>,
     Control<&TFiche::StringGrid1>},
    {TFiche::KArticle, Control<&TFiche::Edit57>, Control<&TFiche::Edit58>, Control<&TFiche::SpeedButton3>,
     Control<&TFiche::StringGrid4>},
    {TFiche::KPoste, Control<&TFiche::Edit30>, Control<&TFiche::Edit31>, Control<&TFiche::SpeedButton2>,
     Control<&TFiche::StringGrid3>},
};

const TFiche::Kind Kinds[] = {TFiche::KClient, TFiche::KFacture, TFiche::KArticle, TFiche::KPoste, TFiche::KTicket};

// One record of each kind, as a set holds them.
void SetOneOfEach(TFiche& f)
{
    SetRecords(f, TFiche::KClient, Block(0, CustomerFields("10001", "DUPONT", "dupont")));
    SetRecords(f, TFiche::KArticle,
               Block(0, ArticleRecord{.code = "A001",
                                      .family = "Boissons",
                                      .designation = "Café",
                                      .price = "1,50",
                                      .vatCode = "1",
                                      .account = "707000",
                                      .supplier = "Metro"}));
    SetRecords(f, TFiche::KPoste, Block(0, MachineFields("1", "PC01")));
    SetRecords(f, TFiche::KTicket, Block(0, TicketFields("202403001")));
    SetRecords(f, TFiche::KFacture,
               Block(0, InvoiceRecord{.number = "202403001",
                                      .date = "15/03/2024",
                                      .customer = "10001",
                                      .payment = "Espèces",
                                      .type = "Facture",
                                      .more = {"FACTA001\tCafé\t1\t1,50\t\t1,50\t1"}}));
}

void Read(TFiche& f, TFiche::Kind k)
{
    f.*TFiche::KindOf(k).index = 0;
    (f.*TFiche::KindOf(k).reader)();
}

QWidget* Page(TFiche& f, TFiche::Kind k)
{
    return f.*TFiche::KindOf(k).page;
}

// A control's name on its page, the names of the widgets it stands in included (a combo box's
// edit, a date picker's).
QString NameOf(const QWidget* w, const QWidget* page)
{
    QString name = w->objectName();
    for (const QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            name = p->objectName() + QLatin1Char('/') + name;
    return name;
}

// All that a card shows, by control: every edit, check box, memo (its lines) and grid cell.
QMap<QString, QString> Shown(TFiche& f, TFiche::Kind k)
{
    QWidget* page = Page(f, k);
    QMap<QString, QString> shown;
    for (const QLineEdit* e : page->findChildren<QLineEdit*>())
        if (!qobject_cast<TStringGrid*>(e->parentWidget()->parentWidget()))  // a cell's open editor
            shown[NameOf(e, page)] = e->text();
    for (const QCheckBox* c : page->findChildren<QCheckBox*>())
        shown[NameOf(c, page)] = c->isChecked() ? "Y" : "N";
    for (const QPlainTextEdit* m : page->findChildren<QPlainTextEdit*>())
        shown[NameOf(m, page)] = cartes::MemoLines(m).join(" | ");
    for (const TStringGrid* g : page->findChildren<TStringGrid*>())
        for (int row = g->FixedRows(); row < g->RowCount(); ++row)
            for (int col = 0; col < g->ColCount(); ++col)
                shown[QStringLiteral("%1[%2,%3]").arg(NameOf(g, page)).arg(col).arg(row)] = g->Cells(col, row);
    return shown;
}

// A paste as the operator makes it: the text on the clipboard, Ctrl+A and Ctrl+V in the focused
// control, which the paste then replaces.
void Paste(QWidget* w, const QString& text)
{
    QApplication::clipboard()->setText(text);
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
}

QWidget* Editable(QWidget* control)
{
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->lineEdit();
    return control;
}

class PastedText : public CardFixture, public ::testing::WithParamInterface<BreakCase> {
protected:
    void SetUp() override
    {
        CardFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    QString SetPath() const { return dir.filePath("club.vtr"); }

    QTemporaryDir dir;
};

// Every free-text field, memo, typed grid cell and history label of every card gets a text with
// the break in it, pasted; the set is saved and opened again in another window, and each card
// shows what it showed, a field's break as a blank (the history line with its amount), a memo's
// as the start of its next line.
TEST_P(PastedText, EveryFieldOfEveryCardIsWhereItWasOnceTheSetIsOpenedAgain)
{
    const BreakCase& b = GetParam();
    const QString blanks(b.blanks, QLatin1Char(' '));
    ScriptedDialogs dialogs;  // no dialog is expected
    SetOneOfEach(*fiche);
    std::map<TFiche::Kind, QMap<QString, QString>> expected;
    for (TFiche::Kind k : Kinds) {
        ShowPage(k);
        Read(*fiche, k);
        QWidget* page = Page(*fiche, k);
        QMap<QString, QString> saved;  // what the pasted controls are to show
        int n = 0;
        for (const TextField& t : TextFields) {
            if (t.kind != k)
                continue;
            auto* edit = static_cast<QLineEdit*>(Editable(t.control(*fiche)));
            Paste(edit, QStringLiteral("F%1a%2F%1b").arg(++n).arg(b.text));
            ASSERT_EQ(edit->text(), QStringLiteral("F%1a%2F%1b").arg(n).arg(b.text))
                << NameOf(edit, page).toStdString();
            saved[NameOf(edit, page)] = QStringLiteral("F%1a%2F%1b").arg(n).arg(blanks);
        }
        for (const auto& m : Memos) {
            if (m.kind != k)
                continue;
            Paste(m.memo(*fiche), QStringLiteral("M%1a%2M%1b").arg(++n).arg(b.text));
            saved[NameOf(m.memo(*fiche), page)] =
                QStringLiteral("M%1a%2M%1b").arg(n).arg(QString(" | ").repeated(b.blanks));
        }
        for (const auto& c : Cells) {
            if (c.kind != k)
                continue;
            auto* grid = static_cast<TStringGrid*>(c.grid(*fiche));
            const int row = grid->FixedRows();  // the first row under the header, if any
            grid->setFocus();
            grid->SetRow(row);
            grid->SetCol(c.col);
            // A grid that does not always show its editor opens it on the first key typed.
            if (!grid->CellEditor())
                QTest::keyClick(grid, Qt::Key_X);
            ASSERT_NE(grid->CellEditor(), nullptr) << NameOf(grid, page).toStdString();
            Paste(grid->CellEditor(), QStringLiteral("Cellule %1a%2suite %1b").arg(++n).arg(b.text));
            saved[QStringLiteral("%1[%2,%3]").arg(NameOf(grid, page)).arg(c.col).arg(row)] =
                QStringLiteral("Cellule %1a%2suite %1b").arg(n).arg(blanks);
        }
        for (const auto& h : Histories) {
            if (h.kind != k)
                continue;
            Paste(h.label(*fiche), QStringLiteral("H%1a%2H%1b").arg(++n).arg(b.text));
            Paste(h.amount(*fiche), "12");
            QTest::mouseClick(h.add(*fiche), Qt::LeftButton);
            saved[QStringLiteral("%1[1,1]").arg(NameOf(h.grid(*fiche), page))] =
                QStringLiteral("H%1a%2H%1b").arg(n).arg(blanks);
        }
        expected[k] = Shown(*fiche, k);
        for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
            ASSERT_TRUE(expected[k].contains(it.key())) << it.key().toStdString();
            expected[k][it.key()] = it.value();
        }
    }
    ShowPage(TFiche::KClient);
    ASSERT_TRUE(fiche->Sauve(SetPath()));

    TFiche again;
    ASSERT_TRUE(again.Charge(SetPath()));
    for (TFiche::Kind k : Kinds) {
        Read(again, k);
        const QMap<QString, QString> shown = Shown(again, k);
        for (auto it = expected[k].cbegin(); it != expected[k].cend(); ++it)
            EXPECT_EQ(shown.value(it.key()), it.value()) << "kind " << k << ", " << it.key().toStdString();
    }
}

// A line break left in an import line's field (the file's own line split takes CR and LF, and the
// code page has no NEL, LS or PS) is a blank in the customer's field, and every field after it
// stays on its line once the set is saved and opened again.
TEST_F(CardFixture, ALineBreakInAnImportedFieldKeepsEveryFieldAfterItOnItsLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* brk : {"\v", "\f"}) {
        const QByteArray b(brk);
        WriteBytes(dir.filePath("clients.csv"), "DUPONT" + b + "JEAN;1 rue" + b + ";;69001;LYON\r\n");
        ShowPage(TFiche::KClient);
        Set(TFiche::KClient, {});
        fiche->LitFiche();
        {
            ScriptedDialogs dialogs;
            dialogs.open(dir.filePath("clients.csv"));
            fiche->Importer();
        }
        ASSERT_TRUE(fiche->Sauve(dir.filePath("club.vtr")));

        TFiche again;
        ASSERT_TRUE(again.Charge(dir.filePath("club.vtr")));
        const QStringList shown = {again.Edit2->text(), again.Edit3->text(), again.Edit4->text(),
                                   again.Edit5->text(), again.Edit6->text(), again.Edit7->text()};
        EXPECT_EQ(shown, QStringList({"DUPONT JEAN", "1 rue ", "", "69001", "LYON", ""})) << int(b[0]);
    }
}

INSTANTIATE_TEST_SUITE_P(Breaks, PastedText,
                         ::testing::Values(BreakCase{"CR", "\r", 1}, BreakCase{"LF", "\n", 1},
                                           BreakCase{"CRLF", "\r\n", 1}, BreakCase{"LFCR", "\n\r", 2},
                                           BreakCase{"VT", "\v", 1}, BreakCase{"FF", "\f", 1},
                                           BreakCase{"NEL", QString(QChar(0x85)), 1},
                                           BreakCase{"LineSeparator", QString(QChar(0x2028)), 1},
                                           BreakCase{"ParagraphSeparator", QString(QChar(0x2029)), 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pasted login is compared with the others as it will be saved, its break a blank: "paul\n" is
// another customer's "paul " and not his "paul". One accepted stays apart from every other login
// once the set is saved and opened again.
TEST_F(CardFixture, APastedLoginIsComparedAsItWillBeSaved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* what;
        QString stored;  // the other customer's login
        QString pasted;
        QString saved;  // empty when refused
    } cases[] = {
        {"saved alike", "paul ", "paul\n", ""},
        {"saved alike, CR LF and capitals", "PAUL ", "paul\r\n", ""},
        {"saved apart", "paul", "paul\n", "paul "},
        {"saved apart, a line separator", "paul", "paul" + QString(QChar(0x2028)), "paul "},
    };
    for (const auto& c : cases) {
        Set(TFiche::KClient,
            Join({Block(0, CustomerFields("10001", "A", c.stored)), Block(1, CustomerFields("10002", "B", "moi"))}), 1);
        ShowPage(TFiche::KClient);
        fiche->LitFiche();
        Paste(fiche->Edit11, c.pasted);
        {
            ScriptedDialogs dialogs;
            if (c.saved.isEmpty())
                dialogs.message("Login déjà utilisé");
            QTest::keyClick(fiche->Edit11, Qt::Key_Tab);
        }
        EXPECT_EQ(fiche->Edit11->text(), c.saved.isEmpty() ? QString() : c.pasted) << c.what;
        ASSERT_TRUE(fiche->Sauve(dir.filePath("club.vtr"))) << c.what;

        TFiche again;
        ASSERT_TRUE(again.Charge(dir.filePath("club.vtr"))) << c.what;
        EXPECT_EQ(again.Edit11->text(), c.stored) << c.what;
        again.IndexClient = 1;
        again.LitFiche();
        EXPECT_EQ(again.Edit11->text(), c.saved) << c.what;
        EXPECT_EQ(again.Edit12->text(), "pw") << c.what;  // the password still on its line
    }
}

// Shift+Enter in a memo starts a new line of it, as Enter does: it is saved as the next memo line.
TEST_F(CardFixture, ShiftEnterInAMemoStartsItsNextLineOnDisk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ScriptedDialogs dialogs;
    SetOneOfEach(*fiche);
    for (TFiche::Kind k : Kinds) {
        ShowPage(k);
        Read(*fiche, k);
        for (const auto& m : Memos) {
            if (m.kind != k)
                continue;
            auto* memo = static_cast<QPlainTextEdit*>(m.memo(*fiche));
            memo->setFocus();
            Type(memo, "Appeler");
            QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
            Type(memo, "demain");
        }
    }
    ShowPage(TFiche::KClient);
    ASSERT_TRUE(fiche->Sauve(dir.filePath("club.vtr")));

    TFiche again;
    ASSERT_TRUE(again.Charge(dir.filePath("club.vtr")));
    for (const auto& m : Memos) {
        Read(again, m.kind);
        EXPECT_EQ(cartes::MemoLines(static_cast<QPlainTextEdit*>(m.memo(again))), QStringList({"Appeler", "demain"}))
            << m.memo(again)->objectName().toStdString();
    }
}

}  // namespace
