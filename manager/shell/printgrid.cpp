/*
 * Prints a string grid as a ruled table. The one-grid overload asks for the print dialog, then
 * draws on the printer's canvas through the canvas overload. That overload writes the heading and
 * date, a grey band holding row 0, then rows 1 to rows. At a page's bottom margin it draws the
 * column lines, starts a new page and repeats the heading.
 */
#include "manager/shell/printgrid.h"

#include <QApplication>
#include <QFontInfo>
#include <QScopeGuard>
#include <algorithm>
#include <vector>
#include "platform/dialogs.h"
#include "platform/rtl.h"
#include "platform/widgets/stringgrid.h"

namespace {

const QColor Band(192, 192, 192);

}  // namespace

void PrintGrid(platform::Canvas& canvas, const TStringGrid* grid, const QString& jobName, const QString& heading,
               int rows)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every return, the early ones included.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    const QString date = QStringLiteral("Imprimé le ") + rtl::DateToStr(rtl::Date());

    // The document starts in the canvas's own font: the grid's is set once it has begun, and the
    // lines are measured in it.
    if (!canvas.BeginDoc(jobName)) {
        platform::ShowMessage(canvas.Error());
        return;
    }
    // A printer that fails in the middle of the job leaves it ended, ready for the next one.
    bool ended = false;
    const auto end = qScopeGuard([&] {
        if (!ended)
            canvas.EndDoc();
    });
    const QFont font = grid->font();
    const QString family = font.family();
    // A font sized in pixels reports a point size of -1; QFontInfo gives the size actually
    // matched.
    const int size = font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize();
    canvas.SetFont(family, size, false);
    const int pageWidth = canvas.PageWidth();
    const int pageHeight = canvas.PageHeight();
    // A page narrower than the grid still prints, at the grid's own size.
    const int scale = std::max(1, pageWidth / std::max(1, grid->width()));
    // Margins are a 25th of the page: a width of 4960 gives left 198 and right 4762.
    const int left = pageWidth / 25;
    const int top = pageHeight / 25;
    const int bottom = top;
    const int right = pageWidth - left;
    const int lineHeight = 3 * canvas.TextHeight(date) / 2;
    // Each column's left edge, widths multiplied by scale: scale 5 and widths 64, 120 give left,
    // left+320, left+920.
    std::vector<int> x = {left};
    for (int c = 1; c < grid->ColCount(); ++c)
        x.push_back(x.back() + grid->columnWidth(c - 1) * scale);

    int y = 0;
    // Draws one grid row 10 units in from each cell's corner, then moves down a line and rules
    // under it.
    auto row = [&](int r) {
        for (int c = 0; c < grid->ColCount(); ++c)
            canvas.TextOut(x[c] + 10, y + 10, grid->Cells(c, r));
        y += lineHeight;
        canvas.Line(left, y, right, y);
    };
    // Heading and date in bold, then row 0 on the grey band just below, then back to the normal
    // weight.
    auto head = [&] {
        canvas.SetFont(family, size, true);
        canvas.TextOut(left, top, heading);
        canvas.TextOut(right - canvas.TextWidth(date), top, date);
        y = top + lineHeight;
        canvas.FillRect(left, y, right, y + lineHeight, Band);
        canvas.Line(left, y, right, y);
        row(0);
        canvas.SetFont(family, size, false);
    };
    // Vertical lines run from under the heading to the current y, so they are drawn after a page's
    // last row.
    auto columnLines = [&] {
        for (int xc : x)
            canvas.Line(xc, top + lineHeight, xc, y);
        canvas.Line(right, top + lineHeight, right, y);
    };

    head();
    for (int r = 1; r <= rows; ++r) {
        row(r);
        // No break after the last row, so no blank page follows.
        if (y >= pageHeight - bottom && r < rows) {
            columnLines();
            canvas.NewPage();
            head();
        }
    }
    columnLines();
    // Set first, so the guard never calls EndDoc a second time.
    ended = true;
    if (!canvas.EndDoc())
        platform::ShowMessage(canvas.Error());
}

void PrintGrid(const TStringGrid* grid, const QString& jobName, const QString& heading, int rows)
{
    platform::OfferFileFor(jobName);
    if (!platform::Dialogs().printDialog())
        return;
    PrintGrid(platform::PrinterCanvas(), grid, jobName, heading, rows);
}
