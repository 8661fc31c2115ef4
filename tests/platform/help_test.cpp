// The help service: requests reach the viewer on a readable help document, and the viewer finds text.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include "platform/help.h"
#include "platform/helpviewer.h"
#include "support/scripted_dialogs.h"

namespace {

// These helpers find the viewer's parts by object name and return null when no child carries that
// name.
QTextBrowser* Browser(QWidget* v)
{
    return v->findChild<QTextBrowser*>(QStringLiteral("browser"));
}
QLineEdit* Search(QWidget* v)
{
    return v->findChild<QLineEdit*>(QStringLiteral("searchEdit"));
}
QLabel* Status(QWidget* v)
{
    return v->findChild<QLabel*>(QStringLiteral("status"));
}

// One recorded request to the viewer; the defaulted == lets whole QLists of calls be compared.
struct Call {
    help::Request request;
    QString file, key;
    bool operator==(const Call&) const = default;
};

class Help : public ::testing::Test {
protected:
    // The temporary folder lives as long as the fixture, so the help file stays on disk until the
    // test ends.
    QTemporaryDir dir;
    QString file;
    QList<Call> calls;
    void SetUp() override
    {
        file = dir.filePath(QStringLiteral("Velmora.hlp"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The document is HTML despite its .hlp name. Its title is expected as the viewer's window
        // title, and "caisse" appears twice, which the search tests need.
        f.write("<html><head><title>Aide de Velmora</title></head><body><h1>Sommaire</h1>"
                "<p>La caisse enregistre les tickets.</p><p>Les factures et la caisse.</p></body></html>");
        f.close();
        help::SetHelpFile(file);
    }
    void TearDown() override
    {
        // The viewer hook and the help file are cleared, and every HelpViewer window is deleted.
        // Otherwise viewer() in the next test could find this test's window.
        help::SetViewer({});
        help::SetHelpFile({});
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<help::HelpViewer*>(w))
                delete w;
    }
    void record()
    {
        // The recorder takes the viewer's place and answers true, so Show succeeds without opening
        // any window. Tests that never call record() get the real viewer.
        help::SetViewer([this](help::Request r, const QString& f, const QString& k) {
            calls << Call{r, f, k};
            return true;
        });
    }
    static help::HelpViewer* viewer()
    {
        // Returns the first visible HelpViewer window, or null when none is shown.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<help::HelpViewer*>(w); v && v->isVisible())
                return v;
        return nullptr;
    }
};

TEST_F(Help, EveryRequestReachesTheViewerWithTheHelpFile)
{
    record();
    EXPECT_EQ(help::HelpFile(), file);
    EXPECT_TRUE(help::Show(help::HelpContents));
    // An empty key still reaches the viewer, as an empty string.
    EXPECT_TRUE(help::Show(help::HelpPartialKey, QString()));
    EXPECT_TRUE(help::Show(help::HelpHelpOnHelp));
    EXPECT_EQ(calls,
              (QList<Call>{
                  {help::HelpContents, file, {}}, {help::HelpPartialKey, file, {}}, {help::HelpHelpOnHelp, file, {}}}));
}

TEST_F(Help, AnUnreadableHelpFileIsReportedAndNothingOpens)
{
    record();
    // Three unreadable paths: a missing file, a folder, and an empty path. Each one must produce
    // an error box naming that path.
    const QString cases[] = {dir.filePath(QStringLiteral("absent.hlp")), dir.path(), QString()};
    for (const QString& path : cases) {
        help::SetHelpFile(path);
        ScriptedDialogs d;
        d.message(QStringLiteral("Impossible d'ouvrir le fichier d'aide ") + path);
        EXPECT_FALSE(help::Show(help::HelpContents)) << path.toStdString();
    }
    // The recorder was never called, so no failed request reached the viewer.
    EXPECT_TRUE(calls.isEmpty());
    // The page on using help is built in and needs no file.
    EXPECT_TRUE(help::Show(help::HelpHelpOnHelp));
    EXPECT_EQ(calls.size(), 1);
}

// Started from another folder, the program finds its help document beside its executable.
TEST_F(Help, AHelpFileMissingFromTheFolderIsLookedForBesideTheProgram)
{
    record();
    ScriptedDialogs dialogs;  // found: nothing to report
    // The process id makes the name unique, so separate runs do not clash in the executable's
    // folder.
    const QString name = QStringLiteral("aide-%1.hlp").arg(QCoreApplication::applicationPid());
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    ASSERT_TRUE(QFile::copy(file, beside));
    // The guard removes the copy even when an expectation fails.
    const auto remove = qScopeGuard([&] { QFile::remove(beside); });
    // The path named here does not exist in the temporary folder, so the request must carry the
    // copy beside the executable.
    help::SetHelpFile(dir.filePath(name));
    EXPECT_TRUE(help::Show(help::HelpContents));
    EXPECT_EQ(calls, (QList<Call>{{help::HelpContents, beside, {}}}));
    // The folder's own document comes first.
    calls.clear();
    help::SetHelpFile(file);
    EXPECT_TRUE(help::Show(help::HelpContents));
    EXPECT_EQ(calls, (QList<Call>{{help::HelpContents, file, {}}}));
}

TEST_F(Help, TheViewerShowsTheDocumentAndFindsTextFromTheSearchField)
{
    ASSERT_TRUE(help::Show(help::HelpPartialKey));
    help::HelpViewer* v = viewer();
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->isModal());
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Aide de Velmora"));
    EXPECT_TRUE(Browser(v)->toPlainText().contains(QStringLiteral("La caisse enregistre les tickets.")));
    EXPECT_EQ(v->focusWidget(), Search(v));
    EXPECT_TRUE(Search(v)->text().isEmpty());

