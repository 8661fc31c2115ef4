// RecordList must give, for every edit, exactly what a plain list of strings gives; the model here
// is a QStringList edited the plain way, with block rules written out line by line.
#include <gtest/gtest.h>
#include <QStringList>
#include <limits>
#include <random>
#include "manager/core/blocks.h"
#include "manager/core/recordlist.h"
#include "platform/exception.h"
#include "platform/rtl.h"
#include "platform/textfile.h"

namespace {

// The chunk size the list works with, lowered for one test and restored after it.
class ChunkLimitGuard {
public:
    // Sets the static limit that every RecordList reads until this guard goes out of scope. The
    // destructor puts the saved value back, and it also runs when a failed ASSERT returns from the
    // test early.
    explicit ChunkLimitGuard(int limit) : saved_(RecordList::ChunkLimit) { RecordList::ChunkLimit = limit; }
    ~ChunkLimitGuard() { RecordList::ChunkLimit = saved_; }

private:
    int saved_;
};

// Zero-fills n to width digits, e.g. Pad(7, 4) gives "0007". rightJustified does not truncate by
// default, so a longer number stays whole: Pad(12, 1) gives "12".
QString Pad(int n, int width)
{
    return QString::number(n).rightJustified(width, QLatin1Char('0'));
}

// The number after "<BLOC" / "</BLOC", read as the runtime reads whole numbers.
bool ModelNumber(const QString& line, int width, int& n)
{
    // The prefix is 5 for "<BLOC" and 6 for "</BLOC"; an end line does not start with "<BLOC"
    // because of its '/'. Only the width characters after the prefix are read, e.g. "<BLOC0005>"
    // with width 4 reads "0005" and gives 5.
    const int prefix = line.startsWith(QLatin1String("<BLOC")) ? 5 : line.startsWith(QLatin1String("</BLOC")) ? 6 : 0;
    if (prefix == 0)
        return false;
    try {
        n = rtl::StrToInt(line.mid(prefix, width));
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// Every tag whose number is above i goes down by one, and tags numbered at or below i stay as they
// are. Lines with no readable number are skipped.
void ModelRenumber(QStringList& lines, int width, int i)
{
    for (QString& line : lines) {
        int n;
        if (!ModelNumber(line, width, n) || n <= i)
            continue;
        // The line is rebuilt from the tag kind and the new number, so anything after the digits
        // is dropped. With i = 1, "<BLOC0003>junk" becomes "<BLOC0002>".
        line = (line.startsWith(QLatin1String("<BLOC")) ? QStringLiteral("<BLOC") : QStringLiteral("</BLOC"))
               + Pad(n - 1, width) + QLatin1Char('>');
    }
}

// Deleting a block from its start tag: up to its end tag, or to the line before the next start
// line when the end tag is missing.
int ModelBlockLength(const QStringList& lines, int width, int pos, int n)
{
    // Only the exact end tag of block n closes the block; an end tag of another number counts as a
    // body line. For "<BLOC0003>", "d1", "d2" with no end tag, the length is 3.
    const QString endTag = QStringLiteral("</BLOC") + Pad(n, width) + QLatin1Char('>');
    int length = 0;
    for (int j = pos; j < lines.size(); ++j) {
        // The length > 0 test keeps the start line at pos, which itself begins with "<BLOC", from
        // ending the count before it starts.
        if (length > 0 && lines[j].startsWith(QLatin1String("<BLOC")))
            break;
        ++length;
        if (lines[j] == endTag)
            break;
    }
    return length;
}

// A start line whose number cannot be read makes the whole count fail, and then the counts are not
// compared. Numbers outside 0 to limit - 1 are ignored.
bool ModelCountStarts(const QStringList& lines, int width, int limit, std::vector<int>& counts)
{
    counts.assign(limit, 0);
    for (const QString& line : lines) {
        if (!line.startsWith(QLatin1String("<BLOC")))
            continue;
        int n;
        if (!ModelNumber(line, width, n))
            return false;
        if (n >= 0 && n < limit)
            ++counts[n];
    }
    return true;
}

// The next number as the card file has always worked it out, over plain lines: one above the
// largest whole number (with a successor) that a start line's next line holds after the prefix,
// and at least floor + 1.
int ModelNextNumber(const QStringList& lines, int floor, const QString& prefix)
{
    // Example with floor 10000 and prefix "NUMT": the lines "<BLOC0000>", "NUMT202401007" give
    // 202401008. With an empty prefix, " 10004" after a start line is trimmed, read as 10004, and
    // gives 10005. The bound i + 1 < size makes sure a next line exists.
    int largest = floor;
    for (int i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i].startsWith(QLatin1String("<BLOC")) || !lines[i + 1].startsWith(prefix))
            continue;
        const QString code = rtl::Trim(lines[i + 1].mid(prefix.size()));
        if (code.isEmpty())
            continue;
        try {
            const int n = rtl::StrToInt(code);
            // INT_MAX is skipped so that largest + 1 cannot overflow, e.g. "NUMT2147483647" leaves
            // the result unchanged.
            if (n > largest && n < std::numeric_limits<int>::max())
                largest = n;
        } catch (const EConvertError&) {
        }
    }
    return largest + 1;
}

// A tag written exactly in the list's form: "<BLOC" or "</BLOC", `width` digits, ">".
bool IsListTag(const QString& line, int width)
{
    // With width 4, "<BLOC0003>" passes. "<BLOC00003>" fails on its size, "<BLOC0002>x" fails on
    // its last character, and "<BLOC-001>" fails on its '-'.
    const int prefix = line.startsWith(QLatin1String("<BLOC")) ? 5 : line.startsWith(QLatin1String("</BLOC")) ? 6 : 0;
    if (prefix == 0 || line.size() != prefix + width + 1 || !line.endsWith(QLatin1Char('>')))
        return false;
    for (int i = prefix; i < prefix + width; ++i)
        if (line[i] < QLatin1Char('0') || line[i] > QLatin1Char('9'))
            return false;
    return true;
}

// Lines a card file can hold: its own tags, tags of other forms, field lines.
QStringList Alphabet(int width)
{
    // Numbers run only from 0 to 6, so the same tags come back often and lookups meet duplicates,
    // missing tags and malformed ones.
    QStringList a;
    for (int n = 0; n < 7; ++n) {
        a << QStringLiteral("<BLOC") + Pad(n, width) + QLatin1Char('>');
        a << QStringLiteral("</BLOC") + Pad(n, width) + QLatin1Char('>');
    }
    a << QStringLiteral("<BLOC") + Pad(3, width + 1) + QLatin1Char('>')  // one digit too many
      << QStringLiteral("<BLOC") + Pad(2, width) + QStringLiteral(">x")  // trailing text
      << QStringLiteral("</BLOC") + Pad(4, width) + QStringLiteral(">>") << QStringLiteral("<BLOCab12>")
      << QStringLiteral("</BLOC 003>") << QStringLiteral("<BLOC12>") << QStringLiteral("<BLOC")
      << QStringLiteral("<BLOC 5") << QStringLiteral("<BLOC-001>") << QStringLiteral("NUMT202401001")
      << QStringLiteral("NUMT202401007") << QStringLiteral("NUMT 202402003 ") << QStringLiteral("NUMT2147483647")
      << QStringLiteral("NUMT+202401009") << QStringLiteral("NUMTx") << QStringLiteral(" 10004")
      << QStringLiteral("MEMO") << QString() << QStringLiteral("10001") << QStringLiteral("Y")
      << QStringLiteral("DATA01/01/2024\tx\t 1,00") << QStringLiteral("Café — 5 €")  // the code page's 0x80-0x9F
      << QStringLiteral("Ω ✓ Ł");                                                    // characters it has no place for
    return a;
}

class Checker {
public:
    // The RecordList and the QStringList model are edited side by side by Step. Same then checks
    // that every observable result of the list matches the model.
    explicit Checker(int width) : width_(width), list_(width), alphabet_(Alphabet(width)) {}

