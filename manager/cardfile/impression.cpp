// The print job: positions in millimetres through Mh and Mv, texts below the page left out, and
// the document ended and the page upright again however the job leaves.
#include "manager/cardfile/impression.h"

#include <QPlainTextEdit>
#include <exception>
#include "manager/cardfile/fiche.h"
#include "platform/dialogs.h"
#include "platform/widgets/stringgrid.h"

PrintJob::PrintJob(TFiche& fiche, platform::Orientation orientation, const QString& document)
    : fiche_(fiche), canvas_(platform::PrinterCanvas())
{
    canvas_.SetOrientation(orientation);
    // Without its size in millimetres every position would be 0: the whole printout in one corner.
    if (fiche_.Mh(1) <= 0 || fiche_.Mv(1) <= 0) {
        platform::ShowMessage(QStringLiteral("L'imprimante ne donne pas la taille de sa page : rien n'a été imprimé."));
        return;
    }
    if (!(document.isEmpty() ? canvas_.BeginDoc() : canvas_.BeginNamedDoc(document))) {
        if (!canvas_.Error().isEmpty())
            platform::ShowMessage(canvas_.Error());
        return;
    }
    started_ = true;
}

PrintJob::~PrintJob()
{
    if (started_ && !canvas_.EndDoc()) {
        // Not from a destructor that may run while an error is on its way to the event dispatch.
        if (std::uncaught_exceptions() == 0)
            platform::ShowMessage(canvas_.Error());
    }
    canvas_.SetOrientation(platform::Orientation::Portrait);
}

void PrintJob::Text(int x, int y, const QString& text)
{
    const int top = fiche_.Mv(y);
    if (top >= canvas_.PageHeight())
        return;
    canvas_.TextOut(fiche_.Mh(x), top, text);
}

void PrintJob::TextEndingAt(int x, int y, const QString& text)
{
    const int top = fiche_.Mv(y);
    if (top >= canvas_.PageHeight())
        return;
    canvas_.TextOut(fiche_.Mh(x) - canvas_.TextWidth(text), top, text);
}

void PrintJob::Line(int x1, int y1, int x2, int y2)
{
    canvas_.Line(fiche_.Mh(x1), fiche_.Mv(y1), fiche_.Mh(x2), fiche_.Mv(y2));
}

void PrintJob::Frame(int x1, int y1, int x2, int y2)
{
    canvas_.Rectangle(fiche_.Mh(x1), fiche_.Mv(y1), fiche_.Mh(x2), fiche_.Mv(y2));
}

void PrintJob::Font(int size, bool bold)
{
    canvas_.SetFont(QStringLiteral("Arial"), size, bold);
}

void PrintJob::Pen(int pixels)
{
    canvas_.SetPenWidth(pixels);
}

void PrintJob::Grid(const TStringGrid* grid, int y, std::span<const int> columns)
{
    for (int r = 0; r < grid->RowCount() && !grid->Cells(0, r).isEmpty(); ++r) {
        int c = 0;
        for (const int x : columns)
            Text(x, y + 5 * r, grid->Cells(c++, r));
    }
}

void PrintJob::ListHeader(std::span<const Column> columns)
{
    for (const Column& c : columns)
        Text(c.x, 0, QString::fromUtf8(c.label));
    Line(5, 5, 300, 5);
}

void PrintJob::Memo(const QPlainTextEdit* memo, int x, int y)
{
    const QString text = memo->toPlainText();
    if (text.isEmpty())
        return;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i)
        Text(x, y + 5 * i, lines[i]);
}

void PrintJob::NewPage()
{
    canvas_.NewPage();
}

bool PrintJob::PastBottom(int y) const
{
    return fiche_.Mv(y) > canvas_.PageHeight() - fiche_.Mv(20);
}
