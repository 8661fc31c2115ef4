// Every grid and list the operator sees, opened as the program opens it on records that hold the
// widest values its columns are meant to hold: each such value and each heading shows whole in
// the fonts the grid is drawn with, amounts stand at the right, and a grid that does not scroll
// sideways shows its columns inside its window. Run in the platform's font and in a larger one.
#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <functional>
#include "platform/rtl.h"
#include "support/card_fixture.h"
#include "support/mainform_fixture.h"
#include "support/scripted_dialogs.h"

using namespace cards;

namespace {

// The widest amount the grids are meant to hold; records that store an amount right-justified get
// it with two leading blanks, which Shown strips again before measuring.
const QString Amount = QStringLiteral("99 999,99");
// Used for both the phone and the fax field of every customer.
const QString Phone = QStringLiteral("04 78 00 00 01");
// A company's name as long as the card's name field is wide: the pick and ordered lists show it.
const QString Company = QStringLiteral("SARL Cyber Café du Port de Plaisance");

// Three customers, numbered 0 to 2 in their blocks, with codes 10001 to 10003 from 10001 + n, so
// that the customer list has several rows. Each customer carries one history line and one stamp
// line through `more`.
QStringList Customers()
{
    QStringList lines;
    for (int n = 0; n < 3; ++n)
        lines += Block(n, CustomerRecord{.code = QString::number(10001 + n),
                                         .name = Company,
                                         .address = "3 rue Haute",
                                         .address2 = "Bât. B",
                                         .postalCode = "69001",
                                         .town = "LYON",
                                         .country = "France",
                                         .phone = Phone,
                                         .fax = Phone,
                                         .email = "a@b.fr",
                                         .login = "login" + QString::number(n),
                                         .password = "pw",
                                         .minutes = "600",
                                         .minutesLeft = "540",
                                         .turnover = "  " + Amount,
                                         .lastVisit = "31/12/2024",
                                         .lastVisitTime = "14:05",
                                         .more = {"DATA31/12/2024\tAchat\t  " + Amount,
                                                  "GRID31/12\t31/12\t31/12\t31/12\t31/12\t31/12"}});
    return lines;
}

// Three articles with codes 10001 to 10003, each with one history line whose last field is the
// widest amount.
QStringList Articles()
{
    QStringList lines;
    for (int n = 0; n < 3; ++n)
        lines += Block(n, ArticleRecord{.code = QString::number(10001 + n),
                                        .family = "BOISSONS",
                                        .designation = "Café crème",
                                        .price = "  " + Amount,
                                        .vatCode = "1",
                                        .account = "707000",
                                        .supplier = "METRO",
                                        .more = {"DATA31/12/2024\tVente\t  " + Amount}});
    return lines;
}

// Two machines, codes 10001 and 10002, named POSTE1 and POSTE2 from n + 1. These are the machines
// the two tickets point to.
QStringList Machines()
{
    QStringList lines;
    for (int n = 0; n < 2; ++n)
        lines += Block(n, MachineRecord{.number = QString::number(10001 + n),
                                        .name = QString("POSTE%1").arg(n + 1),
                                        .type = "PC",
                                        .disk = "40 Go",
                                        .memory = "512 Mo",
                                        .system = "LINUX",
                                        .ip = "255.255.255.255",
                                        .more = {"DATA31/12/2024\tRéparation\t  " + Amount}});
    return lines;
}

// Its taxes included, so that the journal's debit is the line's amount.
QStringList Invoices()
{
    // One invoice, whose two lines go through `more`; the first line carries the widest amount.
    return Block(0, InvoiceRecord{.number = "202412001",
                                  .date = "31/12/2024",
                                  .customer = "10001",
                                  .payment = "CB",
                                  .type = "Facture   ",
                                  .address1 = "Café du Port",
                                  .address2 = "3 rue Haute",
                                  .address3 = "69001 LYON",
                                  .taxes = "TTCY",
                                  .more = {"FACT10001\tCafé crème\t1\t99999,99\t0\t99999,99\t1",
                                           "FACT10002\tCafé\t9999\t9,99\t100\t0\t1"}});
}

// Each ticket alone on its customer, machine, day and month, so that every statistics row holds
// one ticket's price; the second has detail lines.
QStringList Tickets()
{
    // The tickets' customers and machines, 10001 and 10002, are those of Customers and Machines.
    // The two fall in different months, so no statistics row adds two prices together. Only the
    // first fills the paid fields.
    return Join({Block(0, TicketRecord{.number = "202412001",
                                       .customer = "10001",
                                       .customerName = Company,
                                       .machine = "10001",
                                       .machineName = "POSTE1",
                                       .startDate = "31/12/2024",
                                       .startTime = "14:05",
                                       .endDate = "31/12/2024",
                                       .endTime = "15:00",
                                       .price = "99999,99",
                                       .paid = "99999,99",
                                       .balance = "0,00",
                                       .paidInFull = "Y"}),
                 Block(1, TicketRecord{.number = "202411002",
                                       .customer = "10002",
                                       .customerName = Company,
                                       .machine = "10002",
                                       .machineName = "POSTE2",
                                       .startDate = "30/11/2024",
                                       .startTime = "14:05",
                                       .endDate = "30/11/2024",
                                       .endTime = "15:00",
                                       .price = "9999,99",
                                       .more = {"DATAImpression\t1\t9999,99", "DATAGravure\t999\t9,99"}})});
}

// What a cell or a heading shows: one standing at the right shows its value without the blanks
// that right-justified it.
bool AtTheRight(const QVariant& alignment)
{
    // A cell or heading without any alignment role gives an invalid variant and counts as not at
    // the right. Any value with the AlignRight bit passes, including AlignRight | AlignVCenter.
    return alignment.isValid() && (Qt::Alignment(alignment.toInt()) & Qt::AlignRight);
}

QString Shown(const QString& text, const QVariant& alignment)
{
    // For example, "  99 999,99" at the right is measured as "99 999,99". A left-aligned value is
    // measured with its blanks.
    return AtTheRight(alignment) ? rtl::Trim(text) : text;
}

// One grid to check and how the test brings it on screen.
struct GridCase {
    const char* name;
    const char* window;  // the modal window opened, or "" for a grid of the card
    const char* grid;    // its object name
    QList<int> sized;    // the columns of values of a known widest form (amounts, dates, codes...)
    QList<int> amounts;  // the columns of amounts, at the right
    // Drives the card until the grid shows. For a modal window, the dialog opens and runs inside
    // this call.
    std::function<void(TFiche&)> open;
};

// Lets googletest name a case by its name in its messages.
void PrintTo(const GridCase& c, std::ostream* os)
{
    *os << c.name;
}

// Parameterised by the factor the platform's point size is multiplied by.
class Grids : public MainFormTest, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override
    {
        // Kept so that TearDown can restore it. Without this, each run would scale the font
        // already scaled by the run before.
        font_ = QApplication::font();
        QFont larger = font_;
        // For example, a 9 pt platform font becomes 12.6 pt at the factor 1.4.
        larger.setPointSizeF(font_.pointSizeF() * GetParam());
        // Set before MainFormTest::SetUp, so the forms it builds take the scaled font.
        QApplication::setFont(larger);
        // The day statistics look back half a year from today.
        rtl::SetClock([] { return QDateTime(QDate(2025, 1, 15), QTime(10, 30)); });
        // Runs after the font and the clock are set, so every form it creates sees both.
        MainFormTest::SetUp();
        // All five record kinds are loaded before Show, so every list and card reads them on first
        // display.
        SetRecords(*fiche, TFiche::KClient, Customers());
        SetRecords(*fiche, TFiche::KArticle, Articles());
        SetRecords(*fiche, TFiche::KPoste, Machines());
        SetRecords(*fiche, TFiche::KFacture, Invoices());
        SetRecords(*fiche, TFiche::KTicket, Tickets());
        fiche->TauxTVA1 = 20;
        Show();
    }
    void TearDown() override
    {
        // The base is torn down while the test's clock and font are still set. Only then is the
        // clock cleared and the saved font put back, in the reverse order of SetUp.
        MainFormTest::TearDown();
        rtl::SetClock({});
        QApplication::setFont(font_);
    }

