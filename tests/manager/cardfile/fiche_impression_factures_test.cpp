// Printing the invoice on the card: the frame and headings on every paper, the company header on
// plain paper only, the customer's address and the document's data, the lines right-aligned on
// their column edges, the totals, the payment mode and the note; lines past the frame go on a
// next page under the frame again.
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <algorithm>
#include <gmock/gmock.h>
#include "platform/widgets/maskedit.h"
#include "platform/widgets/stringgrid.h"
#include "print_fixture.h"

using namespace cards;
using platform::Orientation;
using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;

namespace {

// Each test starts from one invoice page set up here: seven company lines, customer 10001, a
// two-line invoice in TTC mode and totals already in the labels, so printing shows those label
// texts rather than computing new ones.
class InvoicePrint : public PrintFixture {
protected:
    void SetUp() override
    {
        PrintFixture::SetUp();
        // The company lines are numbered Société 1 to 7 so the plain-paper test can check each
        // line's place and font size one by one.
        for (int i = 0; i < 7; ++i)
            fiche->LignesSociete[i] = QStringLiteral("Société %1").arg(i + 1);
        ShowPage(TFiche::KFacture);
        fiche->MaskEdit3->SetText("202403001");
        fiche->DateTimePicker1->setDate(QDate(2024, 3, 15));
        fiche->Edit22->setText("10001");
        fiche->ComboBox3->setEditText("Espèces");
        fiche->ComboBox4->setEditText("Facture");
        // The second radio button gives the amount column the heading "Montant TTC"; the
        // letterhead test checks the first one to get "Montant H.T." instead.
        fiche->RadioButton2->setChecked(true);
        const char* address[] = {"DUPONT", "1 rue Haute", "Bât. A", "69001 LYON"};
        QLineEdit* edits[] = {fiche->Edit23, fiche->Edit24, fiche->Edit25, fiche->Edit26};
        for (int i = 0; i < 4; ++i)
            edits[i]->setText(QString::fromUtf8(address[i]));
        Lines(2);
        // The labels keep the leading spaces of the card's amount format, and the tests look them
        // up by that exact text, so "   12,00 Euros" is Label28, a space, then Label26.
        fiche->Label32->setText("   10,00");
        fiche->Label33->setText("    2,00");
        fiche->Label28->setText("   12,00");
        fiche->Label26->setText("Euros");
        fiche->Label29->setText("   78,71");
        fiche->Label27->setText("Francs");
    }
    // Fills rows 1 to n with cells padded as the card pads them, and sets NbLignesFacture to n so
    // the print covers exactly these rows.
    void Lines(int n)
    {
        TStringGrid* grid = fiche->StringGrid2;
        // Row 0 holds the headings, so n lines need n + 1 rows; std::max leaves a larger grid as
        // it is, e.g. 60 lines need 61 rows.
        grid->SetRowCount(std::max(grid->RowCount(), n + 1));
        for (int r = 1; r <= n; ++r) {
            const QStringList cells{
                "A" + QString::number(r), "Article " + QString::number(r), "   1", "    5,00", "  0", "    5,00", "1"};
            for (int c = 0; c < 7; ++c)
                grid->SetCells(c, r, cells[c]);
        }
        fiche->NbLignesFacture = n;
    }
    // Finds a drawn text by its exact string. On a miss it records a failure that names the text,
    // then returns null.
    const platform::RecordingCanvas::Text* Text(const QString& text) const
    {
        const auto* t = canvas.Find(text);
        EXPECT_NE(t, nullptr) << text.toStdString();
        return t;
    }
    // Where a text drawn in `size` points ends, in pixels.
    int End(const platform::RecordingCanvas::Text* t)
    {
        // Width depends on both size and weight, so the canvas is given the text's own font before
        // measuring; the result is the start x plus that width, in pixels.
        canvas.SetFont("Arial", t->size, t->bold);
        return t->x + canvas.TextWidth(t->text);
    }
};

TEST_F(InvoicePrint, OnPlainPaperTheCompanyHeaderFrameHeadingsAndData)
{
    // Paper type 0 is plain paper, the only type that gets the company header.
    fiche->TypePapier = 0;
    fiche->Button4Click();
    ASSERT_EQ(canvas.jobs.size(), 1);
    EXPECT_EQ(canvas.jobs[0].orientation, Orientation::Portrait);
    EXPECT_EQ(canvas.jobs[0].pages, 1);
    EXPECT_TRUE(dialogs.shown.isEmpty());

    const struct {
        const char* text;
        int y, size;
    } header[] = {{"Société 1", 0, 14},  {"Société 2", 10, 10}, {"Société 3", 15, 10}, {"Société 4", 20, 10},
                  {"Société 5", 25, 10}, {"Société 6", 30, 8},  {"Société 7", 35, 8}};
    // Every company line starts at 15 mm, with y from 0 to 35 mm and sizes 14, 10 and 8, all bold.
    for (const auto& h : header) {
        const auto* t = Text(QString::fromUtf8(h.text));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(Place(t->x, t->y), QString("15 %1").arg(h.y));
        EXPECT_EQ(t->size, h.size);
        EXPECT_TRUE(t->bold);
    }
    // Each Drawn entry reads "x y text" in millimetres, e.g. "17 92 Réf" is the reference heading
    // at 17 mm across and 92 mm down.
    EXPECT_THAT(Drawn(), IsSupersetOf(QStringList{"17 92 Réf",
                                                  "42 92 Désignation",
                                                  "116 92 Qté",
                                                  "131 92 Prix Unitaire",
                                                  "156 92 R (%)",
                                                  "166 92 Montant TTC",
                                                  "191 92 T",
                                                  "50 248 Total H.T.",
                                                  "50 261 Total TVA",
                                                  "108 255 Total TTC",
                                                  "116 60 DUPONT",
                                                  "116 75 69001 LYON",
                                                  "116 84 Date 15/03/2024",
                                                  "20 79 Code client : 10001",
                                                  "20 84 Facture N° 202403001",
                                                  "20 273 Règlement : Espèces",
                                                  "17 105 A1",
                                                  "42 105 Article 1",
                                                  "191 105 1",
                                                  "17 110 A2"}));
    EXPECT_TRUE(Text("Réf")->bold);
    EXPECT_EQ(Text("Total TTC")->size, 12);
    EXPECT_EQ(Text("Date 15/03/2024")->size, 12);
    EXPECT_TRUE(Text("Date 15/03/2024")->bold);
    EXPECT_FALSE(Text("Règlement : Espèces")->bold);
    EXPECT_EQ(Text("Règlement : Espèces")->size, 10);
    EXPECT_FALSE(Text("Article 1")->bold);

    // Quantity, price, discount and amount trimmed and ending on their edges; the VAT code after.
    QStringList row;
    // Takes the texts of the first line (y 105 mm) right of 100 mm. Each amount is identified by
    // where it ends, in whole mm (End / PerMm). The VAT code at 191 mm is identified by its start,
    // since it comes after the amount.
    for (const auto& t : canvas.texts)
        if (t.y == Py(105) && t.x > Px(100))
            row << t.text + "@" + QString::number(t.x == Px(191) ? 191 : End(&t) / PerMm);
    EXPECT_EQ(row, (QStringList{"1@128", "5,00@154", "0@165", "5,00@189", "1@191"}));
    // The H.T. and VAT totals both end at 104 mm, and the TTC total and the converted total both
    // end at 189 mm, one above the other.
    EXPECT_EQ(End(Text("   10,00")), Px(104));
    EXPECT_FALSE(Text("   10,00")->bold);
    EXPECT_EQ(Text("   10,00")->size, 12);
    EXPECT_EQ(Text("   10,00")->y, Py(248));
    EXPECT_EQ(End(Text("    2,00")), Px(104));
    EXPECT_EQ(End(Text("   12,00 Euros")), Px(189));
    EXPECT_TRUE(Text("   12,00 Euros")->bold);
    EXPECT_EQ(End(Text("   78,71 Francs")), Px(189));
    EXPECT_EQ(Text("   78,71 Francs")->y, Py(261));

    // The frame with its lines, in a pen 2 pixels wide.
    ASSERT_FALSE(canvas.rules.isEmpty());
    // The first rule is the frame, from (15, 90) to (195, 270) mm.
    const auto& frame = canvas.rules[0];
    EXPECT_TRUE(frame.frame);
    EXPECT_EQ(QString("%1 %2 %3 %4 %5").arg(frame.x1).arg(frame.y1).arg(frame.x2).arg(frame.y2).arg(frame.pen),
              QString("%1 %2 %3 %4 2").arg(Px(15)).arg(Py(90)).arg(Px(195)).arg(Py(270)));
    // Fourteen rules in all, the same count the letterhead test expects for the other papers.
    EXPECT_EQ(canvas.rules.size(), 1 + 2 + 6 + 3 + 2);
    for (const auto& r : canvas.rules)
        EXPECT_EQ(r.pen, 2);
}

TEST_F(InvoicePrint, LetterheadAndUnknownPaperGetTheFrameWithoutTheHeader)
{
    // Texts and rules pile up from one job to the next, so they are cleared each round. Jobs are
    // not cleared, which is why the check reads the last job.
    for (const int paper : {1, 2}) {
        SCOPED_TRACE(paper);
        canvas.texts.clear();
        canvas.rules.clear();
        fiche->TypePapier = paper;
        fiche->RadioButton1->setChecked(true);
        fiche->Button4Click();
        EXPECT_EQ(canvas.Find("Société 1"), nullptr);
        EXPECT_THAT(Drawn(canvas.jobs.size() - 1), Contains("166 92 Montant H.T."));
        EXPECT_EQ(canvas.rules.size(), 14);
    }
}

TEST_F(InvoicePrint, ANoteOfThreeLinesEndsAt215)
{
    // Note lines are 5 mm apart, so a three-line note runs from 205 to 215 mm.
    fiche->Memo2->setPlainText("Merci de votre visite\nPayable à réception\nTVA acquittée");
    fiche->Button4Click();
    EXPECT_THAT(Drawn(), IsSupersetOf(QStringList{"22 205 Merci de votre visite", "22 210 Payable à réception",
                                                  "22 215 TVA acquittée"}));
}

// Twenty-eight lines fill the frame (the last at 240 mm); the 29th and 30th go on a second page
// under the frame and headings again, where the totals stand too, never over them.
TEST_F(InvoicePrint, LinesPastTheFrameContinueOnANextPageUnderTheFrame)
{
    Lines(30);
    fiche->Button4Click();
    ASSERT_EQ(canvas.jobs[0].pages, 2);
    EXPECT_THAT(Drawn(0, 0), Contains("17 240 A28"));
    EXPECT_THAT(Drawn(0, 0), Not(Contains("17 245 A29")));
    const QStringList second = Drawn(0, 1);
    EXPECT_THAT(second, IsSupersetOf(QStringList{"17 92 Réf", "166 92 Montant TTC", "17 105 A29", "17 110 A30",
                                                 "20 273 Règlement : Espèces"}));
    EXPECT_THAT(Drawn(0, 0), Not(Contains("20 273 Règlement : Espèces")));
    int framesOnSecond = 0;
    // Counts frames on page index 1; exactly one means the frame is drawn again there, and not
    // twice.
    for (const auto& r : canvas.rules)
        framesOnSecond += r.page == 1 && r.frame;
    EXPECT_EQ(framesOnSecond, 1);
}

// Sixty lines take three pages. Each carries the company header (plain paper), the frame, the
// address, the date, the customer code, the type and number, and "page n / 3" ending at the
// frame's right edge below it; the totals, the payment mode and the note stand on the last only.
TEST_F(InvoicePrint, EveryPageOfALongInvoiceCarriesItsHeadingAndPlace)
{
    fiche->TypePapier = 0;
    fiche->Memo2->setPlainText("Merci");
    // At 28 lines a page, 60 lines make 28 + 28 + 4, hence three pages.
    Lines(60);
    fiche->Button4Click();
    ASSERT_EQ(canvas.jobs.size(), 1);
    ASSERT_EQ(canvas.jobs[0].pages, 3);
    const QStringList everyPage{"15 0 Société 1",
                                "17 92 Réf",
                                "116 60 DUPONT",
                                "116 75 69001 LYON",
                                "116 84 Date 15/03/2024",
                                "20 79 Code client : 10001",
                                "20 84 Facture N° 202403001"};
    const QStringList lastOnly{"20 273 Règlement : Espèces", "22 215 Merci"};
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        const QStringList drawn = Drawn(0, page);
        EXPECT_THAT(drawn, IsSupersetOf(everyPage));
        EXPECT_THAT(drawn, Contains(QString("17 105 A%1").arg(28 * page + 1)));
        const QString place = QString("page %1 / 3").arg(page + 1);
        const auto texts = canvas.TextsOn(0, page);
        const auto mark = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.text == place; });
        ASSERT_NE(mark, texts.end()) << place.toStdString();
        // The page mark ends on the frame's right edge (195 mm), at the payment line's height (273
        // mm).
        EXPECT_EQ(End(&*mark), Px(195));
        EXPECT_EQ(mark->y, Py(273));
        for (const QString& text : lastOnly)
            EXPECT_EQ(drawn.contains(text), page == 2) << text.toStdString();
        const bool totals =
            std::any_of(texts.begin(), texts.end(), [](const auto& t) { return t.text == "   12,00 Euros"; });
        EXPECT_EQ(totals, page == 2);
    }
    // The last page holds four lines, so A60 sits at 105 + 3 * 5 = 120 mm.
    EXPECT_THAT(Drawn(0, 2), Contains("17 120 A60"));
}

