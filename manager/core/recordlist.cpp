// RecordList as a whole: its lifetime, and the edits a plain list of strings has (Put, Add,
// Insert, Delete, Clear). The parts beside this file keep the rest: recordlist_chunks.cpp the
// chunks and the stamps, recordlist_tags.cpp the number cells and the block lookups,
// recordlist_renumber.cpp renumbering, recordlist_text.cpp the lines' text and bytes,
// recordlist_load.cpp the loaders, recordlist_arrange.cpp ArrangeBlocks; recordlist_internal.h
// what they share.
//
// - Every operation checks its positions before it changes anything, and a bad one throws as the
//   runtime's string list does ("List index out of bounds (n)"), leaving the list as it was.
// - A copy holds the same lines with tags of its own: its cells are made afresh from the numbers
//   the lines read as, so merged or unused cells are not copied. A moved-from list is empty.
// - Each list, a copy or a moved-to one included, takes stamps of its own: no two states of any
//   lists share one.
#include <algorithm>
#include <memory>
#include "manager/core/recordlist_internal.h"
#include "platform/exception.h"

void RecordList::OutOfBounds(int index)
{
    throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
}

RecordList::RecordList(int width) : width_(width) {}

RecordList::RecordList(const RecordList& other) : width_(other.width_)
{
    CopyFrom(other);
}

RecordList::RecordList(RecordList&& other) noexcept : width_(other.width_)
{
    Take(other);
}

RecordList& RecordList::operator=(const RecordList& other)
{
    if (this != &other) {
        width_ = other.width_;
        CopyFrom(other);
    }
    return *this;
}

RecordList& RecordList::operator=(RecordList&& other) noexcept
{
    if (this != &other) {
        width_ = other.width_;
        Take(other);
    }
    return *this;
}

RecordList::~RecordList() = default;

void RecordList::Take(RecordList& other) noexcept
{
    count_ = other.count_;
    startLines_ = other.startLines_;
    endLines_ = other.endLines_;
    chunks_ = std::move(other.chunks_);
    sizes_ = std::move(other.sizes_);
    spans_ = std::move(other.spans_);
    starts_ = std::move(other.starts_);
    startsValidUpTo_ = other.startsValidUpTo_;
    lastChunk_ = other.lastChunk_;
    cells_ = std::move(other.cells_);
    number_ = std::move(other.number_);
    parent_ = std::move(other.parent_);
    byNumber_ = std::move(other.byNumber_);
    other.Clear();
    Changed(false);
}

// The chunks copied as they are; only the tags are registered again, in cells of this list.
void RecordList::CopyFrom(const RecordList& other)
{
    Clear();
    for (const auto& from : other.chunks_) {
        auto chunk = std::make_unique<Chunk>(*from);
        for (Line& line : chunk->lines) {
            if (line.code < 0)
                continue;
            line.code = RegisterTag(chunk.get(), other.number_[other.Root(line.code >> 1)], line.code & 1);
        }
        const int lines = int(chunk->lines.size());
        AppendChunk(std::move(chunk), lines);
    }
    startLines_ = other.startLines_;
    endLines_ = other.endLines_;
    Reorder(0);
}

// ---- the string-list edits ---------------------------------------------------------------------

void RecordList::Put(int index, const QString& line)
{
    if (index < 0 || index >= count_)
        OutOfBounds(index);
    int c, off;
    Locate(index, c, off);
    Chunk* chunk = chunks_[c].get();
    Unregister(chunk, off);
    Run run;
    Encode(chunk, line, run);
    Splice(c, off, 1, run);
}

void RecordList::Add(const QString& line)
{
    Insert(count_, QStringList{line});
}

void RecordList::Add(const QStringList& lines)
{
    Insert(count_, lines);
}

void RecordList::Insert(int index, const QString& line)
{
    Insert(index, QStringList{line});
}

void RecordList::Insert(int index, const QStringList& lines)
{
    if (index < 0 || index > count_)
        OutOfBounds(index);
    if (lines.isEmpty())
        return;
    int c, off;
    if (chunks_.empty()) {
        AppendChunk(std::make_unique<Chunk>(), 0);
        Reorder(0);
        c = off = 0;
    } else if (index == count_) {
        c = int(chunks_.size()) - 1;
        off = int(chunks_[c]->lines.size());
    } else {
        Locate(index, c, off);
    }
    Chunk* chunk = chunks_[c].get();
    Run run;
    run.lines.reserve(lines.size());
    for (const QString& line : lines)
        Encode(chunk, line, run);
    Splice(c, off, 0, run);
    SplitIfFull(c);
}

void RecordList::Delete(int index)
{
    Delete(index, 1);
}

void RecordList::Delete(int index, int n)
{
    if (n <= 0)
        return;
    if (index < 0 || index >= count_)
        OutOfBounds(index);
    if (index + n > count_)
        OutOfBounds(index + n - 1);
    int c, off;
    Locate(index, c, off);
    Run none;
    while (n > 0) {
        Chunk* chunk = chunks_[c].get();
        const int take = std::min(n, int(chunk->lines.size()) - off);
        for (int j = off; j < off + take; ++j)
            Unregister(chunk, j);
        Splice(c, off, take, none);
        n -= take;
        if (chunk->lines.empty())
            RemoveChunk(c);
        else
            ++c;
        off = 0;
    }
}

void RecordList::Clear()
{
    chunks_.clear();
    sizes_.clear();
    spans_.clear();
    starts_.clear();
    cells_.clear();
    number_.clear();
    parent_.clear();
    byNumber_.clear();
    count_ = startLines_ = endLines_ = 0;
    startsValidUpTo_ = lastChunk_ = 0;
    Changed(false);
}