    // Every value of a sized column and every heading fits its column, amounts stand at the right,
    // and a grid without a sideways scroll bar has each such cell inside its window.
    static void ExpectWhole(const GridCase& c, QTableView* view)
    {
        const QString at = QString::fromLatin1(c.name);
        const QStyle* style = view->style();
        const QFontMetrics cells(view->font());
        // Both sides of the cell take the focus frame margin plus one pixel, and a shown grid line
        // takes one more. For example, a style margin of 2 gives 2 * (2 + 1) + 1 = 7 pixels.
        const int cellMargins =
            2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + (view->showGrid() ? 1 : 0);
        const QHeaderView* header = view->horizontalHeader();
        const QFontMetrics headings(header->font());
        const int headingMargins = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        // Only a grid that never scrolls sideways is held to keep its cells inside its viewport.
        const bool fixed = view->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
        const QAbstractItemModel* model = view->model();
        // Counts the non-empty values measured. The check at the end fails a case that measured
        // none, such as a grid that loaded no rows.
        int checked = 0;
        for (int col = 0; col < model->columnCount(); ++col) {
            // A hidden column is skipped entirely, even when it is listed in sized or amounts.
            if (view->isColumnHidden(col))
                continue;
            const QString where = QStringLiteral("%1, column %2").arg(at).arg(col);
            // Headings are checked on every visible column, sized or not. For an amount column,
            // the right-alignment rule applies only when its heading has text.
            if (!header->isHidden()) {
                const QVariant align = model->headerData(col, Qt::Horizontal, Qt::TextAlignmentRole);
                const QString heading = Shown(model->headerData(col, Qt::Horizontal).toString(), align);
                EXPECT_LE(headings.horizontalAdvance(heading) + headingMargins, header->sectionSize(col))
                    << where.toStdString() << ": heading '" << heading.toStdString() << "'";
                if (c.amounts.contains(col) && !heading.isEmpty())
                    EXPECT_TRUE(AtTheRight(align)) << where.toStdString() << ": heading at the right";
            }
            if (!c.sized.contains(col))
                continue;
            for (int row = 0; row < model->rowCount(); ++row) {
                const QModelIndex index = model->index(row, col);
                const QVariant align = index.data(Qt::TextAlignmentRole);
                const QString text = Shown(index.data().toString(), align);
                // Empty cells are neither measured nor counted.
                if (text.isEmpty())
                    continue;
                ++checked;
                const QString cell = QStringLiteral("%1, row %2: '%3'").arg(where).arg(row).arg(text);
                EXPECT_LE(cells.horizontalAdvance(text) + cellMargins, view->columnWidth(col)) << cell.toStdString();
                if (c.amounts.contains(col))
                    EXPECT_TRUE(AtTheRight(align)) << cell.toStdString() << " at the right";
                if (fixed)
                    EXPECT_LE(view->columnViewportPosition(col) + view->columnWidth(col), view->viewport()->width())
                        << cell.toStdString() << " inside the grid";
            }
        }
        EXPECT_GT(checked, 0) << at.toStdString() << ": no value to check";
    }