    // ASSERT failures inside this helper return only from Same, which is why the test calls
    // HasFatalFailure after each call.
    void Same(const char* after)
    {
        SCOPED_TRACE(after);
        ASSERT_EQ(list_.Count(), model_.size());
        ASSERT_EQ(list_.ToStringList(), model_);
        int starts = 0, ends = 0;
        for (const QString& l : model_) {
            starts += l.startsWith(QLatin1String("<BLOC"));
            ends += l.startsWith(QLatin1String("</BLOC"));
        }
        EXPECT_EQ(list_.StartLineCount(), starts);
        EXPECT_EQ(list_.EndLineCount(), ends);
        // Probes that are absent from the model check that both sides give -1. Probes that are
        // present more than once check that both give the first position.
        for (const QString& probe : alphabet_)
            ASSERT_EQ(list_.IndexOf(probe), model_.indexOf(probe)) << qPrintable(probe);
        // n runs up to 8, past the alphabet's 0 to 6, so FindBlock is also checked for numbers
        // that have no start tag.
        for (int n = 0; n < 9; ++n)
            ASSERT_EQ(list_.FindBlock(n), model_.indexOf(list_.StartTag(n))) << n;
        for (int j = 0; j < model_.size(); ++j)
            ASSERT_EQ(list_[j], model_[j]) << j;
        // Lines read together, at positions in any order, some more than once.
        std::vector<int> picked;
        QStringList pickedLines;
        // An empty model is skipped because Pick(0) would build a distribution over 0 to -1.
        for (int k = model_.isEmpty() ? 0 : Pick(40); k > 0; --k) {
            picked.push_back(Pick(model_.size()));
            pickedLines << model_[picked.back()];
        }
        ASSERT_EQ(list_.Strings(picked), pickedLines);
        ASSERT_EQ(list_.ToFileBytes(), textfile::JoinLines(model_));
        // The walks, over the whole list and over a part of it.
        const int from = Pick(model_.size() + 1);
        const int to = from + Pick(model_.size() - from + 1);
        QStringList text, bytes;
        list_.ForEachLine(from, to, [&](int, QStringView line) { text << line.toString(); });
        QList<QByteArrayView> views;
        std::vector<int> lineOf;
        list_.ForEachLineBytes(from, to, [&](int j, QByteArrayView line) {
            ASSERT_EQ(line, textfile::EncodeCp1252(model_[j])) << j;
            // A line other than a tag is still there at the walk's last line.
            if (!IsListTag(model_[j], width_)) {
                views << line;
                lineOf.push_back(j);
            }
            // The held views are compared again only when the walk reaches to - 1. An empty range
            // never calls this, so nothing is checked then.
            if (j == to - 1) {
                for (qsizetype k = 0; k < views.size(); ++k)
                    ASSERT_EQ(views[k], textfile::EncodeCp1252(model_[lineOf[k]])) << lineOf[k];
            }
        });
        ASSERT_EQ(text, model_.mid(from, to - from));
        std::vector<std::pair<int, bool>> tags, wanted;
        // Every line starting with either prefix counts as a tag here, malformed ones such as
        // "<BLOCab12>" included, reported in list order with true for end lines.
        list_.ForEachTagLine([&](int j, bool end) { tags.emplace_back(j, end); });
        for (int j = 0; j < model_.size(); ++j)
            if (model_[j].startsWith(QLatin1String("<BLOC")) || model_[j].startsWith(QLatin1String("</BLOC")))
                wanted.emplace_back(j, model_[j].startsWith(QLatin1String("</BLOC")));
        ASSERT_EQ(tags, wanted);

        // What is worked out from the lines and kept is made again whenever they changed.
        const bool changed = model_ != seen_;
        if (changed)
            EXPECT_NE(list_.Revision(), seenRevision_);
        // An unchanged PrefixRevision is allowed only when the earlier lines still open the list.
        // If seen_ is "a", "b", the lines "a", "b", "c" may keep it, but "a", "x" or a shorter
        // list may not.
        if (list_.PrefixRevision() == seenPrefixRevision_)
            ASSERT_EQ(model_.mid(0, seen_.size()), seen_) << "lines changed, not only added at the end";
        // A copy must carry a revision of its own, different from the original's.
        EXPECT_NE(list_.Revision(), RecordList(list_).Revision());
        seen_ = model_;
        seenRevision_ = list_.Revision();
        seenPrefixRevision_ = list_.PrefixRevision();
        // NextNumber is checked with floor 10000 both without a prefix and with "NUMT", against
        // the plain-line rule above.
        for (const char* prefix : {"", "NUMT"})
            ASSERT_EQ(blocks::NextNumber(list_, 10000, QLatin1String(prefix)), ModelNextNumber(model_, 10000, prefix))
                << prefix;
    }

