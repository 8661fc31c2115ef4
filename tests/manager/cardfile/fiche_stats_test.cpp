// The journal and the statistics against the cards: over generated sets of every form the cards
// accept, each invoice is booked with the totals its card shows, and each ticket is counted at the
// price its card shows. The walks are run as the operator runs them (the window they open is
// read), the cards are read as the operator reads them.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <map>
#include "manager/shell/compta.h"
#include "manager/shell/statistiques.h"
#include "platform/widgets/maskedit.h"
#include "platform/widgets/stringgrid.h"
#include "support/card_fixture.h"
#include "support/scripted_dialogs.h"

using namespace cards;
using rtl::Trim;

namespace {

const QString Formats[] = {"0.00", "#", "0.0"};

// ---- invoices ---------------------------------------------------------------------------------

// The cells of an invoice's "FACT" lines, in every form the card writes, reads or passes over.
const QString LineForms[] = {
    "A1\tCafé\t2\t1,80\t\t3,60\t1",  // a line entered
    "A2\tThé\t 3 u\t1,55\t10\t\t2",  // a quantity with its unit, a discount
    "A\t\t1\t5\t\t\t",               // typed without Enter: 9 characters, no VAT code yet
    "\t\t4\t12\t\t\t",               // 9 characters without a reference
    "A3\tShort",                     // too short for a row: passed over, the rows under it are not
    "R\t\t\t\t\t\t1",                // 7 characters: passed over
    "\t\t\t\t\t\t",                  // empty cells
    "",                              // an empty line
    "B1\tX\tx\t5,00\t\t\t1",         // a quantity that does not read
    "B2\tX\t1\tabc\t\t\t1",          // a price that does not read
    "B3\tX\t1\t2,00\tz\t\t1",        // a discount that does not read
    "B4\tX\t1\t2,00\t\t\tq",         // a VAT code that does not read
    "B5\tX\t\t2,00\t\t\t1",          // no quantity: counted nowhere
    "B6\tX\t1\t\t\t\t1",             // no price
    "C0\tX\t1\t1,10\t\t\t0",         // VAT codes 0 to 4: out of range counts under the first
    "C1\tX\t3\t0,35\t\t\t1",
    "C2\tX\t1\t19,99\t5\t\t2",
    "C3\tX\t7\t0,99\t\t\t3",
    "C4\tX\t1\t1,01\t\t\t4",
    "D1\tX\t1,5\t2,345\t12,5\t\t3",  // decimals everywhere
    "D2\tX\t1\t2,00\t\t\t1\textra",  // a cell past the seventh
    "D3\tCafé\t1\t7,5",              // four cells only
    "D4\tX\t-2\t3,10\t\t\t2",        // a line taken back
    "D5\tX\t1\t100\t100\t\t1",       // given away
};

const QString InvoiceTypes[] = {"Facture", "Avoir     ", "Devis    ", "Reçu", ""};

// A fixed walk through the forms, so that every invoice holds a different mix.
class Picks {
public:
    int Next(int bound)
    {
        state_ = state_ * 1103515245u + 12345u;
        return int((state_ >> 16) % unsigned(bound));
    }

private:
    unsigned state_ = 7;
};

// Every type in both price modes with mixes of lines; the café's invoice, whose second line was
// typed without Enter; and one with more lines than the grid holds.
QStringList GeneratedInvoices()
{
    Picks picks;
    QList<QStringList> lineSets;
    for (int i = 0; i < 6; ++i) {
        QStringList lines;
        const int count = 1 + picks.Next(9);
        for (int l = 0; l < count; ++l)
            lines << "FACT" + LineForms[picks.Next(int(std::size(LineForms)))];
        lineSets << lines;
    }
    // Each form once, in order.
    QStringList all;
    for (const QString& form : LineForms)
        all << "FACT" + form;
    lineSets << all;
    lineSets << QStringList{"FACTA1\tCafé\t2\t2,75\t\t5,50\t1", "FACTA\t\t1\t5\t\t\t", "FACTA2\tThé\t2\t3\t\t6,00\t1"};
    QStringList many;
    for (int l = 0; l < 66; ++l)
        many << QString("FACTR%1\tX\t1\t1,%2\t\t\t%3").arg(l).arg(l % 100, 2, 10, QChar('0')).arg(1 + l % 3);
    lineSets << many;

    QStringList lines;
    int n = 0;
    for (const QString& type : InvoiceTypes)
        for (const QString& mode : {QStringLiteral("TTCN"), QStringLiteral("TTCY")})
            for (const QStringList& set : lineSets) {
                const QString date =
                    n % 9 == 4 ? "31/02/2024" : QString("%1/03/2024").arg(1 + n % 28, 2, 10, QChar('0'));
                // Without a type the card writes a blank in the type letter's place.
                const QString number = (type.isEmpty() ? " " : "") + QString::number(202403100 + n);
                lines << Block(n, InvoiceRecord{.number = number,
                                                .date = date,
                                                .customer = "10001",
                                                .payment = "Espèces",
                                                .type = type,
                                                .address1 = "DUPONT",
                                                .taxes = mode,
                                                .validated = n % 5 == 0 ? "Y" : "N",
                                                .more = set + QStringList{"MEMOMerci"}});
                ++n;
            }
    return lines;
}

using JournalAndCards = CardFixture;

TEST_F(JournalAndCards, TheJournalBooksEachInvoiceWithTheTotalsItsCardShows)
{
    ScriptedDialogs dialogs;
    fiche->TauxTVA1 = 19.6;
    fiche->TauxTVA2 = 5.5;
    fiche->TauxTVA3 = 2.1;
    Set(TFiche::KFacture, GeneratedInvoices());
    ShowPage(TFiche::KFacture);
    for (const QString& format : Formats) {
        fiche->FormatMontant = format;
        // What each card shows, as the journal is to book it: the customers debited with the
        // total with tax, the sales (or purchases) and the VAT credited.
        QStringList expected;
        for (int i = 0; i < fiche->NbFactures; ++i) {
            fiche->IndexFacture = i;
            fiche->LitFact();
            const QString type = fiche->ComboBox4->currentText();
            const QString label = type + ' ' + fiche->MaskEdit3->Text();
            if (type.startsWith('F'))
                expected << "411000|" + label + "|" + fiche->Label28->text() + "|"
                         << "707000|" + label + "||" + fiche->Label32->text()
                         << "445700|" + label + "||" + fiche->Label33->text();
            else if (type.startsWith('A'))
                expected << "411000|" + label + "|" + fiche->Label28->text() + "|"
                         << "607000|" + label + "||" + fiche->Label32->text()
                         << "445660|" + label + "||" + fiche->Label33->text();
        }
        // What the journal books: the lines its window exports ("Journal.txt").
        QStringList booked;
        dialogs.dialog("TCompta", [&](QDialog* d) {
            for (const QString& line : static_cast<TCompta*>(d)->ExportLines()) {
                const QStringList f = line.split('\t');
                booked << QStringList{f[1], f[2], f[5], f[6]}.join('|');
            }
        });
        fiche->Journal();
        EXPECT_TRUE(dialogs.done());
        ASSERT_EQ(booked.size(), expected.size()) << format.toStdString();
        for (int i = 0; i < int(expected.size()); ++i)
            EXPECT_EQ(booked[i], expected[i]) << "format " << format.toStdString();
    }
}

// ---- tickets ----------------------------------------------------------------------------------

const QString Minutes[] = {"", "0", "1", "15", "16", "30", "31", "45", "46", "60", "61", "75", "90", "119", "600"};

// The detail rows of a ticket, in every form the card reads or passes over.
const QList<QStringList> DetailForms = {
    {},
    {"DATAImpr.\t2\t0,155"},
    {"DATADisk\t1 x\t1,5", "DATACafé\t 3\t1,10"},
    {"DATA\t\t"},                            // too short for a row
    {"DATAScan\tabc\t2", "DATAX\t2\t1,00"},  // a quantity that does not read
    {"DATAX\t2\tzz"},                        // a unit price that does not read
    {"DATAX\t\t2,00"},                       // no quantity: counted nowhere
    {"DATAX\t1\t", "DATAPrint\t-1\t0,15"},   // no unit price; a row taken back
    QStringList(16, "DATAImpr.\t1\t0,25"),   // the 15th row is not counted, the 16th has no room
};

TEST_F(JournalAndCards, TheStatisticsCountEachTicketAtThePriceItsCardShows)
{
    ScriptedDialogs dialogs;
    SetTariffs(*fiche, {.TarifQuartHeure = 1.25,
                        .TarifDemiHeure = 2.5,
                        .TarifTroisQuarts = 3.333,
                        .TarifHeure = 4,
                        .TarifQuartSup = 0.755});
    QStringList lines;
    int n = 0;
    for (const QString& minutes : Minutes)
        for (const bool subscriber : {false, true})
            for (const QStringList& details : DetailForms) {
                TicketRecord t{.number = QString::number(202403001 + n),
                               .customer = QString::number(20000 + n),
                               .customerName = "CLIENT",
                               .machine = "1",
                               .machineName = "POSTE1",
                               .endDate = "05/03/2024",
                               .minutes = minutes,
                               .price = n % 3 == 0 ? "      7,50" : "",
                               .subscriber = subscriber ? "Y" : "N",
                               .booked = n % 7 == 0 ? "Y" : "N",
                               .more = details};
                lines << Block(n++, t);
            }
    Set(TFiche::KTicket, lines);
    ShowPage(TFiche::KTicket);
    for (const QString& format : Formats) {
        fiche->FormatMontant = format;
        // By customer, each ticket has a line of its own, which shows its price as it came; a
        // ticket without a price has none.
        std::map<QString, QString> expected;
        for (int i = 0; i < fiche->NbTickets; ++i) {
            fiche->IndexTicket = i;
            fiche->LitCaisse();
            const QString price = Trim(fiche->Edit37->text());
            if (!price.isEmpty())
                expected[fiche->Edit32->text()] = price;
        }
        std::map<QString, QString> counted;
        dialogs.dialog("TStatsC", [&](QDialog* d) {
            const TStats* window = static_cast<TStats*>(d);
            for (int r = 1; r <= window->Rows(); ++r)
                counted[window->Grid()->Cells(1, r)] = Trim(window->Grid()->Cells(3, r));
        });
        fiche->StatsCli();
        EXPECT_TRUE(dialogs.done());
        EXPECT_EQ(counted, expected) << "format " << format.toStdString();
    }
}

}  // namespace
