// The real dialog service: French buttons and captions, answers mapped back, filters converted.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include "platform/dialogs.h"
#include "platform/printer.h"
#include "support/dialog_driver.h"

using namespace platform;

namespace {

// Runs `act` on the modal window once it is up; the window must be closed by `act`.
void WhenModal(std::function<void(QWidget*)> act)
{
    // WhenModal must be called before the dialog call under test, because that call blocks in its
    // own event loop until the dialog closes. The timer polls every 5 ms from inside that loop
    // until a modal window exists, and it has no parent, so it is freed only through the
    // deleteLater below.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            // The timer stops before `act` runs because `act` may spin events itself, for example
            // with a key click, while the window is still modal; a tick then would run `act` a
            // second time. deleteLater defers the free because the timer is still inside its own
            // slot.
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start();
}

// Sorting makes the comparison independent of the order in which the style lays out the buttons.
// For example, Oui, Non and Annuler become Annuler, Non, Oui, as written in the cases table.
QStringList ButtonTexts(QMessageBox* box)
{
    QStringList texts;
    for (QAbstractButton* b : box->buttons())
        texts << b->text();
    texts.sort();
    return texts;
}

// The match is on the exact text, and null means no button carries it; the caller then rejects the
// box so the test cannot hang.
QAbstractButton* ButtonWithText(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* b : box->buttons())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Each test below casts the modal window to a real Qt dialog class, so the fixture calls
// SetDialogs(nullptr) before every test.
class RealDialogs : public ::testing::Test {
protected:
    void SetUp() override { SetDialogs(nullptr); }
};

TEST_F(RealDialogs, MessageBoxesShowFrenchButtonsAndAnswerThePressedOne)
{
    // `buttons` ORs the flags handed to MessageDlg, and `texts` lists the expected captions in
    // sorted order. `press` is the button clicked and `result` is what MessageDlg must return. For
    // example, mbYes | mbNo | mbCancel with "Non" pressed gives mrNo.
    const struct {
        MsgDlgType type;
        int buttons;
        const char* caption;
        QStringList texts;
        const char* press;
        int result;
    } cases[] = {
        {mtWarning, mbYes | mbNo | mbCancel, "Avertissement", {"Annuler", "Non", "Oui"}, "Oui", mrYes},
        {mtWarning, mbYes | mbNo | mbCancel, "Avertissement", {"Annuler", "Non", "Oui"}, "Non", mrNo},
        {mtWarning, mbOK | mbCancel, "Avertissement", {"Annuler", "OK"}, "Annuler", mrCancel},
        {mtError, mbOK, "Erreur", {"OK"}, "OK", mrOk},
        {mtInformation, mbOK, "Information", {"OK"}, "OK", mrOk},
        {mtConfirmation, mbYes | mbNo, "Confirmation", {"Non", "Oui"}, "Oui", mrYes},
        {mtError, mbAbort | mbRetry | mbIgnore, "Erreur", {"Abandonner", "Ignorer", "Réessayer"}, "Ignorer", mrIgnore},
    };
    for (const auto& c : cases) {
        QString caption, text;
        QStringList texts;
        // The lambda fills caption, text and texts by reference while MessageDlg is still blocked;
        // they are only read after MessageDlg returns.
        WhenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            text = box->text();
            texts = ButtonTexts(box);
            // When no button has the text to press, the box is rejected so that it still closes.
            // The wrong buttons then show up in the `texts` comparison.
            if (QAbstractButton* b = ButtonWithText(box, QString::fromUtf8(c.press)))
                b->click();
            else
                box->reject();
        });
        // The streamed caption and button name identify the failing row of the table.
        EXPECT_EQ(MessageDlg(QStringLiteral("Le texte"), c.type, c.buttons), c.result) << c.caption << " " << c.press;
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(text, QStringLiteral("Le texte"));
        EXPECT_EQ(texts, c.texts);
    }
}