    // The search was typed in capitals but selects "caisse", so case is ignored.
    QTest::keyClicks(Search(v), QStringLiteral("CAISSE"));
    QTest::keyClick(Search(v), Qt::Key_Return);
    const QTextCursor first = Browser(v)->textCursor();
    EXPECT_EQ(first.selectedText(), QStringLiteral("caisse"));
    QTest::keyClick(Search(v), Qt::Key_Return);
    const QTextCursor second = Browser(v)->textCursor();
    EXPECT_EQ(second.selectedText(), QStringLiteral("caisse"));
    EXPECT_GT(second.position(), first.position());
    QTest::keyClick(Search(v), Qt::Key_Return);  // after the last one: from the top again
    EXPECT_EQ(Browser(v)->textCursor().position(), first.position());

    Search(v)->setText(QStringLiteral("imprimante"));
    QTest::keyClick(Search(v), Qt::Key_Return);
    // A word that is absent is reported in the status line.
    EXPECT_TRUE(Status(v)->text().contains(QStringLiteral("introuvable")));
}

// The document stays loaded between requests; after "Sommaire" has brought the top back, Enter
// finds the first place again, not the one after the last place found.
TEST_F(Help, AfterTheContentsTheSearchStartsFromTheTop)
{
    ASSERT_TRUE(help::Show(help::HelpPartialKey));
    help::HelpViewer* v = viewer();
    ASSERT_NE(v, nullptr);
    QTest::keyClicks(Search(v), QStringLiteral("caisse"));
    QTest::keyClick(Search(v), Qt::Key_Return);
    const int first = Browser(v)->textCursor().position();

    // The contents button goes back to the top of the same window; the next Enter must find the
    // first "caisse" again.
    QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("contentsButton")), Qt::LeftButton);
    EXPECT_EQ(viewer(), v);
    QTest::keyClick(Search(v), Qt::Key_Return);
    EXPECT_EQ(Browser(v)->textCursor().position(), first);
}

// A new word typed in the field is looked for from the top, not after the place the last word
// was found: "caisse" first appears before "tickets".
TEST_F(Help, ANewWordIsLookedForFromTheTop)
{
    ASSERT_TRUE(help::Show(help::HelpPartialKey));
    help::HelpViewer* v = viewer();
    ASSERT_NE(v, nullptr);
    // find() on the document gives the first "caisse" as a reference without moving the browser's
    // cursor.
    const QTextCursor first = Browser(v)->document()->find(QStringLiteral("caisse"));
    ASSERT_FALSE(first.isNull());

    QTest::keyClicks(Search(v), QStringLiteral("tickets"));
    QTest::keyClick(Search(v), Qt::Key_Return);
    ASSERT_GT(Browser(v)->textCursor().position(), first.position());
    // Selecting all makes the new word replace the old one instead of being appended to it.
    Search(v)->selectAll();
    QTest::keyClicks(Search(v), QStringLiteral("caisse"));
    QTest::keyClick(Search(v), Qt::Key_Return);
    EXPECT_EQ(Browser(v)->textCursor().position(), first.position());
    // Enter again goes on from there.
    QTest::keyClick(Search(v), Qt::Key_Return);
    EXPECT_GT(Browser(v)->textCursor().position(), first.position());
}

TEST_F(Help, OneWindowServesEveryRequest)
{
    // The help-on-help page is built in; the contents request that follows must reuse the same
    // window and load the document into it.
    ASSERT_TRUE(help::Show(help::HelpHelpOnHelp));
    help::HelpViewer* v = viewer();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Utiliser l'aide"));
    EXPECT_TRUE(Browser(v)->toPlainText().contains(QStringLiteral("Rechercher")));
    ASSERT_TRUE(help::Show(help::HelpContents));
    EXPECT_EQ(viewer(), v);
    EXPECT_TRUE(Browser(v)->toPlainText().contains(QStringLiteral("Sommaire")));
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Aide de Velmora"));
}

}  // namespace
