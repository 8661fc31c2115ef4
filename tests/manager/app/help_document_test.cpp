// The help document shipped beside the program, as the operator reaches it from the "&?" menu:
// it reads whole in the help viewer, each menu's topic names every command of that menu, each
// card page's topic names every field of the page, and the words a café owner looks for lead,
// through the viewer's own search, to the topic that treats them.
#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QXmlStreamReader>
#include <algorithm>
#include <functional>
#include "platform/helpviewer.h"
#include "platform/widgets/stringgrid.h"
#include "support/mainform_fixture.h"
#include "support/print.h"
#include "support/scripted_dialogs.h"

namespace {

// The document as the build ships it: the program's folder gets this very file.
QString ShippedDocument()
{
    return QDir::cleanPath(QFileInfo(QStringLiteral(__FILE__)).absolutePath()
                           + QStringLiteral("/../../../manager/app/Velmora.hlp"));
}

// A topic of the document: a second-level heading, the anchor links lead to, and its text up to
// the next topic, blanks folded as the viewer shows them.
struct Topic {
    QString anchor;
    QString title;
    QString text;
    QTextBlock heading;
};

QList<Topic> Topics(const QTextDocument* document)
{
    QList<Topic> topics;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text().simplified();
        if (block.blockFormat().headingLevel() == 2) {
            Topic topic{{}, text, text, block};
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (const QStringList names = it.fragment().charFormat().anchorNames(); !names.isEmpty())
                    topic.anchor = names.first();
            topics << topic;
        } else if (!topics.isEmpty() && !text.isEmpty()) {
            topics.last().text += QLatin1Char(' ') + text;
        }
    }
    return topics;
}

const Topic* TopicByAnchor(const QList<Topic>& topics, const QString& anchor)
{
    for (const Topic& t : topics)
        if (t.anchor == anchor)
            return &t;
    return nullptr;
}

// A caption as the operator reads it: without its access key, and split where a run of blanks
// lays a key beside the name ("&Précédent             PgUo" is "Précédent" and "PgUo").
QStringList CaptionParts(const QString& caption)
{
    QString text = caption;
    text.remove(QLatin1Char('&'));
    QStringList parts = text.split(QRegularExpression(QStringLiteral("\\s{2,}")), Qt::SkipEmptyParts);
    for (QString& part : parts)
        part = part.simplified();
    return parts;
}

bool HasLetter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// Every caption the operator sees on a page: labels, group titles, check boxes and buttons (by
// their hint when they show a sign rather than a word), the items a list offers from the form, and
// the headings of the grids.
QStringList PageCaptions(QWidget* page)
{
    QStringList captions;
    const auto add = [&](const QString& text) {
        const QString t = text.simplified();
        if (HasLetter(t) && !captions.contains(t))
            captions << t;
    };
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w))
            add(label->text());
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            add(group->title());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(HasLetter(button->text()) ? button->text() : button->toolTip());
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                add(combo->itemText(i));
        if (auto* grid = qobject_cast<TStringGrid*>(w); grid && grid->FixedRows() > 0)
            for (int c = 0; c < grid->ColCount(); ++c)
                add(grid->Cells(c, 0));
    }
    return captions;
}

class HelpDocumentTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        const QByteArray bytes = ReadBytes(ShippedDocument());
        ASSERT_FALSE(bytes.isEmpty()) << ShippedDocument().toStdString();
        Write(QStringLiteral("Velmora.hlp"), bytes);
        Show();
    }

    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<help::HelpViewer*>(w))
                delete w;
        MainFormTest::TearDown();
    }

    // The viewer a command of the "&?" menu opened.
    help::HelpViewer* Open(const char* command)
    {
        ScriptedDialogs none;  // a help file that cannot be read would say so here
        Command(command)->trigger();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<help::HelpViewer*>(w); v && v->isVisible())
                return v;
        ADD_FAILURE() << "no help viewer for " << command;
        return nullptr;
    }

    static QTextBrowser* Browser(QWidget* v) { return v->findChild<QTextBrowser*>(QStringLiteral("browser")); }
    static QLineEdit* Search(QWidget* v) { return v->findChild<QLineEdit*>(QStringLiteral("searchEdit")); }
    static QLabel* Status(QWidget* v) { return v->findChild<QLabel*>(QStringLiteral("status")); }
};

