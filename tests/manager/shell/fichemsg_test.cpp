// The phone-message cards: the file's exact lines, reading them back, the moves and keys, and
// that a file is never written over by an empty stack.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include "manager/shell/fichemsg.h"
#include "platform/textfile.h"
#include "support/clock.h"
#include "support/dialog_driver.h"
#include "support/file_bytes.h"

namespace {

// Gives the seven line edits in the order their texts stand in a card line, so index i here is
// field i of the TAB-separated text.
QList<QLineEdit*> Fields(TFicheMsg& w)
{
    return {w.Edit1, w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6, w.Edit7};
}

// Gives the five tick boxes in the order of their T/F letters at the end of a card line.
QList<QCheckBox*> Flags(TFicheMsg& w)
{
    return {w.CheckBox1, w.CheckBox2, w.CheckBox3, w.CheckBox4, w.CheckBox5};
}

// Gives what the window shows as one list: the seven field texts, then one string with T for a
// ticked box and F otherwise. For example, boxes 1 and 5 ticked give "TFFFT".
QStringList Shown(TFicheMsg& w)
{
    QStringList texts;
    for (QLineEdit* field : Fields(w))
        texts << field->text();
    QString flags;
    for (QCheckBox* box : Flags(w))
        flags += box->isChecked() ? u'T' : u'F';
    return texts << flags;
}

// Each test gets a fresh temporary folder and a window with no parent. set() is the set path
// handed to Charge and Sauve. oms() is the message file that the assertions expect beside it,
// named after the set.
class FicheMsgTest : public ::testing::Test {
protected:
    QString set() const { return dir.filePath(QStringLiteral("caisse.vtr")); }
    QString oms() const { return dir.filePath(QStringLiteral("caisse.oms")); }
    QTemporaryDir dir;
    TFicheMsg window{nullptr};
};

// As the card file runs it: the window loads the set's cards, and writes them back when it closes.
TEST_F(FicheMsgTest, SetsNamedAlikeUpToTheirLastDotKeepTheirOwnMessages)
{
    // The two names differ only before their last dot. If the message file were named from the
    // first dot, both sets would share one file and the second Sauve would overwrite Anne's card.
    const QString club2024 = dir.filePath(QStringLiteral("club.2024.vtr"));
    const QString club2025 = dir.filePath(QStringLiteral("club.2025.vtr"));
    ASSERT_TRUE(window.Charge(club2024));
    window.Edit1->setText(QStringLiteral("Anne"));
    ASSERT_TRUE(window.Sauve(club2024));

    TFicheMsg other(nullptr);
    ASSERT_TRUE(other.Charge(club2025));
    // A set with no message file yet loads as one card holding a single blank.
    EXPECT_EQ(other.Cards, QStringList{" "}) << "the other set's cards";
    ASSERT_TRUE(other.Sauve(club2025));

    TFicheMsg again(nullptr);
    ASSERT_TRUE(again.Charge(club2024));
    // Anne's card is her name, then six empty fields that each still end with a TAB, then five F
    // letters.
    EXPECT_EQ(again.Cards, QStringList{"Anne\t\t\t\t\t\t\tFFFFF"}) << "written over by the other set";
}

TEST_F(FicheMsgTest, EachCardIsSevenTabTerminatedFieldsAndFiveFlags)
{
    // The third field is left empty so the test can check that it still takes its TAB and the
    // telephone number stays in the fourth place.
    const QStringList typed = {"Anne", "M. Roux", "", "0123456789", "05/03/2024", "10:15:00", "Rappeler pour le devis"};
    for (int i = 0; i < 7; ++i)
        Fields(window)[i]->setText(typed[i]);
    window.CheckBox1->setChecked(true);
    window.CheckBox5->setChecked(true);
    // Sauve writes this untouched second card as seven TABs and FFFFF, as the fields show it, not
    // as its single-blank placeholder.
    window.Button4Click();  // a second card, left empty
    ASSERT_TRUE(window.Sauve(set()));
    // Every line ends with CR LF, the last one too.
    EXPECT_EQ(ReadBytes(oms()),
              QByteArray("Anne\tM. Roux\t\t0123456789\t05/03/2024\t10:15:00\tRappeler pour le devis\tTFFFT\r\n"
                         "\t\t\t\t\t\t\tFFFFF\r\n"));
}

TEST_F(FicheMsgTest, ClosingWithoutAFileWritesTheEmptyCard)
{
    ASSERT_TRUE(window.Charge(set()));  // no file: one empty card
    EXPECT_EQ(window.Cards, QStringList{" "});
    ASSERT_TRUE(window.Sauve(set()));
    // The placeholder blank is not written out; the card is written from the empty fields.
    EXPECT_EQ(ReadBytes(oms()), QByteArray("\t\t\t\t\t\t\tFFFFF\r\n"));
}

TEST_F(FicheMsgTest, AccentsAreWindows1252OnDisk)
{
    window.Edit1->setText(QStringLiteral("Hélène"));
    window.Edit7->setText(QStringLiteral("Reçu 10 €"));
    ASSERT_TRUE(window.Sauve(set()));
    // Each accented letter and the euro sign take one byte on disk, not the several bytes UTF-8
    // would use.
    EXPECT_EQ(ReadBytes(oms()), QByteArray("H\xe9l\xe8ne\t\t\t\t\t\tRe\xe7u 10 \x80\tFFFFF\r\n"));
}

TEST_F(FicheMsgTest, LoadingOpensOnTheLastCardAndReadsEveryFieldInItsPlace)
{
    // The second line has leading blanks in fields 2 and 7 and empty fields 3, 5 and 6, to check
    // where each value lands.
    WriteBytes(oms(), "Anne\tRoux\tACME\t0102\t01/02/2024\t09:00:00\tFacture\tFTFTF\r\n"
                      "Paul\t  Martin\t\t0607\t\t\t  Objet\tTTFFT\r\n");
    ASSERT_TRUE(window.Charge(set()));
    // Loading selects the last card, index 1 of two, and Label8 shows the position counting from
    // 1.
    EXPECT_EQ(window.Current, 1);
    window.LitFiche();
    EXPECT_EQ(window.Label8->text(), "2");
    // The empty "Société" keeps the telephone number in its own field; later fields lose their
    // leading blanks.
    EXPECT_EQ(Shown(window), (QStringList{"Paul", "Martin", "", "0607", "", "", "Objet", "TTFFT"}));
    // "<" goes back one card, to index 0, so the label reads "1".
    window.Button2Click();
    EXPECT_EQ(window.Label8->text(), "1");
    EXPECT_EQ(Shown(window),
              (QStringList{"Anne", "Roux", "ACME", "0102", "01/02/2024", "09:00:00", "Facture", "FTFTF"}));
}

TEST_F(FicheMsgTest, DamagedLinesReadAsFarAsTheyGo)
{
    const struct {
        const char* line;
        QStringList shown;
    } cases[] = {
        // No TAB at all: every field empty; what is left is read as the flags.
        {"TTxTT", {"", "", "", "", "", "", "", "TTFTT"}},
        // Fields without their TAB stay empty; the flags come from what is left.
        {"Anne\tRoux\tTF", {"Anne", "Roux", "", "", "", "", "", "TFFFF"}},
        // Missing or other flag characters leave the boxes unticked.
        {"a\tb\tc\td\te\tf\tg\tT", {"a", "b", "c", "d", "e", "f", "g", "TFFFF"}},
        {"a\tb\tc\td\te\tf\tg\ttTyTT", {"a", "b", "c", "d", "e", "f", "g", "FTFTT"}},
        {" ", {"", "", "", "", "", "", "", "FFFFF"}},
    };
    // In the third case a lone "T" ticks only the first box. In the fourth, "t" and "y" do not
    // count as T, so "tTyTT" reads FTFTT.
    for (const auto& c : cases) {
        // Each case puts one card straight into Cards and reads it with LitFiche; no file is
        // involved.
        window.Cards = QStringList{QString::fromUtf8(c.line)};
        window.Current = 0;
        window.LitFiche();
        EXPECT_EQ(Shown(window), c.shown) << c.line;
    }
}

TEST_F(FicheMsgTest, MovesStopAtBothEndsAndWriteTheCardBack)
{
    window.Cards = {"A\t\t\t\t\t\t\tFFFFF", "B\t\t\t\t\t\t\tFFFFF"};
    window.Current = 0;
    window.LitFiche();
    window.Edit2->setText(QStringLiteral("typed"));
    window.Button2Click();  // "<" on the first card
    EXPECT_EQ(window.Current, 0);
    // Even a move that cannot go further writes the fields back into the current card, so the
    // typed text is kept.
    EXPECT_EQ(window.Cards[0], "A\ttyped\t\t\t\t\t\tFFFFF");
    // The first ">" reaches card 1. The second, on the last card, does not move but still stores
    // the ticked third box.
    window.Button3Click();
    window.CheckBox3->setChecked(true);
    window.Button3Click();  // ">" on the last card
    EXPECT_EQ(window.Current, 1);
    EXPECT_EQ(window.Cards[1], "B\t\t\t\t\t\t\tFFTFF");
    EXPECT_EQ(window.Label8->text(), "2");
}

TEST_F(FicheMsgTest, AddingAndMovingAwayStoresAnEmptyCard)
{
    window.Cards = {"A\t\t\t\t\t\t\tFFFFF"};
    window.Current = 0;
    window.LitFiche();
    // "+" appends a card and shows it. The new card holds a single blank until a move writes its
    // empty fields back as seven TABs and FFFFF.
    window.Button4Click();
    EXPECT_EQ(window.Current, 1);
    EXPECT_EQ(window.Label8->text(), "2");
    EXPECT_EQ(window.Cards[1], " ");
    window.Button2Click();
    EXPECT_EQ(window.Cards, (QStringList{"A\t\t\t\t\t\t\tFFFFF", "\t\t\t\t\t\t\tFFFFF"}));
}

TEST_F(FicheMsgTest, DeletingKeepsAValidCardAndMinusWithNoCardDoesNothing)
{
    window.Cards = {"A\t\t\t\t\t\t\tFFFFF", "B\t\t\t\t\t\t\tFFFFF", "C\t\t\t\t\t\t\tFFFFF"};
    window.Current = 2;
    window.LitFiche();
    window.Button5Click();  // the last card: the new last one shows
    EXPECT_EQ(window.Current, 1);
    EXPECT_EQ(window.Edit1->text(), "B");
    window.Current = 0;
    window.LitFiche();
    window.Button5Click();  // the first: the next one takes its place
    EXPECT_EQ(window.Current, 0);
    EXPECT_EQ(window.Edit1->text(), "B");
    // Deleting the only card left empties the stack: Current becomes -1 and the position label is
    // blank.
    window.Button5Click();
    EXPECT_EQ(window.Current, -1);
    EXPECT_TRUE(window.Cards.isEmpty());
    EXPECT_TRUE(window.Label8->text().isEmpty());
    window.Button5Click();  // nothing left to delete
    window.Button2Click();
    window.Button3Click();
    EXPECT_EQ(window.Current, -1);
    EXPECT_TRUE(window.Cards.isEmpty());
    // "+" starts the stack again.
    window.Button4Click();
    EXPECT_EQ(window.Current, 0);
    EXPECT_EQ(window.Cards, QStringList{" "});
}

TEST_F(FicheMsgTest, AnEmptiedStackIsSavedAsAnEmptyFileAndLoadsAsNoCard)
{
    // Deleting the one card of a fresh window leaves nothing to write, so the file is zero bytes.
    // Loading it gives no card at all, unlike a missing file, which gives one blank card.
    window.Button5Click();
    ASSERT_TRUE(window.Sauve(set()));
    EXPECT_EQ(ReadBytes(oms()), QByteArray());
    TFicheMsg again(nullptr);
    ASSERT_TRUE(again.Charge(set()));
    EXPECT_EQ(again.Current, -1);
    EXPECT_TRUE(again.Cards.isEmpty());
}

TEST_F(FicheMsgTest, ATabOrLineEndPutIntoAFieldBecomesABlank)
{
    // TAB, CR and LF each become one blank, so "\r\n" gives two. Fields can then never break the
    // TAB and line structure of the file.
    window.Edit3->insert(QStringLiteral("ACME\tSA\r\nParis\n"));  // what a paste does
    EXPECT_EQ(window.Edit3->text(), "ACME SA  Paris ");
    window.EcritFiche();
    EXPECT_EQ(window.Cards[0], "\t\tACME SA  Paris \t\t\t\t\tFFFFF");
}

TEST_F(FicheMsgTest, TheLengthLimitStopsTypingButNeverCutsALoadedField)
{
    ScriptedDialogs responder;
    responder.dialog(QStringLiteral("TFicheMsg"), [](QDialog* shown) {
        auto& w = *static_cast<TFicheMsg*>(shown);
        // Type sends keystrokes, so the length limit of 20 on Edit4 stops the 25 characters at 20.
        Type(w.Edit4, QStringLiteral("0123456789012345678901234"));
        EXPECT_EQ(w.Edit4->text(), "01234567890123456789");  // 20 characters
    });
    // exec shows the window modally; the responder runs the lambda while the window is shown.
    platform::Dialogs().exec(&window);

    const QString longObject = QString(70, u'x');
    window.Cards = {QStringLiteral("a\tb\tc\td\te\tf\t") + longObject + QStringLiteral("\tFFFFF")};
    window.Current = 0;
    window.LitFiche();
    EXPECT_EQ(window.Edit7->text(), longObject);
    window.EcritFiche();
    EXPECT_EQ(window.Cards[0], QStringLiteral("a\tb\tc\td\te\tf\t") + longObject + QStringLiteral("\tFFFFF"));
    // The next card gets its own limit back.
    window.Button4Click();
    EXPECT_EQ(window.Edit7->maxLength(), 50);
}

TEST_F(FicheMsgTest, LeavingAnEmptyDateOrTimeFillsItWithNow)
{
    // The clock is fixed so that the date and time filled in are known in advance.
    const ScopedClock now(QDateTime(QDate(2024, 12, 9), QTime(14, 5, 30)));
    ScriptedDialogs responder;
    responder.dialog(QStringLiteral("TFicheMsg"), [](QDialog* shown) {
        auto& w = *static_cast<TFicheMsg*>(shown);
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // Moving the focus out of the empty Edit5 fills it with the date: day, month and
        // four-digit year with leading zeros. Leaving Edit6 fills it with the time, seconds
        // included.
        w.Edit5->setFocus(Qt::TabFocusReason);
        w.Edit6->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(w.Edit5->text(), "09/12/2024");
        w.Edit7->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(w.Edit6->text(), "14:05:30");
        // A filled one stays as it is.
        w.Edit5->setText(QStringLiteral("01/01/2020"));
        w.Edit5->setFocus(Qt::TabFocusReason);
        w.Edit1->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(w.Edit5->text(), "01/01/2020");
    });
    platform::Dialogs().exec(&window);
}

TEST_F(FicheMsgTest, PageKeysMoveFromEveryControlButFermer)
{
    window.Cards = {"A\t\t\t\t\t\t\tFFFFF", "B\t\t\t\t\t\t\tFFFFF"};
    window.Current = 0;
    ScriptedDialogs responder;
    responder.dialog(QStringLiteral("TFicheMsg"), [](QDialog* shown) {
        auto& w = *static_cast<TFicheMsg*>(shown);
        EXPECT_EQ(w.Edit1->text(), "A");  // showing the window shows the current card
        QTest::keyClick(w.Edit3, Qt::Key_PageDown);
        EXPECT_EQ(w.Edit1->text(), "B");
        QTest::keyClick(w.CheckBox2, Qt::Key_PageUp);
        EXPECT_EQ(w.Edit1->text(), "A");
        QTest::keyClick(w.Button4, Qt::Key_PageDown);
        EXPECT_EQ(w.Edit1->text(), "B");
        // PageUp on Button1 ("Fermer") does not move, so card B stays shown.
        QTest::keyClick(w.Button1, Qt::Key_PageUp);
        EXPECT_EQ(w.Edit1->text(), "B");
        // Escape closes the window.
        QTest::keyClick(w.Edit1, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    platform::Dialogs().exec(&window);
}

TEST_F(FicheMsgTest, TypingInPourOrDeAddingOrDeletingCountAsChanges)
{
    bool modified = true;
    // TestModif overwrites its argument, so the true it starts with turns false on a window with
    // no change.
    window.TestModif(modified);
    EXPECT_FALSE(modified);
    // Typing in Edit7 is not reported as a change; typing in Edit2 is.
    Type(window.Edit7, QStringLiteral("x"));
    window.TestModif(modified);
    EXPECT_FALSE(modified);
    Type(window.Edit2, QStringLiteral("x"));
    window.TestModif(modified);
    EXPECT_TRUE(modified);
    // A successful Sauve clears the changed state, and "+" sets it again.
    ASSERT_TRUE(window.Sauve(set()));
    window.TestModif(modified);
    EXPECT_FALSE(modified);
    window.Button4Click();
    window.TestModif(modified);
    EXPECT_TRUE(modified);
}

TEST_F(FicheMsgTest, AFileThatCannotBeReadIsReportedAndLeftAlone)
{
    // A folder under the message file's name makes reading fail even though the path exists.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("caisse.oms")));  // there, but no file to read
    ScriptedDialogs responder;
    responder.message(QStringLiteral("Impossible de lire %1.\nLes messages n'ont pas été ouverts.").arg(oms()));
    EXPECT_FALSE(window.Charge(set()));
    // The failed load leaves the window with its one blank card.
    EXPECT_EQ(window.Cards, QStringList{" "});
}

TEST_F(FicheMsgTest, AFailedSaveIsReported)
{
    // The folder "gone" does not exist, so writing fails. The test asks SaveToFile for the same
    // failure's reason, to build the expected message.
    const QString setInMissingFolder = dir.filePath(QStringLiteral("gone/caisse.vtr"));
    const QString path = TFicheMsg::FichierMessages(setInMissingFolder);
    QString reason;
    ASSERT_FALSE(textfile::SaveToFile(path, {}, &reason));
    ScriptedDialogs responder;
    responder.message(QStringLiteral("Impossible d'enregistrer %1.\n%2\nLe fichier des messages n'a pas été modifié.")
                          .arg(path, reason));
    Type(window.Edit1, QStringLiteral("x"));
    EXPECT_FALSE(window.Sauve(setInMissingFolder));
    bool modified = false;
    window.TestModif(modified);
    // After the failed save the changes still count as unsaved.
    EXPECT_TRUE(modified);
}

// Typing on a stack with no card went into fields whose text had no line to be kept in: it was
// lost at the close. The card takes nothing until "+" makes one, and then takes the keyboard.
TEST_F(FicheMsgTest, WithNoCardTheFieldsTakeNothingUntilPlusMakesOne)
{
    // An empty file loads as no card: Current is -1.
    WriteBytes(oms(), {});  // every card deleted
    ASSERT_TRUE(window.Charge(set()));
    ScriptedDialogs responder;
    responder.dialog(QStringLiteral("TFicheMsg"), [](QDialog* shown) {
        auto& w = *static_cast<TFicheMsg*>(shown);
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // While there is no card, typing, clicking Edit1 and ticking leave every field and box
        // empty.
        Type(QApplication::focusWidget(), QStringLiteral("Anne"));
        QTest::mouseClick(w.Edit1, Qt::LeftButton);
        Type(QApplication::focusWidget(), QStringLiteral("Anne"));
        Tick(w.CheckBox5);
        EXPECT_EQ(Shown(w), (QStringList{"", "", "", "", "", "", "", "FFFFF"}));
        EXPECT_EQ(w.Current, -1);

        // After "+", the next typed text lands in Edit1, so "+" gives the keyboard to the new
        // card's first field.
        QTest::mouseClick(w.Button4, Qt::LeftButton);
        Type(QApplication::focusWidget(), QStringLiteral("Anne"));
        QTest::mouseClick(w.Edit2, Qt::LeftButton);
        Type(QApplication::focusWidget(), QStringLiteral("M. Roux"));
        Tick(w.CheckBox5);
        QTest::mouseClick(w.Button1, Qt::LeftButton);
    });
    platform::Dialogs().exec(&window);
    ASSERT_TRUE(window.Sauve(set()));
    // The file holds only the card typed after "+"; what was typed before it left no trace.
    EXPECT_EQ(ReadBytes(oms()), QByteArray("Anne\tM. Roux\t\t\t\t\t\tFFFFT\r\n"));
}

}  // namespace
