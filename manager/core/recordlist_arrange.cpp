// RecordList::ArrangeBlocks: the list made again of blocks of its own lines, in a new order.
//
// - Every line kept is moved as it is: its bytes copied, its kind and counts carried, its text
//   neither read nor made again; lines in no range are dropped, lines in two ranges are there twice.
// - The old cells are left behind with the old list: every tag, the new ones around each block and
//   the ones inside the ranges alike, is registered afresh in new cells, so that no merged cell
//   and no unused one survives the rearrangement.
// - A new start or end tag whose number has more digits than the list's width cannot be a cell
//   reference; it is kept as text, as it would be if it came in any other way.
// - The new chunks are filled to LoadFill, like a load's, and the list takes new stamps.
#include <algorithm>
#include <deque>
#include "manager/core/recordlist_internal.h"
#include "platform/textfile.h"

using recordlist::LoadFill;
using recordlist::MakeTag;
using recordlist::Prefetch;
using recordlist::TagFits;

// The new chunks are filled one after the other: first their lines, with the pieces of text they
// take noted, then their buffer at its final size in one go. Tags are registered afresh in this
// list's cells; a tag too long for the list's form is text, kept beside the pieces until its chunk
// is done.
void RecordList::ArrangeBlocks(std::span<const Range> blocks)
{
    for (const Range& r : blocks) {
        if (r.from < 0 || r.from > count_)
            OutOfBounds(r.from);
        if (r.to < r.from || r.to > count_)
            OutOfBounds(r.to);
    }
    const RecordList old(std::move(*this));
    const int fill = LoadFill();
    std::unique_ptr<Chunk> chunk;
    std::vector<std::pair<const char*, quint32>> pieces;
    std::deque<QByteArray> longTags;
    quint32 size = 0;
    const auto finish = [&] {
        if (!chunk)
            return;
        chunk->text.reserve(size);
        for (const auto& [text, n] : pieces)
            chunk->text.insert(chunk->text.end(), text, text + n);
        const int lines = int(chunk->lines.size());
        AppendChunk(std::move(chunk), lines);
        pieces.clear();
        longTags.clear();
        size = 0;
    };
    const auto room = [&]() -> Chunk& {
        if (!chunk || int(chunk->lines.size()) >= fill) {
            finish();
            chunk = std::make_unique<Chunk>();
            chunk->lines.reserve(fill);
        }
        return *chunk;
    };
    const auto addTag = [&](bool end, int n) {
        Chunk& to = room();
        if (TagFits(n, width_)) {
            to.lines.push_back({size, RegisterTag(&to, n, end)});
            return;
        }
        const QByteArray& tag = longTags.emplace_back(textfile::EncodeCp1252(MakeTag(end, n, width_)));
        pieces.emplace_back(tag.constData(), quint32(tag.size()));
        size += quint32(tag.size());
        to.lines.push_back({size, Latin1});
        ++to.irregular;
        ++(end ? endLines_ : startLines_);
    };
    // The old chunks' spans and counts are read from the old list's own arrays, so that a block
    // costs no visit to its chunk but for its lines and text.
    std::vector<char> irregular(old.chunks_.size());
    for (std::size_t c = 0; c < old.chunks_.size(); ++c)
        irregular[c] = old.chunks_[c]->irregular > 0;
    cells_.reserve(blocks.size());
    number_.reserve(blocks.size());
    parent_.reserve(blocks.size());
    byNumber_.reserve(blocks.size());
    const auto addLines = [&](std::size_t j) {
        int from = blocks[j].from;
        const int to = blocks[j].to;
        if (from == to)
            return;
        int c, off;
        old.Locate(from, c, off);
        while (from < to) {
            const Span source = old.spans_[c];
            Chunk& into = room();
            const int n = std::min({old.sizes_[c] - off, to - from, fill - int(into.lines.size())});
            const quint32 base = source.Start(off);
            const quint32 shift = size - base;  // modulo 2^32, as the ends are
            const std::size_t first = into.lines.size();
            into.lines.resize(first + n);
            const Line* in = source.lines + off;
            Line* out = into.lines.data() + first;
            int cp1252 = 0, utf16 = 0;
            bool tags = false;
            for (int k = 0; k < n; ++k) {
                const Line line = in[k];
                out[k] = {line.end + shift, line.code};
                cp1252 += line.code == Cp1252;
                utf16 += line.code == Utf16;
                tags |= line.code >= 0;
            }
            into.cp1252 += cp1252;
            into.utf16 += utf16;
            if (tags) {
                for (int k = 0; k < n; ++k)
                    if (in[k].code >= 0)
                        out[k].code = RegisterTag(&into, old.number_[old.Root(in[k].code >> 1)], in[k].code & 1);
            }
            if (irregular[c]) {
                const Chunk& chunk = *old.chunks_[c];
                for (int k = 0; k < n; ++k) {
                    if (in[k].code >= 0)
                        continue;
                    if (const int prefix = chunk.Prefix(off + k)) {
                        ++(prefix == 1 ? startLines_ : endLines_);
                        ++into.irregular;
                    }
                }
            }
            const quint32 last = in[n - 1].end;
            if (last > base) {
                pieces.emplace_back(source.text + base, last - base);
                size += last - base;
            }
            from += n;
            off += n;
            if (off == old.sizes_[c]) {
                ++c;
                off = 0;
            }
        }
    };
    // The blocks come from all over the old list, each from memory the last one did not touch: the
    // lines of the block after next and the text of the next are asked for ahead, so that the
    // memory fetches them while this block is copied.
    const auto ahead = [&](std::size_t j, bool text) {
        const Range& r = blocks[j];
        if (r.from >= r.to)
            return;
        int c, off;
        old.Locate(r.from, c, off);
        const Span source = old.spans_[c];
        const int last = std::min(old.sizes_[c], off + r.size()) - 1;
        const char* from =
            text ? source.text + source.Start(off) : reinterpret_cast<const char*>(source.lines + std::max(0, off - 1));
        const char* to =
            text ? source.text + source.lines[last].end : reinterpret_cast<const char*>(source.lines + last + 1);
        Prefetch(from, to);
    };
    for (std::size_t j = 0; j < blocks.size(); ++j) {
        if (j + 2 < blocks.size())
            ahead(j + 2, false);
        if (j + 1 < blocks.size())
            ahead(j + 1, true);
        addTag(false, int(j));
        addLines(j);
        addTag(true, int(j));
    }
    finish();
    Reorder(0);
}
