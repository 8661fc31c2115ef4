// Import files into customer blocks and blocks into export files, without the card: the bytes the
// card file reads and writes.
#include <gtest/gtest.h>
#include <vector>
#include "manager/core/exchange.h"
#include "support/file_bytes.h"

namespace {

// The lines of a customer block as an import makes it.
QStringList ImportedBlock(int number, int code, const QStringList& fields)
{
    RecordList list(4);
    QStringList lines{list.StartTag(number), QString::number(code), "N", "N"};
    lines << fields;
    for (int i = 0; i < 25; ++i)
        lines << QString();
    lines << list.EndTag(number);
    return lines;
}

// The field lines of the one customer a file of one line becomes.
QStringList ImportedFields(const QByteArray& line, QChar separator)
{
    RecordList list(4);
    int count = 0, next = 10001;
    EXPECT_EQ(exchange::ImportCustomers(list, line + "\r\n", separator, count, next).blocks, 1);
    const QStringList lines = list.ToStringList();
    return lines.mid(4, lines.size() - 4 - 25 - 1);
}

TEST(ImportCustomers, TakesTheTextBetweenSeparatorsUnchanged)
{
    const struct {
        const char* line;
        char16_t separator;
        QStringList fields;
    } cases[] = {
        {"DUPONT;1 rue Haute;;69001;LYON", u';', {"DUPONT", "1 rue Haute", "", "69001", "LYON"}},
        {"DUPONT\t 2 rue \t", u'\t', {"DUPONT", " 2 rue ", ""}},
        {"seul", u';', {"seul"}},
        {"", u';', {""}},
        {";", u';', {"", ""}},
        // The other form's separator is plain text.
        {"A;B\tC", u'\t', {"A;B", "C"}},
        // Accented letters stay what they are in the code page.
        {"LEF\xC8VRE;\xC9"
         "cully",
         u';',
         {"LEFÈVRE", "Écully"}},
        // A separator the code page lacks never splits.
        {"A;B\tC", u'\u2603', {"A;B\tC"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImportedFields(c.line, QChar(c.separator)), c.fields) << c.line;
}

TEST(ImportCustomers, AFieldThatLooksLikeATagGetsALeadingBlank)
{
    EXPECT_EQ(ImportedFields("<BLOC0003>;</BLOC;<bloc0003>; <BLOC0003>;DUPONT <BLOC;<BLO", u';'),
              (QStringList{" <BLOC0003>", " </BLOC", "<bloc0003>", " <BLOC0003>", "DUPONT <BLOC", "<BLO"}));
}

// What the file's line split leaves of a line break in a field (VT, FF) is a blank, as it is on
// the card: the block never holds a line that another reader would split.
TEST(ImportCustomers, ALineBreakLeftInAFieldIsABlank)
{
    EXPECT_EQ(ImportedFields("DUPONT\vJEAN;1 rue\f;\v<BLOC0003>;Suite\x85", u';'),
              (QStringList{"DUPONT JEAN", "1 rue ", " <BLOC0003>", "Suite…"}));
}

TEST(ImportCustomers, KeepsAtMost1024CharactersAfterEachSeparator)
{
    const QByteArray first(1500, 'a');
    // After the first ';' the rest is cut to 1024 characters: "b"*1000 ";" and 23 of the c's.
    const QByteArray line = first + ';' + QByteArray(1000, 'b') + ';' + QByteArray(100, 'c');
    EXPECT_EQ(ImportedFields(line, u';'), (QStringList{QString(first), QString(1000, 'b'), QString(23, 'c')}));
}

TEST(ImportCustomers, EachLineBecomesAWholeBlockWithAFreshCode)
{
    RecordList list(4);
    list = ImportedBlock(0, 10001, {"EXISTANT"});
    int count = 1, next = 10002;
    const exchange::Imported done =
        exchange::ImportCustomers(list, Crlf({"DUPONT;1 rue Haute;;69001;LYON", "", "<BLOC0000>;x"}), ';', count, next);
    EXPECT_EQ(done.blocks, 3);
    EXPECT_FALSE(done.truncated);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(next, 10005);
    QStringList expected = ImportedBlock(0, 10001, {"EXISTANT"});
    expected << ImportedBlock(1, 10002, {"DUPONT", "1 rue Haute", "", "69001", "LYON"}) << ImportedBlock(2, 10003, {""})
             << ImportedBlock(3, 10004, {" <BLOC0000>", "x"});
    EXPECT_EQ(list.ToStringList(), expected);
    // The tag-like name is no block of its own.
    EXPECT_EQ(list.StartLineCount(), 4);
}

TEST(ImportCustomers, ManyLinesGiveTheSameBlocksIntoAnEmptyListOrAfterOthers)
{
    // Enough lines for the blocks to join the list in several goes.
    QList<QByteArray> lines;
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("NOM %1;%1 rue;;7500%2").arg(i).arg(i % 10).toLatin1();
    for (const int before : {0, 1}) {
        RecordList list(4);
        QStringList expected;
        for (int b = 0; b < before; ++b)
            expected << ImportedBlock(b, 10001 + b, {"EXISTANT"});
        list = expected;
        int count = before, next = 10001 + before;
        EXPECT_EQ(exchange::ImportCustomers(list, Crlf(lines), ';', count, next).blocks, 40);
        for (int i = 0; i < 40; ++i)
            expected << ImportedBlock(before + i, 10001 + before + i,
                                      {QStringLiteral("NOM %1").arg(i), QStringLiteral("%1 rue").arg(i), "",
                                       QStringLiteral("7500%1").arg(i % 10)});
        EXPECT_EQ(list.ToStringList(), expected) << before;
        EXPECT_EQ(list.FindBlock(before + 39), list.Count() - 34) << before;
        EXPECT_EQ(count, before + 40);
        EXPECT_EQ(next, 10041 + before);
    }
}

TEST(ImportCustomers, StopsAt9998CustomersWhateverTheCountItStartsFrom)
{
    for (const int start : {9996, 9998, 9999}) {
        RecordList list(4);
        int count = start, next = 20000;
        const exchange::Imported done = exchange::ImportCustomers(list, Crlf({"a", "b", "c"}), ';', count, next);
        const int room = std::max(0, 9998 - start);
        EXPECT_EQ(done.blocks, room) << start;
        EXPECT_TRUE(done.truncated) << start;
        EXPECT_EQ(count, std::max(start, 9998)) << start;
        EXPECT_EQ(next, 20000 + room) << start;
        // Never a number of five digits.
        for (const QString& line : list.ToStringList())
            EXPECT_FALSE(line.startsWith("<BLOC") && line.size() != 10) << line.toStdString();
    }
}

TEST(ImportCustomers, ReachingTheLimitWithTheLastLineIsNoTruncation)
{
    RecordList list(4);
    int count = 9996, next = 1;
    EXPECT_FALSE(exchange::ImportCustomers(list, Crlf({"a", "b"}), ';', count, next).truncated);
    EXPECT_EQ(count, 9998);
}

TEST(ExportFile, TheChosenFieldsOfEachBlockJoinedBySeparator)
{
    const std::vector<int> nameAddressCode{4, 5, 1};
    const struct {
        QStringList lines;
        std::vector<int> fields;
        QByteArray semicolon, tab;  // the file with each separator
    } cases[] = {
        {{}, nameAddressCode, "", ""},
        {{"stray"}, nameAddressCode, "", ""},
        // Lines outside a block and repeatable lines past the fields are no field.
        {{"<BLOC0000>", "10001", "N", "N", "DUPONT", "1 rue", "</BLOC0000>", "stray", "<BLOC0001>", "10002", "N", "N",
          "MARTIN;Paul", "2 rue", "MEMOx", "</BLOC0001>"},
         nameAddressCode,
         "DUPONT;1 rue;10001\r\nMARTIN;Paul;2 rue;10002\r\n",
         "DUPONT\t1 rue\t10001\r\nMARTIN;Paul\t2 rue\t10002\r\n"},
        // A block cut short gives empty fields, never its neighbour's lines: block 0 lacks its end
        // tag and stops at block 1, block 1 stops at the list's end.
        {{"<BLOC0000>", "10001", "N", "<BLOC0001>", "10002", "N", "N", "MARTIN"},
         {1, 4, 5},
         "10001;;\r\n10002;MARTIN;\r\n",
         "10001\t\t\r\n10002\tMARTIN\t\r\n"},
        // A tag written by hand opens a block; characters outside the code page go out as '?'.
        {{"<BLOC0000>", "10001", "N", "<BLOC0001>", "10002", "N", "N", "LEFÈVRE 5 €", "<BLOCxx>", "1", "2", "3",
          QString::fromUtf8("\xF0\x9F\x98\x80\u4E2D"), "</BLOC0001>"},
         nameAddressCode,
         ";;10001\r\nLEF\xC8VRE 5 \x80;;10002\r\n??;;1\r\n",
         "\t\t10001\r\nLEF\xC8VRE 5 \x80\t\t10002\r\n??\t\t1\r\n"},
        // The list ends inside a block, on a field outside the code page or on a start tag.
        {{"<BLOC0000>", "10001", "N", "N", QString::fromUtf8("\u03A9 \u2713")},
         nameAddressCode,
         "? ?;;10001\r\n",
         "? ?\t\t10001\r\n"},
        {{"<BLOC0000>", "10001", "<BLOC0001>"}, nameAddressCode, ";;10001\r\n;;\r\n", "\t\t10001\r\n\t\t\r\n"},
        // A line break in a field (a list that was given one) is a blank: one record, one line.
        {{"<BLOC0000>", "10001", "N", "N", "DUPONT\r\nJEAN", "1 rue\v", "</BLOC0000>"},
         nameAddressCode,
         "DUPONT JEAN;1 rue ;10001\r\n",
         "DUPONT JEAN\t1 rue \t10001\r\n"},
    };
    for (const auto& c : cases) {
        RecordList list(4);
        list = c.lines;
        EXPECT_EQ(exchange::ExportFile(list, c.fields, ';'), c.semicolon) << c.lines.join('|').toStdString();
        EXPECT_EQ(exchange::ExportFile(list, c.fields, '\t'), c.tab) << c.lines.join('|').toStdString();
    }
}

}  // namespace
