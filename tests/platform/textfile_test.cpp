// Text files on disk: Windows-1252, CR LF, and saves that never leave a file half-written.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include "platform/textfile.h"
#include "support/file_bytes.h"

using namespace textfile;

namespace {

// All 256 bytes decode to 256 characters, one each, and encode back to the same bytes, so no byte
// is lost or merged.
TEST(Cp1252, EveryByteSurvivesADecodeAndEncode)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    const QString text = DecodeCp1252(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(EncodeCp1252(text), all);
}

// Each case is checked in both directions, byte to character and character back to byte.
TEST(Cp1252, TheHighControlRangeHoldsTheWindowsCharacters)
{
    const struct {
        unsigned char byte;
        char16_t code;
    } cases[] = {
        {0x80, u'€'},
        {0x82, u'‚'},
        {0x83, u'ƒ'},
        {0x84, u'„'},
        {0x85, u'…'},
        {0x86, u'†'},
        {0x87, u'‡'},
        {0x88, u'ˆ'},
        {0x89, u'‰'},
        {0x8A, u'Š'},
        {0x8B, u'‹'},
        {0x8C, u'Œ'},
        {0x8E, u'Ž'},
        {0x91, u'‘'},
        {0x92, u'’'},
        {0x93, u'“'},
        {0x94, u'”'},
        {0x95, u'•'},
        {0x96, u'–'},
        {0x97, u'—'},
        {0x98, u'˜'},
        {0x99, u'™'},
        {0x9A, u'š'},
        {0x9B, u'›'},
        {0x9C, u'œ'},
        {0x9E, u'ž'},
        {0x9F, u'Ÿ'},
        // unassigned in the code page: kept as the control of the same number
        {0x81, 0x81},
        {0x8D, 0x8D},
        {0x8F, 0x8F},
        {0x90, 0x90},
        {0x9D, 0x9D},
    };
    for (const auto& c : cases) {
        const QByteArray byte(1, char(c.byte));
        EXPECT_EQ(DecodeCp1252(byte), QString(QChar(c.code))) << int(c.byte);
        EXPECT_EQ(EncodeCp1252(QString(QChar(c.code))), byte) << int(c.byte);
    }
}

// Latin-1 has no byte for €, so the two encodings must differ there, while é, à, ç, ù and ÿ keep
// their Latin-1 bytes.
TEST(Cp1252, DiffersFromLatin1WhereFrenchNeedsIt)
{
    EXPECT_EQ(EncodeCp1252(QStringLiteral("œuvre Œil 5 €")), QByteArray("\x9C"
                                                                        "uvre \x8C"
                                                                        "il 5 \x80"));
    EXPECT_NE(EncodeCp1252(QStringLiteral("€")), QStringLiteral("€").toLatin1());
    EXPECT_EQ(EncodeCp1252(QStringLiteral("éàçù ÿ")), QByteArray("\xE9\xE0\xE7\xF9 \xFF"));
}

// The count is per character, not per UTF-16 unit: the emoji is two units yet gives one '?'.
TEST(Cp1252, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    EXPECT_EQ(EncodeCp1252(QStringLiteral("a\u0100b\u4E2Dc")), QByteArray("a?b?c"));
    EXPECT_EQ(EncodeCp1252(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));  // one emoji
    // C1 controls that the code page uses for other characters have no byte of their own.
    EXPECT_EQ(EncodeCp1252(QString(QChar(0x80))), QByteArray("?"));
    EXPECT_EQ(EncodeCp1252(QString(QChar(0x9C))), QByteArray("?"));
}

// CR LF, LF alone and CR alone each end a line, and a final line end adds no empty line. "\n\r"
// counts as two ends and so holds an empty line, as does "\r\r\n". Tabs and semicolons inside a
// line stay as they are.
TEST(SplitLines, EveryKindOfLineEnd)
{
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
        {"x\ty ;z\r\n\r\n", {"x\ty ;z", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(QString::fromUtf8(c.text)), c.lines) << c.text;
}

// Every line, the last included, is followed by CR LF, so an empty list gives no bytes and an
// empty line gives one CR LF. € is written as its code-page byte.
TEST(JoinLines, EveryLineEndsWithCrLf)
{
    EXPECT_EQ(JoinLines({}), QByteArray());
    EXPECT_EQ(JoinLines({"a", "", "€"}), QByteArray("a\r\n\r\n\x80\r\n"));
}

TEST(JoinLines, IsEachLineAppendedWholeThenItsLineEnd)
{
    // An emoji's two halves give one byte, and the bytes after it stand where they belong.
    const QStringList lines = {"Crème 5 €", QString::fromUtf8("x\xF0\x9F\x98\x80y\u4E2Dz"), "", "Œ;œ"};
    QByteArray bytes = "avant";
    for (const QString& line : lines) {
        const QStringView whole(line);
        // Each line is passed as a span of one view, so AppendLine must give the same bytes as
        // JoinLines, added after what the array already held.
        AppendLine(bytes, {&whole, 1});
    }
    EXPECT_EQ(bytes, "avant" + JoinLines(lines));
    EXPECT_EQ(bytes, QByteArray("avantCr\xE8me 5 \x80\r\nx?y?z\r\n\r\n\x8C;\x9C\r\n"));
}

// AppendLine writes its pieces back to back with nothing between them, then CR LF. An empty span
// gives a line of CR LF alone.
TEST(AppendLine, ThePiecesOneAfterTheOther)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QStringView pieces[] = {u"Crème", u";", emoji, u"", u";", u"5 €"};
    QByteArray bytes;
    AppendLine(bytes, pieces);
    AppendLine(bytes, {});
    EXPECT_EQ(bytes, QByteArray("Cr\xE8me;?;5 \x80\r\n\r\n"));
}

// The file holds exactly the JoinLines bytes, and loading replaces what the list held. Afterwards
// the folder holds only the saved file, so no temporary file stays behind.
TEST(Files, SaveThenLoadGivesTheSameLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    const QStringList lines = {"Crème brûlée 5 €", "", "  blancs  ", "Œ;œ;Ÿ"};
    ASSERT_TRUE(SaveToFile(path, lines));
    EXPECT_EQ(ReadBytes(path), JoinLines(lines));
    QStringList back = {"stale"};
    ASSERT_TRUE(LoadFromFile(path, back));
    EXPECT_EQ(back, lines);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"notes.txt"});
}

