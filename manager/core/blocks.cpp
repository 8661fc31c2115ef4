#include "manager/core/blocks.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include "manager/core/number_memo.h"
#include "platform/rtl.h"
#include "platform/textfile.h"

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

namespace {

// Calls stretch(from, n) for each stretch of a text of `size` characters between its line
// breaks, in order (one call for a text without break), `at(i)` giving its i-th character. CR
// followed by LF is one break: a text pasted from Windows gives no empty line between two.
template <class At, class Stretch>
void ForEachStretch(qsizetype size, At&& at, Stretch&& stretch)
{
    qsizetype from = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char32_t c = at(i);
        if (!BreaksLine(c))
            continue;
        stretch(from, i - from);
        if (c == u'\r' && i + 1 < size && at(i + 1) == u'\n')
            ++i;
        from = i + 1;
    }
    stretch(from, size - from);
}

// The text with each of its line breaks written as one blank.
QString OnOneLine(const QString& text)
{
    const auto at = [&](qsizetype i) { return char32_t(text[i].unicode()); };
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return BreaksLine(c.unicode()); }))
        return text;
    QString line;
    line.reserve(text.size());
    ForEachStretch(text.size(), at, [&](qsizetype from, qsizetype n) {
        if (from > 0)
            line += QLatin1Char(' ');
        line += QStringView(text).sliced(from, n);
    });
    return line;
}

}  // namespace

QString SafeField(const QString& line)
{
    QString safe = OnOneLine(line);
    if (IsTag(safe))
        safe.prepend(QLatin1Char(' '));
    return safe;
}

QString SafeCell(const QString& cell)
{
    return OnOneLine(cell).replace(QLatin1Char('\t'), QLatin1Char(' '));
}

QStringList SafeMemoLines(const QString& line)
{
    QStringList lines;
    ForEachStretch(
        line.size(), [&](qsizetype i) { return char32_t(line[i].unicode()); },
        [&](qsizetype from, qsizetype n) { lines << line.sliced(from, n); });
    return lines;
}

namespace {

// Which bytes of the code page stand for a line break: imports and exports look at every byte of
// every field, and nearly none is one.
const std::array<bool, 256> BreakBytes = [] {
    std::array<bool, 256> breaks{};
    for (int b = 0; b < 256; ++b)
        breaks[b] = BreaksLine(textfile::Cp1252Chars[b]);
    return breaks;
}();
// Every byte that is a break is a control character below this one.
constexpr int BreakBytesBelow = 0x0E;

bool HoldsABreak(QByteArrayView bytes)
{
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // Eight bytes at a time while none of them is below the bound (textfile::LineEnd's test).
    for (quint64 w; end - p >= 8; p += 8) {
        std::memcpy(&w, p, 8);
        if ((w - textfile::ByteOnes * BreakBytesBelow) & ~w & textfile::ByteTops)
            break;
    }
    return std::any_of(p, end, [](char c) { return uchar(c) < BreakBytesBelow && BreakBytes[uchar(c)]; });
}

}  // namespace

namespace {

// WriteSafeField for a field that holds a break, which is seldom: kept apart so that the common
// case stays a copy.
Q_NEVER_INLINE char* WriteBrokenField(QByteArrayView field, char* out)
{
    const auto at = [&](qsizetype i) { return char32_t(textfile::Cp1252Chars[uchar(field[i])]); };
    ForEachStretch(field.size(), at, [&](qsizetype from, qsizetype n) {
        if (from > 0)
            *out++ = ' ';
        if (n > 0)
            std::memcpy(out, field.data() + from, n);
        out += n;
    });
    return out;
}

}  // namespace

char* WriteSafeField(QByteArrayView field, char* out)
{
    if (IsTag(field))
        *out++ = ' ';
    if (HoldsABreak(field))
        return WriteBrokenField(field, out);
    if (!field.isEmpty())
        std::memcpy(out, field.data(), field.size());
    return out + field.size();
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
    // Empty lines that end a block hold nothing a reader could miss (a line the block lacks
    // reads empty): they are the padding an import gives each customer, not lines to keep.
    while (!content.kept.isEmpty() && content.kept.back().isEmpty())
        content.kept.removeLast();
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
            for (const QString& memoLine : repeats[i].memo)
                for (const QString& line : SafeMemoLines(memoLine))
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
