// The card engine: writing a card into its block and reading a block into its card (which line
// goes where is the core's, manager/core/blocks.h; the controls are the card's), the
// dated history line and the focus handlers, written once for every card.
#include "manager/cardfile/fiche_cartes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <memory>
#include <vector>
#include "manager/core/blocks.h"
#include "platform/application.h"
#include "platform/widgets/encodable.h"
#include "platform/widgets/keypress.h"
#include "platform/widgets/maskedit.h"
#include "platform/widgets/stringgrid.h"

using namespace rtl;

namespace cartes {

namespace {

// Casts the widget a card accessor returns to the type its rule or repeat expects; the static_cast
// relies on the card table pairing each rule with a control of that type.
template <class W>
W* As(TFiche& f, ControlOf control)
{
    return static_cast<W*>(control(f));
}

// Clears every cell below the header rows but keeps the row count, so a grid that grew for an
// earlier block keeps its extra rows, emptied.
void EmptyRows(TStringGrid* grid)
{
    for (int row = grid->FixedRows(); row < grid->RowCount(); ++row)
        for (int col = 0; col < grid->ColCount(); ++col)
            grid->SetCells(col, row, QString());
}

// The card's layout for the core: its fields, and its repeats with the room its grids have now (a
// grid that grows has room for every row). `repeats` holds what the layout refers to.
blocks::BlockLayout LayoutOf(TFiche& f, const Card& card, std::vector<blocks::RepeatLayout>& repeats)
{
    // Emptied first so that its entries line up index for index with card.repeats.
    repeats.clear();
    for (const RepeatLines& rep : card.repeats) {
        // A room of -1 means no limit, for memos and for grids that grow; a fixed grid of 10 rows
        // under 1 header row gets a room of 9.
        int room = -1;
        if (rep.what == Repeat::Rows && !rep.grows) {
            const TStringGrid* grid = As<TStringGrid>(f, rep.control);
            room = grid->RowCount() - grid->FixedRows();
        }
        repeats.push_back({.prefix = QLatin1String(rep.prefix),
                           .rows = rep.what == Repeat::Rows,
                           .cells = rep.cells,
                           .room = room,
                           .longest = rep.longest,
                           .longestRest = rep.longestRest});
    }
    // The field count gives the core lines +1 to +n, in card.fields order.
    return {int(card.fields.size()), repeats, card.scanFrom};
}

// Watches its control for one focus event type and calls the handler unless the focus moved
// because a window was activated or a pop-up opened.
class FocusHook : public QObject {
public:
    // Parented to the control, the hook is destroyed with it, which is why OnEnter and OnExit
    // create it with new and keep no pointer.
    FocusHook(QWidget* control, QEvent::Type type, std::function<void()> handler)
        : QObject(control), type_(type), handler_(std::move(handler))
    {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                handler_();
        }
        // Returning false lets the control handle the focus event as usual; the hook only observes
        // it.
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> handler_;
};

}  // namespace

QStringList MemoLines(const QPlainTextEdit* memo)
{
    QStringList lines;
    const QTextDocument* doc = memo->document();
    // An empty document gives no lines, not the single empty line its one empty block would give.
    if (doc->isEmpty())
        return lines;
    // Block by block: the document's plain text would turn non-breaking spaces into blanks.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

// ---- fields ---------------------------------------------------------------------------------------

QString FieldText(TFiche& f, const Field& field)
{
    // Returns the block line as written: a ticked Flag becomes FlagLine(true), and a Prefixed
    // field with prefix "NUMT" and text "42" becomes "NUMT42".
    switch (field.rule) {
    case Rule::Text:
    case Rule::Trimmed:
        return As<QLineEdit>(f, field.control)->text();
    case Rule::Flag:
        return blocks::FlagLine(As<QCheckBox>(f, field.control)->isChecked());
    case Rule::Mask:
        return As<TMaskEdit>(f, field.control)->Text();
    case Rule::Combo:
        return As<QComboBox>(f, field.control)->currentText();
    case Rule::Prefixed:
        return QLatin1String(field.prefix) + As<QLineEdit>(f, field.control)->text();
    case Rule::State:
        // State reads the window's own QString through the pointer to member; no control is
        // involved.
        return f.*field.state;
    case Rule::Date:
        return DateToStr(FromQDateTime(As<QDateEdit>(f, field.control)->date().startOfDay()));
    }
    return QString();
}

// Undoes FieldText rule by rule; ReadCard also calls it with an empty text or an unticked flag
// line to blank each control.
void ShowField(TFiche& f, const Field& field, const QString& text)
{
    switch (field.rule) {
    case Rule::Text:
        As<QLineEdit>(f, field.control)->setText(text);
        break;
    case Rule::Trimmed:
        As<QLineEdit>(f, field.control)->setText(Trim(text));
        break;
    case Rule::Flag:
        As<QCheckBox>(f, field.control)->setChecked(blocks::FlagSet(text));
        break;
    case Rule::Mask:
        As<TMaskEdit>(f, field.control)->SetText(text);
        break;
    case Rule::Combo:
        As<QComboBox>(f, field.control)->setEditText(text);
        break;
    case Rule::Prefixed:
        // Strips the prefix and keeps at most blocks::ReadLimit characters of what follows.
        As<QLineEdit>(f, field.control)
            ->setText(blocks::WithoutPrefix(text, QLatin1String(field.prefix)).left(blocks::ReadLimit));
        break;
    case Rule::State:
        // Passing the text through FlagSet and then FlagLine stores only one of the two flag
        // lines, whatever the block held.
        f.*field.state = blocks::FlagLine(blocks::FlagSet(text));
        break;
    case Rule::Date:
        // A text that StrToDate rejects with EConvertError leaves the picker's date as it was.
        try {
            As<QDateEdit>(f, field.control)->setDate(ToQDateTime(StrToDate(text)).date());
        } catch (const EConvertError&) {
        }
        break;
    }
}

// Returns the 1-based block line of the first field with this accessor; fields are matched by
// accessor function, so the caller passes the same Control<...> the table uses.
int LineOf(const Card& card, ControlOf control)
{
    for (std::size_t i = 0; i < card.fields.size(); ++i)
        if (card.fields[i].control == control)
            return int(i) + 1;
    // A control missing from the table is a programming error; the -1 only satisfies the return
    // type.
    Q_UNREACHABLE();
    return -1;
}

// ---- writing and reading --------------------------------------------------------------------------

void WriteCard(TFiche& f, const Card& card)
{
    // Nothing is written while the kind's modified flag is clear, so a card that is read and left
    // untouched never rewrites its block.
    const TFiche::RecordKind& kind = TFiche::KindOf(card.kind);
    if (!(f.*kind.modified))
        return;
    QStringList fields;
    for (const Field& field : card.fields)
        fields << FieldText(f, field);
    // One content entry per repeat, in card.repeats order: memo lines, or one cell list per grid
    // row.
    std::vector<blocks::RepeatContent> content(card.repeats.size());
    for (std::size_t i = 0; i < card.repeats.size(); ++i) {
        const RepeatLines& rep = card.repeats[i];
        if (rep.what == Repeat::Memo) {
            content[i].memo = MemoLines(As<QPlainTextEdit>(f, rep.control));
            continue;
        }
        const TStringGrid* grid = As<TStringGrid>(f, rep.control);
        // Every row under the header is collected, empty ones included; what becomes a line is up
        // to blocks::BlockLines.
        for (int row = grid->FixedRows(); row < grid->RowCount(); ++row) {
            QStringList cells;
            // Only the first rep.cells columns are stored; any further grid columns are not
            // written.
            for (int col = 0; col < rep.cells; ++col)
                cells << grid->Cells(col, row);
            content[i].rows << cells;
        }
    }
    std::vector<blocks::RepeatLayout> repeats;
    // The lines kept aside when the block was read go back in, so BlockLines can write them after
    // the card's own lines.
    f.RewriteBlock(card.kind, blocks::BlockLines(fields, LayoutOf(f, card, repeats), content, f.KeptLines[card.kind]));
}

Reading ReadCard(TFiche& f, const Card& card)
{
    Q_ASSERT(card.repeats.size() <= MaxRepeats);
    const TFiche::RecordKind& kind = TFiche::KindOf(card.kind);
    QStringList& kept = f.KeptLines[card.kind];
    // Cleared before reading, so a kind index with no block does not write back lines kept from
    // the previous block.
    kept.clear();

    // Blanking every control first means a line the block lacks shows as empty, not as the
    // previous card's value.
    for (const Field& field : card.fields) {
        const bool flag = field.rule == Rule::Flag || field.rule == Rule::State;
        ShowField(f, field, flag ? blocks::FlagLine(false) : QString());
    }
    Reading reading;
    for (int i = 0; i < int(card.repeats.size()); ++i) {
        const RepeatLines& rep = card.repeats[i];
        if (rep.what == Repeat::Memo) {
            As<QPlainTextEdit>(f, rep.control)->clear();
        } else {
            EmptyRows(As<TStringGrid>(f, rep.control));
            // nextRow starts at the first row under the header and moves down one row per line
            // filled.
            reading.nextRow[i] = As<TStringGrid>(f, rep.control)->FixedRows();
        }
    }
    // A card without block shows a fresh code. Numbering walks the whole list (two million lines
    // of tickets): a block that has its code does not need it.
    QLineEdit* code = f.*kind.codeEdit;
    // Shows the kind's next code, then clears modified again in case setting the code edit's text
    // set it through a change connection.
    auto freshCode = [&] {
        code->setText(IntToStr((f.*kind.nextCode)()));
        f.*kind.modified = false;
    };
    // The blanking above can fire the change connections; this clear, and the one at the end,
    // leave a freshly read card unmodified.
    f.*kind.modified = false;
    std::vector<blocks::RepeatLayout> repeats;
    const blocks::BlockContent block =
        blocks::ReadBlock(f.ListOf(card.kind), f.*kind.index, LayoutOf(f, card, repeats));
    // No block at the index: the card stays blank apart from the fresh code, and found stays
    // false.
    if (!block.found) {
        freshCode();
        return reading;
    }
    reading.found = true;

    for (std::size_t n = 0; n < card.fields.size(); ++n)
        if (block.fields[n])
            ShowField(f, card.fields[n], *block.fields[n]);
    for (int i = 0; i < int(card.repeats.size()); ++i) {
        const RepeatLines& rep = card.repeats[i];
        if (rep.what == Repeat::Memo) {
            auto* edit = As<QPlainTextEdit>(f, rep.control);
            if (!block.repeats[i].memo.isEmpty())
                edit->setPlainText(block.repeats[i].memo.join(QLatin1Char('\n')));
            // The cursor goes back to the start so that the memo shows its first line.
            edit->moveCursor(QTextCursor::Start);
            continue;
        }
        TStringGrid* grid = As<TStringGrid>(f, rep.control);
        for (const QStringList& cells : block.repeats[i].rows) {
            int& row = reading.nextRow[i];
            // For a grid with RowCount 11 and nextRow 11, the count becomes 12 before the cells
            // are set.
            if (row >= grid->RowCount())
                grid->SetRowCount(row + 1);  // only a grid that grows has rows past its own
            for (int col = 0; col < int(cells.size()); ++col) {
                const QString& cell = cells[col];
                // Only the amount column is right-justified, through Rset to amountWidth; every
                // other cell is shown as read.
                grid->SetCells(col, row, col == rep.amountColumn ? f.Rset(cell, rep.amountWidth) : cell);
            }
            ++row;
        }
    }
    kept = block.kept;
    // A block whose code line is empty also gets a fresh code.
    if (code->text().isEmpty())
        freshCode();
    f.*kind.modified = false;
    return reading;
}

void ConnectChanges(TFiche& f, const Card& card, const std::function<void()>& changed)
{
    // Tries the widget types in this order and connects the first that matches; a widget of none
    // of these types gets no connection.
    auto bind = [&](QWidget* w) {
        if (auto* check = qobject_cast<QCheckBox*>(w))
            QObject::connect(check, &QCheckBox::toggled, &f, changed);
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            QObject::connect(combo, &QComboBox::editTextChanged, &f, changed);
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            QObject::connect(edit, &QLineEdit::textChanged, &f, changed);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            QObject::connect(memo, &QPlainTextEdit::textChanged, &f, changed);
    };
    for (const Field& field : card.fields)
        if (field.control && field.marks)
            bind(field.control(f));
    // Of the repeats only memos are bound; grid cells get no change connection here.
    for (const RepeatLines& rep : card.repeats)
        if (rep.what == Repeat::Memo)
            bind(rep.control(f));
}

// ---- the history line -----------------------------------------------------------------------------

QString Amount(const TFiche& f, double value, int width)
{
    return f.Rset(FormatFloat(f.FormatMontant, value), width);
}

void AddHistoryLine(TFiche& f, const History& h)
{
    QLineEdit* label = f.*h.label;
    QLineEdit* amount = f.*h.amount;
    TStringGrid* grid = f.*h.grid;
    // Trim makes a label or amount of blanks alone count as empty.
    if (Trim(label->text()).isEmpty() || Trim(amount->text()).isEmpty())
        return;
    // The typed amount is parsed with StrToFloat and reformatted before it is copied into the
    // grid.
    amount->setText(Amount(f, StrToFloat(amount->text()), 95));

    int used = 0;
    // Row 0 is the header; the first row whose date cell is empty takes the line, and `used`
    // records it.
    for (int row = 1; row < grid->RowCount(); ++row) {
        if (grid->Cells(0, row).isEmpty()) {
            const QDate day = (f.*h.date)->date();
            grid->SetCells(0, row, DateToStr(FromQDateTime(QDateTime(day, QTime(0, 0)))));
            grid->SetCells(1, row, label->text());
            grid->SetCells(2, row, amount->text());
            // The entries are cleared only when a row took them; if no row was free, `used` stays
            // 0 and the typed text stays.
            label->clear();
            amount->clear();
            used = row;
            break;
        }
    }
    // A line in one of the last three rows: every row moves up one and the oldest goes. The last
    // row is emptied, or it would stay behind as a copy of the one above it.
    const int rows = grid->RowCount();
    // With 20 rows the limit is 16, so a line added in row 17, 18 or 19 shifts the grid.
    if (used > rows - 4) {
        // Each row from 1 to rows-2 takes a copy of the row below it, so row 1's line is
        // overwritten and lost.
        for (int row = 1; row <= rows - 2; ++row)
            for (int col = 0; col < grid->ColCount(); ++col)
                grid->SetCells(col, row, grid->Cells(col, row + 1));
        for (int col = 0; col < grid->ColCount(); ++col)
            grid->SetCells(col, rows - 1, QString());
    }
    // Sets the window's save flag and the history's own modified flag.
    f.DoitSauver = true;
    f.*h.modified = true;
}

// ---- amounts --------------------------------------------------------------------------------------

void OnAmountKeyPress(QLineEdit* field, std::function<void(QChar&)> filter)
{
    // The caller's filter runs first and may turn '.' into ',' or drop the key; only a comma that
    // survives it reaches the check below.
    OnKeyPress(field, [field, filter = std::move(filter)](QChar& key) {
        filter(key);
        if (key != QLatin1Char(','))
            return;
        QString kept = field->text();
        // Typing replaces the selection, so it is removed from the copy: "12,5" with ",5" selected
        // leaves "12", and the comma is let through.
        if (field->hasSelectedText())
            kept.remove(field->selectionStart(), field->selectedText().size());
        if (kept.contains(QLatin1Char(',')))
            key = QChar();
    });
}

// ---- focus ----------------------------------------------------------------------------------------

void OnEnter(QWidget* control, std::function<void()> handler)
{
    new FocusHook(control, QEvent::FocusIn, std::move(handler));
}

void OnExit(QWidget* control, std::function<void()> handler)
{
    new FocusHook(control, QEvent::FocusOut, std::move(handler));
}

// ---- characters the files hold -----------------------------------------------------------------

void KeepFieldsEncodable(TFiche& f, QWidget* window)
{
    // The main window hands its status bar in after the card file is made: it is looked up when
    // there is something to say.
    KeepEncodable(window, [&f](const QString& message) {
        // f is captured by reference and AfficheEtat is tested for each message, so a handler set
        // later is used, and with none set the message is dropped.
        if (f.AfficheEtat)
            f.AfficheEtat(message);
    });
}

}  // namespace cartes

// ---- the connections ------------------------------------------------------------------------------

// Leaving a card's page writes its card back, so that switching pages
// never loses what was typed.
void TFiche::ConnectCards()
{
    // Each card's own connections come first, then the character check over the whole window.
    cartes::ConnectCustomerCard(*this);
    cartes::ConnectMachineCard(*this);
    cartes::ConnectTicketCard(*this);
    cartes::ConnectArticleCard(*this);
    cartes::ConnectInvoiceCard(*this);
    cartes::KeepFieldsEncodable(*this, this);

    struct PageExit {
        QWidget* page;
        void (TFiche::*exit)();
    };
    // Pairs each tab page with the exit handler that writes its card back.
    const std::vector<PageExit> exits = {
        {TabSheet1, &TFiche::TabSheet1Exit}, {TabSheet2, &TFiche::TabSheet2Exit}, {TabSheet3, &TFiche::TabSheet3Exit},
        {TabSheet4, &TFiche::TabSheet4Exit}, {TabSheet5, &TFiche::TabSheet5Exit},
    };
    // The page shown before each change is kept in a QPointer shared by the lambda's copies; a
    // destroyed page reads as null and matches no entry.
    auto shown = std::make_shared<QPointer<QWidget>>(PageControl1->currentWidget());
    connect(PageControl1, &QTabWidget::currentChanged, this, [this, exits, shown](int) {
        QWidget* left = *shown;
        *shown = PageControl1->currentWidget();
        // Only the page being left runs its exit, inside platform::Guarded, after `shown` has
        // moved to the new page.
        for (const PageExit& e : exits)
            if (e.page == left)
                platform::Guarded([&] { (this->*e.exit)(); });
    });
}