TEST_F(HelpDocumentTest, TheShippedDocumentReadsWholeInTheViewer)
{
    // Well formed: a tag left open would silently swallow the rest of the document in the viewer.
    QFile file(ShippedDocument());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    while (!xml.atEnd())
        xml.readNext();
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << " at line " << xml.lineNumber();

    help::HelpViewer* v = Open("Index1");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Aide de Velmora"));
    const QTextDocument* document = Browser(v)->document();
    const QList<Topic> topics = Topics(document);
    ASSERT_GE(topics.size(), 20);

    // Every topic has a title, an anchor of its own and the words that find it.
    QSet<QString> anchors;
    for (const Topic& t : topics) {
        EXPECT_FALSE(t.anchor.isEmpty()) << t.title.toStdString();
        EXPECT_FALSE(anchors.contains(t.anchor)) << t.anchor.toStdString();
        anchors.insert(t.anchor);
        if (t.anchor != QLatin1String("sommaire")) {
            EXPECT_TRUE(t.text.contains(QStringLiteral("Mots-clés :"))) << t.title.toStdString();
        }
    }
    // Every link leads to a topic, and every topic but the contents is reached from the contents.
    QSet<QString> fromContents;
    int topic = -1;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (topic + 1 < topics.size() && block == topics[topic + 1].heading)
            ++topic;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (href.isEmpty())
                continue;
            EXPECT_TRUE(href.startsWith(QLatin1Char('#')) && anchors.contains(href.mid(1)))
                << "link " << href.toStdString() << " in: " << block.text().toStdString();
            if (topic >= 0 && topics[topic].anchor == QLatin1String("sommaire"))
                fromContents.insert(href.mid(1));
        }
    }
    for (const Topic& t : topics) {
        if (t.anchor != QLatin1String("sommaire")) {
            EXPECT_TRUE(fromContents.contains(t.anchor)) << "not in the contents: " << t.title.toStdString();
        }
    }
}

TEST_F(HelpDocumentTest, EachMenusTopicNamesEveryCommandOfTheMenu)
{
    help::HelpViewer* v = Open("Index1");
    ASSERT_NE(v, nullptr);
    const QList<Topic> topics = Topics(Browser(v)->document());
    const auto topicTitled = [&](const QString& title) -> const Topic* {
        for (const Topic& t : topics)
            if (t.title == title || t.title.startsWith(title + QLatin1Char(' ')))
                return &t;
        return nullptr;
    };

    // The commands as the main window lays them out, submenus included.
    QStringList missing;
    int commands = 0;
    std::function<void(QMenu*, const Topic&, const QString&)> walk = [&](QMenu* menu, const Topic& topic,
                                                                         const QString& path) {
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            ++commands;
            for (const QString& part : CaptionParts(action->text()))
                if (!topic.text.contains(part))
                    missing << path + QStringLiteral(" > ") + part;
            if (action->menu())
                walk(action->menu(), topic, path + QStringLiteral(" > ") + CaptionParts(action->text()).join(' '));
        }
    };
    for (QAction* item : form->SDIAppMenu->actions()) {
        QMenu* menu = item->menu();
        ASSERT_NE(menu, nullptr);
        const QString title = CaptionParts(menu->title()).join(QLatin1Char(' '));
        const Topic* topic = topicTitled(QStringLiteral("Menu ") + title);
        if (!topic) {
            missing << QStringLiteral("the topic Menu ") + title;
            continue;
        }
        walk(menu, *topic, title);
    }
    // The toolbar's buttons, by the names their hints give them.
    const Topic* toolbar = topicTitled(QStringLiteral("Barre d'outils et barre d'état"));
    ASSERT_NE(toolbar, nullptr);
    for (QAction* button : form->SpeedPanel->actions()) {
        if (button->isSeparator())
            continue;
        ++commands;
        if (!toolbar->text.contains(button->text()))
            missing << QStringLiteral("Barre d'outils > ") + button->text();
    }
    EXPECT_GE(commands, 120);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}

