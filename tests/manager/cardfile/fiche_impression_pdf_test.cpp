// Printouts of the card file on the process's real printer, sent to a PDF file and read back by
// an independent reader (pdftotext): a long customer list page by page, every card's labels and
// values where its layout puts them, a card and an envelope.
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>
#include <gmock/gmock.h>
#include "platform/print/canvas.h"
#include "platform/printer.h"
#include "print_fixture.h"
#include "support/card_fixture.h"
#include "support/file_bytes.h"
#include "support/scripted_dialogs.h"

using namespace cards;

namespace {

class PdfPrint : public CardFixture {
protected:
    void SetUp() override
    {
        CardFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        platform::Printer().setOutputFormat(QPrinter::PdfFormat);
        platform::Printer().setPageSize(QPageSize(QPageSize::A4));
        platform::Printer().setOutputFileName(pdf);
    }
    void TearDown() override
    {
        platform::Printer().setOutputFileName(QString());
        CardFixture::TearDown();
    }
    // The file the last printout went to: in the folder of the one before, named after its
    // document.
    static QString Printed() { return platform::OutputFile(); }
    // The last printout's pages as the reader sees them, blank lines dropped.
    QList<QStringList> Pages() const
    {
        QProcess reader;
        reader.start("pdftotext", {"-layout", Printed(), "-"});
        EXPECT_TRUE(reader.waitForFinished(30000));
        QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split('\f');
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        QList<QStringList> out;
        for (const QString& page : pages) {
            QStringList lines;
            for (const QString& line : page.split('\n'))
                if (!line.trimmed().isEmpty())
                    lines << line.simplified();
            out << lines;
        }
        return out;
    }
    // The first page's words with their top-left corners and right ends in points, in the
    // reader's order.
    struct Word {
        double x, y, right;
        QString text;
    };
    QList<Word> Words() const
    {
        QProcess reader;
        reader.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", Printed(), "-"});
        EXPECT_TRUE(reader.waitForFinished(30000));
        static const QRegularExpression word(
            R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)"[^>]*>([^<]*)</word>)re");
        QList<Word> out;
        for (const auto& m : word.globalMatch(QString::fromUtf8(reader.readAllStandardOutput())))
            out << Word{m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                        Unescaped(m.captured(4))};
        return out;
    }
    static QString Unescaped(QString text)
    {
        return text.replace("&lt;", "<")
            .replace("&gt;", ">")
            .replace("&quot;", "\"")
            .replace("&apos;", "'")
            .replace("&amp;", "&");
    }
    // Whether the words of `text` stand in a row beginning at (x, y) points, or up to `slack`
    // points right of it. The reader runs two texts that touch into one word ("dispo.45"): a text
    // may then end inside a word, or begin inside one that spans x.
    static bool Stands(const QList<Word>& words, const QString& text, double x, double y, double slack)
    {
        const QStringList parts = text.simplified().split(' ');
        const int n = int(parts.size());
        for (int i = 0; i + n <= words.size(); ++i) {
            bool fits = true;
            for (int k = 0; fits && k < n; ++k) {
                const QString& w = words[i + k].text;
                fits = std::abs(words[i + k].y - y) < 1
                       && (w == parts[k] || (k == n - 1 && w.startsWith(parts[k])) || (k == 0 && w.endsWith(parts[k])));
            }
            const Word& first = words[i];
            if (fits
                && (first.text.startsWith(parts[0]) ? first.x > x - 1 && first.x < x + 1 + slack
                                                    : first.x < x && x < first.right))
                return true;
        }
        return false;
    }
    QTemporaryDir folder;
    QString pdf = folder.filePath("printout.pdf");
    ScriptedDialogs dialogs;
};

