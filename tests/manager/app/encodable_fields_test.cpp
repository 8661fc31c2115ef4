// The set's files are Windows-1252: a character they cannot hold is refused where the operator
// types or pastes it, and the status bar says why; whatever they hold is taken. A set saved and
// opened again shows every field as the card showed it before the save.
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>
#include "manager/shell/societe.h"
#include "platform/widgets/stringgrid.h"
#include "support/dialog_driver.h"
#include "support/mainform_fixture.h"
#include "support/scripted_dialogs.h"

namespace {

const QString OneRefused = QStringLiteral("Caractère refusé : %1 (le fichier ne peut pas l'enregistrer)");
const QString SomeRefused = QStringLiteral("Caractères refusés : %1 (le fichier ne peut pas les enregistrer)");

struct FieldCase {
    const char* what;
    const char* page;  // the command that shows the card
    // The field the operator types into, once the card is shown.
    std::function<QWidget*(TFiche&)> field;
    QString typed, typedMessage;
    QString pasted, pastedMessage;
    // What the card shows of the field.
    std::function<QString(TFiche&)> shown;
    QString expected;
};

QWidget* TicketDetailCell(TFiche& f)
{
    f.StringGrid5->setFocus();
    f.StringGrid5->SetRow(1);
    f.StringGrid5->SetCol(0);
    return f.StringGrid5->CellEditor();
}

const FieldCase Cases[] = {
    {"customer name", "Ficheclient1", [](TFiche& f) { return f.Edit2; }, "Łukasz é", OneRefused.arg("Ł"), " €œ Żółć",
     SomeRefused.arg("Ż ł ć"), [](TFiche& f) { return f.Edit2->text(); }, "ukasz é €œ ó"},
    {"customer observations", "Ficheclient1", [](TFiche& f) { return f.Memo1; }, "Kraków ☕", OneRefused.arg("☕"),
     "\nŁódź 😀", SomeRefused.arg("Ł ź 😀"), [](TFiche& f) { return f.Memo1->toPlainText(); }, "Kraków \nód "},
    {"customer history label",
     "Ficheclient1",
     [](TFiche& f) { return f.Edit20; },
     "Acompte ✓",
     OneRefused.arg("✓"),
     "ß",
     {},
     [](TFiche& f) { return f.Edit20->text(); },
     "Acompte ß"},
    {"machine system", "Machines1", [](TFiche& f) { return f.ComboBox1->lineEdit(); }, "Win☃", OneRefused.arg("☃"),
     "XP✓✓", OneRefused.arg("✓"), [](TFiche& f) { return f.ComboBox1->currentText(); }, "WinXP"},
    {"ticket detail", "Caisse1", TicketDetailCell, "Café☕", OneRefused.arg("☕"), " ∞crème", OneRefused.arg("∞"),
     [](TFiche& f) { return f.StringGrid5->Cells(0, 1); }, "Café crème"},
};

class EncodableFields : public MainFormTest {
protected:
    QString Status() const { return form->StatusPanel[0]->text(); }
    // Pastes `text` from the clipboard into the field with Ctrl+V.
    static void Paste(QWidget* field, const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }
};

TEST_F(EncodableFields, TakeOnlyWhatTheFilesHoldAndComeBackAsShown)
{
    Show();
    Run("Bouveau1");
    const char* page = nullptr;
    for (const FieldCase& c : Cases) {
        SCOPED_TRACE(c.what);
        if (!page || qstrcmp(page, c.page) != 0) {
            page = c.page;
            Run(page);
            Run("Nouvellefiche2");
        }
        QWidget* field = c.field(*fiche);
        ASSERT_NE(field, nullptr);
        field->setFocus();
        form->StatusPanel[0]->clear();
        Type(field, c.typed);
        EXPECT_EQ(Status(), c.typedMessage);
        form->StatusPanel[0]->clear();
        Paste(field, c.pasted);
        EXPECT_EQ(Status(), c.pastedMessage);
        EXPECT_EQ(c.shown(*fiche), c.expected);
    }
    Run("Ficheclient1");
    {
        ScriptedDialogs dialogs;
        dialogs.save(Path("club.vtr"));
        Run("Enregistrersous1");
        EXPECT_TRUE(dialogs.done());
    }
    // Nothing of the set needs a '?' on disk.
    for (const char* name : {"club.vtr", "club.pst", "club.cai"})
        EXPECT_FALSE(Read(Path(name)).contains('?')) << name;

    Run("Bouveau1");
    {
        ScriptedDialogs dialogs;
        dialogs.open(Path("club.vtr"));
        Run("OpenItem");
        EXPECT_TRUE(dialogs.done());
    }
    for (const FieldCase& c : Cases) {
        SCOPED_TRACE(c.what);
        Run(c.page);
        EXPECT_EQ(c.shown(*fiche), c.expected);
    }
}

// The windows the card file opens on what its files keep refuse the same characters: the
// company's name typed in "Société" is kept without them.
TEST_F(EncodableFields, TheWindowsTheCardFileOpensRefuseThemToo)
{
    Show();
    ScriptedDialogs dialogs;
    QString status;
    ExpectDialog<TSociete>(dialogs, [&](TSociete& d) {
        d.Edit1->setFocus();
        d.Edit1->clear();
        Type(d.Edit1, "Café Łukasz");
        status = Status();
        Close(d, CloseBy::Ok);
    });
    Run("Socit1");
    EXPECT_EQ(status, OneRefused.arg("Ł"));
    EXPECT_EQ(fiche->LignesSociete[0], "Café ukasz");
}

}  // namespace