    // The application font as it was before SetUp scaled it.
    QFont font_;
};

// A pick or ordered list: the modal window to expect and how to open it.
struct ListCase {
    const char* name;
    const char* window;
    std::function<void(TFiche&)> open;
};

void PrintTo(const ListCase& c, std::ostream* os)
{
    *os << c.name;
}

// Liste acts on the current page: the same call opens the customer, article, machine, invoice or
// ticket list, depending on the page selected first.
void OnPage(TFiche& f, QWidget* page)
{
    f.PageControl1->setCurrentWidget(page);
}

// Cases with an empty window name check a grid on the card itself; all the others check a grid
// inside the modal window that open brings up.
const GridCase GridCases[] = {
    {"customer list",
     "TFListe",
     "StringGrid1",
     {1, 5, 7, 8},
     {},
     [](TFiche& f) {
         OnPage(f, f.TabSheet1);
         f.Liste();
     }},
    {"article list",
     "TFListe3",
     "StringGrid1",
     {1, 2, 5, 6, 7},
     {5},
     [](TFiche& f) {
         OnPage(f, f.TabSheet3);
         f.Liste();
     }},
    {"machine list",
     "TFListe4",
     "StringGrid1",
     {1, 2, 8},
     {},
     [](TFiche& f) {
         OnPage(f, f.TabSheet4);
         f.Liste();
     }},
    {"customer statistics", "TStatsC", "StringGrid1", {0, 1, 3}, {3}, [](TFiche& f) { f.StatsCli(); }},
    {"machine statistics", "TStatsP", "StringGrid1", {0, 1, 3}, {3}, [](TFiche& f) { f.StatsPst(); }},
    {"month statistics", "TStatsV", "StringGrid1", {0, 1, 2, 3}, {2, 3}, [](TFiche& f) { f.StatsVentes(); }},
    {"day statistics", "TStatsJ", "StringGrid1", {0, 1, 2, 3}, {2, 3}, [](TFiche& f) { f.StatsCaisse(); }},
    {"journal", "TCompta", "StringGrid1", {0, 1, 2, 3, 5, 6}, {5, 6}, [](TFiche& f) { f.Journal(); }},
    {"customer history",
     "",
     "StringGrid1",
     {0, 2},
     {2},
     [](TFiche& f) {
         // LitFiche fills both the customer history and the stamp grid, so two cases share this
         // opening.
         OnPage(f, f.TabSheet1);
         f.LitFiche();
     }},
    {"customer stamps",
     "",
     "StringGrid6",
     {0, 1, 2, 3, 4, 5},
     {},
     [](TFiche& f) {
         OnPage(f, f.TabSheet1);
         f.LitFiche();
     }},
    {"article history",
     "",
     "StringGrid4",
     {0, 2},
     {2},
     [](TFiche& f) {
         OnPage(f, f.TabSheet3);
         f.LitArt();
     }},
    {"machine history",
     "",
     "StringGrid3",
     {0, 2},
     {2},
     [](TFiche& f) {
         OnPage(f, f.TabSheet4);
         f.LitPoste();
     }},
    {"invoice lines",
     "",
     "StringGrid2",
     {0, 2, 3, 4, 5, 6},
     {2, 3, 5},
     [](TFiche& f) {
         OnPage(f, f.TabSheet2);
         f.LitFact();
     }},
    {"ticket details",
     "",
     "StringGrid5",
     {1, 2, 3},
     {1, 2, 3},
     [](TFiche& f) {
         OnPage(f, f.TabSheet5);
         // Index 1 is the second ticket, the one with detail lines.
         f.IndexTicket = 1;
         f.LitCaisse();
     }},
};

