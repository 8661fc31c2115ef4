// RecordList's lines as text: how a line's characters are kept in its chunk, and how they are read
// back as strings, as views over a decoded run, or as the bytes the file holds.
//
// - A text line is kept as its Windows-1252 bytes whenever the code page has a place for every
//   character: of the kind Latin1 when those bytes read the same as Latin-1 (none of 0x80-0x9F but
//   the five unassigned ones), else Cp1252. Only a line holding a character the code page lacks is
//   kept as its UTF-16 code units, two bytes each (Utf16). A text is thus kept one way only, and
//   IndexOf compares bytes with bytes.
// - A tag in the list's form keeps no text: its string is made from its cell's number on every
//   read, in full when the number has outgrown the list's width.
// - Reading never changes the lines: what a read makes is the caller's (a string) or lives in the
//   walk's own buffers (the views).
// - The file's bytes are the kept bytes for the code page's lines, EncodeCp1252 of the others (a
//   character with no place written as '?'), each line followed by CR LF.
#include <algorithm>
#include <cstring>
#include "manager/core/recordlist_internal.h"
#include "platform/textfile.h"

using recordlist::MakeTag;
using recordlist::Prefetch;
using recordlist::TagFits;
using recordlist::TagPrefix;
using recordlist::TagRoom;
using recordlist::WriteTag;

// ---- strings -----------------------------------------------------------------------------------

QString RecordList::TextOf(Span span, int j) const
{
    const Line& line = span.lines[j];
    if (line.code >= 0)
        return MakeTag(line.code & 1, number_[Root(line.code >> 1)], width_);
    const quint32 start = span.Start(j);
    const char* text = span.text + start;
    const qsizetype size = line.end - start;
    switch (line.code) {
    case Latin1:
        return QString::fromLatin1(text, size);
    case Cp1252: {
        QString s(size, Qt::Uninitialized);
        char16_t* out = reinterpret_cast<char16_t*>(s.data());
        for (qsizetype i = 0; i < size; ++i)
            out[i] = textfile::Cp1252Chars[static_cast<unsigned char>(text[i])];
        return s;
    }
    default: {
        QString s(size / 2, Qt::Uninitialized);
        std::memcpy(s.data(), text, size);
        return s;
    }
    }
}

QString RecordList::Strings(int index) const
{
    if (index < 0 || index >= count_)
        OutOfBounds(index);
    int c, off;
    Locate(index, c, off);
    return TextOf(spans_[c], off);
}

QStringList RecordList::Strings(std::span<const int> indexes) const
{
    std::vector<std::pair<int, int>> where(indexes.size());
    for (std::size_t k = 0; k < indexes.size(); ++k) {
        if (indexes[k] < 0 || indexes[k] >= count_)
            OutOfBounds(indexes[k]);
        Locate(indexes[k], where[k].first, where[k].second);
    }
    // Where a line's text begins is read from the line before it, so the lines are asked for twice
    // as far ahead as their text.
    constexpr std::size_t kAhead = 8;
    const auto lineOf = [&](std::size_t k) { return spans_[where[k].first].lines + where[k].second; };
    QStringList out;
    out.reserve(qsizetype(indexes.size()));
    for (std::size_t k = 0; k < indexes.size(); ++k) {
        if (k + 2 * kAhead < indexes.size()) {
            const Line* line = lineOf(k + 2 * kAhead);
            Prefetch(where[k + 2 * kAhead].second > 0 ? line - 1 : line, line + 1);
        }
        if (k + kAhead < indexes.size()) {
            const auto [c, off] = where[k + kAhead];
            const Span span = spans_[c];
            Prefetch(span.text + span.Start(off), span.text + span.lines[off].end);
        }
        out.append(TextOf(spans_[where[k].first], where[k].second));
    }
    return out;
}

