/*
 * Builds the accounting journal as tab-separated lines. Journal walks the invoice blocks, reading
 * each through ReadInvoice, which takes everything from invoice::Summarize and formats the three
 * totals, with one Memo shared over the whole walk. Each block whose type starts with 'F' or 'A'
 * posts three lines: sortable date, journal code, shown date, account, label, then its amount in
 * the debit column (customers) or one column further in the credit column (sales or purchases, and
 * VAT). Comptes fills the empty accounts before the walk.
 */
#include "manager/core/journal.h"

#include <QStringBuilder>
#include "manager/core/invoice_block.h"

using namespace rtl;

namespace journal {

const QString VatCollected = QStringLiteral("445700");
const QString VatOnPurchases = QStringLiteral("445660");

void Comptes(QString& customers, QString& suppliers, QString& purchases, QString& sales)
{
    const std::pair<QString*, const char*> accounts[] = {
        {&customers, "411000"}, {&suppliers, "401000"}, {&purchases, "607000"}, {&sales, "707000"}};
    // Only empty strings are replaced; any account already set stays as it is.
    for (const auto& [account, fallback] : accounts)
        if (account->isEmpty())
            *account = QLatin1String(fallback);
}

Invoice ReadInvoice(const RecordList& invoices, int n, const settings::InvoiceSettings& rates, const QString& format,
                    TDateTime today, numbers::Memo* memo)
{
    Invoice inv;
    const invoice::Summary summary = invoice::Summarize(invoices, n, rates, today, memo);
    inv.found = summary.found;
    // A missing block leaves every other field at its default.
    if (!inv.found)
        return inv;
    inv.date = summary.date;
    inv.type = summary.type;
    inv.number = summary.number;
    // The formatted text is rounded by the caller's format, while the totals behind it are not.
    inv.totalHT = FormatFloat(format, summary.totals.totalHT);
    inv.totalTVA = FormatFloat(format, summary.totals.totalTVA);
    inv.totalTTC = FormatFloat(format, summary.totals.totalTTC);
    return inv;
}

Result Journal(const RecordList& invoices, int count, const settings::InvoiceSettings& rates, const QString& format,
               TDateTime today, const stats::Progress& progress)
{
    QString customers, suppliers, purchases, sales;
    // The four accounts start empty here, so Comptes always gives them their defaults.
    Comptes(customers, suppliers, purchases, sales);
    const QChar tab = QLatin1Char('\t');
    Result result;
    // Shared by every ReadInvoice call, so quantities and prices that recur across invoices are
    // converted once.
    numbers::Memo memo;
    // Invoices come in runs of one day: the dates of the last one are written once.
    TDateTime datesOf = 0;
    QString sortable, shown;
    // dated guards the first invoice, whose date could equal the initial 0 and would otherwise get
    // empty date texts.
    bool dated = false;
    for (int i = 0; i < count; ++i) {
        // Called at i = 0, ProgressStep, 2 * ProgressStep, and so on, before that block is read.
        if (progress && i % stats::ProgressStep == 0)
            progress(i);
        const Invoice inv = ReadInvoice(invoices, i, rates, format, today, &memo);
        if (!inv.found)
            continue;
        // Counted before the type check, so quotes and receipts add to invoices but post no line.
        ++result.invoices;
        QLatin1String code;
        const QString* credited;
        const QString* vat;
        // Only the first letter decides: 'F' posts to journal V1, 'A' to A1, any other type is
        // skipped.
        if (inv.type.startsWith(QLatin1Char('F'))) {
            code = QLatin1String("V1");
            credited = &sales;
            vat = &VatCollected;
        } else if (inv.type.startsWith(QLatin1Char('A'))) {
            code = QLatin1String("A1");
            credited = &purchases;
            vat = &VatOnPurchases;
        } else {
            continue;
        }
        if (!dated || inv.date != datesOf) {
            sortable = FormatDateTime(QStringLiteral("yyyymmdd"), inv.date);
            shown = FormatDateTime(QStringLiteral("dd/mm/yyyy"), inv.date);
            datesOf = inv.date;
            dated = true;
        }
        const QString head = sortable % tab % code % tab % shown % tab;
        const QString label = inv.type % QLatin1Char(' ') % inv.number;
        result.lines << head % customers % tab % label % tab % inv.totalTTC;
        // The extra TAB moves the amount to the credit column, one right of the customers line's
        // debit.
        result.lines << head % *credited % tab % label % tab % tab % inv.totalHT;
        result.lines << head % *vat % tab % label % tab % tab % inv.totalTVA;
    }
    return result;
}

}  // namespace journal
