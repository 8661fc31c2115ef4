/*
 * Reads the cells of invoice lines into numbers and counts them into per-VAT-code sums, VAT and
 * totals. Compute reads each LineText with ReadLine, hands each Line to a Tally in order, then
 * closes the Tally at the given price mode and rates and keeps the read lines. Both ReadLine
 * overloads go through one Read, which converts through a Memo when given and through the
 * runtime's conversions otherwise. A Tally takes all its Add calls before Close.
 */
#include "manager/core/invoice_totals.h"

#include "platform/exception.h"
#include "platform/rtl.h"

using namespace rtl;

namespace invoice {

LineText FromCells(const QStringList& cells)
{
    // Columns past the end of a short row read as empty, so a "FACT" line with fewer TABs still
    // gives a whole LineText.
    const auto cell = [&](int c) { return c < cells.size() ? cells[c] : QString(); };
    LineText text;
    text.quantity = cell(ColQuantity);
    text.price = cell(ColPrice);
    text.discount = cell(ColDiscount);
    text.vatCode = cell(ColVat);
    return text;
}

namespace {

std::optional<double> TryFloat(QStringView text)
{
    try {
        return StrToFloat(text.toString());
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

std::optional<int> TryInt(QStringView text)
{
    try {
        return StrToInt(text.toString());
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

Line Read(QStringView quantityCell, QStringView priceCell, const std::optional<double>& exactPrice,
          QStringView discountCell, QStringView vatCell, numbers::Memo* memo)
{
    // The memo keeps each text's result, a failure included, so these lambdas answer the same with
    // it or without.
    const auto toFloat = [memo](QStringView s) { return memo ? memo->Float(s) : TryFloat(s); };
    const auto toInt = [memo](QStringView s) { return memo ? memo->Int(s) : TryInt(s); };
    Line line;
    QStringView quantity = numbers::Trimmed(quantityCell);
    if (quantity.isEmpty())
        return line;
    line.counted = true;
    const qsizetype blank = quantity.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        quantity = quantity.first(blank);
    const std::optional<double> q = toFloat(quantity);
    bool read = q.has_value();
    if (read) {
        line.quantity = *q;
        // A typed exact price wins over the cell; an empty price cell with no exact price leaves
        // the price at 0 and the line still reads, worth 0.
        if (exactPrice) {
            line.price = *exactPrice;
        } else if (!priceCell.isEmpty()) {
            const std::optional<double> price = toFloat(priceCell);
            read = price.has_value();
            if (read)
                line.price = *price;
        }
    }
    if (!read) {
        // Nothing more is read: the line is worth 0 and joins no sum.
        line.price = 0;
        line.readable = false;
        return line;
    }
    line.priceRead = true;
    QStringView code = vatCell;
    if (code.isEmpty()) {
        code = u"1";
        line.vatDefaulted = true;
    }
    if (const std::optional<int> vat = toInt(code)) {
        // From here vatCode is 1 to 3, so every line that got past its quantity and price joins a
        // sum.
        line.vatCode = *vat < 1 || *vat > 3 ? 1 : *vat;
    } else {
        // Counted at the first rate and without its discount, so that the amount it shows is
        // one that the totals hold.
        line.vatCode = 1;
        line.readable = false;
    }
    // Skipped once the line is unreadable, so a line with a bad VAT code keeps discount 0.
    if (line.readable && !discountCell.isEmpty()) {
        if (const std::optional<double> discount = toFloat(discountCell))
            line.discount = *discount;
        else
            line.readable = false;
    }
    const double gross = line.quantity * line.price;
    // E.g. quantity 3, price 10, discount 15: gross 30, amount 30 - 4.5 = 25.5.
    line.amount = gross - gross * line.discount / 100;
    return line;
}

}  // namespace

Line ReadLine(const LineText& text)
{
    return Read(text.quantity, text.price, text.exactPrice, text.discount, text.vatCode, nullptr);
}

Line ReadLine(const LineCells& cells, numbers::Memo* memo)
{
    return Read(cells.quantity, cells.price, std::nullopt, cells.discount, cells.vatCode, memo);
}

void Tally::Add(const Line& line)
{
    // vatCode 0 marks a line with a blank quantity or one that stopped at its quantity or price;
    // its amount is 0 and it joins no sum.
    if (line.vatCode >= 1)
        totals_.sums[line.vatCode - 1] += line.amount;
    // A blank-quantity line is never counted, so empty grid rows do not make the totals
    // unreadable.
    if (line.counted && !line.readable)
        totals_.readable = false;
}

Totals Tally::Close(PriceMode mode, const settings::InvoiceSettings& settings)
{
    // Works on a copy, so the running sums are unchanged after Close.
    Totals t = totals_;
    const double rates[3] = {settings.TauxTVA1, settings.TauxTVA2, settings.TauxTVA3};
    double sum = 0;
    for (int k = 0; k < 3; ++k) {
        sum += t.sums[k];
        if (mode == PriceMode::WithoutTax) {
            // Without tax the sums are net: 100 at 20 % gives VAT 20. With tax they are gross: 120
            // at 20 % gives divisor 1.2 and VAT 120 - 100 = 20.
            t.vat[k] = t.sums[k] * rates[k] / 100;
        } else {
            const double divisor = rates[k] / 100 + 1;
            // The divisor is 0 only at a -100 % rate; that code's VAT then counts as 0.
            t.vat[k] = divisor == 0 ? 0 : t.sums[k] - t.sums[k] / divisor;
        }
        t.totalTVA += t.vat[k];
    }
    if (mode == PriceMode::WithoutTax) {
        t.totalHT = sum;
        t.totalTTC = sum + t.vat[0] + t.vat[1] + t.vat[2];
    } else {
        t.totalTTC = sum;
        t.totalHT = t.totalTTC - t.totalTVA;
    }
    t.francs = t.totalTTC * FrancsParEuro;
    return t;
}

Totals Compute(const std::vector<LineText>& lines, PriceMode mode, const settings::InvoiceSettings& settings)
{
    Tally tally;
    std::vector<Line> read;
    read.reserve(lines.size());
    for (const LineText& text : lines) {
        read.push_back(ReadLine(text));
        tally.Add(read.back());
    }
    Totals t = tally.Close(mode, settings);
    // The lines are set after Close, since a Tally keeps none.
    t.lines = std::move(read);
    return t;
}

}  // namespace invoice