TEST_F(PdfPrint, ThreeHundredCustomersSpanTheirPagesWithTheHeaderOnEach)
{
    Set(TFiche::KClient, Customers(300));
    // The rows a landscape page of this printer holds, by the list's own rule.
    platform::Canvas& canvas = platform::PrinterCanvas();
    canvas.SetOrientation(platform::Orientation::Landscape);
    int perPage = 1;
    while (fiche->Mv(10 + 5 * perPage) <= canvas.PageHeight() - fiche->Mv(20))
        ++perPage;
    canvas.SetOrientation(platform::Orientation::Portrait);
    ASSERT_GT(perPage, 20);

    dialogs.print(true);
    fiche->ImpCli();
    const QList<QStringList> pages = Pages();
    ASSERT_EQ(pages.size(), (300 + perPage - 1) / perPage);
    int next = 0;
    for (const QStringList& page : pages) {
        ASSERT_FALSE(page.isEmpty());
        EXPECT_EQ(page.first(), "Nom/Société Adresse Adresse C.P. Ville Téléphone Fax");
        for (const QString& line : page.mid(1)) {
            EXPECT_TRUE(line.startsWith(QString("CLIENT %1 1 rue Haute").arg(next, 3, 10, QChar('0'))))
                << line.toStdString();
            ++next;
        }
    }
    EXPECT_EQ(next, 300);
    EXPECT_EQ(platform::Printer().pageLayout().orientation(), QPageLayout::Portrait);
}

// A text of a card's printout where the card's layout puts it, in millimetres as handed to Mh and
// Mv; a text of several words is read back as those words in a row.
struct Placed {
    int x, y;
    const char* text;
};
// One row of a card: its label and the value the card shows; a check box has no label (""), its
// mark and text are its value. A value the card shows right-justified has blanks before it, which
// put its first word further right, within the 30 mm before the next column.
struct CardRow {
    TFiche::Kind card;
    Placed label, value;
    bool justified = false;
};

