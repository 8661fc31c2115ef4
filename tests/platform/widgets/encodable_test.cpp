// Fields whose text goes to a Windows-1252 file: a character the file cannot hold is left out
// whichever way it comes in (keys, Ctrl+V, a drop), the rest is taken, and the window is told.
#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>
#include <functional>
#include "platform/widgets/encodable.h"
#include "platform/widgets/stringgrid.h"
#include "support/dialog_driver.h"

namespace {

// A window with one field of each kind, guarded.
class Window : public QWidget {
public:
    Window()
    {
        auto* layout = new QVBoxLayout(this);
        combo->setEditable(true);
        grid->SetColCount(2);
        grid->SetRowCount(3);
        // With the editor always open, moving to a cell gives it an editor at once, which GridCell
        // returns as the field to type into.
        grid->SetOptions(QStringLiteral("goEditing,goAlwaysShowEditor"));
        for (QWidget* w : std::initializer_list<QWidget*>{edit, combo, memo, grid, date})
            layout->addWidget(w);
        // The date field's own validator is saved before KeepEncodable runs, so the last test can
        // check that guarding the window left it in place.
        dateValidator = date->findChild<QLineEdit*>()->validator();
        // Each refusal message the guard sends lands in told, so a test can compare the whole list
        // with what it expects.
        KeepEncodable(this, [this](const QString& message) { told << message; });
    }

    QLineEdit* edit = new QLineEdit;
    QComboBox* combo = new QComboBox;
    QPlainTextEdit* memo = new QPlainTextEdit;
    TStringGrid* grid = new TStringGrid;
    QDateEdit* date = new QDateEdit;
    const QValidator* dateValidator = nullptr;
    QStringList told;
};

struct Field {
    const char* what;
    // The widget that takes the text, given the focus; and what the field holds.
    std::function<QWidget*(Window&)> target;
    std::function<QString(Window&)> text;
};

// Row 1 is the first row under the fixed header row, which is why the grid field reads its text
// back with Cells(0, 1).
QWidget* GridCell(Window& w)
{
    w.grid->setFocus();
    w.grid->SetRow(1);
    w.grid->SetCol(0);
    // This can be null when no editor is open, so the test asserts on the target before it uses
    // it.
    return w.grid->CellEditor();
}

const Field Fields[] = {
    {"edit", [](Window& w) { return w.edit; }, [](Window& w) { return w.edit->text(); }},
    {"combo box", [](Window& w) { return w.combo->lineEdit(); }, [](Window& w) { return w.combo->currentText(); }},
    {"memo", [](Window& w) { return w.memo; }, [](Window& w) { return w.memo->toPlainText(); }},
    {"grid cell", GridCell, [](Window& w) { return w.grid->Cells(0, 1); }},
};

void Drop(QWidget* target, const QString& text)
{
    // A plain text edit takes drag and drop events on its viewport, not on itself.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(target))
        target = memo->viewport();
    QMimeData mime;
    mime.setText(text);
    const QPointF at(2, 2);
    // Enter and move are sent before the drop, in the order a real drag delivers them, so the
    // target can accept the drag before it gets the drop.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

const struct {
    const char* what;
    std::function<void(QWidget*, const QString&)> put;
} Routes[] = {
    {"typed", [](QWidget* target, const QString& text) { Type(target, text); }},
    {"pasted",
     [](QWidget* target, const QString& text) {
         // The paste route goes through the real clipboard and the Ctrl+V shortcut, the same way
         // an operator's paste would.
         QGuiApplication::clipboard()->setText(text);
         QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
     }},
    {"dropped", Drop},
};

}  // namespace

TEST(KeepEncodable, EveryFieldTakesWhatTheFileHoldsWhicheverWayItComes)
{
    for (const Field& field : Fields) {
        for (const auto& route : Routes) {
            SCOPED_TRACE(testing::Message() << field.what << ", " << route.what);
            // A fresh window for each of the 4 fields × 3 routes keeps told limited to this case's
            // messages.
            Window w;
            w.show();
            QApplication::setActiveWindow(&w);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            QWidget* target = field.target(w);
            ASSERT_NE(target, nullptr);
            target->setFocus();
            // Surrogate pairs cannot be typed one half at a time.
            const QString text =
                route.what == std::string("typed") ? QStringLiteral("aŁb€œ") : QStringLiteral("aŁb€œ😀");
            route.put(target, text);
            // For "aŁb€œ😀", Ł and 😀 are dropped because the file cannot hold them, while € and œ
            // stay.
            EXPECT_EQ(field.text(w), QStringLiteral("ab€œ"));
            // Each put sends one message naming every refused character. Typing refuses only Ł,
            // while a paste or a drop also refuses the emoji.
            const QStringList told = route.what == std::string("typed")
                                         ? QStringList{RefusedMessage(QStringLiteral("Ł"))}
                                         : QStringList{RefusedMessage(QStringLiteral("Ł😀"))};
            EXPECT_EQ(w.told, told);
        }
    }
}

TEST(KeepEncodable, TheMessageNamesEachCharacterOnce)
{
    EXPECT_EQ(RefusedMessage(QStringLiteral("Ł")),
              QStringLiteral("Caractère refusé : Ł (le fichier ne peut pas l'enregistrer)"));
    // Ł appears twice but is named once, in order of first appearance and separated by spaces, and
    // the wording turns plural.
    EXPECT_EQ(RefusedMessage(QStringLiteral("Ł😀ŁŻ")),
              QStringLiteral("Caractères refusés : Ł 😀 Ż (le fichier ne peut pas les enregistrer)"));
}

// What is kept stays where it was pasted, the caret after it; in a memo one undo takes the whole
// paste back; line breaks pass; a field that checks its own input keeps its check.
TEST(KeepEncodable, ThePasteKeepsItsPlaceAndItsUndo)
{
    Window w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.edit->setFocus();
    w.edit->setText(QStringLiteral("1234"));
    w.edit->setCursorPosition(2);
    QGuiApplication::clipboard()->setText(QStringLiteral("xŁy"));
    QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier);
    // "xŁy" pasted at position 2 of "1234" keeps "xy", and the caret ends at 2 + 2 = 4.
    EXPECT_EQ(w.edit->text(), QStringLiteral("12xy34"));
    EXPECT_EQ(w.edit->cursorPosition(), 4);

    w.memo->setFocus();
    Type(w.memo, QStringLiteral("ab"));
    // Ł is refused. The newline becomes a paragraph separator in the document, and the line
    // separator passes unchanged.
    QGuiApplication::clipboard()->setText(QStringLiteral("cŁ\nd") + QChar(QChar::LineSeparator) + QStringLiteral("e"));
    QTest::keyClick(w.memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.memo->document()->toRawText(), QStringLiteral("abc") + QChar(QChar::ParagraphSeparator)
                                                   + QStringLiteral("d") + QChar(QChar::LineSeparator)
                                                   + QStringLiteral("e"));
    EXPECT_EQ(w.memo->textCursor().position(), w.memo->toPlainText().size());
    // One Ctrl+Z bringing back "ab" shows that the filtered paste went in as a single undo step.
    QTest::keyClick(w.memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.memo->toPlainText(), QStringLiteral("ab"));

    // Guarding did not replace the validator of the date edit's inner line edit.
    EXPECT_EQ(w.date->findChild<QLineEdit*>()->validator(), w.dateValidator);
}