    QString Line() { return alphabet_[Pick(alphabet_.size())]; }
    // Returns a value from 0 to n - 1, so n must be at least 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    void Step()
    {
        const int size = int(model_.size());
        // There are fifteen cases, and single deletes and renumbering each take two of them, so
        // those edits come twice as often.
        switch (Pick(15)) {
        case 0: {
            const QString l = Line();
            list_.Add(l);
            model_.append(l);
            break;
        }
        case 1: {
            // at may equal size, which inserts after the last line.
            const int at = Pick(size + 1);
            const QString l = Line();
            list_.Insert(at, l);
            model_.insert(at, l);
            break;
        }
        case 2: {
            const int at = Pick(size + 1);
            QStringList run;
            // Pick(12) can give 0, so an empty run is inserted too.
            for (int k = Pick(12); k > 0; --k)
                run << Line();
            list_.Insert(at, run);
            for (int k = 0; k < run.size(); ++k)
                model_.insert(at + k, run[k]);
            break;
        }
        case 3:
        case 4:
            if (size > 0) {
                const int at = Pick(size);
                list_.Delete(at);
                model_.removeAt(at);
            }
            break;
        case 5:
            if (size > 0) {
                const int at = Pick(size);
                // n is at least 1 and at most min(size - at, 15), so the deleted range never runs
                // past the end.
                const int n = 1 + Pick(std::min(size - at, 15));
                list_.Delete(at, n);
                model_.remove(at, n);
            }
            break;
        case 6:
            if (size > 0) {
                const int at = Pick(size);
                const QString l = Line();
                list_.Put(at, l);
                model_[at] = l;
            }
            break;
        case 7:
        case 8: {
            // i runs from 0 to 7, so some calls renumber nothing, and tags numbered at or below i
            // must be left alone.
            const int i = Pick(8);
            list_.Renumber(i);
            ModelRenumber(model_, width_, i);
            break;
        }
        case 9: {
            // Delete a block the way the card file does.
            const int n = Pick(7);
            const int pos = list_.FindBlock(n);
            ASSERT_EQ(pos, model_.indexOf(list_.StartTag(n)));
            if (pos >= 0) {
                const int len = list_.BlockLength(pos, n);
                ASSERT_EQ(len, ModelBlockLength(model_, width_, pos, n));
                list_.Delete(pos, len);
                model_.remove(pos, len);
            }
            break;
        }
        case 10: {
            std::vector<int> got, want;
            // Both sides must agree on whether the count succeeds; the counts themselves are
            // compared only on success.
            const bool ok = list_.CountStartTags(7, got);
            ASSERT_EQ(ok, ModelCountStarts(model_, width_, 7, want));
            if (ok) {
                ASSERT_EQ(got, want);
            }
            break;
        }
        case 11:
            // The whole list is replaced, with up to 59 lines, only once in 20 calls of this case,
            // so lists mostly grow through edits.
            if (Pick(20) == 0) {
                QStringList fresh;
                for (int k = Pick(60); k > 0; --k)
                    fresh << Line();
                list_ = fresh;
                model_ = fresh;
            }
            break;
        case 12: {
            // A file's bytes, with every kind of line end, appended or loaded whole.
            QByteArray bytes;
            const char* const ends[] = {"\r\n", "\r", "\n"};
            for (int k = Pick(12); k > 0; --k)
                bytes += textfile::EncodeCp1252(Line()) + ends[Pick(3)];
            // About half the time the last line has no line end, which the split must still return
            // as a line.
            if (Pick(2))
                bytes += textfile::EncodeCp1252(Line());
            const QStringList lines = textfile::SplitLines(textfile::DecodeCp1252(bytes));
            // One time in six the bytes replace the list; otherwise they are appended after its
            // lines.
            if (Pick(6) == 0) {
                list_.AssignFileBytes(bytes);
                model_ = lines;
            } else {
                list_.AppendFileBytes(bytes);
                model_ << lines;
            }
            break;
        }
        case 13: {
            // The lines are concatenated with no separator, and ends holds each line's end offset,
            // e.g. "ab" and "c" give "abc" with ends {2, 3}. An empty line repeats the previous
            // offset.
            QByteArray text;
            std::vector<qsizetype> ends;
            for (int k = Pick(12); k > 0; --k) {
                const QByteArray line = textfile::EncodeCp1252(Line());
                text += line;
                ends.push_back(text.size());
                model_ << textfile::DecodeCp1252(line);
            }
            list_.AppendPacked(text, ends);
            break;
        }
        case 14: {
            // The list made again of runs of its lines, some empty, some overlapping.
            std::vector<RecordList::Range> blocks;
            QStringList arranged;
            for (int k = Pick(8); k > 0; --k) {
                const int from = Pick(size + 1);
                // Each range lies within the current lines and spans at most 12 of them. Ranges
                // may be empty or overlap, and block j takes tags numbered j.
                const int to = from + Pick(std::min(size - from, 12) + 1);
                const int j = int(blocks.size());
                blocks.push_back({from, to});
                // The model is built from model_ before ArrangeBlocks changes the list, so both
                // sides copy the same old lines.
                arranged << list_.StartTag(j) << model_.mid(from, to - from) << list_.EndTag(j);
            }
            list_.ArrangeBlocks(blocks);
            model_ = arranged;
            break;
        }
        }
    }

