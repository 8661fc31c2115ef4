// Letters: a new one headed by the company, opened, saved and printed, and never lost: every
// command that drops the text asks first, and stops when the letter could not be saved.
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QScopeGuard>
#include "platform/printer.h"
#include "platform/rtf/rtf.h"
#include "support/file_bytes.h"
#include "texte_fixture.h"

namespace {

using namespace platform;

// The lines New writes at the top of a letter, before an empty line to type on.
const QStringList Heading = {"Café du Port", "3 quai Est", "Bât. B", "29200 Brest"};

// With an empty name (Prompt({})) this is the question for a letter that has never been saved.
QString Prompt(const QString& name)
{
    return QStringLiteral("Enregistrer changements dans %1 ?").arg(name);
}

// The question before a letter replaces the file of another.
QString Replace(const QString& name)
{
    return QStringLiteral("%1 existe déjà.\nVoulez-vous le remplacer ?").arg(name);
}

// The reason a write or a read of `path` fails, as the editor reports it.
QString SaveFailure(const QString& path)
{
    // Saving an empty document to the same path yields the reason the rtf layer reports on this
    // system, so the expected message follows it. The EXPECT_FALSE confirms the path really fails.
    QString reason;
    QTextDocument doc;
    EXPECT_FALSE(rtf::SaveToFile(path, doc, &reason));
    return QStringLiteral("Impossible d'enregistrer %1.\n%2").arg(QFileInfo(path).fileName(), reason);
}

TEST_F(TexteTest, ANewLetterWithNothingTypedAsksNothingAndHoldsTheHeading)
{
    // Nothing was typed yet, so New shows no dialog, which is what dialogs.shown being empty
    // checks.
    Click(editor->SpeedButton1);
    EXPECT_EQ(Lines(), Heading + QStringList{""});
    TypeText(QStringLiteral("Madame,"));
    EXPECT_EQ(Lines(), Heading + QStringList{"Madame,"});
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(TexteTest, ALetterSavedAndReopenedIsTheSame)
{
    // Both buttons are pressed before typing and are expected checked again once the saved file is
    // reopened.
    Click(editor->SpeedButton6);
    TypeText(QStringLiteral("Objet : facture"));
    Click(editor->SpeedButton10);
    const QString path = Path(QStringLiteral("lettre.rtf"));
    dialogs.save(path);
    Click(editor->SpeedButton2);
    EXPECT_EQ(editor->NomFichier, path);
    EXPECT_FALSE(Modified());
    // The file holds exactly what rtf::Write makes of the editor's document.
    EXPECT_EQ(ReadBytes(path), rtf::Write(*editor->RichEdit1->document()));
    // Saved and unchanged: saving does nothing, and a new letter asks nothing.
    Click(editor->SpeedButton2);
    Click(editor->SpeedButton1);
    EXPECT_EQ(Lines(), Heading + QStringList{""});

    // Open asks first, naming lettre.rtf, the name New kept. No drops the heading without saving,
    // then the file is opened.
    dialogs.message(Prompt(QStringLiteral("lettre.rtf")), mrNo).open(path);
    Click(editor->SpeedButton13);
    EXPECT_EQ(Lines(), QStringList{"Objet : facture"});
    EXPECT_FALSE(Modified());
    EXPECT_TRUE(editor->SpeedButton6->isChecked());
    EXPECT_TRUE(editor->SpeedButton10->isChecked());
    EXPECT_TRUE(dialogs.done());
}

// In the real dialogs a letter is named without its extension: saved as "lettre" it is
// lettre.rtf, and "lettre" opens it again.
TEST_F(TexteTest, TheRealDialogsTakeALettersNameWithoutExtension)
{
    TypeText(QStringLiteral("Objet : relance"));
    // saveTyped types the bare name into the real save dialog in dir; the editor adds ".rtf".
    dialogs.saveTyped(dir.path(), QStringLiteral("lettre"));
    Click(editor->SpeedButton2);
    EXPECT_EQ(editor->NomFichier, Path(QStringLiteral("lettre.rtf")));
    Click(editor->SpeedButton1);
    // The text must differ first, so the equality after Open proves the file was read back.
    ASSERT_NE(Lines(), QStringList{"Objet : relance"});
    dialogs.message(Prompt(QStringLiteral("lettre.rtf")), mrNo).openTyped(dir.path(), QStringLiteral("lettre"));
    Click(editor->SpeedButton13);
    EXPECT_EQ(Lines(), QStringList{"Objet : relance"});
    EXPECT_EQ(editor->NomFichier, Path(QStringLiteral("lettre.rtf")));
    EXPECT_TRUE(dialogs.done());
}

TEST_F(TexteTest, SavingAsksBeforeReplacingAFileThatIsNotTheLetters)
{
    const QString mine = Path(QStringLiteral("mienne.rtf")), other = Path(QStringLiteral("autre.rtf"));
    {
        // autre.rtf exists as an empty file that no letter was saved to.
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TypeText(QStringLiteral("un"));
    dialogs.save(mine);
    Click(editor->SpeedButton2);
    // Its own file again: no question.
    TypeText(QStringLiteral(" deux"));
    dialogs.save(mine);
    Click(editor->SpeedButton2);
    EXPECT_TRUE(ReadBytes(mine).contains("un deux"));
    // Another letter's file: asked, and kept on Annuler.
    TypeText(QStringLiteral(" trois"));
    // Answering No to the replace question leaves autre.rtf empty, the letter modified and its
    // name still mienne.rtf.
    dialogs.save(other).message(Replace(QStringLiteral("autre.rtf")), mrNo);
    Click(editor->SpeedButton2);
    EXPECT_EQ(ReadBytes(other), QByteArray());
    EXPECT_TRUE(Modified());
    EXPECT_EQ(editor->NomFichier, mine);
    dialogs.save(other).message(Replace(QStringLiteral("autre.rtf")), mrYes);
    Click(editor->SpeedButton2);
    EXPECT_TRUE(ReadBytes(other).contains("un deux trois"));
    EXPECT_EQ(editor->NomFichier, other);

    // A new letter keeps the name, but the file is the old letter's: replacing it asks.
    Click(editor->SpeedButton1);
    // New keeps NomFichier, so saving back to autre.rtf is now replacing the previous letter's
    // file and must ask.
    EXPECT_EQ(editor->NomFichier, other);
    dialogs.save(other).message(Replace(QStringLiteral("autre.rtf")), mrNo);
    Click(editor->SpeedButton2);
    EXPECT_TRUE(ReadBytes(other).contains("un deux trois"));
    EXPECT_TRUE(dialogs.done());
}

TEST_F(TexteTest, AFailedWriteIsReportedAndTheLetterStaysModified)
{
    TypeText(QStringLiteral("à garder"));
    // The folder "absent" does not exist, so the write fails and the letter must not take the
    // name.
    const QString path = Path(QStringLiteral("absent/lettre.rtf"));
    dialogs.save(path).message(SaveFailure(path));
    Click(editor->SpeedButton2);
    EXPECT_TRUE(Modified());
    EXPECT_TRUE(editor->NomFichier.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(dialogs.done());
}

TEST_F(TexteTest, AFileThatCannotBeReadIsReportedAndTheTextStays)
{
    TypeText(QStringLiteral("gardé"));
    // disparue.rtf is never created; the probe collects the exact reason the load reports.
    const QString path = Path(QStringLiteral("disparue.rtf"));
    QTextDocument probe;
    QString reason;
    ASSERT_FALSE(rtf::LoadFromFile(path, probe, &reason));
    // The letter has no name yet, hence Prompt({}); No, then the chosen file, then the read error.
    dialogs.message(Prompt({}), mrNo)
        .open(path)
        .message(QStringLiteral("Impossible de lire disparue.rtf.\n%1").arg(reason));
    Click(editor->SpeedButton13);
    EXPECT_EQ(Lines(), QStringList{"gardé"});
    EXPECT_TRUE(editor->NomFichier.isEmpty());
    // Cancelling the open dialog changes nothing either.
    dialogs.message(Prompt({}), mrNo).open({});
    Click(editor->SpeedButton13);
    EXPECT_EQ(Lines(), QStringList{"gardé"});
    EXPECT_TRUE(dialogs.done());
}

// New, open and close of a modified letter, by the answer to the save question.
TEST(TexteSavePrompt, EachCommandGoesOnOnlyWhenTheLetterIsSafe)
{
    // Three commands times five answers, each run on a fresh editor in its own temporary folder.
    enum Command { New, Open, Close };
    enum Answer { No, Cancel, YesSaved, YesSaveCancelled, YesSaveFailed };
    const char* commands[] = {"new", "open", "close"};
    const char* answers[] = {"Non", "Annuler", "Oui, saved", "Oui, save cancelled", "Oui, save failed"};
    // Without this, the Close case hiding the only window would end the application.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    for (Command command : {New, Open, Close}) {
        for (Answer answer : {No, Cancel, YesSaved, YesSaveCancelled, YesSaveFailed}) {
            SCOPED_TRACE(std::string(commands[command]) + ", " + answers[answer]);
            QTemporaryDir dir;
            const QString saved = dir.filePath(QStringLiteral("lettre.rtf"));
            const QString failing = dir.filePath(QStringLiteral("absent/lettre.rtf"));
            const QString failure = SaveFailure(failing);
            ScriptedDialogs dialogs;
            TTexte editor(nullptr);
            // With these four heading lines, a completed New leaves "A\nB\nC\nD\n": the heading
            // plus the empty typing line.
            editor.Setsoc(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"));
            editor.show();
            Type(editor.RichEdit1, QStringLiteral("lettre"));

            // Cancel answers mrCancel and No answers mrNo; all three Yes cases answer mrYes, then
            // script the save dialog their way.
            dialogs.message(Prompt({}), answer == No ? mrNo : answer == Cancel ? mrCancel : mrYes);
            if (answer == YesSaved)
                dialogs.save(saved);
            if (answer == YesSaveCancelled)
                dialogs.save({});
            if (answer == YesSaveFailed)
                dialogs.save(failing).message(failure);
            // Only No or a save that succeeded lets the command go on; a cancelled or failed save
            // stops it.
            const bool goesOn = answer == No || answer == YesSaved;
            // Open's own dialog is cancelled, so a completed Open still leaves the text "lettre".
            if (goesOn && command == Open)
                dialogs.open({});
            switch (command) {
            case New:
                QTest::mouseClick(editor.SpeedButton1, Qt::LeftButton);
                break;
            case Open:
                QTest::mouseClick(editor.SpeedButton13, Qt::LeftButton);
                break;
            case Close:
                QTest::mouseClick(editor.Button1, Qt::LeftButton);
                break;
            }
            EXPECT_TRUE(dialogs.done());
            EXPECT_EQ(QFileInfo::exists(saved), answer == YesSaved);
            // The editor is hidden only by a Close that went on.
            EXPECT_EQ(editor.isVisible(), !(goesOn && command == Close));
            const QString text = editor.RichEdit1->toPlainText();
            EXPECT_EQ(text, goesOn && command == New ? QStringLiteral("A\nB\nC\nD\n") : QStringLiteral("lettre"));
            if (!goesOn) {
                // A stopped command leaves the text modified, so the next command asks again.
                EXPECT_TRUE(editor.RichEdit1->document()->isModified());
            }
        }
    }
}

TEST_F(TexteTest, PrintingSendsTheLetterToThePrinter)
{
    // The print dialog offers a file named after the letter, in the folder of the last printout.
    QPrinter& printer = Printer();
    // The offered file is Lettre.pdf, in the folder of earlier.pdf, the last printout.
    const QString pdf = Path(QStringLiteral("Lettre.pdf"));
    printer.setOutputFileName(Path(QStringLiteral("earlier.pdf")));
    // The printer is shared, so the output file is cleared afterwards for the tests that follow.
    const auto restore = qScopeGuard([&] { printer.setOutputFileName({}); });
    Click(editor->SpeedButton1);
    TypeText(QStringLiteral("Objet : votre abonnement"));

    // The first print dialog is cancelled, so no file may appear.
    dialogs.print(false);
    Click(editor->SpeedButton3);
    EXPECT_FALSE(QFileInfo::exists(pdf));

    dialogs.print(true);
    Click(editor->SpeedButton3);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    QProcess pdftotext;
    // -layout keeps the page's line layout, and "-" sends the text to standard output to be read
    // below.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000)) << "pdftotext (poppler-utils) is needed";
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const QString& line : Heading + QStringList{"Objet : votre abonnement"})
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
}

TEST_F(TexteTest, APrintJobThatCannotStartIsReported)
{
    QPrinter& printer = Printer();
    // The folder does not exist, so the job cannot start and the editor must report it.
    printer.setOutputFileName(Path(QStringLiteral("absent/lettre.pdf")));
    const auto restore = qScopeGuard([&] { printer.setOutputFileName({}); });
    TypeText(QStringLiteral("x"));
    dialogs.print(true).message(QStringLiteral("Impossible d'imprimer la lettre."));
    Click(editor->SpeedButton3);
    EXPECT_TRUE(dialogs.done());
}

}  // namespace
