#include "manager/core/blocks.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <limits>
#include "manager/core/number_memo.h"
#include "platform/rtl.h"

namespace blocks {

namespace {

const QLatin1String StartPrefix("<BLOC");

// At most `longest` characters of a text; -1 keeps it whole.
QStringView Cut(QStringView text, int longest)
{
    return longest >= 0 && text.size() > longest ? text.first(longest) : text;
}

}  // namespace

QString FlagLine(bool set)
{
    return set ? QStringLiteral("Y") : QStringLiteral("N");
}

bool FlagSet(const QString& line)
{
    return line == QLatin1String("Y");
}

QString WithoutPrefix(const QString& line, QLatin1String prefix)
{
    return line.startsWith(prefix) ? line.mid(prefix.size()) : line;
}

QString SafeField(const QString& line)
{
    if (line.startsWith(StartPrefix) || line.startsWith(QLatin1String("</BLOC")))
        return QLatin1Char(' ') + line;
    return line;
}

QString SafeCell(const QString& cell)
{
    QString safe = cell;
    return safe.replace(QLatin1Char('\t'), QLatin1Char(' '));
}

int RepeatOf(const BlockLayout& layout, int k, const QString& line)
{
    if (k < layout.scanFrom || k > LastLineRead)
        return -1;
    for (int i = 0; i < int(layout.repeats.size()); ++i) {
        const QLatin1String prefix = layout.repeats[i].prefix;
        // The first letter first: most lines open with no prefix at all.
        if (!prefix.isEmpty() && (line.isEmpty() || line.front() != QChar(prefix.front())))
            continue;
        if (line.startsWith(prefix))
            return i;
    }
    return -1;
}

// A line the writer could not give back as it is (no TAB, or shorter than a row that ends the
// lines) is no row.
bool RowCells(QStringView line, const RepeatLayout& r, std::span<QStringView> cells)
{
    QStringView rest = Cut(line.sliced(std::min<qsizetype>(4, line.size())), r.longest);
    if (!rest.contains(QLatin1Char('\t')) || rest.size() < r.shortest)
        return false;
    std::fill(cells.begin(), cells.end(), QStringView());
    for (int col = 0; col < int(cells.size()); ++col) {
        const qsizetype tab = rest.indexOf(QLatin1Char('\t'));
        if (col == int(cells.size()) - 1 || tab < 0) {
            cells[col] = rest;
            break;
        }
        cells[col] = rest.first(tab);
        rest = Cut(rest.sliced(tab + 1), r.longestRest);
    }
    return true;
}

BlockContent ReadBlock(const RecordList& list, int index, const BlockLayout& layout)
{
    BlockContent content;
    content.fields.resize(layout.fields);
    content.repeats.resize(layout.repeats.size());
    content.found = VisitBlock(list, index, [&](int n, const QString& line) {
        const int rep = RepeatOf(layout, n, line);
        if (n <= layout.fields && rep < 0) {
            content.fields[n - 1] = line;
            return;
        }
        bool placed = false;
        if (rep >= 0 && !layout.repeats[rep].rows) {
            content.repeats[rep].memo << Cut(QStringView(line).sliced(std::min<qsizetype>(4, line.size())),
                                             layout.repeats[rep].longest)
                                             .toString();
            placed = true;
        } else if (rep >= 0) {
            const RepeatLayout& r = layout.repeats[rep];
            QList<QStringList>& rows = content.repeats[rep].rows;
            QVarLengthArray<QStringView, 8> cells(r.cells);
            placed = (r.room < 0 || rows.size() < r.room) && RowCells(line, r, cells);
            if (placed) {
                QStringList row;
                row.reserve(r.cells);
                for (QStringView cell : cells)
                    row << cell.toString();
                rows << row;
            }
        }
        if (!placed)
            content.kept << line;
    });
    return content;
}

QStringList BlockLines(const QStringList& fields, const BlockLayout& layout, const std::vector<RepeatContent>& repeats,
                       const QStringList& kept)
{
    QStringList lines;
    lines.reserve(fields.size());
    for (const QString& field : fields)
        lines << SafeField(field);
    for (int i = 0; i < int(layout.repeats.size()) && i < int(repeats.size()); ++i) {
        const RepeatLayout& r = layout.repeats[i];
        if (!r.rows) {
            for (const QString& line : repeats[i].memo)
                lines << r.prefix + line;
            continue;
        }
        for (const QStringList& row : repeats[i].rows) {
            QStringList cells;
            for (const QString& cell : row.mid(0, r.cells))
                cells << SafeCell(cell);
            const QString joined = cells.join(QLatin1Char('\t'));
            if (joined.size() < r.shortest) {
                if (r.skipShort)
                    continue;
                break;
            }
            lines << r.prefix + joined;
        }
    }
    return lines + kept;
}

namespace {

// The number a block's first line holds after `prefix`, trimmed, when it reads as a whole number
// that has a successor.
std::optional<int> CodeNumber(QStringView line, QLatin1String prefix)
{
    if (!line.startsWith(prefix))
        return std::nullopt;
    const QStringView code = numbers::Trimmed(line.sliced(prefix.size()));
    if (code.isEmpty())
        return std::nullopt;
    // Most codes are a few plain digits, which read as nothing else.
    if (code.size() <= 9 && std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        int n = 0;
        for (QChar c : code)
            n = n * 10 + (c.unicode() - u'0');
        return n;
    }
    try {
        const int n = rtl::StrToInt(code.toString());
        if (n < std::numeric_limits<int>::max())
            return n;
    } catch (const EConvertError&) {
    }
    return std::nullopt;
}

// What the last walks over a list's first lines found, kept for the next walk over the same
// list: while the list has only grown at its end, the lines added are all it reads. The list's
// stamp tells it apart from every other list and every other state of it.
struct NumberWalk {
    quint64 stamp = 0;  // the list's PrefixRevision
    QString prefix;
    int lines = 0;  // the lines it had
    std::optional<int> largest;
};
// A few lists are numbered in turn: one for each kind.
thread_local std::array<NumberWalk, 8> walks;
thread_local std::size_t nextWalk = 0;

// The largest number held by a first line that follows a start line from `from` on: a whole list
// is read at its start lines alone, lines added to it at theirs.
void WalkFirstLines(const RecordList& list, int from, QLatin1String prefix, std::optional<int>& largest)
{
    const auto consider = [&](QStringView line) {
        const std::optional<int> n = CodeNumber(line, prefix);
        if (n && (!largest || *n > *largest))
            largest = n;
    };
    if (from > 0) {
        bool afterStart = false;
        list.ForEachLine(from, list.Count(), [&](int, QStringView line) {
            if (afterStart)
                consider(line);
            afterStart = line.startsWith(StartPrefix);
        });
        return;
    }
    list.ForEachTagLine([&](int i, bool end) {
        if (!end && i + 1 < list.Count())
            list.ForEachLine(i + 1, i + 2, [&](int, QStringView line) { consider(line); });
    });
}

}  // namespace

int NextNumber(const RecordList& list, int floor, QLatin1String prefix)
{
    NumberWalk* walk = nullptr;
    for (NumberWalk& w : walks)
        if (w.stamp == list.PrefixRevision() && w.prefix == prefix && w.lines <= list.Count())
            walk = &w;
    if (!walk) {
        walk = &walks[nextWalk++ % walks.size()];
        *walk = NumberWalk();
        walk->stamp = list.PrefixRevision();
        walk->prefix = prefix;
    }
    // The last line walked may be a start line whose first line came after it.
    WalkFirstLines(list, std::max(0, walk->lines - 1), prefix, walk->largest);
    walk->lines = list.Count();
    return std::max(floor, walk->largest.value_or(floor)) + 1;
}

int BlockOfCode(const RecordList& list, const QString& code)
{
    for (int i = 0; i + 1 < list.Count(); ++i)
        if (list.Strings(i).startsWith(StartPrefix) && list.Strings(i + 1) == code)
            return i;
    return -1;
}

bool IsTag(const QString& line)
{
    return line.startsWith(StartPrefix) || line.startsWith(QLatin1String("</BLOC"));
}

void Fields::set(int k, const QString& text)
{
    if (k > count())
        lines_.resize(k);
    lines_[k - 1] = text;
}

Fields FieldLines(const RecordList& list, int start, int count)
{
    Fields fields;
    const int last = std::min(start + count, list.Count() - 1);
    for (int i = start + 1; i <= last; ++i) {
        QString line = list[i];
        if (IsTag(line))
            break;
        fields.append(std::move(line));
    }
    return fields;
}

QString FieldLine(const RecordList& list, int start, int k)
{
    if (k < 1 || start < 0 || start + k >= list.Count())
        return {};
    // Every line up to +k is looked at: a tag before it ends the block.
    for (int i = start + 1; i < start + k; ++i)
        if (IsTag(list[i]))
            return {};
    QString line = list[start + k];
    return IsTag(line) ? QString() : line;
}

}  // namespace blocks