    void Seed(unsigned seed) { rng_.seed(seed); }

private:
    int width_;
    RecordList list_;
    QStringList model_;
    QStringList alphabet_;
    // The lines as the last check saw them, and the list's stamps then.
    QStringList seen_;
    // These start at 0 and are overwritten at the end of each Same.
    quint64 seenRevision_ = 0, seenPrefixRevision_ = 0;
    std::mt19937 rng_;
};

}  // namespace

// width is the tag digit count passed to RecordList, chunkLimit is set through ChunkLimitGuard,
// and seed fixes the edit sequence.
struct RandomEditCase {
    int width;
    int chunkLimit;
    unsigned seed;
};

class RecordListRandomEdits : public ::testing::TestWithParam<RandomEditCase> {};

TEST_P(RecordListRandomEdits, BehavesAsAPlainStringList)
{
    const RandomEditCase c = GetParam();
    // The guard is declared before the Checker so that the checker's list is built and destroyed
    // under the lowered limit.
    ChunkLimitGuard chunks(c.chunkLimit);
    Checker check(c.width);
    check.Seed(c.seed);
    for (int step = 0; step < 1500; ++step) {
        check.Step();
        // FAIL stops the test at the first fatal failure and names the step, because the failed
        // ASSERT only left the helper.
        if (HasFatalFailure())
            FAIL() << "step " << step;
        check.Same("step");
        if (HasFatalFailure())
            FAIL() << "step " << step;
    }
}