// A failed load leaves the list empty rather than keeping its old contents. A folder path fails
// the same way.
TEST(Files, LoadingAMissingFileFailsWithNoLines)
{
    QTemporaryDir dir;
    QStringList lines = {"stale"};
    EXPECT_FALSE(LoadFromFile(dir.filePath(QStringLiteral("absent.txt")), lines));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_FALSE(LoadFromFile(dir.path(), lines));  // a folder is no text file
}

// The save replaces the old bytes while the file keeps the permissions it had before.
TEST(Files, SaveReplacesAndKeepsThePermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    WriteBytes(path, "old\r\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    ASSERT_TRUE(SaveToFile(path, {"new"}));
    EXPECT_EQ(ReadBytes(path), QByteArray("new\r\n"));
    // The mask takes the owner, group and other bits and leaves the user bits out.
    const auto ownerGroupOther = QFile::Permissions::fromInt(0x7077);  // the "user" bits mirror the owner's
    EXPECT_EQ(QFile::permissions(path) & ownerGroupOther, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

// The failed save returns false and puts a reason naming the file in the string given.
TEST(Files, SaveIntoAMissingFolderFailsWithAReason)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(SaveToFile(dir.filePath(QStringLiteral("no/such/a.txt")), {"x"}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("a.txt"))) << error.toStdString();
}

// The set of five files of a saved card file: every target replaced, or none.
class FileSetTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QStringList folder() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    // Each test starts with a.vtr and a.art holding old bytes, so a failed commit can be checked
    // against them.
    void SetUp() override
    {
        WriteBytes(path("a.vtr"), "old a\r\n");
        WriteBytes(path("a.art"), "old art\r\n");
    }
};

TEST_F(FileSetTest, CommitReplacesEveryFileAndCreatesNewOnes)
{
    FileSet set;
    // add takes either lines, written with CR LF, or raw bytes, written as they are.
    set.add(path("a.vtr"), QStringList{"new a"});
    set.add(path("a.art"), QByteArray("raw\r\n"));
    set.add(path("a.fac"), QStringList{"f1", "f2"});
    QString error;
    ASSERT_TRUE(set.commit(&error)) << error.toStdString();
    EXPECT_EQ(ReadBytes(path("a.vtr")), QByteArray("new a\r\n"));
    EXPECT_EQ(ReadBytes(path("a.art")), QByteArray("raw\r\n"));
    EXPECT_EQ(ReadBytes(path("a.fac")), QByteArray("f1\r\nf2\r\n"));
    // Files that were not there before are created, and the folder ends up with only the three
    // targets.
    EXPECT_EQ(folder(), (QStringList{"a.art", "a.fac", "a.vtr"}));
}

TEST_F(FileSetTest, AFileThatCannotBeWrittenLeavesEveryTargetUntouched)
{
    FileSet set;
    set.add(path("a.vtr"), QStringList{"new a"});
    // This file cannot be written at all because its folder is missing, so the commit fails and
    // every target keeps its old bytes, whatever its place in the set.
    set.add(path("missing/a.pst"), QStringList{"x"});
    set.add(path("a.art"), QStringList{"new art"});
    QString error;
    EXPECT_FALSE(set.commit(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadBytes(path("a.vtr")), QByteArray("old a\r\n"));
    EXPECT_EQ(ReadBytes(path("a.art")), QByteArray("old art\r\n"));
    EXPECT_EQ(folder(), (QStringList{"a.art", "a.vtr"}));  // no temporary left behind
}

TEST_F(FileSetTest, ARenameFailingHalfWayPutsTheOldFilesBack)
{
    // A folder where a file should go: its temporary file is written, but cannot replace it.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("a.cai")));
    FileSet set;
    set.add(path("a.vtr"), QStringList{"new a"});
    set.add(path("a.tck"), QStringList{"brand new"});
    set.add(path("a.cai"), QStringList{"x"});
    set.add(path("a.art"), QStringList{"new art"});
    QString error;
    // The failure names a.cai. a.vtr gets its old bytes back, and a.tck, which the set would
    // create, is gone again.
    EXPECT_FALSE(set.commit(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("a.cai"))) << error.toStdString();
    EXPECT_EQ(ReadBytes(path("a.vtr")), QByteArray("old a\r\n"));
    EXPECT_EQ(ReadBytes(path("a.art")), QByteArray("old art\r\n"));
    EXPECT_EQ(folder(), (QStringList{"a.art", "a.cai", "a.vtr"}));  // a.tck did not exist before
}

// A save replaces the five files of a set one rename after the other. Whichever rename fails, the
// files already replaced get their old bytes back, the files the set adds are gone again, and
// nothing of the attempt (temporary or kept-aside file) is left in the folder.
TEST(FileSetRenames, AFailingRenameLeavesTheOldSetWhole)
{
    // FailRenameOf(i) makes the rename of names[i] fail, as the error check below shows by finding
    // that name in the message.
    const char* const names[] = {"club.vtr", "club.fct", "club.stk", "club.pst", "club.cai"};
    const struct {
        const char* what;
        QList<bool> existed;  // per file of the set: there before the save
    } sets[] = {
        {"every file there before", {true, true, true, true, true}},
        {"two files new", {true, false, true, false, true}},
    };
    // The guard sets the seam back to -1 even when an ASSERT leaves the test early, so no later
    // test inherits a failing rename.
    const auto reset = qScopeGuard([] { FileSet::FailRenameOf(-1); });
    for (const auto& set : sets) {
        // Two starting sets times five failing positions give ten saves, each in a fresh folder.
        for (int failing = 0; failing < 5; ++failing) {
            SCOPED_TRACE(testing::Message() << set.what << ", rename " << failing << " fails");
            QTemporaryDir dir;
            QStringList before;
            for (int i = 0; i < 5; ++i) {
                if (!set.existed[i])
                    continue;
                WriteBytes(dir.filePath(names[i]), QByteArray("old ") + names[i] + "\r\n");
                before << names[i];
            }
            // entryList sorts by name by default, so the expected list is sorted to match.
            before.sort();
            FileSet files;
            for (const char* name : names)
                files.add(dir.filePath(name), QStringList{QStringLiteral("new ") + name});
            // The seam is set after the adds and just before commit; -1 turns it off.
            FileSet::FailRenameOf(failing);
            QString error;
            EXPECT_FALSE(files.commit(&error));
            EXPECT_TRUE(error.contains(names[failing])) << error.toStdString();
            for (int i = 0; i < 5; ++i) {
                if (set.existed[i])
                    EXPECT_EQ(ReadBytes(dir.filePath(names[i])), QByteArray("old ") + names[i] + "\r\n") << names[i];
                else
                    EXPECT_FALSE(QFile::exists(dir.filePath(names[i]))) << names[i];
            }
            // The folder must hold exactly the files that were there before: no temporary,
            // kept-aside or newly added file.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
        }
    }
    // The seam reset, the same set is saved whole.
    FileSet::FailRenameOf(-1);
    QTemporaryDir dir;
    FileSet files;
    for (const char* name : names)
        files.add(dir.filePath(name), QStringList{QStringLiteral("new ") + name});
    // With no forced failure the same five files are written whole, which shows the failures above
    // came only from the seam.
    ASSERT_TRUE(files.commit());
    for (const char* name : names)
        EXPECT_EQ(ReadBytes(dir.filePath(name)), QByteArray("new ") + name + "\r\n") << name;
}

}  // namespace
