// Printing of the invoice on the card: portrait pages of 28 lines each under the frame and
// headings, the company header on plain paper, the customer's address and the document's type,
// number and date on every page ("page n / N" too when there are more than one), then the totals,
// the payment mode and the note on the last. No print dialog: the invoice goes to the printer as
// it is, or to a file named after it.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <algorithm>
#include "manager/cardfile/fiche.h"
#include "manager/cardfile/impression.h"
#include "manager/core/invoice_totals.h"
#include "platform/widgets/maskedit.h"
#include "platform/widgets/stringgrid.h"

namespace {

// Rows 1 to 28 fill the frame, from 105 mm to 240 mm; the totals stand below it.
constexpr int RowsPerFrame = 28;

// What every page carries: the address, the date, the customer code, the type and number, and
// its place among the pages when there is more than one.
void InvoiceHeading(TFiche& f, PrintJob& job, int page, int pages)
{
    job.Font(10, true);
    const QLineEdit* address[] = {f.Edit23, f.Edit24, f.Edit25, f.Edit26};
    for (int i = 0; i < 4; ++i)
        job.Text(116, 60 + 5 * i, address[i]->text());
    job.Font(12, true);
    job.Text(116, 84, QStringLiteral("Date ") + f.DateTimePicker1->date().toString(QStringLiteral("dd/MM/yyyy")));
    job.Text(20, 79, QStringLiteral("Code client : ") + f.Edit22->text());
    job.Text(20, 84, f.ComboBox4->currentText() + QStringLiteral(" N° ") + f.MaskEdit3->Text());
    job.Font(10, false);
    if (pages > 1)
        job.TextEndingAt(195, 273, QStringLiteral("page %1 / %2").arg(page).arg(pages));
}

}  // namespace

void TFiche::Button4Click()
{
    // The file of a printout to a file is named after the document: "Facture 202403001".
    PrintJob job(*this, platform::Orientation::Portrait,
                 ComboBox4->currentText().trimmed() + QLatin1Char(' ') + MaskEdit3->Text().trimmed());
    if (!job.Started())
        return;
    Dessin(job);
    // Letterhead paper (1) has the company printed already; a paper type of no known kind gets
    // the frame alone.
    if (TypePapier == 0)
        EnTete(job);
    ImpFact(job);
}

void TFiche::Dessin(PrintJob& job)
{
    job.Pen(2);
    job.Frame(15, 90, 195, 270);
    job.Line(15, 100, 195, 100);
    job.Line(15, 245, 195, 245);
    for (const int x : {35, 115, 130, 155, 165, 190})
        job.Line(x, 90, x, 245);
    for (const int x : {140, 105, 75})
        job.Line(x, 245, x, 270);
    job.Line(140, 257, 195, 257);
    job.Line(75, 257, 105, 257);
    job.Font(10, true);
    job.Text(17, 92, QStringLiteral("Réf"));
    job.Text(42, 92, QStringLiteral("Désignation"));
    job.Text(116, 92, QStringLiteral("Qté"));
    job.Text(131, 92, QStringLiteral("Prix Unitaire"));
    job.Text(156, 92, QStringLiteral("R (%)"));
    job.Text(166, 92, RadioButton2->isChecked() ? QStringLiteral("Montant TTC") : QStringLiteral("Montant H.T."));
    job.Text(191, 92, QStringLiteral("T"));
    job.Text(50, 248, QStringLiteral("Total H.T."));
    job.Text(50, 261, QStringLiteral("Total TVA"));
    job.Font(12, true);
    job.Text(108, 255, QStringLiteral("Total TTC"));
    job.Font(10, false);
}

void TFiche::EnTete(PrintJob& job)
{
    const struct {
        int y, size;
    } lines[] = {{0, 14}, {10, 10}, {15, 10}, {20, 10}, {25, 10}, {30, 8}, {35, 8}};
    for (int i = 0; i < 7; ++i) {
        job.Font(lines[i].size, true);
        job.Text(15, lines[i].y, LignesSociete[i]);
    }
    job.Font(10, false);
}

void TFiche::ImpFact(PrintJob& job)
{
    // The lines, 28 to a frame; more go on next pages under the frame, headings and header again.
    const int rows = std::max(0, std::min(NbLignesFacture, StringGrid2->RowCount() - 1));
    const int pages = std::max(1, (rows + RowsPerFrame - 1) / RowsPerFrame);
    InvoiceHeading(*this, job, 1, pages);
    for (int r = 1; r <= rows; ++r) {
        const int k = (r - 1) % RowsPerFrame;
        if (r > 1 && k == 0) {
            job.NewPage();
            Dessin(job);
            if (TypePapier == 0)
                EnTete(job);
            InvoiceHeading(*this, job, (r - 1) / RowsPerFrame + 1, pages);
        }
        const int y = 105 + 5 * k;
        job.Text(17, y, StringGrid2->Cells(invoice::ColRef, r));
        job.Text(42, y, StringGrid2->Cells(invoice::ColDesignation, r));
        // Quantity, unit price, discount and amount, each against the right edge of its column.
        const int edges[] = {128, 154, 165, 189};
        for (int c = invoice::ColQuantity; c <= invoice::ColAmount; ++c)
            job.TextEndingAt(edges[c - invoice::ColQuantity], y, StringGrid2->Cells(c, r).trimmed());
        job.Text(191, y, StringGrid2->Cells(invoice::ColVat, r));
    }

    // The totals, the payment mode and the note: on the last page.
    job.Text(20, 273, QStringLiteral("Règlement : ") + ComboBox3->currentText());
    job.Font(12, false);
    job.TextEndingAt(104, 248, Label32->text());
    job.TextEndingAt(104, 261, Label33->text());
    job.Font(12, true);
    job.TextEndingAt(189, 248, Label28->text() + QLatin1Char(' ') + Label26->text());
    job.TextEndingAt(189, 261, Label29->text() + QLatin1Char(' ') + Label27->text());
    job.Font(10, false);
    // The note ends at 215 mm, whatever its length.
    const QString note = Memo2->toPlainText();
    if (!note.isEmpty()) {
        const QStringList lines = note.split(QLatin1Char('\n'));
        job.Memo(Memo2, 22, 220 - 5 * int(lines.size()));
    }
}