// Limits from 2 to 256 are paired with widths 4 and 5, each case with its own seed.
INSTANTIATE_TEST_SUITE_P(Seeds, RecordListRandomEdits,
                         ::testing::Values(RandomEditCase{4, 4, 1}, RandomEditCase{4, 4, 2}, RandomEditCase{4, 6, 3},
                                           RandomEditCase{5, 4, 4}, RandomEditCase{5, 5, 5}, RandomEditCase{4, 256, 6},
                                           RandomEditCase{5, 256, 7}, RandomEditCase{4, 2, 8}));

TEST(RecordList, LoadsAndSavesLinesUnchanged)
{
    // With a limit of 4, the ten lines span several chunks.
    ChunkLimitGuard chunks(4);
    const QStringList file{QStringLiteral("titre"),       QStringLiteral(""),
                           QStringLiteral("<BLOC0000>"),  QStringLiteral("10001"),
                           QStringLiteral("</BLOC0000>"), QStringLiteral("<BLOC0000>"),
                           QStringLiteral("<BLOC00001>"), QStringLiteral("</BLOC0001>"),
                           QStringLiteral("<BLOC12>"),    QStringLiteral("x")};
    RecordList list(4);
    list = file;
    EXPECT_EQ(list.ToStringList(), file);
    EXPECT_EQ(QStringList(list), file);
    const RecordList copy = list;
    EXPECT_EQ(copy.ToStringList(), file);
    // "<BLOC0000>" stands at both 2 and 5, and IndexOf gives the first. "<BLOC00001>" is found as
    // plain text, while "<BLOC0001>" is absent even though its end tag is present.
    EXPECT_EQ(list.IndexOf(QStringLiteral("<BLOC0000>")), 2);
    EXPECT_EQ(list.IndexOf(QStringLiteral("<BLOC00001>")), 6);
    EXPECT_EQ(list.IndexOf(QStringLiteral("<BLOC0001>")), -1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("")), 1);
}

