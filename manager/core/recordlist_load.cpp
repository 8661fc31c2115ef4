// RecordList's loaders: a whole list, or lines added at its end, made straight into full chunks.
//
// - Assign takes any strings and keeps each as an edit would (a tag in the list's form as its cell,
//   other text as its code-page bytes or in UTF-16).
// - The file loaders take any bytes, as Windows-1252: every byte is a character (the five the code
//   page leaves unassigned read as U+0081...), kept as it came, never decoded on the way in; a
//   line's kind only tells whether its bytes read the same as Latin-1. Lines end at CR LF, at CR
//   alone or at LF alone, exactly where textfile::SplitLines splits the decoded text; a final line
//   end adds no empty line, so empty bytes give no line.
// - AppendPacked takes lines already laid end to end in the code page, with no line end in them
//   (not looked for); ends that go down or past the text refuse the whole call before any line is
//   added.
// - A line that is exactly a tag in the list's form takes its cell; one that only begins like a tag
//   stays text and counts as irregular, as anywhere else.
// - Chunks are filled to LoadFill, leaving each room for a quarter more lines before it splits.
//   Lines added at the end move Revision only; Assign and AssignFileBytes clear the list first.
#include <algorithm>
#include <cstring>
#include "manager/core/recordlist_internal.h"
#include "platform/textfile.h"

using recordlist::LoadFill;
using recordlist::TagPrefix;
using textfile::ReadsAsLatin1;

RecordList& RecordList::operator=(const QStringList& lines)
{
    Assign(lines);
    return *this;
}

void RecordList::Assign(const QStringList& lines)
{
    Clear();
    const int fill = LoadFill();
    for (int from = 0; from < lines.size(); from += fill) {
        auto chunk = std::make_unique<Chunk>();
        const int to = std::min(int(lines.size()), from + fill);
        // The buffer made to the size of the text lines at once: a list walked line after line
        // reads its chunks' buffers best when they were not grown piece by piece.
        std::size_t size = 0;
        for (int j = from; j < to; ++j) {
            int n;
            bool end;
            if (!Canonical(lines[j].utf16(), lines[j].size(), n, end))
                size += lines[j].size();
        }
        Run run;
        run.lines.reserve(to - from);
        run.text.reserve(size);
        for (int j = from; j < to; ++j)
            Encode(chunk.get(), lines[j], run);
        chunk->lines = std::move(run.lines);
        chunk->text = std::move(run.text);
        if (chunk->text.capacity() != chunk->text.size())
            chunk->text.shrink_to_fit();
        AppendChunk(std::move(chunk), to - from);
    }
    Reorder(0);
}

void RecordList::AssignFileBytes(QByteArrayView bytes)
{
    Clear();
    AppendFileBytes(bytes);
}