TEST_P(Grids, ShowTheirValuesAndHeadingsWhole)
{
    for (const GridCase& c : GridCases) {
        SCOPED_TRACE(c.name);
        // A card grid needs no dialog. Processing events lets the card lay itself out before the
        // grid is found by name and measured.
        if (*c.window == '\0') {
            c.open(*fiche);
            QApplication::processEvents();
            auto* grid = fiche->findChild<QTableView*>(QLatin1String(c.grid));
            ASSERT_NE(grid, nullptr);
            ExpectWhole(c, grid);
            continue;
        }
        // The handler is registered before open, because open does not return while the modal
        // dialog runs; the checks happen inside the handler while the dialog is on screen. A
        // failed ASSERT there returns only from the handler, which leaves seen false, so the
        // EXPECT below reports the failure as well.
        ScriptedDialogs dialogs;
        bool seen = false;
        dialogs.dialog(QLatin1String(c.window), [&](QDialog* d) {
            QApplication::processEvents();
            auto* grid = d->findChild<QTableView*>(QLatin1String(c.grid));
            ASSERT_NE(grid, nullptr);
            seen = true;
            ExpectWhole(c, grid);
        });
        c.open(*fiche);
        EXPECT_TRUE(seen);
    }
}

// The pick lists and the ordered lists show each item whole, without scrolling sideways.
TEST_P(Grids, ListsShowTheirItemsWhole)
{
    const ListCase cases[] = {
        {"invoice list", "TFactListe",
         [](TFiche& f) {
             OnPage(f, f.TabSheet2);
             f.Liste();
         }},
        {"ticket list", "TTicketListe",
         [](TFiche& f) {
             OnPage(f, f.TabSheet5);
             f.Liste();
         }},
        {"customer pick", "TListeCli", [](TFiche& f) { f.SpeedButton4->click(); }},
        {"machine pick", "TListePst", [](TFiche& f) { f.SpeedButton5->click(); }},
        {"article pick", "TListeArt1", [](TFiche& f) { f.SpeedButton11->click(); }},
    };
    // The ticket page is loaded on ticket 1 before any case runs, so the article pick has a detail
    // line of the card to open from.
    OnPage(*fiche, fiche->TabSheet5);
    fiche->IndexTicket = 1;
    fiche->LitCaisse();
    // "Autres" opens the articles on an empty detail line.
    fiche->StringGrid5->SetRow(5);
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        bool seen = false;
        dialogs.dialog(QLatin1String(c.window), [&](QDialog* d) {
            QApplication::processEvents();
            auto* list = d->findChild<QListWidget*>(QStringLiteral("ListBox1"));
            ASSERT_NE(list, nullptr);
            ASSERT_GT(list->count(), 0);
            seen = true;
            const QFontMetrics metrics(list->font());
            // The same margin as in ExpectWhole, without the grid line's pixel, since a list draws
            // none.
            const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
            for (int row = 0; row < list->count(); ++row) {
                const QString text = list->item(row)->text();
                // Measured against the viewport, so that a vertical scroll bar's width counts
                // against the text.
                EXPECT_LE(metrics.horizontalAdvance(text) + margins, list->viewport()->width()) << text.toStdString();
            }
        });
        c.open(*fiche);
        EXPECT_TRUE(seen);
    }
}