// Every card's rows, each card's in the order its layout gives them. The machine's computer name
// and the ticket's customer code stand on the line below their labels.
const CardRow Rows[] = {
    {TFiche::KClient, {5, 5, "Code client"}, {35, 5, "10001"}},
    {TFiche::KClient, {5, 10, "Nom / Société"}, {35, 10, "DUPONT"}},
    {TFiche::KClient, {5, 15, "Adresse"}, {35, 15, "1 rue Haute"}},
    {TFiche::KClient, {5, 20, "Adresse"}, {35, 20, "Bât. B"}},
    {TFiche::KClient, {5, 25, "Code postal"}, {35, 25, "69001"}},
    {TFiche::KClient, {5, 30, "Ville"}, {35, 30, "LYON"}},
    {TFiche::KClient, {5, 35, "Pays"}, {35, 35, "France"}},
    {TFiche::KClient, {5, 40, "Téléphone"}, {35, 40, "0478000001"}},
    {TFiche::KClient, {5, 45, "Fax"}, {35, 45, "0478000009"}},
    {TFiche::KClient, {5, 50, "E.mail"}, {35, 50, "dupont@example.org"}},
    {TFiche::KClient, {110, 5, "Login"}, {135, 5, "dupont"}},
    {TFiche::KClient, {110, 10, "Mot de passe"}, {135, 10, "secret"}},
    {TFiche::KClient, {110, 15, "Total minutes"}, {135, 15, "120"}},
    {TFiche::KClient, {110, 20, "Minustes dispo."}, {135, 20, "45"}},
    {TFiche::KClient, {110, 25, "cumul CA"}, {135, 25, "30,00"}},
    {TFiche::KClient, {110, 30, "Dern. passage"}, {135, 30, "14/03/2024"}},
    {TFiche::KClient, {110, 35, "Heure"}, {135, 35, "10:30"}},

    {TFiche::KArticle, {5, 5, "Code article"}, {35, 5, "A001"}},
    {TFiche::KArticle, {55, 5, "Famille"}, {75, 5, "BOISSONS"}},
    {TFiche::KArticle, {5, 10, "Désignation"}, {35, 10, "Coca-Cola"}},
    {TFiche::KArticle, {5, 15, "Prix"}, {35, 15, "2,50"}, true},
    {TFiche::KArticle, {5, 20, "Taux TVA"}, {35, 20, "1"}},
    {TFiche::KArticle, {5, 25, "Compte"}, {35, 25, "707000"}},
    {TFiche::KArticle, {5, 30, "Fournisseur"}, {35, 30, "METRO"}},

    {TFiche::KPoste, {5, 5, "Numéro machine"}, {35, 5, "10001"}},
    {TFiche::KPoste, {55, 5, "Nom machine"}, {75, 10, "POSTE1"}},
    {TFiche::KPoste, {5, 10, "Type machine"}, {35, 10, "PC"}},
    {TFiche::KPoste, {5, 15, "Taille disque"}, {35, 15, "40 Go"}},
    {TFiche::KPoste, {5, 20, "Ram"}, {35, 20, "512 Mo"}},
    {TFiche::KPoste, {5, 25, "OS"}, {35, 25, "WinXP"}},
    {TFiche::KPoste, {5, 30, "Adresse IP"}, {35, 30, "192.0.2.7"}},
    {TFiche::KPoste, {0, 0, ""}, {35, 35, "[X] Hors service"}},
    {TFiche::KPoste, {0, 0, ""}, {110, 5, "[X] Cacher la barre des tâches"}},
    {TFiche::KPoste, {0, 0, ""}, {110, 10, "[ ] Cacher les icônes du bureau"}},
    {TFiche::KPoste, {0, 0, ""}, {110, 15, "[X] Empêcher la fermeture du programme client"}},
    {TFiche::KPoste, {0, 0, ""}, {110, 20, "[ ] Démarrer automatiquement le poste client"}},
    {TFiche::KPoste, {0, 0, ""}, {110, 25, "[X] Empêcher Atl+Ctrl+Del (Win95/98/Me)"}},
    {TFiche::KPoste, {0, 0, ""}, {110, 30, "[ ] Autoriser Internet Explorer"}},
    {TFiche::KPoste, {0, 0, ""}, {110, 35, "[X] Autoriser Outlook"}},
    {TFiche::KPoste, {0, 0, ""}, {110, 40, "[ ] Autoriser Yahoo"}},
    {TFiche::KPoste, {0, 0, ""}, {110, 45, "[X] Autoriser Word"}},
    {TFiche::KPoste, {0, 0, ""}, {110, 50, "[ ] Autoriser Aol"}},

    {TFiche::KTicket, {5, 5, "Numéro ticket"}, {35, 5, "202403001"}},
    {TFiche::KTicket, {55, 5, "Code client"}, {75, 10, "10002"}},
    {TFiche::KTicket, {5, 10, "Nom client"}, {35, 10, "DUPONT"}},
    {TFiche::KTicket, {5, 15, "Code machine"}, {35, 15, "10001"}},
    {TFiche::KTicket, {5, 20, "Nom machine"}, {35, 20, "POSTE1"}},
    {TFiche::KTicket, {5, 25, "Date début"}, {35, 25, "15/03/2024"}},
    {TFiche::KTicket, {60, 25, "Heure début"}, {90, 25, "10:00"}},
    {TFiche::KTicket, {5, 30, "Date fin"}, {35, 30, "16/03/2024"}},
    {TFiche::KTicket, {60, 30, "Heure fin"}, {90, 30, "11:30"}},
    {TFiche::KTicket, {5, 35, "Temps"}, {35, 35, "90"}},
    {TFiche::KTicket, {5, 40, "Prix"}, {35, 40, "4,50"}},
    {TFiche::KTicket, {5, 45, "Réglé"}, {35, 45, "4,00"}},
    {TFiche::KTicket, {5, 50, "solde"}, {35, 50, "0,50"}},
    {TFiche::KTicket, {0, 0, ""}, {60, 50, "[X] Ticket payé"}},
};