// Most lines of a card file are short and many are empty: each chunk's lines are found first, with
// their tags' numbers, then its buffer is made to size at once and filled.
void RecordList::AppendFileBytes(QByteArrayView bytes)
{
    constexpr qint32 StartFound = -10;
    constexpr qint32 EndFound = -11;
    struct Found {
        const char* text;
        quint32 size;
        qint32 code;  // Latin1 for text, or StartFound / EndFound for a tag in the list's form
        int number;   // a tag's
    };
    const int fill = LoadFill();
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    std::vector<Found> found;
    found.reserve(fill);
    const int first = int(chunks_.size());
    while (p < end) {
        found.clear();
        std::size_t size = 0;
        const char* const begin = p;
        while (p < end && int(found.size()) < fill) {
            const char* q = textfile::LineEnd(p, end);
            const auto n = quint32(q - p);
            int number = 0;
            bool tagEnd = false;
            if (n > 0 && *p == '<' && Canonical(p, n, number, tagEnd)) {
                found.push_back({p, 0, tagEnd ? EndFound : StartFound, number});
            } else {
                found.push_back({p, n, Latin1, 0});
                size += n;
            }
            p = textfile::NextLine(q, end);
        }
        // Most chunks hold no byte of 0x80-0x9F at all: one look at their bytes spares a look at
        // each line's.
        const bool latin1 = ReadsAsLatin1(begin, p - begin);
        auto chunk = std::make_unique<Chunk>();
        chunk->lines.reserve(found.size());
        chunk->text.resize(size);
        char* out = chunk->text.data();
        quint32 at = 0;
        for (std::size_t k = 0; k < found.size(); ++k) {
            const Found& f = found[k];
            if (f.code <= StartFound) {
                chunk->lines.push_back({at, RegisterTag(chunk.get(), f.number, f.code == EndFound)});
                continue;
            }
            if (f.size > 0) {
                std::memcpy(out + at, f.text, f.size);
                at += f.size;
                if (const int prefix = *f.text == '<' ? TagPrefix(f.text, f.size) : 0) {
                    ++(prefix == 1 ? startLines_ : endLines_);
                    ++chunk->irregular;
                }
            }
            const qint32 kind = latin1 || ReadsAsLatin1(f.text, f.size) ? Latin1 : Cp1252;
            chunk->lines.push_back({at, kind});
            chunk->cp1252 += kind == Cp1252;
        }
        AppendChunk(std::move(chunk), int(found.size()));
    }
    Reorder(first);
}

// A chunk's lines are most often all Latin-1 and hold no tag-like text: one look at their bytes
// tells, and they are then filed with no look at each line's text but its first byte.
void RecordList::AppendPacked(QByteArrayView text, std::span<const qsizetype> ends)
{
    for (std::size_t k = 0; k < ends.size(); ++k)
        if (ends[k] < (k > 0 ? ends[k - 1] : 0) || ends[k] > text.size())
            OutOfBounds(int(k));
    const int fill = LoadFill();
    const int first = int(chunks_.size());
    const char* const base = text.data();
    for (std::size_t from = 0; from < ends.size();) {
        const std::size_t to = std::min(ends.size(), from + fill);
        const qsizetype begin = from > 0 ? ends[from - 1] : 0;
        const bool latin1 = ReadsAsLatin1(base + begin, ends[to - 1] - begin);
        auto chunk = std::make_unique<Chunk>();
        chunk->lines.reserve(to - from);
        chunk->text.reserve(std::size_t(ends[to - 1] - begin));
        qsizetype start = begin;
        qsizetype copied = begin;  // text up to here is in the chunk, or was a tag's
        for (std::size_t k = from; k < to; ++k) {
            const char* line = base + start;
            const qsizetype size = ends[k] - start;
            start = ends[k];
            if (size == 0 || *line != '<') {
                const quint32 at = quint32(chunk->text.size() + (start - copied));
                const qint32 kind = latin1 || ReadsAsLatin1(line, size) ? Latin1 : Cp1252;
                chunk->lines.push_back({at, kind});
                chunk->cp1252 += kind == Cp1252;
                continue;
            }
            int number;
            bool tagEnd;
            if (Canonical(line, size, number, tagEnd)) {
                chunk->text.insert(chunk->text.end(), base + copied, line);
                copied = start;
                chunk->lines.push_back({quint32(chunk->text.size()), RegisterTag(chunk.get(), number, tagEnd)});
                continue;
            }
            const qint32 kind = latin1 || ReadsAsLatin1(line, size) ? Latin1 : Cp1252;
            chunk->lines.push_back({quint32(chunk->text.size() + (start - copied)), kind});
            chunk->cp1252 += kind == Cp1252;
            if (const int prefix = TagPrefix(line, size)) {
                ++(prefix == 1 ? startLines_ : endLines_);
                ++chunk->irregular;
            }
        }
        chunk->text.insert(chunk->text.end(), base + copied, base + start);
        AppendChunk(std::move(chunk), int(to - from));
        from = to;
    }
    Reorder(first);
}
