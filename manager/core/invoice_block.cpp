/*
 * Gives the invoice block one layout, with "FACT" rows first and then "MEMO" lines, plus readers
 * for its field lines. Summarize walks a block in place through blocks::VisitBlock: it keeps field
 * lines, tallies each readable grid row up to the grid's room, and then derives the number, type,
 * date, mode and totals from what it kept.
 */
#include "manager/core/invoice_block.h"

using namespace rtl;

namespace invoice {

namespace {

// The order must match the Repeat enum: LinesRepeat is index 0 and NoteRepeat is index 1.
// skipShort lets a short row be passed over without ending the grid.
const blocks::RepeatLayout Repeats[] = {
    {QLatin1String("FACT"), true, ColumnCount, GridLines, ShortestLine, true},
    {QLatin1String("MEMO")},
};

}  // namespace

const blocks::BlockLayout Layout{FieldCount, Repeats, FieldCount + 1};

QString NumberLine(const QString& type, const QString& number)
{
    // Type "Devis" and number "42" give "NUMD42"; an empty type gives "NUM 42".
    return QLatin1String("NUM") + (type.isEmpty() ? QStringLiteral(" ") : type.left(1)) + number;
}

QString NumberOf(const QString& numberLine)
{
    // Dropping four characters removes "NUM" and the type letter: "NUMD42" gives "42".
    return Trim(numberLine.mid(4));
}

QString TypeOf(const QString& typeLine)
{
    return typeLine.isEmpty() ? QStringLiteral("Facture") : typeLine;
}

PriceMode ModeOf(const QString& modeLine)
{
    return modeLine.startsWith(QLatin1String("TTCY")) ? PriceMode::WithTax : PriceMode::WithoutTax;
}

QString ModeLine(PriceMode mode)
{
    return mode == PriceMode::WithTax ? QStringLiteral("TTCY") : QStringLiteral("TTCN");
}

TDateTime DateOf(const QString& dateLine, TDateTime today)
{
    try {
        return StrToDate(dateLine);
    } catch (const EConvertError&) {
        return today;
    }
}

Summary Summarize(const RecordList& invoices, int n, const settings::InvoiceSettings& rates, TDateTime today,
                  numbers::Memo* memo)
{
    Summary summary;
    blocks::Fields fields;
    const blocks::RepeatLayout& grid = Repeats[LinesRepeat];
    Tally tally;
    int rows = 0;
    // The steps of blocks::ReadBlock, keeping the fields and counting the rows it would keep.
    summary.found = blocks::VisitBlock(invoices, n, [&](int k, const QString& line) {
        const int rep = blocks::RepeatOf(Layout, k, line);
        if (k <= FieldCount && rep < 0) {
            fields.set(k, line);
            return;
        }
        QStringView cells[ColumnCount];
        // Rows beyond the grid's room, note lines and lines that are no row add nothing to the
        // totals.
        if (rep != LinesRepeat || rows == grid.room || !blocks::RowCells(line, grid, cells))
            return;
        ++rows;
        tally.Add(ReadLine({cells[ColQuantity], cells[ColPrice], cells[ColDiscount], cells[ColVat]}, memo));
    });
    if (!summary.found)
        return summary;
    summary.number = NumberOf(fields.line(NumberField));
    summary.type = TypeOf(fields.line(TypeField));
    summary.date = DateOf(fields.line(DateField), today);
    summary.mode = ModeOf(fields.line(ModeField));
    summary.totals = tally.Close(summary.mode, rates);
    return summary;
}

}  // namespace invoice
