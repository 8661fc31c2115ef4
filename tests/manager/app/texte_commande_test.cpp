// "Traitement de texte" opens the letter editor, headed by the company's first four lines.
#include <QApplication>
#include <QDialog>
#include <QTextEdit>
#include "manager/shell/texte.h"
#include "support/dialog_driver.h"
#include "support/mainform_fixture.h"
#include "support/scripted_dialogs.h"

namespace {

TEST_F(MainFormTest, TraitementDeTexteOpensTheEditorHeadedByTheCompany)
{
    for (int i = 0; i < 8; ++i)
        fiche->LignesSociete[i] = QStringLiteral("ligne %1").arg(i + 1);
    EXPECT_TRUE(Enabled("Traitementdetexte1"));  // no set needed
    ScriptedDialogs dialogs;
    QString title, text;
    bool maximised = false;
    dialogs
        .dialog(QStringLiteral("TTexte"),
                [&](QDialog* d) {
                    auto* editor = static_cast<TTexte*>(d);
                    title = editor->windowTitle();
                    maximised = editor->windowState() & Qt::WindowMaximized;
                    QTest::mouseClick(editor->SpeedButton1, Qt::LeftButton);
                    text = editor->RichEdit1->toPlainText();
                    QTest::mouseClick(editor->Button1, Qt::LeftButton);
                })
        .message(QStringLiteral("Enregistrer changements dans  ?"), platform::mrNo);
    Run("Traitementdetexte1");
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(title, QStringLiteral("Texte"));
    EXPECT_TRUE(maximised);
    EXPECT_EQ(text, QStringLiteral("ligne 1\nligne 2\nligne 3\nligne 4\n"));
    // The editor gives nothing back.
    EXPECT_EQ(fiche->LignesSociete[0], QStringLiteral("ligne 1"));
}

// The keyboard writes the letter from the moment the editor opens, and again after a new letter
// and after an opened one: no key lands on a toolbar button (a Space there started a new letter,
// and the next one answered its question).
TEST_F(MainFormTest, TheKeyboardWritesInTheTextAtOpeningAfterNewAndAfterOpen)
{
    for (int i = 0; i < 8; ++i)
        fiche->LignesSociete[i] = QStringLiteral("ligne %1").arg(i + 1);
    Write(QStringLiteral("roux.rtf"), "{\\rtf1\\ansi Lettre de M. Roux}");
    ScriptedDialogs dialogs;
    QStringList texts;
    dialogs
        .dialog(QStringLiteral("TTexte"),
                [&](QDialog* d) {
                    auto* editor = static_cast<TTexte*>(d);
                    editor->activateWindow();
                    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
                    // Keys go where the keyboard's would: to the widget with the focus.
                    const auto type = [&](const QString& keys) {
                        QWidget* keyboard = QApplication::focusWidget();
                        ASSERT_NE(keyboard, nullptr) << keys.toStdString();
                        Type(keyboard, keys);
                        texts << editor->RichEdit1->toPlainText();
                    };
                    type(QStringLiteral("Bonjour madame"));
                    QTest::mouseClick(editor->SpeedButton1, Qt::LeftButton);
                    type(QStringLiteral("Madame,"));
                    QTest::mouseClick(editor->SpeedButton13, Qt::LeftButton);
                    type(QStringLiteral("Cher "));
                    QTest::mouseClick(editor->Button1, Qt::LeftButton);
                })
        .message(QStringLiteral("Enregistrer changements dans  ?"), platform::mrNo)
        .message(QStringLiteral("Enregistrer changements dans  ?"), platform::mrNo)
        .open(Path(QStringLiteral("roux.rtf")))
        .message(QStringLiteral("Enregistrer changements dans roux.rtf ?"), platform::mrNo);
    Run("Traitementdetexte1");
    EXPECT_TRUE(dialogs.done());
    EXPECT_EQ(texts,
              (QStringList{"Bonjour madame", "ligne 1\nligne 2\nligne 3\nligne 4\nMadame,", "Cher Lettre de M. Roux"}));
}

}  // namespace
