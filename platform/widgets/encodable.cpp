#include "platform/widgets/encodable.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QValidator>
#include <memory>
#include "platform/textfile.h"
#include "platform/widgets/stringgrid.h"

namespace {

using Told = std::function<void(const QString&)>;

// Line breaks pass whether the code page has them or not: the record writer breaks lines there.
bool Holds(char16_t c)
{
    return textfile::Cp1252Byte(c) >= 0 || textfile::BreaksLine(c);
}

// Takes the characters the files cannot hold out of `text` (a character beyond the basic plane
// whole, both its halves), moving `pos` with what stood before it; answers them.
QString Strip(QString& text, int* pos = nullptr)
{
    QString refused;
    qsizetype kept = 0;
    const qsizetype n = text.size();
    const int at = pos ? *pos : 0;
    int before = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (Holds(c)) {
            text[kept++] = QChar(c);
            continue;
        }
        const qsizetype width = QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate() ? 2 : 1;
        refused += text.mid(i, width);
        for (qsizetype k = i; k < i + width; ++k)
            before += k < at;
        i += width - 1;
    }
    text.truncate(kept);
    if (pos)
        *pos -= before;
    return refused;
}

// An edit's check of its text: what the files cannot hold is taken out before the edit shows it.
class EncodableValidator : public QValidator {
public:
    EncodableValidator(QObject* parent, Told told) : QValidator(parent), told_(std::move(told)) {}

    State validate(QString& input, int& pos) const override
    {
        const QString refused = Strip(input, &pos);
        if (!refused.isEmpty())
            told_(RefusedMessage(refused));
        return Acceptable;
    }

private:
    Told told_;
};

void GuardEdit(QLineEdit* edit, const Told& told)
{
    if (edit->validator() || !edit->inputMask().isEmpty())
        return;
    edit->setValidator(new EncodableValidator(edit, told));
}

// A memo's document is mended as soon as text comes in, before the memo shows it or tells of the
// change; the mending joins the edit that brought the text, so one undo takes both back.
void GuardMemo(QPlainTextEdit* memo, const Told& told)
{
    QTextDocument* doc = memo->document();
    QObject::connect(doc, &QTextDocument::contentsChange, memo, [doc, told](int from, int, int added) {
        // The blocks' texts hold what came in (a block's end is a line break, which passes).
        QList<int> wrong;
        const int end = from + added;
        for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() < end; b = b.next()) {
            const QString text = b.text();
            for (int i = std::max(0, from - b.position()); i < text.size() && b.position() + i < end; ++i)
                if (!Holds(text[i].unicode()))
                    wrong << b.position() + i;
        }
        if (wrong.isEmpty())
            return;
        QString refused;
        QTextCursor cursor(doc);
        cursor.joinPreviousEditBlock();
        // From the end, so that each removal leaves the positions before it as they were.
        for (auto at = wrong.crbegin(); at != wrong.crend(); ++at) {
            cursor.setPosition(*at);
            cursor.setPosition(*at + 1, QTextCursor::KeepAnchor);
            refused.prepend(cursor.selectedText());
            cursor.removeSelectedText();
        }
        cursor.endEditBlock();
        told(RefusedMessage(refused));
    });
}

}  // namespace

QString RefusedMessage(const QString& refused)
{
    QStringList each;
    for (qsizetype i = 0; i < refused.size(); ++i) {
        const qsizetype width = refused[i].isHighSurrogate() && i + 1 < refused.size() ? 2 : 1;
        const QString c = refused.mid(i, width);
        if (!each.contains(c))
            each << c;
        i += width - 1;
    }
    return each.size() == 1
               ? QStringLiteral("Caractère refusé : %1 (le fichier ne peut pas l'enregistrer)").arg(each.front())
               : QStringLiteral("Caractères refusés : %1 (le fichier ne peut pas les enregistrer)")
                     .arg(each.join(QLatin1Char(' ')));
}

void KeepEncodable(QWidget* window, std::function<void(const QString& message)> told)
{
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        GuardEdit(edit, told);
    for (QPlainTextEdit* memo : window->findChildren<QPlainTextEdit*>())
        GuardMemo(memo, told);
    for (TStringGrid* grid : window->findChildren<TStringGrid*>())
        QObject::connect(grid, &TStringGrid::EditorCreated, grid, [told](QWidget* editor) {
            if (auto* edit = qobject_cast<QLineEdit*>(editor))
                GuardEdit(edit, told);
        });
}