// A one-page invoice is laid out as it always was: no page mark.
TEST_F(InvoicePrint, AOnePageInvoiceHasNoPageMark)
{
    // Twenty-eight lines exactly fill one page, so this is the largest invoice that prints without
    // a page mark.
    Lines(28);
    fiche->Button4Click();
    ASSERT_EQ(canvas.jobs[0].pages, 1);
    for (const auto& t : canvas.texts)
        EXPECT_FALSE(t.text.startsWith("page ")) << t.text.toStdString();
}

// The job carries the document's name, which names its file when the printer writes files.
TEST_F(InvoicePrint, TheJobIsNamedAfterTheDocument)
{
    // The trailing spaces of "Devis    " do not reach the job name, which is the type and the
    // number joined by a single space.
    fiche->ComboBox4->setEditText("Devis    ");
    fiche->Button4Click();
    ASSERT_EQ(canvas.jobs.size(), 1);
    EXPECT_EQ(canvas.jobs[0].name, "Devis 202403001");
}

TEST_F(InvoicePrint, ThePrintButtonAndThePrintCommandPrintTheInvoice)
{
    // The button and the print command each start a job; the second job is checked to show the
    // command prints the same invoice.
    fiche->Button4->click();
    fiche->ImpFiche();
    EXPECT_EQ(canvas.jobs.size(), 2);
    EXPECT_THAT(Drawn(1), Contains("20 84 Facture N° 202403001"));
}

TEST_F(InvoicePrint, TheEnvelopeOfTheInvoicePageTakesItsAddressAsItStands)
{
    // The prompt to insert an envelope is scripted before the call. The address is printed at 110
    // mm across, 5 mm per line from 50 mm down.
    dialogs.message("Insérez une enveloppe dans l'imprimante");
    fiche->ImpEnv();
    EXPECT_THAT(Drawn(),
                IsSupersetOf(QStringList{"110 50 DUPONT", "110 55 1 rue Haute", "110 60 Bât. A", "110 65 69001 LYON"}));
}

}  // namespace