// The record each card shows, every printed line of it told apart from the others, and the
// command that opens the card's page. Booked onto the customer's account, the ticket keeps its
// stored price.
struct ShownCard {
    TFiche::Kind card;
    void (TFiche::*open)();
    QStringList block;
};
const ShownCard Shown[] = {
    {TFiche::KClient, &TFiche::Clients,
     Block(0, CustomerRecord{.code = "10001",
                             .name = "DUPONT",
                             .address = "1 rue Haute",
                             .address2 = "Bât. B",
                             .postalCode = "69001",
                             .town = "LYON",
                             .country = "France",
                             .phone = "0478000001",
                             .fax = "0478000009",
                             .email = "dupont@example.org",
                             .login = "dupont",
                             .password = "secret",
                             .minutes = "120",
                             .minutesLeft = "45",
                             .turnover = "30,00",
                             .lastVisit = "14/03/2024",
                             .lastVisitTime = "10:30"})},
    {TFiche::KArticle, &TFiche::Articles,
     Block(0, ArticleRecord{.code = "A001",
                            .family = "BOISSONS",
                            .designation = "Coca-Cola",
                            .price = "2,50",
                            .vatCode = "1",
                            .account = "707000",
                            .supplier = "METRO"})},
    {TFiche::KPoste, &TFiche::Machines,
     Block(0, MachineRecord{.number = "10001",
                            .name = "POSTE1",
                            .type = "PC",
                            .disk = "40 Go",
                            .memory = "512 Mo",
                            .system = "WinXP",
                            .ip = "192.0.2.7",
                            .outOfService = "Y",
                            .settings = {"Y", "N", "Y", "N", "Y", "N", "Y", "N", "Y", "N"}})},
    {TFiche::KTicket, &TFiche::Caisse,
     Block(0, TicketRecord{.number = "202403001",
                           .customer = "10002",
                           .customerName = "DUPONT",
                           .machine = "10001",
                           .machineName = "POSTE1",
                           .startDate = "15/03/2024",
                           .startTime = "10:00",
                           .endDate = "16/03/2024",
                           .endTime = "11:30",
                           .minutes = "90",
                           .price = "4,50",
                           .paid = "4,00",
                           .balance = "0,50",
                           .paidInFull = "Y",
                           .booked = "Y"})},
};

// The print command on each card's page: every label and every value the card shows read back at
// its place on the page, relative to the card's first label.
TEST_F(PdfPrint, EachCardPrintsEveryLabelWithItsValueAtItsPlace)
{
    for (const ShownCard& c : Shown) {
        const CardRow* first =
            std::find_if(std::begin(Rows), std::end(Rows), [&](const CardRow& r) { return r.card == c.card; });
        SCOPED_TRACE(first->label.text);
        Set(c.card, c.block);
        (fiche.get()->*c.open)();
        fiche->ImpFiche();
        const QList<Word> words = Words();
        // The page's first word is the card's first label's: the places are measured from it.
        ASSERT_FALSE(words.isEmpty());
        ASSERT_EQ(words[0].text, QString::fromUtf8(first->label.text).section(' ', 0, 0));
        const double points = 72.0 / platform::Printer().resolution();
        const auto stands = [&](const Placed& p, double slack) {
            return Stands(words, QString::fromUtf8(p.text),
                          words[0].x + (fiche->Mh(p.x) - fiche->Mh(first->label.x)) * points,
                          words[0].y + (fiche->Mv(p.y) - fiche->Mv(first->label.y)) * points, slack);
        };
        for (const CardRow& row : Rows) {
            if (row.card != c.card)
                continue;
            SCOPED_TRACE(row.value.text);
            if (*row.label.text)
                EXPECT_TRUE(stands(row.label, 0)) << row.label.text;
            EXPECT_TRUE(stands(row.value, row.justified ? 30 * 72 / 25.4 : 0)) << row.value.text;
        }
    }
}