TEST(RecordList, NullAndEmptyLinesReadAsEmpty)
{
    RecordList list;
    // A null string and an empty string both read as empty, so IndexOf("") finds the null one at
    // 0.
    list.Add(QString());
    list.Add(QStringLiteral(""));
    EXPECT_EQ(list[0], QString());
    EXPECT_EQ(list.IndexOf(QStringLiteral("")), 0);
}

TEST(RecordList, OutOfRangeAccessIsAnErrorNotACrash)
{
    RecordList list;
    list.Add(QStringLiteral("a"));
    EXPECT_THROW(list[1], Exception);
    EXPECT_THROW(list[-1], Exception);
    EXPECT_THROW(list.Put(1, QStringLiteral("b")), Exception);
    EXPECT_THROW(list.Delete(1), Exception);
    EXPECT_THROW(list.Delete(0, 2), Exception);
    // Inserting at size is allowed, but one past it throws, as does a Delete range running past
    // the end. After every throw the list still holds only "a".
    EXPECT_THROW(list.Insert(2, QStringLiteral("b")), Exception);
    EXPECT_THROW(list.Strings(std::vector<int>{0, 1}), Exception);
    EXPECT_EQ(list.ToStringList(), QStringList{QStringLiteral("a")});
}

TEST(RecordList, TagsCarryTheKindsWidth)
{
    EXPECT_EQ(RecordList(4).StartTag(7), QStringLiteral("<BLOC0007>"));
    EXPECT_EQ(RecordList(4).EndTag(7), QStringLiteral("</BLOC0007>"));
    EXPECT_EQ(RecordList(5).StartTag(7), QStringLiteral("<BLOC00007>"));
    // With width 5, 98998 fills the five digits exactly.
    EXPECT_EQ(RecordList(5).EndTag(98998), QStringLiteral("</BLOC98998>"));
}