QStringList RecordList::ToStringList() const
{
    QStringList out;
    out.reserve(count_);
    for (const auto& chunk : chunks_)
        for (int j = 0; j < int(chunk->lines.size()); ++j)
            out.append(TextOf(*chunk, j));
    return out;
}

int RecordList::IndexOf(const QString& line) const
{
    int n;
    bool end;
    if (Canonical(line.utf16(), line.size(), n, end))
        return FirstTag(n, end);
    // Tags in the list's own form are never stored as text, so only text lines can match; a text
    // is kept one way only, so only lines kept as it would be can match.
    QByteArray probe = textfile::EncodeCp1252(line);
    bool wide = false;
    for (qsizetype i = 0; i < line.size() && !wide; ++i)
        wide = textfile::Cp1252Byte(line[i].unicode()) < 0;
    if (wide)
        probe = QByteArray(reinterpret_cast<const char*>(line.utf16()), line.size() * sizeof(char16_t));
    int pos = 0;
    for (const auto& chunk : chunks_) {
        quint32 start = 0;
        for (const Line& l : chunk->lines) {
            if (l.code < 0 && (l.code == Utf16) == wide && l.end - start == quint32(probe.size())
                && (probe.isEmpty() || std::memcmp(chunk->text.data() + start, probe.constData(), probe.size()) == 0))
                return pos;
            start = l.end;
            ++pos;
        }
    }
    return -1;
}

// ---- keeping a line ----------------------------------------------------------------------------

// A line made ready for `chunk`: a tag in the list's form takes its cell, any other text its bytes.
void RecordList::Encode(Chunk* chunk, QStringView text, Run& run)
{
    int n;
    bool end;
    if (Canonical(text.utf16(), text.size(), n, end)) {
        run.lines.push_back({quint32(run.text.size()), RegisterTag(chunk, n, end)});
        return;
    }
    const std::size_t at = run.text.size();
    run.text.resize(at + text.size());
    char* out = run.text.data() + at;
    qint32 kind = Latin1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out[i] = char(c);
            continue;
        }
        const int b = textfile::Cp1252Byte(c);
        if (b < 0) {
            kind = Utf16;
            break;
        }
        out[i] = char(b);
        if (c > 0xFF)
            kind = Cp1252;
    }
    if (kind == Utf16) {
        run.text.resize(at + text.size() * sizeof(char16_t));
        std::memcpy(run.text.data() + at, text.utf16(), text.size() * sizeof(char16_t));
        ++chunk->utf16;
    } else if (kind == Cp1252) {
        ++chunk->cp1252;
    }
    run.lines.push_back({quint32(run.text.size()), kind});
    if (const int prefix = TagPrefix(text.utf16(), text.size())) {
        ++(prefix == 1 ? startLines_ : endLines_);
        ++chunk->irregular;
    }
}

// ---- views -------------------------------------------------------------------------------------

int RecordList::TagText(char16_t* out, int code) const
{
    const int n = number_[Root(code >> 1)];
    if (TagFits(n, width_))
        return WriteTag(out, code & 1, n, width_);
    const QString tag = MakeTag(code & 1, n, width_);
    std::memcpy(out, tag.constData(), tag.size() * sizeof(char16_t));
    return int(tag.size());
}

