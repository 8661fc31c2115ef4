// RecordList's chunk storage: where each line sits, how a chunk changes shape, and the stamps that
// tell a change.
//
// - chunks_, sizes_ and spans_ run in step: chunk c holds sizes_[c] lines, and is never empty
//   between two operations; spans_[c] points at its lines and text as they are now, made again
//   whenever its vectors may have moved; chunks_[c]->order == c once Reorder has run from c or
//   before.
// - starts_[c] is the list position of chunk c's first line for every c below startsValidUpTo_.
//   An edit lowers that bound to the chunk it touched + 1 (that chunk's own start holds), a change
//   in the chunks' order to the first chunk it moved; EnsureStarts brings it up to the end only
//   when a lookup needs it, so a run of edits pays once.
// - lastChunk_ is only a guess of where the next lookup lands, checked before it is believed.
// - A line moving to another chunk takes what refers to it along: its cell's entry names the new
//   chunk, and the chunks' counts of irregular, Cp1252 and Utf16 lines follow it.
// - Every change of the lines takes a new stamp through Changed: a splice, a chunk appended,
//   clearing, taking another list's lines, renumbering. A chunk appended at the end, or a splice
//   that only adds lines after the last one, leaves PrefixRevision as it was.
#include <algorithm>
#include <atomic>
#include <cstring>
#include "manager/core/recordlist_internal.h"

using recordlist::TagPrefix;

int RecordList::ChunkLimit = 256;

int RecordList::Chunk::Prefix(int j) const
{
    const quint32 start = Start(j);
    const char* s = text.data() + start;
    const qsizetype size = lines[j].end - start;
    if (lines[j].code != Utf16)
        return TagPrefix(s, size);
    char16_t head[6];
    const qsizetype n = std::min<qsizetype>(size / 2, 6);
    std::memcpy(head, s, n * sizeof(char16_t));
    return TagPrefix(head, n);
}

RecordList::Span RecordList::SpanOf(const Chunk& chunk)
{
    return {chunk.lines.data(), chunk.text.data()};
}

quint64 RecordList::NewStamp()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

void RecordList::Changed(bool appended)
{
    revision_ = NewStamp();
    if (!appended)
        prefixRevision_ = revision_;
}

// ---- positions ---------------------------------------------------------------------------------

void RecordList::EnsureStarts() const
{
    const int n = int(sizes_.size());
    if (startsValidUpTo_ >= n)
        return;
    starts_.resize(n);
    int pos = startsValidUpTo_ > 0 ? starts_[startsValidUpTo_ - 1] + sizes_[startsValidUpTo_ - 1] : 0;
    for (int c = startsValidUpTo_; c < n; ++c) {
        starts_[c] = pos;
        pos += sizes_[c];
    }
    startsValidUpTo_ = n;
}

void RecordList::Touch(int chunk)
{
    // The chunk's own start holds; those after it moved.
    startsValidUpTo_ = std::min(startsValidUpTo_, chunk + 1);
}

void RecordList::Reorder(int from)
{
    spans_.resize(chunks_.size());
    for (int c = from; c < int(chunks_.size()); ++c) {
        chunks_[c]->order = c;
        spans_[c] = SpanOf(*chunks_[c]);
    }
    startsValidUpTo_ = std::min(startsValidUpTo_, from);
}

void RecordList::Locate(int index, int& chunk, int& offset) const
{
    // Reading lines one after the other lands in the same chunk or the next one.
    const int last = lastChunk_;
    if (last < startsValidUpTo_) {
        const int rel = index - starts_[last];
        if (unsigned(rel) < unsigned(sizes_[last])) {
            chunk = last;
            offset = rel;
            return;
        }
        if (last + 1 < startsValidUpTo_ && unsigned(rel - sizes_[last]) < unsigned(sizes_[last + 1])) {
            chunk = lastChunk_ = last + 1;
            offset = rel - sizes_[last];
            return;
        }
    }
    EnsureStarts();
    // The last chunk starting at or before index, found without branches: reads far apart would
    // otherwise pay a mispredicted jump at every step.
    const int* first = starts_.data();
    for (int n = int(chunks_.size()); n > 1;) {
        const int half = n / 2;
        first = first[half] <= index ? first + half : first;
        n -= half;
    }
    chunk = lastChunk_ = int(first - starts_.data());
    offset = index - starts_[chunk];
}

