#include "manager/shell/gridlist.h"

#include <QHeaderView>
#include <QPushButton>
#include "manager/shell/blocklines.h"
#include "manager/shell/dialogkit.h"
#include "platform/widgets/stringgrid.h"

namespace {

constexpr int Columns = 9;
constexpr int BlockColumn = 0, CountColumn = 1, FirstLineColumn = 2;
constexpr int RunningNumberWidth = 40;
// The running number counts up to the last record a four-digit block number can have.
const QString RunningNumberSample = QStringLiteral("9999");

// The grid's rows (the heading included) once `records` rows are filled: a record that finds
// no row grows the grid to ten rows past it.
int RowCountFor(int records)
{
    int rows = TGridList::FirstRowCount;
    for (int n = 1; n <= records; ++n)
        if (n >= rows)
            rows = n + 10;
    return rows;
}

}  // namespace

TGridList::TGridList(QWidget* owner, const GridListColumns& columns) : QDialog(owner), columns_(columns)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
}

void TGridList::attach(TStringGrid* grid, QPushButton* close)
{
    // After the form's own size is set: the list takes the whole screen.
    setWindowState(Qt::WindowMaximized);
    grid_ = grid;
    grid_->SetColCount(Columns);
    grid_->SetRowCount(FirstRowCount);
    grid_->SetEditing(false);
    grid_->SetRowSelect(true);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->setColumnHidden(BlockColumn, true);
    if (columns_.amountColumn > 0)
        grid_->SetRightColsText(QString::number(columns_.amountColumn));
    QStringList samples = {QString(), RunningNumberSample};
    for (const char* sample : columns_.samples)
        samples << QString::fromUtf8(sample);
    grid_->SetColSamples(samples);
    for (int c = CountColumn; c < Columns; ++c)
        grid_->SetColWidths(c, columns_.widths[c - CountColumn]);
    grid_->SetColWidths(CountColumn, RunningNumberWidth);
    AcceptOnEnter(this, grid_);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void TGridList::Init(const RecordList& list)
{
    // The running numbers have no heading.
    grid_->SetCells(BlockColumn, 0, QString());
    grid_->SetCells(CountColumn, 0, QString());
    for (int c = 0; c < 7; ++c)
        grid_->SetCells(FirstLineColumn + c, 0, QString::fromUtf8(columns_.headings[c]));

    // One walk of the list finds the start lines; the grid is then sized once and filled.
    std::vector<int> starts;
    for (int i = 0; i < list.Count(); ++i)
        if (IsStartLine(list.Strings(i)))
            starts.push_back(i);

    grid_->setUpdatesEnabled(false);
    grid_->SetRowCount(RowCountFor(int(starts.size())));
    for (int n = 1; n <= int(starts.size()); ++n) {
        const int start = starts[n - 1];
        grid_->SetCells(BlockColumn, n, list.Strings(start).mid(5, 4));
        grid_->SetCells(CountColumn, n, QString::number(n));
        for (int c = 0; c < 7; ++c)
            grid_->SetCells(FirstLineColumn + c, n, LineAt(list, start + columns_.lines[c]));
    }
    grid_->setUpdatesEnabled(true);
    grid_->setCurrentCell(0, CountColumn);
}

int TGridList::Result() const
{
    if (!ClosedWithOk(this) || grid_->currentRow() < 0)
        return -1;
    const QTableWidgetItem* block = grid_->item(grid_->currentRow(), BlockColumn);
    if (!block)
        return -1;  // a row past the last record
    bool ok = false;
    const int n = block->text().toInt(&ok);
    return ok ? n : -1;
}
