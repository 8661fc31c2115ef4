// Importing customers from text files and exporting the active page's records, through the card
// file's window and its dialogs.
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include "platform/textfile.h"
#include "support/card_fixture.h"
#include "support/file_bytes.h"
#include "support/scripted_dialogs.h"

namespace {

using namespace cards;

// The lines of a customer block as an import makes it: code, not marked, not connected, the
// fields, 25 empty lines.
QStringList Imported(int n, int code, const QStringList& fields)
{
    // A code line, "N", "N", the fields, then 25 empty lines, all in block n. Imported(0, 10001,
    // {"DUPONT"}) is the start tag, "10001", "N", "N", "DUPONT", 25 empty lines and the end tag.
    QStringList lines{QString::number(code), "N", "N"};
    lines << fields;
    for (int i = 0; i < 25; ++i)
        lines << QString();
    return Block(n, lines);
}

// Each test gets a fresh temporary directory and starts on the customer page, the only one that
// imports.
class Echange : public CardFixture {
protected:
    void SetUp() override
    {
        CardFixture::SetUp();
        // Stops the test if the temporary directory could not be created.
        ASSERT_TRUE(dir.isValid());
        ShowPage(TFiche::KClient);
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // Imports the file through the open dialog.
    void Import(const QString& path)
    {
        ScriptedDialogs dialogs;
        // The open dialog is answered with path before Importer reads the file.
        dialogs.open(path);
        fiche->Importer();
    }
    // Exports through the save dialog, answered `chosen` as the type `type`.
    void Export(const QString& chosen, int type = 0)
    {
        ScriptedDialogs dialogs;
        // The save dialog is answered with `chosen` and the file type `type`: 0 for text, 1 for
        // CSV.
        dialogs.save(chosen, type);
        fiche->Exporter();
    }
    // QTemporaryDir removes the directory and its files when the fixture is destroyed.
    QTemporaryDir dir;
};

// Three customers worked by hand, as CSV and as TXT: accented letters in Windows-1252.
const QByteArray ThreeCsv = "DUPONT;1 rue Haute;;69001;LYON\r\n"
                            "MARTIN;2 av. Foch;B\xE2t. B;75016;PARIS;France;0145000000\r\n"
                            "LEF\xC8VRE;;;;\xC9"
                            "cully\r\n";

// The rows have 5, 7 and 5 fields, and each customer keeps exactly the fields its row has.
TEST_F(Echange, ThreeCustomersFromCsvAndFromTxtGiveTheSameBlocks)
{
    const QStringList expected = Join({
        Imported(0, 10001, {"DUPONT", "1 rue Haute", "", "69001", "LYON"}),
        Imported(1, 10002, {"MARTIN", "2 av. Foch", "Bât. B", "75016", "PARIS", "France", "0145000000"}),
        Imported(2, 10003, {"LEFÈVRE", "", "", "", "Écully"}),
    });
    QByteArray txt = ThreeCsv;
    // Same bytes as the CSV with tabs as separators, so both files must give the same blocks.
    txt.replace(';', '\t');
    WriteBytes(Path("clients.csv"), ThreeCsv);
    WriteBytes(Path("clients.txt"), txt);
    for (const char* name : {"clients.csv", "clients.txt"}) {
        // An empty set for each file, so both runs number their blocks 0 to 2 and their codes
        // 10001 to 10003.
        Set(TFiche::KClient, {});
        fiche->LitFiche();
        // Cleared so that the check below sees the import set it.
        fiche->DoitSauver = false;
        Import(Path(name));
        EXPECT_EQ(Lines(TFiche::KClient), expected) << name;
        EXPECT_EQ(fiche->NbClients, 3) << name;
        // After the import the card shows the last customer imported, at index 2.
        EXPECT_EQ(fiche->IndexClient, 2) << name;
        EXPECT_EQ(fiche->Edit2->text(), "LEFÈVRE") << name;
        // One above the largest code imported, 10003.
        EXPECT_EQ(fiche->ProchainClient, 10004) << name;
        EXPECT_TRUE(fiche->DoitSauver) << name;
    }
}

TEST_F(Echange, AnImportNeverOverwritesWhatItImported)
{
    Set(TFiche::KClient, Block(0, CustomerFields("10001", "ANCIEN")));
    fiche->LitFiche();
    // The typed text follows the stored name, giving "ANCIEN MODIFIE", and marks the card.
    Type(fiche->Edit2, " MODIFIE");
    WriteBytes(Path("deux.csv"), Crlf({"PREMIER", "SECOND"}));
    // The edited customer is kept as block 0, and the two imported customers become blocks 1 and
    // 2.
    Import(Path("deux.csv"));
    // Writing the card back now changes nothing: it shows the last customer imported.
    fiche->EcritFiche();
    // Moving to the first card and back to the last must leave the imported blocks as they were
    // written.
    fiche->Premier();
    fiche->Dernier();
    const QStringList lines = Lines(TFiche::KClient);
    // Block 0 is 26 lines: its start tag, 24 field lines and its end tag.
    EXPECT_EQ(lines.mid(0, 26), Block(0, CustomerFields("10001", "ANCIEN MODIFIE")));
    EXPECT_EQ(lines.mid(26), Join({Imported(1, 10002, {"PREMIER"}), Imported(2, 10003, {"SECOND"})}));
}

// An imported customer edited on the card holds the card's lines and no more: the empty lines
// the import pads each customer with are not kept as lines the card has no place for. A customer
// left as imported keeps them, as the import wrote it.
TEST_F(Echange, AnImportedCustomerEditedOnTheCardHoldsTheCardsLinesOnly)
{
    // Two customers with five fields each; MARTIN, at index 1, is the one on the card afterwards.
    WriteBytes(Path("deux.csv"), "DUPONT;1 rue Haute;;69001;LYON\r\nMARTIN;2 av. Foch;;75016;PARIS\r\n");
    Set(TFiche::KClient, {});
    fiche->LitFiche();
    Import(Path("deux.csv"));
    ASSERT_EQ(fiche->Edit2->text(), "MARTIN");
    Type(fiche->Edit8, "0145000000");
    Type(fiche->Memo1, "Carte perdue");
    for (const char* line : {"Rappeler", "Devis"}) {
        QTest::keyClick(fiche->Memo1, Qt::Key_Return);
        Type(fiche->Memo1, line);
    }
    // Sauve writes the whole set to the file and reports whether it succeeded.
    ASSERT_TRUE(fiche->Sauve(Path("club.vtr")));

    QStringList saved;
    ASSERT_TRUE(textfile::LoadFromFile(Path("club.vtr"), saved));
    const auto blockLines = [&](int n) {
        // Counts the lines between a block's start tag and end tag, or gives -1 when a tag is
        // missing or out of order.
        const qsizetype start = saved.indexOf(Tag(n)), end = saved.indexOf(Tag(n, 4, true));
        return start < 0 || end < start ? -1 : int(end - start - 1);
    };
    // Block 0, left as imported: 3 header lines, 5 fields and 25 empty lines, 33 in all.
    EXPECT_EQ(blockLines(0), 3 + 5 + 25);
    // Block 1, edited: 24 field lines and 3 memo lines, with no padding.
    EXPECT_EQ(blockLines(1), 24 + 3);
    const QStringList edited = saved.mid(saved.indexOf(Tag(1)) + 1, 27);
    // The imported fields stay where they were, and the phone typed into Edit8 becomes the tenth
    // line.
    EXPECT_EQ(edited.mid(0, 10),
              QStringList({"10002", "N", "N", "MARTIN", "2 av. Foch", "", "75016", "PARIS", "", "0145000000"}));
    EXPECT_EQ(edited.mid(24), QStringList({"MEMOCarte perdue", "MEMORappeler", "MEMODevis"}));
}

TEST_F(Echange, TheFirstImportedBlockNeverReusesANumber)
{
    WriteBytes(Path("un.csv"), Crlf({"NOUVEAU"}));
    for (const bool blankCard : {false, true}) {
        Set(TFiche::KClient, Block(0, CustomerFields("10001", "SEUL")));
        if (blankCard) {
            // A blank new card, number 1, shown untouched: it has no block.
            fiche->NbClients = 2;
            fiche->IndexClient = 1;
        }
        fiche->LitFiche();
        // In both rounds the import must become block 1 with code 10002.
        Import(Path("un.csv"));
        // One customer already: the import is block 1, with or without a blank card before it.
        EXPECT_EQ(Lines(TFiche::KClient),
                  Join({Block(0, CustomerFields("10001", "SEUL")), Imported(1, 10002, {"NOUVEAU"})}))
            << blankCard;
        EXPECT_EQ(fiche->NbClients, 2) << blankCard;
    }
}

// In the real dialogs the operator names the file without its extension: "clients" imports
// clients.txt, and "Export" is written as Export.txt.
TEST_F(Echange, TheRealDialogsTakeANameWithoutExtension)
{
    // The same name with both extensions, holding different customers, so the result shows which
    // file was read.
    WriteBytes(Path("clients.txt"), "DUPONT\t1 rue Haute\r\n");
    WriteBytes(Path("clients.csv"), "MARTIN;2 av. Foch\r\n");
    {
        ScriptedDialogs dialogs;
        // The operator types "clients" in the directory; the text file is read, DUPONT's.
        dialogs.openTyped(dir.path(), "clients");
        fiche->Importer();
    }
    EXPECT_EQ(Lines(TFiche::KClient), Imported(0, 10001, {"DUPONT", "1 rue Haute"}));
    {
        ScriptedDialogs dialogs;
        dialogs.saveTyped(dir.path(), "Export");
        fiche->Exporter();
    }
    // A customer is exported as seven tab-separated fields, here two filled and five empty, and
    // the line ends with CRLF.
    EXPECT_EQ(ReadBytes(Path("Export.txt")), QByteArray("DUPONT\t1 rue Haute\t\t\t\t\t\r\n"));
}

TEST_F(Echange, AMissingFileIsNamedAndNothingChanges)
{
    const QString path = Path("absent.csv");
    ScriptedDialogs dialogs;
    // The message names the full path; nothing is imported and the set stays unmarked.
    dialogs.open(path).message("Le ficher " + path + "n'existe pas");
    fiche->Importer();
    EXPECT_TRUE(Lines(TFiche::KClient).isEmpty());
    EXPECT_FALSE(fiche->DoitSauver);
}

TEST_F(Echange, AFileThatCannotBeReadIsReportedNotTakenForAnEmptyOne)
{
    // A directory named like a CSV file exists but cannot be read as one; the import must report
    // this and not import zero customers.
    ASSERT_TRUE(QDir().mkpath(Path("dossier.csv")));
    ScriptedDialogs dialogs;
    dialogs.open(Path("dossier.csv")).message("Impossible de lire dossier.csv.");
    fiche->Importer();
    EXPECT_TRUE(Lines(TFiche::KClient).isEmpty());
}

TEST_F(Echange, TheNameChoosesTheSeparatorCapitalsIgnoredBothWhenBothAreThere)
{
    // The extension is compared without regard to case. "clients.txt.csv" has both, so the line is
    // imported twice, first split on tabs, then on ';'. "clients.dat" has neither and imports
    // nothing.
    const struct {
        const char* name;
        QList<QStringList> fields;
    } cases[] = {
        {"CLIENTS.TXT", {{"A;B", "C"}}},
        {"clients.Csv", {{"A", "B\tC"}}},
        {"clients.txt.csv", {{"A;B", "C"}, {"A", "B\tC"}}},
        {"clients.dat", {}},
    };
    for (const auto& c : cases) {
        WriteBytes(Path(c.name), "A;B\tC\r\n");
        Set(TFiche::KClient, {});
        fiche->LitFiche();
        // Reset so the check below shows that even an import of nothing marks the set.
        fiche->DoitSauver = false;
        Import(Path(c.name));
        QStringList expected;
        for (int i = 0; i < c.fields.size(); ++i)
            expected << Imported(i, 10001 + i, c.fields[i]);
        EXPECT_EQ(Lines(TFiche::KClient), expected) << c.name;
        // Whatever came in, the set counts as modified.
        EXPECT_TRUE(fiche->DoitSauver) << c.name;
    }
}

TEST_F(Echange, OnlyTheCustomerPageImports)
{
    WriteBytes(Path("clients.csv"), ThreeCsv);
    // The import is started from the machine page, which holds two blocks.
    Set(TFiche::KPoste, Join({Block(0, MachineFields("10001", "P1")), Block(1, MachineFields("10002", "P2"))}));
    ShowPage(TFiche::KPoste);
    fiche->LitPoste();
    fiche->DoitSauver = false;
    Import(Path("clients.csv"));
    EXPECT_TRUE(Lines(TFiche::KClient).isEmpty());
    EXPECT_EQ(fiche->IndexPoste, 1);  // the last machine, shown by the move that follows
    EXPECT_TRUE(fiche->DoitSauver);
}

TEST_F(Echange, TheImportStopsAt9998Customers)
{
    QStringList lines;
    // 9996 one-line blocks holding codes 10001 to 19996.
    for (int n = 0; n < 9996; ++n)
        lines << Block(n, {QString::number(10001 + n)});
    Set(TFiche::KClient, lines);
    fiche->LitFiche();
    WriteBytes(Path("trois.csv"), Crlf({"A", "B", "C"}));
    ScriptedDialogs dialogs;
    // Three lines but only two places left before 9998, so "C" is dropped and the truncation
    // message is shown.
    dialogs.open(Path("trois.csv")).message("Trop de lignes, le fichier a été tronqué");
    fiche->Importer();
    EXPECT_EQ(fiche->NbClients, 9998);
    const QStringList after = Lines(TFiche::KClient);
    // The two added blocks are numbered 9996 and 9997 and get codes 19997 and 19998.
    EXPECT_EQ(after.mid(lines.size()), Join({Imported(9996, 19997, {"A"}), Imported(9997, 19998, {"B"})}));
}

// ---- export ---------------------------------------------------------------------------------------

TEST_F(Echange, TwoCustomersExportedGiveExactBytesInBothForms)
{
    QStringList second = CustomerFields("10002", "MARTIN;Paul");
    second[4] = "Bât. B";
    second[7] = "Évry";
    Set(TFiche::KClient, Join({Block(0, CustomerFields("10001", "DUPONT")), Block(1, second)}));
    fiche->LitFiche();
    // Type 0 writes a tab-separated text file; type 1 writes a ';'-separated CSV.
    Export(Path("clients.txt"), 0);
    Export(Path("clients.csv"), 1);
    // Each accented letter is written as one byte, and each line ends with CRLF.
    EXPECT_EQ(ReadBytes(Path("clients.txt")), "DUPONT\t1 rue Haute\t\t69001\tLYON\tFrance\t0478000001\r\n"
                                              "MARTIN;Paul\tB\xE2t. B\t\t69001\t\xC9vry\tFrance\t0478000001\r\n");
    // No quoting: the ';' in the name gives the line one more field.
    EXPECT_EQ(ReadBytes(Path("clients.csv")), "DUPONT;1 rue Haute;;69001;LYON;France;0478000001\r\n"
                                              "MARTIN;Paul;B\xE2t. B;;69001;\xC9vry;France;0478000001\r\n");
}

TEST_F(Echange, ACustomerExportImportedBackCopiesTheExportedLines)
{
    Set(TFiche::KClient, Block(0, CustomerFields("10001", "DUPONT")));
    fiche->LitFiche();
    // The exported file is imported back into the same set.
    Export(Path("aller.csv"), 1);
    Import(Path("aller.csv"));
    const QStringList lines = Lines(TFiche::KClient);
    EXPECT_EQ(lines.mid(26), Imported(1, 10002, CustomerFields("10001", "DUPONT").mid(3, 7)));
}

TEST_F(Echange, TheChosenTypeGivesTheExtensionAndTheSeparator)
{
    // The type's extension is added only when the chosen name does not already end with it
    // exactly. So "EXPORT.CSV" becomes "EXPORT.CSV.csv", and "liste.txt" saved as CSV becomes
    // "liste.txt.csv".
    Set(TFiche::KClient, Join({Block(0, CustomerFields("10001", "A")), Block(1, CustomerFields("10002", "B"))}));
    fiche->LitFiche();
    const struct {
        const char* chosen;
        int type;
        const char* written;
        char separator;
    } cases[] = {
        {"Export", 0, "Export.txt", '\t'},
        {"Export.csv", 1, "Export.csv", ';'},
        {"Export.txt", 0, "Export.txt", '\t'},
        // The extension is looked for as written, capitals count.
        {"EXPORT.CSV", 1, "EXPORT.CSV.csv", ';'},
        {"liste.txt", 1, "liste.txt.csv", ';'},
    };
    for (const auto& c : cases) {
        Export(Path(c.chosen), c.type);
        const QByteArray bytes = ReadBytes(Path(c.written));
        EXPECT_TRUE(bytes.startsWith(QByteArray("A") + c.separator + "1 rue Haute"))
            << c.chosen << ": " << bytes.constData();
        // Removed so that the next case reads only its own file.
        QFile::remove(Path(c.written));
    }
}

TEST_F(Echange, TheSaveDialogOffersExportAsText)
{
    ScriptedDialogs dialogs;
    QString offered;
    int type = -1;
    // The dialog is cancelled with an empty name; the callback records the name and type the
    // dialog was opened with.
    dialogs.save({}, 1, [&](const QString& name, int t) {
        offered = name;
        type = t;
    });
    fiche->Exporter();
    // The dialog offers the text type first and the CSV type second, in this filter.
    EXPECT_EQ(dialogs.shown, QStringList{"save: Fichier texte (*.txt)|*.txt|Ficher csv (*.csv)|*.csv"});
    EXPECT_EQ(offered, "Export");
    EXPECT_EQ(type, 0);
    // Cancelled: no file.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(Echange, EachPageExportsItsOwnFields)
{
    Set(TFiche::KPoste, Block(0, MachineFields("10001", "POSTE1")));
    QStringList ticket = TicketFields("202403001");
    ticket[5] = "15/03/2024";
    ticket[6] = "10:00";
    ticket[9] = "30";
    ticket[10] = "   1,50";
    // One ticket record, with its start date, start time, minutes and amount set; its end date and
    // time are left empty.
    Set(TFiche::KTicket, Block(0, ticket, 5));
    Set(TFiche::KArticle, Block(0, {"10001", "Boissons", "Café", "   1,50", "1", "707000", "Durand", "MEM6x"}));
    const struct {
        TFiche::Kind kind;
        QByteArray bytes;
    } cases[] = {
        {TFiche::KPoste, "POSTE1;PC;40 Go;512 Mo;WinXP;192.0.2.7\r\n"},
        {TFiche::KTicket, "10001;DUPONT;10001;POSTE1;15/03/2024;10:00;  /  /    ;  :  ;30\r\n"},
        // The price keeps the blanks it is shown with.
        {TFiche::KArticle, "Boissons;Caf\xE9;   1,50;1;707000;Durand\r\n"},
        {TFiche::KFacture, ""},
    };
    for (const auto& c : cases) {
        ShowPage(c.kind);
        Export(Path("page.csv"), 1);
        EXPECT_EQ(ReadBytes(Path("page.csv")), c.bytes) << c.kind;
    }
    // The room writes an empty file too.
    fiche->PageControl1->setCurrentWidget(fiche->TabSheet6);
    Export(Path("page.csv"), 1);
    EXPECT_EQ(ReadBytes(Path("page.csv")), "");
}

TEST_F(Echange, AFileThatCouldNotBeWrittenIsReported)
{
    Set(TFiche::KClient, Block(0, CustomerFields("10001", "DUPONT")));
    fiche->LitFiche();
    // The parent directory does not exist, so writing there fails.
    const QString path = Path("absent/Export.txt");
    QString why;
    // The same failed save gives the reason that the message is expected to show after its first
    // line.
    ASSERT_FALSE(textfile::SaveToFile(path, {"x"}, &why));
    ScriptedDialogs dialogs;
    dialogs.save(path, 0).message("Impossible d'enregistrer Export.txt.\n" + why);
    fiche->Exporter();
    // Nothing is left on disk after the failed export.
    EXPECT_FALSE(QFileInfo::exists(path));
}

}  // namespace