void RecordList::AppendChunk(std::unique_ptr<Chunk> chunk, int lines)
{
    Changed(true);
    sizes_.push_back(lines);
    spans_.push_back(SpanOf(*chunk));
    chunks_.push_back(std::move(chunk));
    count_ += lines;
}

// ---- reshaping ---------------------------------------------------------------------------------

// The lines [at, at + remove) of a chunk give way to the run's, whose tags and counts are already
// the chunk's; the removed lines must have been unregistered.
void RecordList::Splice(int c, int at, int remove, Run& run)
{
    Chunk& chunk = *chunks_[c];
    Changed(remove == 0 && c + 1 == int(chunks_.size()) && at == sizes_[c]);
    const quint32 from = chunk.Start(at);
    const quint32 to = remove > 0 ? chunk.lines[at + remove - 1].end : from;
    const qint64 delta = qint64(run.text.size()) - qint64(to - from);
    if (run.text.size() > std::size_t(to - from)) {
        chunk.text.insert(chunk.text.begin() + to, run.text.size() - (to - from), 0);
    } else {
        chunk.text.erase(chunk.text.begin() + from + run.text.size(), chunk.text.begin() + to);
    }
    std::copy(run.text.begin(), run.text.end(), chunk.text.begin() + from);
    for (Line& line : run.lines)
        line.end += from;
    for (auto it = chunk.lines.begin() + at + remove; it != chunk.lines.end(); ++it)
        it->end = quint32(it->end + delta);
    const int added = int(run.lines.size()) - remove;
    if (added >= 0) {
        std::copy(run.lines.begin(), run.lines.begin() + remove, chunk.lines.begin() + at);
        chunk.lines.insert(chunk.lines.begin() + at + remove, run.lines.begin() + remove, run.lines.end());
    } else {
        std::copy(run.lines.begin(), run.lines.end(), chunk.lines.begin() + at);
        chunk.lines.erase(chunk.lines.begin() + at + run.lines.size(), chunk.lines.begin() + at + remove);
    }
    count_ += added;
    sizes_[c] += added;
    spans_[c] = SpanOf(chunk);
    Touch(c);
}

void RecordList::MoveRefs(Chunk* from, Chunk* to, const Line& line, int prefix)
{
    if (line.code >= 0) {
        auto& refs = cells_[Root(line.code >> 1)].chunks[line.code & 1];
        for (auto& c : refs) {
            if (c == from) {
                c = to;
                break;
            }
        }
        return;
    }
    if (prefix) {
        --from->irregular;
        ++to->irregular;
    }
    if (line.code == Cp1252) {
        --from->cp1252;
        ++to->cp1252;
    } else if (line.code == Utf16) {
        --from->utf16;
        ++to->utf16;
    }
}

void RecordList::SplitIfFull(int chunk)
{
    Chunk* full = chunks_[chunk].get();
    const int size = int(full->lines.size());
    const int limit = std::max(2, ChunkLimit);
    if (size <= limit)
        return;
    const int piece = limit / 2;
    std::vector<std::unique_ptr<Chunk>> pieces;
    std::vector<int> pieceSizes;
    for (int from = piece; from < size; from += piece) {
        auto next = std::make_unique<Chunk>();
        const int to = std::min(size, from + piece);
        const quint32 base = full->Start(from);
        next->text.assign(full->text.begin() + base, full->text.begin() + full->lines[to - 1].end);
        next->lines.reserve(to - from);
        for (int j = from; j < to; ++j) {
            const Line& line = full->lines[j];
            MoveRefs(full, next.get(), line, line.code < 0 ? full->Prefix(j) : 0);
            next->lines.push_back({line.end - base, line.code});
        }
        pieceSizes.push_back(to - from);
        pieces.push_back(std::move(next));
    }
    full->text.resize(full->lines[piece - 1].end);
    full->text.shrink_to_fit();
    full->lines.resize(piece);
    full->lines.shrink_to_fit();
    spans_[chunk] = SpanOf(*full);
    sizes_[chunk] = piece;
    sizes_.insert(sizes_.begin() + chunk + 1, pieceSizes.begin(), pieceSizes.end());
    chunks_.insert(chunks_.begin() + chunk + 1, std::make_move_iterator(pieces.begin()),
                   std::make_move_iterator(pieces.end()));
    Reorder(chunk + 1);
}

void RecordList::RemoveChunk(int chunk)
{
    chunks_.erase(chunks_.begin() + chunk);
    sizes_.erase(sizes_.begin() + chunk);
    spans_.erase(spans_.begin() + chunk);
    Reorder(chunk);
    lastChunk_ = 0;
}