// Each test runs once in the platform's font and once at 1.4 times its size, with the run named
// after the factor.
INSTANTIATE_TEST_SUITE_P(Fonts, Grids, ::testing::Values(1.0, 1.4),
                         [](const auto& info) { return info.param == 1.0 ? "PlatformFont" : "LargerFont"; });

// Runs in the platform's font, with only the tickets loaded.
class Statistics : public MainFormTest {};

// The customers' and the machines' turnover is the tickets' prices, taxes included.
TEST_F(Statistics, OfCustomersAndMachinesHeadTheirTurnoverTaxesIncluded)
{
    SetRecords(*fiche, TFiche::KTicket, Tickets());
    const struct {
        const char* command;
        const char* window;
    } cases[] = {{"Statistiquesclients1", "TStatsC"}, {"Statistiquesarticles1", "TStatsP"}};
    for (const auto& c : cases) {
        ScriptedDialogs dialogs;
        QString heading;
        dialogs.dialog(c.window, [&](QDialog* d) {
            // Column 3's heading is captured while the dialog is open and compared once Run
            // returns.
            heading = rtl::Trim(d->findChild<QTableWidget*>("StringGrid1")->horizontalHeaderItem(3)->text());
        });
        Run(c.command);
        EXPECT_TRUE(dialogs.done()) << c.command;
        EXPECT_EQ(heading, "C.A. TTC") << c.command;
    }
}

}  // namespace
