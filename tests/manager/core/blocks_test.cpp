// Reading and writing a block as a card does, without the card: fields, memo lines, grid rows,
// the lines kept for no place, and the numbering.
#include <gtest/gtest.h>
#include <functional>
#include <vector>
#include "manager/core/blocks.h"
#include "support/blocks.h"

namespace {

using blocks::BlockLayout;
using blocks::RepeatLayout;
using cards::List;

// Three fields, then a memo and a grid of three cells with room for two rows.
const RepeatLayout Repeats[] = {
    {QLatin1String("MEMO"), false},
    {QLatin1String("DATA"), true, 3, 2},
};
const BlockLayout Layout{3, Repeats, 3};

TEST(ReadBlock, FieldsMemoRowsAndKeptLinesInTheirPlaces)
{
    const RecordList list = List({
        "<BLOC0000>",
        "c0",
        "",
        "",
        "</BLOC0000>",
        "<BLOC0001>",
        "10001",
        "Y",
        "MEMO not a memo: a field",
        "MEMOfirst",
        "DATA01/02/2024\tTicket 7\t  3,00",
        "MEMOsecond",
        "DATAshort\tx",
        "DATA02/02/2024\tTicket 8\t  4,00\textra",
        "DATA03/02/2024\tTicket 9\t5",
        "unknown",
        "</BLOC0001>",
    });
    const blocks::BlockContent c = blocks::ReadBlock(list, 1, Layout);
    ASSERT_TRUE(c.found);
    ASSERT_EQ(c.fields.size(), 3u);
    EXPECT_EQ(c.fields[0], QString("10001"));
    EXPECT_EQ(c.fields[1], QString("Y"));
    // From scanFrom on a line that looks like a repeat is one, even where a field stands.
    EXPECT_FALSE(c.fields[2].has_value());
    EXPECT_EQ(c.repeats[0].memo, QStringList({" not a memo: a field", "first", "second"}));
    ASSERT_EQ(c.repeats[1].rows.size(), 2);
    EXPECT_EQ(c.repeats[1].rows[0], QStringList({"01/02/2024", "Ticket 7", "  3,00"}));
    // The last cell takes the rest of the line.
    EXPECT_EQ(c.repeats[1].rows[1], QStringList({"02/02/2024", "Ticket 8", "  4,00\textra"}));
    // A row too short to have been written, a row with no room left, a line of no kind: kept.
    EXPECT_EQ(c.kept, QStringList({"DATAshort\tx", "DATA03/02/2024\tTicket 9\t5", "unknown"}));
}

TEST(ReadBlock, BeforeScanFromEveryLineIsAField)
{
    const BlockLayout late{3, Repeats, 4};
    const RecordList list = List({"<BLOC0000>", "MEMOcode", "DATA1\t2\t3456789", "x", "MEMOm", "</BLOC0000>"});
    const blocks::BlockContent c = blocks::ReadBlock(list, 0, late);
    EXPECT_EQ(c.fields[0], QString("MEMOcode"));
    EXPECT_EQ(c.fields[1], QString("DATA1\t2\t3456789"));
    EXPECT_EQ(c.fields[2], QString("x"));
    EXPECT_EQ(c.repeats[0].memo, QStringList({"m"}));
}

TEST(ReadBlock, AShortBlockLeavesItsLastFieldsAbsent)
{
    const blocks::BlockContent c = blocks::ReadBlock(List({"<BLOC0000>", "c", "</BLOC0000>"}), 0, Layout);
    ASSERT_TRUE(c.found);
    EXPECT_EQ(c.fields[0], QString("c"));
    EXPECT_FALSE(c.fields[1].has_value());
    EXPECT_FALSE(c.fields[2].has_value());
}

TEST(ReadBlock, ABlockWithoutEndTagStopsAtTheNextBlock)
{
    const RecordList list = List({"<BLOC0000>", "a", "b", "<BLOC0001>", "x", "</BLOC0001>"});
    const blocks::BlockContent c = blocks::ReadBlock(list, 0, Layout);
    EXPECT_EQ(c.fields[0], QString("a"));
    EXPECT_EQ(c.fields[1], QString("b"));
    EXPECT_FALSE(c.fields[2].has_value());
    EXPECT_TRUE(c.kept.isEmpty());
}

TEST(ReadBlock, NoBlockOfThatNumber)
{
    const RecordList list = List({"<BLOC0000>", "a", "</BLOC0000>"});
    for (int index : {1, -1}) {
        const blocks::BlockContent c = blocks::ReadBlock(list, index, Layout);
        EXPECT_FALSE(c.found) << index;
        EXPECT_EQ(c.fields.size(), 3u);
        EXPECT_EQ(c.repeats.size(), 2u);
    }
}

// Reading in place visits the lines ReadBlock takes: a block without its end tag stops where the
// next one starts, and another block's end tag inside a block is one of its lines.
TEST(VisitBlock, TheBlocksOwnLinesWithTheirPlaces)
{
    const RecordList list =
        List({"<BLOC0000>", "a", "b", "<BLOC0001>", "c", "</BLOC0000>", "d", "</BLOC0001>", "after"});
    using Seen = std::vector<std::pair<int, QString>>;
    const auto visit = [&](int index, Seen& seen) {
        return blocks::VisitBlock(list, index, [&](int k, const QString& line) { seen.emplace_back(k, line); });
    };
    Seen seen;
    EXPECT_TRUE(visit(0, seen));
    EXPECT_EQ(seen, (Seen{{1, "a"}, {2, "b"}}));
    seen.clear();
    EXPECT_TRUE(visit(1, seen));
    EXPECT_EQ(seen, (Seen{{1, "c"}, {2, "</BLOC0000>"}, {3, "d"}}));
    for (int index : {2, -1}) {
        seen.clear();
        EXPECT_FALSE(visit(index, seen)) << index;
        EXPECT_TRUE(seen.empty()) << index;
    }
}

// Field lines are reached by the number the records give them, +1 first; a line the block does not
// have reads empty, and a tag or the end of the list cuts a block short whatever is asked of it.
TEST(FieldLines, ByTheirNumberAndNeverPastTheBlock)
{
    const RecordList list =
        List({"<BLOC0000>", "10001", "", "DUPONT", "</BLOC0000>", "<BLOC0001>", "10002", "<BLOC0002>", "10003", "x"});
    const struct {
        int start, count;
        QStringList lines;  // +1, +2, ...
    } cases[] = {
        {0, 3, {"10001", "", "DUPONT"}},
        {0, 9, {"10001", "", "DUPONT"}},  // up to the end tag
        {0, 2, {"10001", ""}},
        {5, 4, {"10002"}},       // no end tag: the next block's start ends it
        {7, 5, {"10003", "x"}},  // the end of the list
        {0, 0, {}},
    };
    for (const auto& c : cases) {
        const blocks::Fields fields = blocks::FieldLines(list, c.start, c.count);
        EXPECT_EQ(fields.count(), c.lines.size()) << c.start << " " << c.count;
        for (int k = 0; k <= c.count + 1; ++k) {
            const QString expected = k >= 1 ? c.lines.value(k - 1) : QString();
            EXPECT_EQ(fields.line(k), expected) << c.start << " +" << k;
            EXPECT_EQ(fields.has(k), k >= 1 && k <= c.lines.size()) << c.start << " +" << k;
            if (k <= c.count)
                EXPECT_EQ(blocks::FieldLine(list, c.start, k), expected) << c.start << " +" << k;
        }
    }
}

// A reader that sets the lines it keeps, in place, leaves the others empty.
TEST(FieldLines, SetByNumber)
{
    blocks::Fields fields;
    fields.set(3, "c");
    fields.set(1, "a");
    EXPECT_EQ(fields.count(), 3);
    EXPECT_EQ(fields.line(1), "a");
    EXPECT_EQ(fields.line(2), "");
    EXPECT_EQ(fields.line(3), "c");
    EXPECT_EQ(fields.line(4), "");
}

// Every block once, in list order, with its own field lines: the lines between blocks, a block's
// other lines and a block whose end tag is missing or whose tag does not read change nothing, and
// the walk stops at the block the visit answers true for.
TEST(ForEachBlock, EveryBlockInOrderWithItsFields)
{
    const RecordList list =
        List({"stray", "<BLOC0000>", "10001", "PC1", "MEMO<BLOC in a memo", "</BLOC0000>", "between", "<BLOC0001>",
              "10002", "<BLOCxxxx>", "10003", "pc3", "</BLOCxxxx>", "<BLOC0003>", "10004", "</BLOC0003>"});
    using Seen = std::vector<std::pair<int, QStringList>>;
    const auto walk = [&](const QString& stopAt, int& stoppedAt) {
        Seen seen;
        stoppedAt = blocks::ForEachBlock(list, 2, [&](int start, const blocks::Fields& fields) {
            seen.emplace_back(start, QStringList{fields.line(1), fields.line(2)});
            return fields.line(1) == stopAt;
        });
        return seen;
    };
    int stoppedAt = 0;
    EXPECT_EQ(walk("none", stoppedAt),
              (Seen{{1, {"10001", "PC1"}}, {7, {"10002", ""}}, {9, {"10003", "pc3"}}, {13, {"10004", ""}}}));
    EXPECT_EQ(stoppedAt, -1);
    EXPECT_EQ(walk("10003", stoppedAt), (Seen{{1, {"10001", "PC1"}}, {7, {"10002", ""}}, {9, {"10003", "pc3"}}}));
    EXPECT_EQ(stoppedAt, 9);
}

// A row line's cells as views: the last one takes the rest of the line, the cells past the
// line's end are null, and a line too short to have been written is no row.
TEST(RowCells, TheCellsOfARowAsReadBlockSplitsThem)
{
    const RepeatLayout& grid = Repeats[1];
    QStringView cells[3];
    ASSERT_TRUE(blocks::RowCells(u"DATA02/02/2024\tTicket 8\t  4,00\textra", grid, cells));
    EXPECT_EQ(cells[0], u"02/02/2024");
    EXPECT_EQ(cells[1], u"Ticket 8");
    EXPECT_EQ(cells[2], u"  4,00\textra");
    ASSERT_TRUE(blocks::RowCells(u"DATAfirst cell\t", grid, cells));
    EXPECT_EQ(cells[0], u"first cell");
    EXPECT_TRUE(cells[1].isEmpty());
    EXPECT_FALSE(cells[1].isNull());
    EXPECT_TRUE(cells[2].isNull());
    EXPECT_FALSE(blocks::RowCells(u"DATAshort\tx", grid, cells));
    EXPECT_FALSE(blocks::RowCells(u"DATAa line without any tab", grid, cells));
}

// A layout that cuts the lines it reads: a memo line's text and a row's text after its prefix
// to `longest` characters, then what follows each TAB of a row to `longestRest`; a layout
// without them reads every line whole.
TEST(ReadBlock, LinesCutWhereTheLayoutSays)
{
    const QString x300(300, 'x');
    const struct {
        const char* what;
        int longest, longestRest;
        QString line;
        QStringList read;  // the memo line, or the row's three cells
    } cases[] = {
        {"memo line cut", 255, -1, "MEMO" + x300, {QString(255, 'x')}},
        {"memo line whole", -1, -1, "MEMO" + x300, {x300}},
        {"row cut as a whole: the amount goes",
         255,
         255,
         "DATA04/03/2024\t" + x300 + "\t12,00",
         {"04/03/2024", QString(244, 'x'), ""}},
        {"row cut after its first TAB only", -1, 255, "DATA" + x300 + "\t2\t" + x300, {x300, "2", QString(253, 'x')}},
        {"the rest after a TAB at 255 is kept whole",
         -1,
         255,
         "DATAa\t" + QString(253, 'x') + "\t9",
         {"a", QString(253, 'x'), "9"}},
        {"row whole", -1, -1, "DATAa\t" + x300 + "\t9", {"a", x300, "9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RepeatLayout repeats[] = {
            {.prefix = QLatin1String("MEMO"), .longest = c.longest},
            {.prefix = QLatin1String("DATA"),
             .rows = true,
             .cells = 3,
             .longest = c.longest,
             .longestRest = c.longestRest},
        };
        const blocks::BlockContent block =
            blocks::ReadBlock(List(cards::Block(0, {"f1", c.line})), 0, BlockLayout{1, repeats, 2});
        ASSERT_TRUE(block.found);
        const bool memo = c.line.startsWith("MEMO");
        EXPECT_EQ(block.repeats[0].memo, memo ? c.read : QStringList());
        EXPECT_EQ(block.repeats[1].rows, memo ? QList<QStringList>() : QList<QStringList>{c.read});
        EXPECT_TRUE(block.kept.isEmpty());
    }
}

// A line is a repeat's by its whole prefix, from the layout's first scanned line to line +200.
TEST(RepeatOf, ThePrefixWithinTheScannedLines)
{
    struct Case {
        int k;
        QString line;
        int repeat;
    };
    const Case cases[] = {
        {2, "MEMOa field", -1}, {3, "MEMOfirst", 0},   {3, "DATAa\tb\tc", 1},
        {200, "DATA", 1},       {201, "MEMOlate", -1}, {5, "", -1},
        {5, "memo", -1},        {5, "MEM", -1},        {5, "DAT MEMO", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(blocks::RepeatOf(Layout, c.k, c.line), c.repeat) << c.k << " " << c.line.toStdString();
}

TEST(ReadBlock, NoRepeatIsRecognisedPastTheTwoHundredthLine)
{
    const RepeatLayout memo[] = {{QLatin1String("MEMO"), false}};
    const BlockLayout layout{1, memo, 2};
    QStringList lines{"<BLOC0000>", "code"};
    for (int n = 2; n <= 201; ++n)
        lines << QStringLiteral("MEMO%1").arg(n);
    lines << "</BLOC0000>";
    const blocks::BlockContent c = blocks::ReadBlock(List(lines), 0, layout);
    EXPECT_EQ(c.repeats[0].memo.size(), 199);
    EXPECT_EQ(c.kept, QStringList({"MEMO201"}));
}

TEST(BlockLines, FieldsThenRepeatsUpToTheFirstShortRowThenKeptLines)
{
    std::vector<blocks::RepeatContent> repeats(2);
    repeats[0].memo = {"one", ""};
    repeats[1].rows = {{"01/02/2024", "Ticket 7", "  3,00"}, {"", "", ""}, {"03/02/2024", "after", "1"}};
    const QStringList lines = blocks::BlockLines({"c", "N", ""}, Layout, repeats, {"kept"});
    EXPECT_EQ(lines, QStringList({"c", "N", "", "MEMOone", "MEMO", "DATA01/02/2024\tTicket 7\t  3,00", "kept"}));
}

TEST(BlockLines, WhatIsReadIsWrittenBack)
{
    const RecordList list =
        List({"<BLOC0000>", "10001", "Y", "z", "MEMOa", "DATA01/02/2024\tTicket 7\t  3,00", "odd", "</BLOC0000>"});
    const blocks::BlockContent c = blocks::ReadBlock(list, 0, Layout);
    QStringList fields;
    for (const auto& f : c.fields)
        fields << f.value_or(QString());
    EXPECT_EQ(blocks::BlockLines(fields, Layout, c.repeats, c.kept), list.ToStringList().mid(1, list.Count() - 2));
}

TEST(FieldRules, FlagsAndPrefixes)
{
    EXPECT_EQ(blocks::FlagLine(true), "Y");
    EXPECT_EQ(blocks::FlagLine(false), "N");
    EXPECT_TRUE(blocks::FlagSet("Y"));
    for (const char* line : {"y", "Y ", "", "N", "Yes"})
        EXPECT_FALSE(blocks::FlagSet(line)) << line;
    EXPECT_EQ(blocks::WithoutPrefix("NUMT202401007", QLatin1String("NUMT")), "202401007");
    EXPECT_EQ(blocks::WithoutPrefix("202401007", QLatin1String("NUMT")), "202401007");
}

TEST(NextNumber, OneAboveTheLargestCodeAndAtLeastTheFloor)
{
    struct Case {
        QStringList lines;
        int floor;
        const char* prefix;
        int next;
    };
    const Case cases[] = {
        {{}, 10000, "", 10001},
        {{"<BLOC0000>", "10004", "</BLOC0000>", "<BLOC0001>", "10002", "</BLOC0001>"}, 10000, "", 10005},
        {{"<BLOC0000>", "  12 ", "</BLOC0000>"}, 10000, "", 10001},
        // A hand-typed code is passed over; so is the largest whole number, which has no successor.
        {{"<BLOC0000>", "abc", "<BLOC0001>", "2147483647", "<BLOC0002>", "10010"}, 10000, "", 10011},
        // Only a block's first line counts.
        {{"<BLOC0000>", "10001", "99999", "</BLOC0000>"}, 10000, "", 10002},
        {{"stray", "99999"}, 10000, "", 10001},
        {{"<BLOC00000>", "NUMT202401005", "<BLOC00001>", "202401009", "<BLOC00002>", "NUMT"},
         202401000,
         "NUMT",
         202401006},
    };
    for (const Case& c : cases) {
        const RecordList list = List(c.lines, 5);
        EXPECT_EQ(blocks::NextNumber(list, c.floor, QLatin1String(c.prefix)), c.next)
            << c.lines.join('|').toStdString();
    }
}

// The next number is worked out again from whatever changed in the list since it was last asked
// for, lines added at its end included.
TEST(NextNumber, FollowsEveryChangeOfTheList)
{
    using cards::Block;
    using cards::Join;
    RecordList list = List(Join({Block(0, {"NUMT202401004"}, 5), Block(1, {"NUMT202401002"}, 5)}), 5);
    const auto next = [&list] { return blocks::NextNumber(list, 202401000, QLatin1String("NUMT")); };
    const struct {
        const char* change;
        std::function<void()> make;
        int next;
    } steps[] = {
        {"none yet", [] {}, 202401005},
        {"a block added at the end", [&] { list.Add(Block(2, {"NUMT202401009"}, 5)); }, 202401010},
        {"a start tag added last, then its first line",
         [&] {
             list.Add(cards::Tag(3, 5));
             next();
             list.Add(QStringList{"NUMT202401020", cards::Tag(3, 5, true)});
         },
         202401021},
        {"the largest number rewritten in place", [&] { list.Put(list.IndexOf("NUMT202401020"), "NUMT202401011"); },
         202401012},
        {"the block holding the largest deleted",
         [&] {
             const int pos = list.FindBlock(3);
             list.Delete(pos, list.BlockLength(pos, 3));
         },
         202401010},
        {"a block inserted in front", [&] { list.Insert(0, Block(4, {"NUMT202401030"}, 5)); }, 202401031},
        {"a copy of the list changed",
         [&] {
             RecordList copy = list;
             copy.Add(Block(5, {"NUMT202401099"}, 5));
             EXPECT_EQ(blocks::NextNumber(copy, 202401000, QLatin1String("NUMT")), 202401100);
         },
         202401031},
        {"a file's lines added at the end",
         [&] { list.AppendFileBytes("<BLOC00005>\r\nNUMT202401040\r\n</BLOC00005>\r\n"); }, 202401041},
        {"the blocks made again of the first one alone",
         [&] {
             list.ArrangeBlocks(std::vector<RecordList::Range>{{1, 2}});
         },
         202401031},
        {"another set loaded", [&] { list = Join({Block(0, {"NUMT202402001"}, 5)}); }, 202402002},
        {"emptied", [&] { list.Clear(); }, 202401001},
    };
    for (const auto& step : steps) {
        step.make();
        EXPECT_EQ(next(), step.next) << step.change;
    }
}

TEST(BlockOfCode, TheFirstBlockWhoseCodeLineIsTheCode)
{
    const RecordList list = List({"<BLOC0000>", "A1", "</BLOC0000>", "<BLOC0001>", "B2", "</BLOC0001>", "<BLOC0002>",
                                  "B2", "</BLOC0002>", "A1"});
    EXPECT_EQ(blocks::BlockOfCode(list, "B2"), 3);
    EXPECT_EQ(blocks::BlockOfCode(list, "A1"), 0);
    EXPECT_EQ(blocks::BlockOfCode(list, "a1"), -1);
    EXPECT_EQ(blocks::BlockOfCode(list, "C3"), -1);
}

}  // namespace

namespace {

// A TAB in a cell would shift every later cell and a field reading as a tag would cut the block
// in two: neither reaches the list.
TEST(BlockLines, TabsInCellsAndTagsInFieldsCannotBreakTheBlock)
{
    const std::vector<blocks::RepeatContent> content = {
        {{"<BLOC0003> in the memo"}, {}},
        {{}, {{"01/02/2024", "Ticket\t7", "  3,00\tx"}}},
    };
    const QStringList lines = blocks::BlockLines({"<BLOC0002>", "</BLOC0002>", "a <BLOC"}, Layout, content, {});
    EXPECT_EQ(lines, QStringList({" <BLOC0002>", " </BLOC0002>", "a <BLOC", "MEMO<BLOC0003> in the memo",
                                  "DATA01/02/2024\tTicket 7\t  3,00 x"}));
    RecordList list(4);
    list = QStringList{"<BLOC0000>"} + lines + QStringList{"</BLOC0000>"};
    const blocks::BlockContent c = blocks::ReadBlock(list, 0, Layout);
    EXPECT_EQ(c.fields[0], QString(" <BLOC0002>"));
    EXPECT_EQ(c.repeats[1].rows[0], QStringList({"01/02/2024", "Ticket 7", "  3,00 x"}));
}

// A grid whose short rows are passed over, and whose bound is its own: a row of 9 characters is
// written and read back, a shorter one in the middle does not end the rows.
TEST(BlockLines, AGridThatSkipsItsShortRows)
{
    const RepeatLayout lines[] = {{QLatin1String("FACT"), true, 7, 63, 9, true}};
    const BlockLayout layout{1, lines, 2};
    const std::vector<blocks::RepeatContent> content = {
        {{}, {{"R", "", "", "", "", "", "1"}, {"AB", "", "", "", "", "", "1"}, {"R2", "Pen", "1", "", "", "", "2"}}},
    };
    const QStringList written = blocks::BlockLines({"NUMF202401001"}, layout, content, {});
    EXPECT_EQ(written, QStringList({"NUMF202401001", "FACTAB\t\t\t\t\t\t1", "FACTR2\tPen\t1\t\t\t\t2"}));
    RecordList list(4);
    list = QStringList{"<BLOC0000>"} + written + QStringList{"FACTR\t\t\t\t\t\t1", "</BLOC0000>"};
    const blocks::BlockContent c = blocks::ReadBlock(list, 0, layout);
    ASSERT_EQ(c.repeats[0].rows.size(), 2);
    EXPECT_EQ(c.repeats[0].rows[0][0], "AB");
    EXPECT_EQ(c.kept, QStringList({"FACTR\t\t\t\t\t\t1"}));
}

}  // namespace

namespace {

// Every text that ends a line for one reader or another, and the blanks it leaves in a field.
struct BreakCase {
    const char* name;
    QString text;
    int blanks;  // CR LF is one break, LF CR two
};

const BreakCase Breaks[] = {
    {"CR", "\r", 1},
    {"LF", "\n", 1},
    {"CR LF", "\r\n", 1},
    {"LF CR", "\n\r", 2},
    {"VT", "\v", 1},
    {"FF", "\f", 1},
    {"NEL", QString(QChar(0x85)), 1},
    {"line separator", QString(QChar(0x2028)), 1},
    {"paragraph separator", QString(QChar(0x2029)), 1},
};

// Pasted text never splits a block's line: in a field or a cell each break is a blank, in a memo
// it starts the next memo line; and the block reads back as it was written.
TEST(BlockLines, ALineBreakIsABlankInAFieldOrACellAndANewMemoLineInAMemo)
{
    for (const BreakCase& b : Breaks) {
        const QString blanks(b.blanks, QLatin1Char(' '));
        const std::vector<blocks::RepeatContent> content = {
            {{"Appeler" + b.text + "demain", "fin"}, {}},
            {{}, {{"01/02/2024", "Ticket" + b.text + "7", "  3,00" + b.text}}},
        };
        const QStringList lines =
            blocks::BlockLines({"DUPONT" + b.text + "JEAN", "<BLOC0003>" + b.text, b.text}, Layout, content, {});
        QStringList memo = {"MEMOAppeler"};
        for (int i = 1; i < b.blanks; ++i)
            memo << "MEMO";
        memo << "MEMOdemain"
             << "MEMOfin";
        EXPECT_EQ(lines, QStringList({"DUPONT" + blanks + "JEAN", " <BLOC0003>" + blanks, blanks}) + memo
                             + QStringList({"DATA01/02/2024\tTicket" + blanks + "7\t  3,00" + blanks}))
            << b.name;

        const blocks::BlockContent c =
            blocks::ReadBlock(List(QStringList{"<BLOC0000>"} + lines + QStringList{"</BLOC0000>"}), 0, Layout);
        EXPECT_EQ(c.fields[0], "DUPONT" + blanks + "JEAN") << b.name;
        EXPECT_EQ(c.fields[2], blanks) << b.name;
        EXPECT_EQ(c.repeats[0].memo.size(), 2 + b.blanks) << b.name;
        ASSERT_EQ(c.repeats[1].rows.size(), 1) << b.name;
        EXPECT_EQ(c.repeats[1].rows[0], QStringList({"01/02/2024", "Ticket" + blanks + "7", "  3,00" + blanks}))
            << b.name;
    }
}

// A field saved is what the card file compares typed text with: its saved form.
TEST(SafeField, IsTheFormALineHolds)
{
    EXPECT_EQ(blocks::SafeField("paul\n"), "paul ");
    EXPECT_EQ(blocks::SafeField("paul\r\n"), "paul ");
    EXPECT_EQ(blocks::SafeField("</BLOC0001>"), " </BLOC0001>");
    EXPECT_EQ(blocks::SafeField("a\tb"), "a\tb");  // a field line may hold a TAB, a cell may not
    EXPECT_EQ(blocks::SafeCell("a\tb\r\nc"), "a b c");
}

// The same rule over a field's bytes in the code page: only the bytes that stand for a break are
// one; 0x85 is '…' there, not NEL.
TEST(WriteSafeField, TheSameRuleOverTheFilesBytes)
{
    const struct {
        QByteArray field, written;
    } cases[] = {
        {"DUPONT\vJEAN", "DUPONT JEAN"}, {"a\fb\r\nc\rd\ne\n\rf", "a b c d e  f"},
        {"Suite\x85", "Suite\x85"},      {"<BLOC0001>\v", " <BLOC0001> "},
        {"</BLOC", " </BLOC"},           {"", ""},
    };
    for (const auto& c : cases) {
        QByteArray out(c.field.size() + 1, '#');
        const char* end = blocks::WriteSafeField(c.field, out.data());
        EXPECT_EQ(QByteArray(out.constData(), end - out.constData()), c.written) << c.field.toStdString();
    }
}

// The empty lines that end a block are not kept: an import pads every customer with them, and a
// card writing them back would carry them for ever. Empty lines between kept ones stay.
TEST(ReadBlock, TheEmptyLinesThatEndABlockAreNotKept)
{
    const blocks::BlockContent c = blocks::ReadBlock(
        List({"<BLOC0000>", "c", "", "", "", "kept", "", "MEMOm", "also kept", "", "", "</BLOC0000>"}), 0, Layout);
    EXPECT_EQ(c.kept, QStringList({"", "kept", "", "also kept"}));
    EXPECT_EQ(c.repeats[0].memo, QStringList({"m"}));
}

}  // namespace
