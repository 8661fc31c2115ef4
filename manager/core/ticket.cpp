/*
 * Prices cash tickets and reads ticket blocks in place for the statistics walk. ReadShown visits
 * one block, gathers its field lines and detail rows, and unless the ticket is booked replaces the
 * stored price with one rebuilt from minutes, subscriber flag and detail rows through Details and
 * Price. An optional PriceMemo, shared by the calls of one walk, keeps parsed numbers, time prices
 * by minutes, formatted totals and whole prices by subscriber flag and minutes. The date helpers
 * and CheckBooking work on a customer block's subscription lines.
 */
#include "manager/core/ticket.h"

#include <QVarLengthArray>
#include <cmath>
#include "manager/core/blocks.h"
#include "platform/rtl.h"

using namespace rtl;

namespace ticket {

bool NoTime(const QString& time)
{
    return time.left(2) == QLatin1String("  ");
}

int MinutesBetween(const QString& start, const QString& end)
{
    double d = 0;
    // With no start time d stays 0, so the ticket counts 0 minutes and the end time is never read.
    if (!NoTime(start))
        d = StrToTime(end) - StrToTime(start);
    // Example: start 23:50 (0.99306) and end 00:10 (0.00694) give d = -0.98611; subtracting
    // floor(d) = -1 leaves 0.01389, which rounds to 20 minutes.
    d -= std::floor(d);  // an end earlier than the start is on the next day
    return Round(d * 1440);
}

double TimePrice(int m, const settings::Tariffs& t)
{
    if (m >= 0 && m <= 15)
        return t.TarifQuartHeure;
    if (m >= 16 && m <= 30)
        return t.TarifDemiHeure;
    if (m >= 31 && m <= 45)
        return t.TarifTroisQuarts;
    if (m >= 46 && m <= 60)
        return t.TarifHeure;
    // Beyond the hour each started quarter counts from the 45th minute: 75 makes two.
    return t.TarifHeure + (m / 15 - 3) * t.TarifQuartSup;
}

Detail ReadDetail(const QString& quantity, const QString& unitPrice)
{
    return ReadDetail(QStringView(quantity), QStringView(unitPrice), nullptr);
}

Detail ReadDetail(QStringView quantity, QStringView unitPrice, numbers::Memo* memo)
{
    // With a memo, a failed read is a cached empty optional and not a caught exception.
    const auto toFloat = [memo](QStringView text) -> std::optional<double> {
        if (memo)
            return memo->Float(text);
        try {
            return StrToFloat(text.toString());
        } catch (const EConvertError&) {
            return std::nullopt;
        }
    };
    Detail detail;
    QStringView q = quantity;
    // Only the quantity's text before its first blank is read, so "2 h" reads as 2.
    const qsizetype blank = q.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        q = q.first(blank);
    if (!q.isEmpty()) {
        const std::optional<double> value = toFloat(q);
        // A quantity or unit price that does not read returns early with unitRead still false.
        if (!value)
            return detail;
        detail.quantity = *value;
    }
    if (!unitPrice.isEmpty()) {
        const std::optional<double> value = toFloat(unitPrice);
        if (!value)
            return detail;
        detail.unitPrice = *value;
    }
    detail.unitRead = true;
    return detail;
}

void Details::Add(const QString& quantity, const QString& unitPrice)
{
    Add(QStringView(quantity), QStringView(unitPrice), nullptr);
}

void Details::Add(QStringView quantity, QStringView unitPrice, numbers::Memo* memo)
{
    // A row with a blank quantity adds nothing and leaves any unset, whatever its unit price.
    const QStringView q = numbers::Trimmed(quantity);
    if (q.isEmpty())
        return;
    Add(ReadDetail(q, unitPrice, memo));
}

void Details::Add(const Detail& row)
{
    // any is set for every row with a quantity, including one whose numbers did not read.
    any = true;
    total += row.Amount();
}

namespace {

QString TimeText(const QString& minutes, const settings::Tariffs& tariffs, const QString& format)
{
    // StrToInt throws EConvertError when the minutes do not read.
    return FormatFloat(format, TimePrice(StrToInt(minutes), tariffs));
}

// What a price as shown reads back as; nothing when it shows empty.
std::optional<double> ReadBack(const QString& shown)
{
    if (shown.isEmpty())
        return std::nullopt;
    try {
        return StrToFloat(shown);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<QString> TimePriceText(const QString& minutes, bool subscriber, const settings::Tariffs& tariffs,
                                     const QString& format)
{
    if (Trim(minutes).isEmpty())
        return std::nullopt;
    // The price is computed before the subscriber test, so unreadable minutes throw even for a
    // subscriber.
    const QString price = TimeText(minutes, tariffs, format);
    return subscriber ? QString() : price;
}

std::optional<QString> Price(const QString& minutes, bool subscriber, const Details& details,
                             const settings::Tariffs& tariffs, const QString& format, PriceMemo* memo)
{
    const auto written = [&](double total) {
        // A NaN total is never cached: NaN equals nothing, so a lookup would never find it.
        if (!memo || std::isnan(total))
            return FormatFloat(format, total);
        auto known = memo->formatted.constFind(total);
        if (known == memo->formatted.constEnd())
            known = memo->formatted.insert(total, FormatFloat(format, total));
        return *known;
    };
    // Blank minutes: the detail total when there are rows, else no value, so ReadShown keeps the
    // stored price.
    if (Trim(minutes).isEmpty()) {
        if (details.any)
            return written(details.total);
        return std::nullopt;
    }
    // The time price as the card shows it, rounded to the format. Minutes that do not read throw
    // here, and are never kept.
    std::optional<double> time;
    if (!memo) {
        // The time price is read back from its formatted text, so the total adds the rounded
        // figure the card shows.
        time = ReadBack(TimeText(minutes, tariffs, format));
    } else {
        auto known = memo->timeByMinutes.constFind(minutes);
        if (known == memo->timeByMinutes.constEnd())
            known = memo->timeByMinutes.insert(minutes, ReadBack(TimeText(minutes, tariffs, format)));
        time = *known;
    }
    double total = details.total;
    // A subscriber's time price shows empty: nothing is added.
    if (!subscriber && time)
        total += *time;
    return written(total);
}

namespace {

// The ticket block as its card reads it: 16 field lines, the comment's "MEMO" lines and the
// detail grid's "DATA" rows (designation, quantity, unit price; 15 rows under the heading),
// recognised from line +14 on.
using blocks::TicketLine;
constexpr int FieldLines = TicketLine::Booked;
constexpr int DetailRows = 15, DetailCells = 3;
const blocks::RepeatLayout Repeats[] = {
    {QLatin1String("MEMO")},
    {QLatin1String("DATA"), true, DetailCells, DetailRows},
};
constexpr int DetailRepeat = 1;
const blocks::BlockLayout Layout{FieldLines, Repeats, 14};

}  // namespace

Shown ReadShown(const RecordList& tickets, int n, const settings::Tariffs& tariffs, const QString& format,
                PriceMemo* memo)
{
    // Read in place (blocks::VisitBlock): a statistics walk reads every ticket of the list, and
    // copying each block's lines and cells cost more than the reading itself. The detail rows
    // counted are kept whole until the ticket is known not to be booked.
    blocks::Fields fields;
    // At most 15 DATA rows count; only the first CountedDetailRows of them are kept.
    QVarLengthArray<QString, CountedDetailRows> detailRows;
    int rows = 0;
    Shown shown;
    shown.found = blocks::VisitBlock(tickets, n, [&](int k, const QString& line) {
        const int rep = blocks::RepeatOf(Layout, k, line);
        // Line numbers up to the field count that are not repeat lines are the ticket's fields.
        if (k <= FieldLines && rep < 0) {
            fields.set(k, line);
            return;
        }
        QStringView cells[DetailCells];
        // A row counts only when it is a DATA line whose three cells split, and only up to
        // DetailRows.
        if (rep != DetailRepeat || rows == DetailRows || !blocks::RowCells(line, Repeats[DetailRepeat], cells))
            return;
        if (rows++ < CountedDetailRows)
            detailRows.append(line);
    });
    if (!shown.found)
        return shown;
    shown.customer = fields.line(TicketLine::Customer);
    shown.customerName = fields.line(TicketLine::CustomerName);
    shown.machine = fields.line(TicketLine::Machine);
    shown.machineName = fields.line(TicketLine::MachineName);
    shown.endDate = fields.line(TicketLine::EndDate);
    if (shown.endDate.isEmpty())
        shown.endDate = QStringLiteral("  /  /    ");
    shown.price = fields.line(TicketLine::Price);
    // A booked ticket keeps its stored price, only trimmed.
    if (!blocks::FlagSet(fields.line(TicketLine::Booked))) {
        Details details;
        for (const QString& row : detailRows) {
            QStringView cells[DetailCells];
            blocks::RowCells(row, Repeats[DetailRepeat], cells);
            details.Add(cells[1], cells[2], memo ? &memo->numbers : nullptr);
        }
        const bool subscriber = blocks::FlagSet(fields.line(TicketLine::Subscriber));
        const QString minutes = fields.line(TicketLine::Minutes);
        QString* known = nullptr;
        // The whole-price cache is used only without detail rows, since they change the price; it
        // is keyed by subscriber flag and the minutes text, and a null string marks an entry not
        // yet filled.
        if (memo && !details.any && !Trim(minutes).isEmpty()) {
            known = &memo->byMinutes[subscriber][minutes];
            if (!known->isNull()) {
                shown.price = *known;
                return shown;
            }
        }
        if (const std::optional<QString> price = Price(minutes, subscriber, details, tariffs, format, memo))
            shown.price = *price;
        if (known)
            *known = Trim(shown.price);
    }
    shown.price = Trim(shown.price);
    return shown;
}

QString SortableDate(const QString& date)
{
    // dd/mm/yyyy becomes yyyymmdd, so "05/03/2024" gives "20240305", and text order matches date
    // order.
    return date.mid(6, 4) + date.mid(3, 2) + date.mid(0, 2);
}

bool Covered(const QString& from, const QString& to, const QString& day)
{
    // day must already be in yyyymmdd form; both ends of the range are included.
    return SortableDate(from) <= day && day <= SortableDate(to);
}

void CheckBooking(const RecordList& customers, int customer, const CustomerLines& lines, const QString& minutes,
                  const QString& price, const QString& day)
{
    const int start = customers.FindBlock(customer);
    auto line = [&](int n) {
        // A missing customer block or a line past the list's end reads as empty.
        return start >= 0 && start + n < customers.Count() ? customers.Strings(start + n) : QString();
    };
    const bool hasMinutes = !Trim(minutes).isEmpty();
    const bool left = !Trim(line(lines.minutesLeft)).isEmpty();
    const bool covered = Covered(line(lines.subscriptionFrom), line(lines.subscriptionTo), day);
    // The results are discarded: each conversion is there to throw EConvertError when the price,
    // the minutes left or the ticket's minutes do not read, and the minutes are checked only when
    // the customer has minutes left or a subscription covering day.
    if (!Trim(price).isEmpty())
        StrToFloat(price);
    if (hasMinutes && left)
        StrToInt(line(lines.minutesLeft));
    if (hasMinutes && (left || covered))
        StrToInt(minutes);
}

int Stamps(int minutes)
{
    // Rounds to the nearest ten minutes, halves up: 14 gives 1, 15 gives 2.
    return (minutes + 5) / 10;
}

}  // namespace ticket