TEST_F(RealDialogs, ShowMessageUsesTheApplicationTitle)
{
    // The display name is saved here and restored after ShowMessage returns, so later tests see
    // the old title.
    const QString old = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Velmora"));
    QString caption;
    WhenModal([&](QWidget* w) {
        caption = w->windowTitle();
        // Only the caption is checked, so clicking whatever button comes first is enough to close
        // the box.
        static_cast<QMessageBox*>(w)->buttons().value(0)->click();
    });
    ShowMessage(QStringLiteral("Bonjour"));
    QGuiApplication::setApplicationDisplayName(old);
    EXPECT_EQ(caption, QStringLiteral("Velmora"));
}

TEST_F(RealDialogs, InputBoxAnswersTheTextOrTheDefaultWhenCancelled)
{
    // First round: the text is edited and then accepted, so InputBox answers the new text "Lyon".
    WhenModal([](QWidget* w) {
        auto* input = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->windowTitle(), QStringLiteral("Ville"));
        EXPECT_EQ(input->labelText(), QStringLiteral("Nom de la ville :"));
        EXPECT_EQ(input->textValue(), QStringLiteral("Paris"));
        input->setTextValue(QStringLiteral("Lyon"));
        input->accept();
    });
    EXPECT_EQ(InputBox(QStringLiteral("Ville"), QStringLiteral("Nom de la ville :"), QStringLiteral("Paris")),
              QStringLiteral("Lyon"));
    // Second round: the field is edited but the dialog is rejected, so InputBox answers the
    // default "Paris" and not the typed "Lyon".
    WhenModal([](QWidget* w) {
        static_cast<QDialog*>(w)->findChild<QLineEdit*>()->setText(QStringLiteral("Lyon"));
        static_cast<QDialog*>(w)->reject();
    });
    EXPECT_EQ(InputBox(QStringLiteral("Ville"), QStringLiteral("Nom de la ville :"), QStringLiteral("Paris")),
              QStringLiteral("Paris"));
}

TEST_F(RealDialogs, FileDialogsTakeTheProgramsFilterSyntax)
{
    // The program's filters alternate a description and its patterns, separated by '|', with
    // several patterns joined by ';'. In the second case, "Texte" has its patterns added as
    // "(*.txt *.csv)", while "Tous (*.*)" already shows them and is kept as it is.
    const struct {
        const char* filter;
        QStringList qt;
    } cases[] = {
        {"Fichier vantor (*.vtr)|*.vtr", {"Fichier vantor (*.vtr)"}},
        {"Texte|*.txt;*.csv|Tous (*.*)|*.*", {"Texte (*.txt *.csv)", "Tous (*.*)"}},
    };
    for (const auto& c : cases) {
        QStringList filters;
        WhenModal([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            filters = dialog->nameFilters();
            dialog->reject();
        });
        // A rejected open dialog answers an empty string.
        EXPECT_EQ(Dialogs().openFile(QString::fromUtf8(c.filter)), QString());
        EXPECT_EQ(filters, c.qt) << c.filter;
    }
}

TEST_F(RealDialogs, SaveDialogAnswersThePathWithTheDefaultExtension)
{
    QTemporaryDir dir;
    WhenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // The name is selected without an extension, and the default extension "vtr" turns the
        // answer into dossier.vtr.
        dialog->selectFile(dir.filePath(QStringLiteral("dossier")));
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(Dialogs().saveFile(QStringLiteral("Fichiers vantor (*.vtr)|*.vtr"), {}, {}, QStringLiteral("vtr")),
              dir.filePath(QStringLiteral("dossier.vtr")));
}