TEST_F(HelpDocumentTest, EachCardPagesTopicNamesEveryFieldOfThePage)
{
    help::HelpViewer* v = Open("Index1");
    ASSERT_NE(v, nullptr);
    const QList<Topic> topics = Topics(Browser(v)->document());
    const struct {
        const char* page;
        const char* anchor;
    } pages[] = {
        {"TabSheet1", "page-clients"},  {"TabSheet2", "page-factures"}, {"TabSheet3", "page-articles"},
        {"TabSheet4", "page-machines"}, {"TabSheet5", "page-caisse"},
    };
    for (const auto& p : pages) {
        QWidget* page = fiche->findChild<QWidget*>(QLatin1String(p.page));
        ASSERT_NE(page, nullptr) << p.page;
        const Topic* topic = TopicByAnchor(topics, QLatin1String(p.anchor));
        ASSERT_NE(topic, nullptr) << p.anchor;
        const QStringList captions = PageCaptions(page);
        EXPECT_GE(captions.size(), 10) << p.page;
        QStringList missing;
        for (const QString& caption : captions)
            if (!topic->text.contains(caption))
                missing << caption;
        EXPECT_TRUE(missing.isEmpty()) << p.anchor << " lacks: " << missing.join(QStringLiteral(" | ")).toStdString();
    }
}

// "Rechercher...", a word typed in the search field and Enter: the first place found is the
// contents' entry of the topic that treats the word, and a click on it shows that topic.
TEST_F(HelpDocumentTest, TheOperatorsSearchLeadsToTheTopicOfEachWord)
{
    const struct {
        const char* word;
        const char* anchor;
    } cases[] = {
        {"ticket", "seance"},          {"session", "seance"},         {"Tandel.ini", "poste-tandel"},
        {"journal", "journal"},        {"TVA", "page-factures"},      {"Clients", "page-clients"},
        {"Factures", "page-factures"}, {"Articles", "page-articles"}, {"Postes", "page-machines"},
        {"Caisse", "page-caisse"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        help::HelpViewer* v = Open("Rechercher2");
        ASSERT_NE(v, nullptr);
        QTextBrowser* browser = Browser(v);
        ASSERT_EQ(v->focusWidget(), Search(v));
        QTest::keyClicks(Search(v), QLatin1String(c.word));
        QTest::keyClick(Search(v), Qt::Key_Return);
        EXPECT_TRUE(Status(v)->text().isEmpty()) << Status(v)->text().toStdString();

        const QTextCursor found = browser->textCursor();
        ASSERT_EQ(found.selectedText().compare(QLatin1String(c.word), Qt::CaseInsensitive), 0)
            << found.selectedText().toStdString();
        const QString href = QLatin1Char('#') + QLatin1String(c.anchor);
        EXPECT_EQ(found.charFormat().anchorHref(), href);

        // A click in the middle of the word found follows its link.
        QTextCursor middle(browser->document());
        middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(middle).center());
        EXPECT_EQ(browser->source().fragment(), QString::fromLatin1(c.anchor));

        const QList<Topic> topics = Topics(browser->document());
        const Topic* topic = TopicByAnchor(topics, QLatin1String(c.anchor));
        ASSERT_NE(topic, nullptr);
        EXPECT_TRUE(topic->text.contains(QLatin1String(c.word), Qt::CaseInsensitive)) << topic->title.toStdString();
        const qreal top = browser->document()->documentLayout()->blockBoundingRect(topic->heading).top()
                          - browser->verticalScrollBar()->value();
        EXPECT_GE(top, 0) << topic->title.toStdString();
        EXPECT_LT(top, browser->viewport()->height()) << topic->title.toStdString();
    }
}

}  // namespace
