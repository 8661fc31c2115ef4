// RecordList's renumbering after a block is deleted, and the count of start tags by number that
// the duplicate check reads.
//
// Renumber(i) guarantees, for every line beginning with "<BLOC" or "</BLOC":
// - whose number reads and is greater than i: it is afterwards the tag of the same kind, in the
//   list's form, of that number - 1, whatever form it had;
// - whose number is i or less, or does not read: it is left exactly as it was.
// The tags in the list's form cost no visit: the cells above i are relabelled one down. When the
// cell of i + 1 and that of i both still have lines (a duplicate i was left above the deleted
// block), the first is merged into the second, and the two share one number from then on. Only
// the chunks holding tags written otherwise are read, and those tags, once moved, are written in
// the list's form and take their cells. A negative i changes nothing, not even the stamps.
#include <algorithm>
#include "manager/core/recordlist_internal.h"

using recordlist::kStart;

void RecordList::Renumber(int i)
{
    if (i < 0)
        return;
    Changed(false);
    // Tags in the list's form: the cells above i take the number below theirs.
    if (i + 1 < int(byNumber_.size())) {
        const int moving = byNumber_[i + 1];
        const int staying = byNumber_[i];
        auto used = [this](int cell) { return cell >= 0 && cells_[cell].refs[0] + cells_[cell].refs[1] > 0; };
        if (used(moving)) {
            if (used(staying)) {
                Cell& from = cells_[moving];
                Cell& into = cells_[staying];
                parent_[moving] = staying;
                for (int e = 0; e < 2; ++e) {
                    into.refs[e] += from.refs[e];
                    into.chunks[e].append(from.chunks[e].constData(), from.chunks[e].size());
                    from.refs[e] = 0;
                    from.chunks[e].clear();
                }
            } else {
                byNumber_[i] = moving;
            }
        }
        byNumber_.erase(byNumber_.begin() + i + 1);
        for (int n = i; n < int(byNumber_.size()); ++n)
            if (byNumber_[n] >= 0)
                number_[byNumber_[n]] = n;
    }
    // Tags written otherwise: read one by one, and rewritten in the list's form when they move.
    for (int c = 0; c < int(chunks_.size()); ++c) {
        Chunk* chunk = chunks_[c].get();
        if (chunk->irregular == 0)
            continue;
        for (int j = 0; j < int(chunk->lines.size()); ++j) {
            if (chunk->lines[j].code >= 0 || chunk->Prefix(j) == 0)
                continue;
            const QString text = TextOf(*chunk, j);
            int n;
            if (!TagNumber(text, n) || n <= i)
                continue;
            const QString tag = text.startsWith(QLatin1String(kStart)) ? StartTag(n - 1) : EndTag(n - 1);
            Unregister(chunk, j);
            Run run;
            Encode(chunk, tag, run);
            Splice(c, j, 1, run);
        }
    }
}

bool RecordList::CountStartTags(int limit, std::vector<int>& counts) const
{
    counts.assign(std::max(0, limit), 0);
    const int known = std::min(limit, int(byNumber_.size()));
    for (int n = 0; n < known; ++n)
        if (byNumber_[n] >= 0)
            counts[n] = cells_[byNumber_[n]].refs[0];
    for (const auto& chunk : chunks_) {
        if (chunk->irregular == 0)
            continue;
        for (int j = 0; j < int(chunk->lines.size()); ++j) {
            if (chunk->lines[j].code >= 0 || chunk->Prefix(j) != 1)
                continue;
            const QString text = TextOf(*chunk, j);
            int n;
            if (!TagNumber(text, n))
                return false;
            if (n >= 0 && n < limit)
                ++counts[n];
        }
    }
    return true;
}
