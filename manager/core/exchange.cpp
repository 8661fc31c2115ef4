// Import and export over the files' bytes, never a string a line: the import's field split, the
// tag rule both ways keep, and the export's walk over the blocks.
#include "manager/core/exchange.h"

#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>
#include "manager/core/blocks.h"
#include "platform/textfile.h"

namespace exchange {

namespace {

// Lines +1 .. +3 of a customer block come from the import itself; the fields follow, then the
// empty lines every imported customer gets.
constexpr int EmptyLinesAfterFields = 25;

// The lists' tags: a line beginning "<BLOC" starts a block, one beginning "</BLOC" ends one
// (blocks::IsTag). Most lines are fields, and their first byte tells.
bool BeginsAStartTag(QByteArrayView line)
{
    return !line.isEmpty() && line.front() == '<' && line.startsWith("<BLOC");
}

// Calls take(field) for each field of an import line, in order; `separator` is its byte in the
// code page, or -1 for one the code page lacks (the line is then one field).
template <class Take>
void ForEachField(QByteArrayView line, int separator, Take&& take)
{
    // One call of take, so that it is written into the loop: the import calls it for every field.
    QByteArrayView rest = line;
    for (bool last = false; !last;) {
        const qsizetype at = separator < 0 ? -1 : rest.indexOf(char(separator));
        last = at < 0;
        take(last ? rest : rest.first(at));
        if (!last)
            rest = rest.sliced(at + 1).first(std::min<qsizetype>(RestLimit, rest.size() - at - 1));
    }
}

// The field lines kept of the block being read: the walk's views, which last as long as the walk
// for the lines kept (never tags).
struct Kept {
    QVarLengthArray<QByteArrayView, 16> lines;

    int Have() const { return int(lines.size()); }
    // Field line +k, or an empty one when the block stopped before it.
    QByteArrayView Field(int k) const { return k >= 1 && k <= Have() ? lines[k - 1] : QByteArrayView(); }
};

// Calls take(kept) for each block of the list, in list order, with its field lines +1 .. +n: as
// many as the deepest of the fields asks, fewer when a tag or the list's end comes first. Every
// line beginning with "<BLOC" opens a block, and lines after a block's fields up to the next one
// are no block's. The lines are read in one walk, without a string each.
template <class Take>
void ForEachBlock(const RecordList& list, std::span<const int> fields, Take&& take)
{
    const int deepest = fields.empty() ? 0 : std::max(0, *std::max_element(fields.begin(), fields.end()));
    const int count = list.Count();
    Kept kept;
    bool reading = false;
    list.ForEachLineBytes([&](int index, QByteArrayView line) {
        if (BeginsAStartTag(line)) {
            if (reading)
                take(kept);
            kept.lines.clear();
            reading = deepest > 0 && index < count - 1;
            if (!reading)
                take(kept);
            return;
        }
        if (!reading)
            return;
        if (blocks::IsTag(line)) {
            take(kept);
            reading = false;
            return;
        }
        kept.lines.append(line);
        // The last block is taken at the list's last line, while the walk's views still hold.
        if (kept.Have() == deepest || index == count - 1) {
            take(kept);
            reading = false;
        }
    });
}

}  // namespace

Imported ImportCustomers(RecordList& list, const QByteArray& file, QChar separator, int& count, int& nextCode)
{
    // The file's lines, split as textfile splits them.
    std::vector<QByteArrayView> lines;
    for (const char *p = file.data(), *end = p + file.size(); p < end;) {
        const char* q = textfile::LineEnd(p, end);
        lines.emplace_back(p, q - p);
        p = textfile::NextLine(q, end);
    }
    Imported result;
    result.blocks = std::clamp<qsizetype>(MaxCustomers - count, 0, qsizetype(lines.size()));
    result.truncated = result.blocks < qsizetype(lines.size());

    // The blocks' lines are written from the file's own bytes (one a character in the code page)
    // laid end to end, and join the list in one go: the list never holds half a customer.
    const int sep = textfile::Cp1252Byte(separator.unicode());
    const int width = list.Width();
    qsizetype room = 0;
    for (int i = 0; i < result.blocks; ++i)
        room += 2 * lines[i].size() + 2 * width + 64;
    QByteArray text(room, Qt::Uninitialized);
    std::vector<qsizetype> ends;
    ends.reserve(std::size_t(result.blocks) * (3 + 8 + EmptyLinesAfterFields + 2));
    char* const base = text.data();
    char* out = base;
    const auto lineEnd = [&] { ends.push_back(out - base); };
    const auto tag = [&](bool end, int n) {
        out = list.WriteTagBytes(out, end, n);
        lineEnd();
    };
    for (int i = 0; i < result.blocks; ++i) {
        tag(false, count + i);
        out = std::to_chars(out, out + 24, qint64(nextCode) + i).ptr;
        lineEnd();
        for (int k = 0; k < 2; ++k) {
            *out++ = 'N';
            lineEnd();
        }
        ForEachField(lines[i], sep, [&](QByteArrayView field) {
            out = blocks::WriteSafeField(field, out);
            lineEnd();
        });
        ends.insert(ends.end(), EmptyLinesAfterFields, out - base);
        tag(true, count + i);
    }
    list.AppendPacked(QByteArrayView(base, out - base), ends);
    count += result.blocks;
    nextCode += result.blocks;
    return result;
}

QByteArray ExportFile(const RecordList& list, std::span<const int> fields, QChar separator)
{
    // The list's lines are read as the file holds them, so a field's bytes go out as they are.
    const int code = textfile::Cp1252Byte(separator.unicode());
    const char between = code < 0 ? '?' : char(code);
    QByteArray bytes;
    qsizetype used = 0;  // the bytes written; the rest is room
    ForEachBlock(list, fields, [&](const Kept& kept) {
        // Room for the line at most: every kept field, each as often as it is asked for, with a
        // blank in front should it read as a tag.
        qsizetype room = 2 * qsizetype(fields.size()) + 2;
        for (const int f : fields)
            room += kept.Field(f).size();
        if (bytes.size() < used + room)
            bytes.resize(std::max(2 * bytes.size(), used + room));
        char* out = bytes.data() + used;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (f > 0)
                *out++ = between;
            out = blocks::WriteSafeField(kept.Field(fields[f]), out);
        }
        *out++ = '\r';
        *out++ = '\n';
        used = out - bytes.constData();
    });
    bytes.truncate(used);
    return bytes;
}

}  // namespace exchange
