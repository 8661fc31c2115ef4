#pragma once
// What the parts of RecordList share, and no one else includes: a chunk and a run of lines, the
// tag form and the small helpers that every part reads lines with. The helpers are forced inline:
// the walks and the loads run them for every line, and the compiler would leave a helper that
// several files call as a call more often than not.
//
// A chunk keeps, for every line j:
// - lines[j].end: where its bytes end in `text`; they begin where line j-1's bytes end (line 0's at
//   0), so the ends never go down, and a tag in the list's form takes no byte;
// - lines[j].code: cell * 2 (+ 1 for an end tag) for a tag in the list's form, whose cell counts
//   this chunk once in its chunks[] for it; else the kind its bytes are kept in (Latin1, Cp1252 or
//   Utf16).
// Its counts always match its lines: `irregular` the text lines beginning with "<BLOC" or "</BLOC",
// `cp1252` and `utf16` the text lines of those kinds; `order` is its place in the list's chunks_.
// A run is a chunk's worth of lines not yet in one: ends counted from the start of its own text,
// tags and counts already given to the chunk it is meant for.
#include <algorithm>
#include <array>
#include "manager/core/recordlist.h"

struct RecordList::Chunk {
    std::vector<Line> lines;
    std::vector<char> text;  // every text line's bytes, one after the other
    int order = 0;           // its place in chunks_
    int irregular = 0;       // lines beginning with "<BLOC" or "</BLOC" kept as text
    int cp1252 = 0;          // lines of the kind Cp1252
    int utf16 = 0;           // lines of the kind Utf16

    quint32 Start(int j) const { return SpanOf(*this).Start(j); }
    // For a text line: 1 when it begins with "<BLOC", 2 with "</BLOC", else 0.
    int Prefix(int j) const;
};

// Lines made ready to go into a chunk: their ends counted from the start of their own text.
struct RecordList::Run {
    std::vector<Line> lines;
    std::vector<char> text;
};

namespace recordlist {

constexpr char kStart[] = "<BLOC";
constexpr char kEnd[] = "</BLOC";

// 1 for a text beginning with "<BLOC", 2 for one beginning with "</BLOC", else 0.
template <class C>
Q_ALWAYS_INLINE int TagPrefix(const C* s, qsizetype n)
{
    auto begins = [&](const char* prefix, qsizetype size) {
        if (n < size)
            return false;
        for (qsizetype i = 0; i < size; ++i)
            if (s[i] != C(prefix[i]))
                return false;
        return true;
    };
    return begins(kStart, 5) ? 1 : begins(kEnd, 6) ? 2 : 0;
}

// Room enough for any tag's text, whatever its number.
Q_ALWAYS_INLINE int TagRoom(int width)
{
    return std::max(16, width + 19);
}

constexpr std::array<int, 10> kPowers{1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

Q_ALWAYS_INLINE bool TagFits(int n, int width)
{
    return n >= 0 && (width >= 10 || n < kPowers[width]);
}

// A tag in the list's form written at `out`; the caller has checked that it fits.
template <class C>
Q_ALWAYS_INLINE int WriteTag(C* out, bool end, int n, int width)
{
    const int prefix = end ? 6 : 5;
    const char* head = end ? kEnd : kStart;
    for (int i = 0; i < prefix; ++i)
        out[i] = C(head[i]);
    for (int i = prefix + width - 1; i >= prefix; --i, n /= 10)
        out[i] = C('0' + n % 10);
    out[prefix + width] = C('>');
    return prefix + width + 1;
}

// Tags are read far more often than anything else is made: built by hand, not by arg().
Q_ALWAYS_INLINE QString MakeTag(bool end, int n, int width)
{
    if (!TagFits(n, width))
        return QStringLiteral("%1%2>").arg(QLatin1String(end ? kEnd : kStart)).arg(n, width, 10, QLatin1Char('0'));
    QString tag((end ? 6 : 5) + width + 1, Qt::Uninitialized);
    WriteTag(reinterpret_cast<char16_t*>(tag.data()), end, n, width);
    return tag;
}

// Asks the memory for the cache lines that hold from .. to (excluded), to be read soon.
Q_ALWAYS_INLINE void Prefetch(const void* from, const void* to)
{
    constexpr quintptr kLine = 64;
    for (quintptr at = reinterpret_cast<quintptr>(from) & ~(kLine - 1); at < reinterpret_cast<quintptr>(to);
         at += kLine)
        __builtin_prefetch(reinterpret_cast<const void*>(at));
}

// Lines a chunk is filled with when the list is made anew, leaving room to insert before it splits.
Q_ALWAYS_INLINE int LoadFill()
{
    return std::max(1, std::max(2, RecordList::ChunkLimit) * 3 / 4);
}

}  // namespace recordlist

// True for a tag written exactly in the list's form, with its number and whether it ends a block.
template <class C>
bool RecordList::Canonical(const C* text, qsizetype size, int& n, bool& end) const
{
    const int kind = recordlist::TagPrefix(text, size);
    if (kind == 0)
        return false;
    end = kind == 2;
    const int prefix = end ? 6 : 5;
    if (size != prefix + width_ + 1 || text[size - 1] != C('>'))
        return false;
    n = 0;
    for (int i = prefix; i < prefix + width_; ++i) {
        const auto c = static_cast<char16_t>(text[i]);
        if (c < u'0' || c > u'9')
            return false;
        n = n * 10 + (c - u'0');
    }
    return true;
}