// The chunk's bytes are widened in one pass, which is the whole of the work for Latin-1 lines; the
// other kinds are then read again over their own span, and the tags are written after the text.
void RecordList::Decode(int c, int offset, int n, Views& views) const
{
    const Chunk& chunk = *chunks_[c];
    const quint32 first = chunk.Start(offset);
    const quint32 last = chunk.lines[offset + n - 1].end;
    views.text.resize(qsizetype(last - first) + qsizetype(n) * TagRoom(width_));
    views.lines.resize(n);
    char16_t* out = views.text.data();
    const auto* bytes = reinterpret_cast<const unsigned char*>(chunk.text.data()) + first;
    for (quint32 i = 0; i < last - first; ++i)
        out[i] = bytes[i];
    const bool mixed = chunk.cp1252 > 0 || chunk.utf16 > 0;
    char16_t* tags = out + (last - first);
    quint32 start = first;
    for (int k = 0; k < n; ++k) {
        const Line& line = chunk.lines[offset + k];
        if (line.code >= 0) {
            const int size = TagText(tags, line.code);
            views.lines[k] = QStringView(tags, size);
            tags += size;
            continue;
        }
        char16_t* at = out + (start - first);
        const quint32 size = line.end - start;
        if (mixed && line.code == Cp1252) {
            for (quint32 i = 0; i < size; ++i)
                at[i] = textfile::Cp1252Chars[bytes[start - first + i]];
        } else if (mixed && line.code == Utf16) {
            std::memcpy(at, bytes + (start - first), size);
            views.lines[k] = QStringView(at, size / 2);
            start = line.end;
            continue;
        }
        views.lines[k] = QStringView(at, size);
        start = line.end;
    }
}

// ---- the file's bytes --------------------------------------------------------------------------

// The text lines of the code page are handed out where they are; the tags are written into the
// run's own buffer, made to its size first so that it never moves.
void RecordList::EncodeRun(int c, int offset, int n, ByteViews& views) const
{
    const Chunk& chunk = *chunks_[c];
    views.tags.resize(qsizetype(n) * TagRoom(width_));
    views.lines.resize(n);
    char* out = views.tags.data();
    QVarLengthArray<char16_t, 64> tag(TagRoom(width_));
    for (int k = 0; k < n; ++k) {
        const int j = offset + k;
        const Line& line = chunk.lines[j];
        if (line.code >= 0) {
            const int number = number_[Root(line.code >> 1)];
            int size;
            if (TagFits(number, width_)) {
                size = WriteTag(out, line.code & 1, number, width_);
            } else {
                size = TagText(tag.data(), line.code);
                for (int i = 0; i < size; ++i)
                    out[i] = char(tag[i]);
            }
            views.lines[k] = QByteArrayView(out, size);
            out += size;
        } else if (line.code == Utf16) {
            views.lines[k] = views.wide.emplace_back(textfile::EncodeCp1252(TextOf(chunk, j)));
        } else {
            const quint32 start = chunk.Start(j);
            views.lines[k] = QByteArrayView(chunk.text.data() + start, line.end - start);
        }
    }
}

QByteArray RecordList::ToFileBytes() const
{
    // Room for the text as it is kept (a UTF-16 line takes more than it writes), the tags and the
    // line ends.
    qsizetype room = 0;
    for (const auto& chunk : chunks_)
        room += qsizetype(chunk->text.size());
    room += qsizetype(startLines_ + endLines_) * TagRoom(width_) + qsizetype(count_) * 2;
    QByteArray bytes(room, Qt::Uninitialized);
    char* out = bytes.data();
    for (const auto& chunk : chunks_) {
        quint32 start = 0;
        for (int j = 0; j < int(chunk->lines.size()); ++j) {
            const Line& line = chunk->lines[j];
            if (line.code >= 0) {
                const int n = number_[Root(line.code >> 1)];
                if (TagFits(n, width_)) {
                    out += WriteTag(out, line.code & 1, n, width_);
                } else {
                    const QByteArray tag = textfile::EncodeCp1252(MakeTag(line.code & 1, n, width_));
                    out = std::copy(tag.begin(), tag.end(), out);
                }
            } else if (line.code == Utf16) {
                const QByteArray text = textfile::EncodeCp1252(TextOf(*chunk, j));
                out = std::copy(text.begin(), text.end(), out);
            } else if (line.end > start) {
                // An empty line may stand in a chunk whose buffer holds nothing yet.
                std::memcpy(out, chunk->text.data() + start, line.end - start);
                out += line.end - start;
            }
            start = line.end;
            *out++ = '\r';
            *out++ = '\n';
        }
    }
    bytes.truncate(out - bytes.constData());
    return bytes;
}