TEST(RecordList, RenumberingLeavesTagsWithoutAWholeNumberAlone)
{
    RecordList list(4);
    list = QStringList{QStringLiteral("<BLOCab12>"), QStringLiteral("</BLOC12>"), QStringLiteral("<BLOC0005>"),
                       QStringLiteral("<BLOC0003>junk"), QStringLiteral("</BLOC 003>")};
    // "<BLOCab12>" and "</BLOC12>" have no readable number and stay. 5 becomes 4, "<BLOC0003>junk"
    // becomes "<BLOC0002>" without its text, and "</BLOC 003>" reads as 3 and becomes
    // "</BLOC0002>".
    list.Renumber(1);
    EXPECT_EQ(list.ToStringList(),
              (QStringList{QStringLiteral("<BLOCab12>"), QStringLiteral("</BLOC12>"), QStringLiteral("<BLOC0004>"),
                           QStringLiteral("<BLOC0002>"), QStringLiteral("</BLOC0002>")}));
}

TEST(RecordList, NumbersThatMeetAfterRenumberingStayOneNumber)
{
    // Block 1 is missing but its end tag was left behind; block 2 comes down onto number 1.
    RecordList list(4);
    list = QStringList{QStringLiteral("</BLOC0001>"), QStringLiteral("<BLOC0002>"), QStringLiteral("</BLOC0002>")};
    // The leftover "</BLOC0001>" keeps its number because 1 is not above 1, while block 2's tags
    // come down to 1. Both end tags then read "</BLOC0001>", and IndexOf must give the first one.
    list.Renumber(1);
    EXPECT_EQ(list.FindBlock(1), 1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("</BLOC0001>")), 0);
    list.Renumber(0);
    EXPECT_EQ(list.ToStringList(), (QStringList{QStringLiteral("</BLOC0000>"), QStringLiteral("<BLOC0000>"),
                                                QStringLiteral("</BLOC0000>")}));
    // Deleting the first line shifts the remaining end tag to position 1, and the lookup must
    // follow the shift.
    list.Delete(0);
    EXPECT_EQ(list.IndexOf(QStringLiteral("</BLOC0000>")), 1);
}

TEST(RecordList, ArrangedBlocksPastTheFormsDigitsGetTheirNumberInFull)
{
    ChunkLimitGuard chunks(4);
    // Width 1 with twelve blocks means numbers 10 and 11 need two digits, e.g. "<BLOC10>". Each
    // block takes three lines, so block 3 starts at 9 and block 10 at 30.
    RecordList list(1);
    QStringList lines, want;
    std::vector<RecordList::Range> blocks;
    for (int i = 0; i < 12; ++i) {
        lines << QString(QChar(u'a' + i));
        blocks.push_back({11 - i, 12 - i});
    }
    list = lines;
    list.ArrangeBlocks(blocks);
    for (int j = 0; j < 12; ++j)
        want << QStringLiteral("<BLOC%1>").arg(j) << lines[11 - j] << QStringLiteral("</BLOC%1>").arg(j);
    EXPECT_EQ(list.ToStringList(), want);
    EXPECT_EQ(list.ToFileBytes(), textfile::JoinLines(want));
    EXPECT_EQ(list.StartLineCount(), 12);
    EXPECT_EQ(list.EndLineCount(), 12);
    EXPECT_EQ(list.FindBlock(3), 9);
    EXPECT_EQ(list.IndexOf(QStringLiteral("<BLOC10>")), 30);
    // The 36 lines end before 37, so this range throws and the arranged lines stay as they were.
    EXPECT_THROW(list.ArrangeBlocks(std::vector<RecordList::Range>{{0, 37}}), Exception);
    EXPECT_EQ(list.ToStringList(), want);
}

TEST(RecordList, PackedLinesWithEndsOutOfOrderAreRefusedWhole)
{
    RecordList list(4);
    list.Add(QStringLiteral("x"));
    const std::vector<qsizetype> backwards{2, 1}, beyond{1, 9};
    // {2, 1} runs backwards and {1, 9} passes the three bytes of "abc". Each call throws without
    // appending any of its lines.
    EXPECT_THROW(list.AppendPacked("abc", backwards), Exception);
    EXPECT_THROW(list.AppendPacked("abc", beyond), Exception);
    EXPECT_EQ(list.ToStringList(), QStringList{QStringLiteral("x")});
}
