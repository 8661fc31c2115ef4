// The saved set's file names, from the name the operator chooses, and what makes a file a set,
// without the card file.
#include <gtest/gtest.h>
#include "manager/core/savedset.h"

namespace {

TEST(SiblingPath, TheLastThreeCharactersGiveWayToTheExtension)
{
    const QLatin1String fct("fct");
    EXPECT_EQ(savedset::SiblingPath("/café/clients.vtr", fct), "/café/clients.fct");
    EXPECT_EQ(savedset::SiblingPath("clients.VTR", QLatin1String("cai")), "clients.cai");
    // Whatever the name ends with, not only an extension.
    EXPECT_EQ(savedset::SiblingPath("/set/clients", fct), "/set/cliefct");
    EXPECT_EQ(savedset::SiblingPath("abc", fct), "fct");
    EXPECT_EQ(savedset::SiblingPath("ab", fct), "fct");
    EXPECT_EQ(savedset::SiblingPath("", fct), "fct");
}

// Whatever name is chosen, the main file and every file named after the set share one stem: the
// main file's path up to its last '.'.
TEST(SetFiles, TheMainFileEverySiblingAndTheMessagesShareOneStem)
{
    const struct {
        const char* chosen;
        const char* stem;       // the path every file of the set begins with
        const char* extension;  // the main file's
    } cases[] = {
        {"/data/club.vtr", "/data/club.", "vtr"},
        {"/data/club", "/data/club.", "vtr"},
        {"/data/club.txt", "/data/club.", "vtr"},
        {"/data/club.", "/data/club.", "vtr"},
        {"/data/CLUB.VTR", "/data/CLUB.", "VTR"},
        {"/data/club.Vtr", "/data/club.", "Vtr"},
        // Dots in the name: only the last one opens the extension.
        {"/data/club.2024.vtr", "/data/club.2024.", "vtr"},
        {"/data/club.2025.vtr", "/data/club.2025.", "vtr"},
        {"/data/club.2024.txt", "/data/club.2024.", "vtr"},
        {"/data/club.2024", "/data/club.", "vtr"},
        // Dots in a folder are the folder's.
        {"/srv/data.old/set.vtr", "/srv/data.old/set.", "vtr"},
        {"/srv/data.old/set", "/srv/data.old/set.", "vtr"},
        {"/home/anne/.velmora/caisse.vtr", "/home/anne/.velmora/caisse.", "vtr"},
        {"/home/anne/.velmora/caisse", "/home/anne/.velmora/caisse.", "vtr"},
        // A bare name, in the working folder.
        {"caisse", "caisse.", "vtr"},
        {"caisse.vtr", "caisse.", "vtr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        const QString stem = QString::fromUtf8(c.stem);
        const QString main = savedset::MainPath(QString::fromUtf8(c.chosen));
        EXPECT_EQ(main, stem + c.extension);
        for (const QLatin1String sibling :
             {savedset::Invoices, savedset::Articles, savedset::Machines, savedset::Tickets})
            EXPECT_EQ(savedset::SiblingPath(main, sibling), stem + sibling);
        EXPECT_EQ(savedset::MessagesPath(main), stem + "oms");
    }
    EXPECT_EQ(savedset::Invoices, "fct");
    EXPECT_EQ(savedset::Articles, "stk");
    EXPECT_EQ(savedset::Machines, "pst");
    EXPECT_EQ(savedset::Tickets, "cai");
}

TEST(SetFiles, AnEmptyOrUnextendedMainPath)
{
    EXPECT_EQ(savedset::SiblingPath("", savedset::Invoices), "fct");
    EXPECT_EQ(savedset::MessagesPath(""), ".oms");
    // A main file named by hand in the settings, without the extension: the messages still follow
    // the siblings' rule.
    EXPECT_EQ(savedset::SiblingPath("/srv/clients", savedset::Tickets), "/srv/cliecai");
    EXPECT_EQ(savedset::MessagesPath("/srv/clients"), "/srv/clieoms");
}

TEST(SetFiles, OnlyANameEndingInVtrInAnyCaseIsAMainFile)
{
    for (const char* path : {"a.vtr", "/data/CLUB.VTR", "club.2024.Vtr", "/srv/data.old/.vtr"})
        EXPECT_TRUE(savedset::IsMainFile(path)) << path;
    for (const char* path : {"", "vtr", "a.vt", "a.vtrx", "a.vtr.txt", "/data.vtr/set", "a_vtr"})
        EXPECT_FALSE(savedset::IsMainFile(path)) << path;
}

TEST(HoldsABlock, AnyLineBeginningABlock)
{
    EXPECT_FALSE(savedset::HoldsABlock({}));
    EXPECT_FALSE(savedset::HoldsABlock({"name;town", "BLOC", " <BLOC0000>"}));
    EXPECT_TRUE(savedset::HoldsABlock({"stray", "<BLOC0000>"}));
    EXPECT_TRUE(savedset::HoldsABlock({"<BLOCxyz"}));
}

}  // namespace
