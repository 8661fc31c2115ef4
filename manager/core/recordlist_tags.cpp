// RecordList's tags and number cells: a tag written exactly in the list's form is a reference to
// the cell of its number, and block lookups go through the cells instead of the lines.
//
// - Such a tag is never kept as text: every way a line comes in (Put, Insert, the loaders,
//   ArrangeBlocks) gives it a cell, and its text is made from the cell's number when it is read.
// - Cell k is valid while parent_[k] < 0; it then stands for number_[k], and byNumber_[number_[k]]
//   names it. Renumbering may merge it into another cell (parent_[k] set): from then on its refs
//   and chunks are empty, and only Root(k), which the lines still reach through it, counts.
// - A valid cell caches which lines refer to it: refs[e] counts its start (e = 0) or end (e = 1)
//   tags, and chunks[e] names the chunk of each of them, once per line, in no order. Every line
//   that comes in, goes out or moves to another chunk updates both; a cell left with no line stays
//   where it is, seen as unused.
// - startLines_ and endLines_ count every line beginning with "<BLOC" and "</BLOC": the cells'
//   tags and the text lines that merely begin like one (a chunk's `irregular`).
#include <algorithm>
#include "manager/core/recordlist_internal.h"
#include "platform/exception.h"
#include "platform/rtl.h"
#include "platform/textfile.h"

using recordlist::kEnd;
using recordlist::kStart;
using recordlist::MakeTag;
using recordlist::Prefetch;
using recordlist::TagFits;
using recordlist::WriteTag;

namespace {

template <class Refs>
void RemoveOne(Refs& refs, const void* chunk)
{
    for (qsizetype i = 0; i < refs.size(); ++i) {
        if (refs[i] == chunk) {
            refs[i] = refs.back();
            refs.removeLast();
            return;
        }
    }
}

}  // namespace

QString RecordList::StartTag(int n) const
{
    return MakeTag(false, n, width_);
}

QString RecordList::EndTag(int n) const
{
    return MakeTag(true, n, width_);
}

char* RecordList::WriteTagBytes(char* out, bool end, int n) const
{
    if (TagFits(n, width_))
        return out + WriteTag(out, end, n, width_);
    const QByteArray tag = textfile::EncodeCp1252(MakeTag(end, n, width_));
    return std::copy(tag.begin(), tag.end(), out);
}

bool RecordList::TagNumber(const QString& line, int& n) const
{
    int prefix;
    if (line.startsWith(QLatin1String(kStart)))
        prefix = 5;
    else if (line.startsWith(QLatin1String(kEnd)))
        prefix = 6;
    else
        return false;
    const QString digits = line.mid(prefix, width_);
    if (!digits.isEmpty()
        && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; })) {
        n = digits.toInt();
        return true;
    }
    try {
        n = rtl::StrToInt(digits);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// ---- cells -------------------------------------------------------------------------------------

// The cell that answers for `cell`: itself, or the one it was merged into; the path is shortened
// on the way.
int RecordList::Root(int cell) const
{
    int root = cell;
    while (parent_[root] >= 0)
        root = parent_[root];
    while (parent_[cell] >= 0) {
        const int next = parent_[cell];
        parent_[cell] = root;
        cell = next;
    }
    return root;
}

int RecordList::CellFor(int n)
{
    if (n >= int(byNumber_.size()))
        byNumber_.resize(n + 1, -1);
    if (byNumber_[n] < 0) {
        cells_.emplace_back();
        number_.push_back(n);
        parent_.push_back(-1);
        byNumber_[n] = int(cells_.size()) - 1;
    }
    return byNumber_[n];
}

// A tag line of number n in `chunk`: its cell, made if need be, knows it.
qint32 RecordList::RegisterTag(Chunk* chunk, int n, bool end)
{
    const int cell = CellFor(n);
    ++cells_[cell].refs[end];
    cells_[cell].chunks[end].append(chunk);
    ++(end ? endLines_ : startLines_);
    return cell * 2 + end;
}

void RecordList::Unregister(Chunk* chunk, int j)
{
    const Line& line = chunk->lines[j];
    if (line.code >= 0) {
        const bool end = line.code & 1;
        Cell& cell = cells_[Root(line.code >> 1)];
        --cell.refs[end];
        RemoveOne(cell.chunks[end], chunk);
        --(end ? endLines_ : startLines_);
        return;
    }
    chunk->utf16 -= line.code == Utf16;
    chunk->cp1252 -= line.code == Cp1252;
    if (const int prefix = chunk->Prefix(j)) {
        --(prefix == 1 ? startLines_ : endLines_);
        --chunk->irregular;
    }
}

// ---- finding tags ------------------------------------------------------------------------------

int RecordList::FirstTag(int n, bool end) const
{
    if (n >= int(byNumber_.size()) || byNumber_[n] < 0)
        return -1;
    const int root = byNumber_[n];
    const Cell& cell = cells_[root];
    if (cell.refs[end] == 0)
        return -1;
    const Chunk* best = *std::min_element(cell.chunks[end].begin(), cell.chunks[end].end(),
                                          [](const Chunk* a, const Chunk* b) { return a->order < b->order; });
    EnsureStarts();
    for (int j = 0; j < int(best->lines.size()); ++j) {
        const Line& l = best->lines[j];
        if (l.code >= 0 && (l.code & 1) == end && Root(l.code >> 1) == root)
            return starts_[best->order] + j;
    }
    return -1;
}

int RecordList::FindBlock(int n) const
{
    return n < 0 ? -1 : FirstTag(n, false);
}

int RecordList::BlockLength(int pos, int n) const
{
    if (pos < 0 || pos >= count_)
        OutOfBounds(pos);
    int c, off;
    Locate(pos, c, off);
    int length = 0;
    for (; c < int(chunks_.size()); ++c, off = 0) {
        const Chunk& chunk = *chunks_[c];
        for (; off < int(chunk.lines.size()); ++off) {
            const Line& line = chunk.lines[off];
            bool start;
            if (line.code >= 0) {
                start = !(line.code & 1);
            } else {
                start = chunk.irregular > 0 && chunk.Prefix(off) == 1;
            }
            if (length > 0 && start)
                return length;  // no end tag: the block ends where the next one starts
            ++length;
            if (line.code >= 0 && (line.code & 1) && number_[Root(line.code >> 1)] == n)
                return length;
        }
    }
    return length;
}

// ---- walking the tag lines ---------------------------------------------------------------------

void RecordList::PrefetchLines(int c) const
{
    Prefetch(spans_[c].lines, spans_[c].lines + sizes_[c]);
}

// Tags in the list's form are known by their code; text that begins like one only in the chunks
// that hold any.
int RecordList::TagsOf(int c, TagAt* tags) const
{
    const Chunk& chunk = *chunks_[c];
    const Line* lines = chunk.lines.data();
    const int size = int(chunk.lines.size());
    int n = 0;
    if (chunk.irregular == 0) {
        for (int j = 0; j < size; ++j)
            if (lines[j].code >= 0)
                tags[n++] = {j, bool(lines[j].code & 1)};
        return n;
    }
    for (int j = 0; j < size; ++j) {
        if (lines[j].code >= 0)
            tags[n++] = {j, bool(lines[j].code & 1)};
        else if (const int prefix = chunk.Prefix(j))
            tags[n++] = {j, prefix == 2};
    }
    return n;
}