// A name typed without extension in the real dialogs, as the program's file dialogs are set up:
// the dialog adds the default extension it was given, and without one an open dialog looks for
// the name as typed.
TEST_F(RealDialogs, ANameTypedBareTakesTheDefaultExtension)
{
    const QString import = QStringLiteral("Ficher texte (*.txt)|*.txt|Fichier Csv (*.csv)|*.csv");
    const QString letters = QStringLiteral("Fichiers rtf (*.rtf)|*.rtf");
    const QString sets = QStringLiteral("Fichier vantor (*.vtr)|*.vtr");
    const QString journal = QStringLiteral("Format texte + tabulations (*.txt)|*.txt");
    const struct {
        const char* what;
        bool open;
        QString filter, defaultExt;
        // Each name is created as an empty file in the case's folder before the dialog opens.
        QStringList files;      // in the folder
        QString typed, answer;  // the answer's name in the folder; empty when refused
    } cases[] = {
        {"import of a bare name", true, import, "txt", {"clients.txt", "clients.csv"}, "clients", "clients.txt"},
        {"import of a csv named whole",
         true,
         import,
         "txt",
         {"clients.txt", "clients.csv"},
         "clients.csv",
         "clients.csv"},
        {"letter opened", true, letters, "rtf", {"lettre.rtf"}, "lettre", "lettre.rtf"},
        {"open without default extension", true, sets, "", {"club.vtr"}, "club", ""},
        {"journal exported", false, journal, "txt", {}, "Journal", "Journal.txt"},
        {"letter saved", false, letters, "rtf", {}, "lettre", "lettre.rtf"},
        {"set saved without default extension", false, sets, "", {}, "club", "club"},
    };
    // Each case gets a fresh folder, so files created for one case cannot satisfy another.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        for (const QString& name : c.files)
            QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
        QString refused;
        TypeInFileDialog(dir.path(), c.typed, &refused);
        const QString path = c.open ? Dialogs().openFile(c.filter, {}, {}, c.defaultExt)
                                    : Dialogs().saveFile(c.filter, {}, {}, c.defaultExt);
        // "clients" typed bare, with both clients.txt and clients.csv present, gives clients.txt
        // because the default extension is txt. A name typed whole, such as clients.csv, is kept
        // as typed.
        EXPECT_EQ(path, c.answer.isEmpty() ? QString() : dir.filePath(c.answer));
        // `refused` must be filled exactly in the rows whose answer is empty. The only such row
        // opens "club" without a default extension while only club.vtr exists.
        EXPECT_EQ(refused.isEmpty(), !c.answer.isEmpty()) << refused.toStdString();
    }
}

TEST_F(RealDialogs, SaveDialogOfTypeAddsTheExtensionOfTheTypeChosen)
{
    QTemporaryDir dir;
    const QString filter = QStringLiteral("Fichier texte (*.txt)|*.txt|Ficher csv (*.csv)|*.csv");
    // Each pass runs a full save dialog: 0 keeps the first type and 1 moves to the second.
    for (const int chosen : {0, 1}) {
        WhenModal([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            // The first type is preselected in both passes, whatever is chosen afterwards.
            EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("Fichier texte (*.txt)"));
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            // The operator picks the type in the list, then names the file without extension.
            if (chosen == 1) {
                types->setFocus();
                // Down on the focused type list moves from the txt entry to the csv entry.
                QTest::keyClick(types, Qt::Key_Down);
            }
            dialog->selectFile(dir.filePath(QStringLiteral("Export")));
            static_cast<QDialog*>(dialog)->accept();
        });
        // `type` is an out-parameter that receives the index of the type chosen: 0 gives
        // Export.txt and 1 gives Export.csv.
        int type = 0;
        EXPECT_EQ(Dialogs().saveFileOfType(filter, QStringLiteral("Export"), type),
                  dir.filePath(chosen == 1 ? QStringLiteral("Export.csv") : QStringLiteral("Export.txt")));
        EXPECT_EQ(type, chosen);
    }
}

// Opens a print dialog with `open`, closed once with "Annuler" and once with OK: it must answer
// as closed and work on the process's printer. `check` looks at the dialog shown.
void ExpectPrinterDialog(const std::function<bool()>& open, const std::function<void(QPrintDialog*)>& check = {})
{
    // Each opener is run twice, cancelled first and then accepted, and its boolean must follow the
    // way the dialog was closed.
    for (const bool accept : {false, true}) {
        QPrinter* configured = nullptr;
        WhenModal([&](QWidget* w) {
            auto* dialog = qobject_cast<QPrintDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            configured = dialog->printer();
            if (check)
                check(dialog);
            accept ? static_cast<QDialog*>(dialog)->accept() : dialog->reject();
        });
        EXPECT_EQ(open(), accept);
        // The printer is compared by address, so the dialog must be working on the process's
        // single Printer() object.
        EXPECT_EQ(configured, &Printer());
    }
}