TEST_F(PdfPrint, ACustomerCardAndItsEnvelopeReadBack)
{
    Set(TFiche::KClient, Customer(0, "DUPONT"));
    fiche->LitFiche();
    fiche->ImpFiche1();
    QList<QStringList> pages = Pages();
    ASSERT_EQ(pages.size(), 1);
    const auto starts = [&](const QString& prefix) {
        return std::any_of(pages[0].begin(), pages[0].end(), [&](const QString& l) { return l.startsWith(prefix); });
    };
    EXPECT_TRUE(starts("Code client 10001")) << pages[0].join('\n').toStdString();
    EXPECT_TRUE(starts("Nom / Société DUPONT"));

    fiche->LignesSociete[0] = "CYBER CAFÉ DU PORT";
    dialogs.message("Insérez une enveloppe dans l'imprimante");
    fiche->ImpEnv();
    pages = Pages();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].value(0), "CYBER CAFÉ DU PORT");
    EXPECT_EQ(pages[0].value(1), "DUPONT");
    EXPECT_EQ(pages[0].value(4), "69001 LYON");
}

// Without a system printer an invoice goes to a file named after it, in the folder of the last
// printout; the operator is told where, and an earlier printout of that invoice is replaced only
// when they say so.
TEST_F(PdfPrint, AnInvoiceGoesToAFileOfItsOwnReplacedOnlyOnTheOperatorsWord)
{
    QStringList notices;
    platform::SetPrintedNotice([&](const QString& text) { notices << text; });
    const auto quiet = qScopeGuard([] { platform::SetPrintedNotice({}); });
    const auto invoice = [](const char* number) {
        return Block(0, InvoiceRecord{.number = number,
                                      .date = "15/03/2024",
                                      .customer = "10001",
                                      .payment = "Espèces",
                                      .type = "Facture",
                                      .address1 = "DUPONT",
                                      .more = {"FACTA1\tCafé\t1\t2,40\t\t\t1"}});
    };
    const auto text = [](const QString& file) {
        QProcess reader;
        reader.start("pdftotext", {"-layout", file, "-"});
        EXPECT_TRUE(reader.waitForFinished(30000));
        return QString::fromUtf8(reader.readAllStandardOutput());
    };
    Set(TFiche::KFacture, invoice("202403001"));
    fiche->Facture();
    const QString first = folder.filePath("Facture 202403001.pdf");
    fiche->Button4->click();
    EXPECT_EQ(Printed(), first);
    EXPECT_TRUE(text(first).contains("Facture N° 202403001"));
    EXPECT_EQ(notices, QStringList{"Imprimé dans " + QDir::toNativeSeparators(first)});
    EXPECT_FALSE(QFileInfo::exists(pdf)) << "the file the printer had is left alone";

    // Again: kept on "Non", the file as it was and nothing said; replaced on "Oui".
    const QByteArray before = ReadBytes(first);
    fiche->ComboBox3->setEditText("Chèque");
    dialogs.message("Facture 202403001.pdf existe déjà.\nVoulez-vous le remplacer ?", platform::mrNo);
    fiche->Button4->click();
    EXPECT_EQ(ReadBytes(first), before);
    EXPECT_EQ(notices.size(), 1);
    dialogs.message("Facture 202403001.pdf existe déjà.\nVoulez-vous le remplacer ?", platform::mrYes);
    fiche->Button4->click();
    EXPECT_TRUE(dialogs.done());
    EXPECT_TRUE(text(first).contains("Règlement : Chèque"));
    EXPECT_EQ(notices.size(), 2);

    // Another invoice, another file: the first stays.
    Set(TFiche::KFacture, invoice("202403002"));
    fiche->LitFact();
    fiche->ImpFiche();
    EXPECT_EQ(Printed(), folder.filePath("Facture 202403002.pdf"));
    EXPECT_TRUE(text(first).contains("Règlement : Chèque"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
}

}  // namespace