TEST_F(RealDialogs, PrinterSetupConfiguresTheProcesssPrinter)
{
    ExpectPrinterDialog([] { return Dialogs().printerSetup(); });
}

TEST_F(RealDialogs, PrintDialogConfiguresTheProcesssPrinterForAWholeDocument)
{
    ExpectPrinterDialog([] { return Dialogs().printDialog(); },
                        [](QPrintDialog* dialog) {
                            // For a whole document, neither printing a selection nor printing the
                            // current page is offered.
                            EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintSelection));
                            EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintCurrentPage));
                        });
}

// Before a list the dialog offers no page numbers; "All pages" answers 0 to 0. A list of no
// record still gets a dialog it accepts. With no system printer it offers "Velmora.pdf" in the
// working folder.
TEST_F(RealDialogs, PrintDialogOfARangeAnswersEveryPageAndOffersAFileWithoutPrinter)
{
    // The working folder moves to a temporary one because the offered PDF name is checked against
    // it. It is set back at the end, but only if no ASSERT stops the test first.
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    // PDF output with no file name set: the name the dialog offers must come from the dialog
    // service, not from an earlier test.
    Printer().setOutputFormat(QPrinter::PdfFormat);
    Printer().setOutputFileName(QString());
    for (const int count : {0, 12}) {
        SCOPED_TRACE(count);
        QString offered;
        WhenModal([&](QWidget* w) {
            auto* dialog = qobject_cast<QPrintDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            EXPECT_FALSE(dialog->testOption(QAbstractPrintDialog::PrintPageRange));
            // This must hold even for an empty list, where no page numbers are offered.
            EXPECT_LE(dialog->minPage(), dialog->maxPage());
            offered = dialog->printer()->outputFileName();
            static_cast<QDialog*>(dialog)->accept();
        });
        PrintRange range;
        // With 0 records the range starts as 0 to 0, and with 12 it starts as 1 to 12. After "All
        // pages" is accepted, fromPage and toPage are both 0 in either case.
        range.fromPage = count > 0 ? 1 : 0;
        range.toPage = range.maxPage = count;
        EXPECT_TRUE(Dialogs().printDialogFor(range));
        EXPECT_EQ(range.fromPage, 0);
        EXPECT_EQ(range.toPage, 0);
        EXPECT_EQ(offered, QDir(folder.path()).absoluteFilePath("Velmora.pdf"));
    }
    Printer().setOutputFileName(QString());
    QDir::setCurrent(previous);
}

TEST_F(RealDialogs, FontDialogStartsFromTheFontGivenAndAnswersTheOneChosen)
{
    // Cancelled first, then accepted, with the same change of font made in the dialog each time.
    for (const bool accept : {false, true}) {
        QFont preset;
        WhenModal([&](QWidget* w) {
            auto* dialog = qobject_cast<QFontDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            // The dialog's font is read before the change, so `preset` shows the font the dialog
            // started from.
            preset = dialog->currentFont();
            QFont chosen = preset;
            chosen.setPointSize(20);
            chosen.setUnderline(true);
            dialog->setCurrentFont(chosen);
            accept ? static_cast<QDialog*>(dialog)->accept() : dialog->reject();
        });
        // The font is passed by reference and changed only on acceptance: 20 points and
        // underlined, or else left at 11 points and not underlined.
        QFont font(QStringLiteral("Liberation Serif"), 11);
        EXPECT_EQ(Dialogs().fontDialog(font), accept);
        EXPECT_EQ(preset.pointSize(), 11);
        EXPECT_EQ(font.pointSize(), accept ? 20 : 11);
        EXPECT_EQ(font.underline(), accept);
    }
}

}  // namespace
