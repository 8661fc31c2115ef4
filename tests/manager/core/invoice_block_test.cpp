// The invoice block: its fields as the card writes and reads them, and an invoice read in place
// for its totals against the same block read whole, as the card reads it onto its grid.
#include <gtest/gtest.h>
#include "manager/core/invoice_block.h"
#include "support/blocks.h"

namespace {

using invoice::PriceMode;

TEST(InvoiceBlock, FieldsReadBackAsTheCardWritesThem)
{
    // Each case pairs a document type and number with the number line built from them: "NUM", then
    // the type's first character (a blank when the type is empty), then the number.
    struct Case {
        QString type, number, line;
    };
    const Case numbers[] = {
        {"Facture", "202403001", "NUMF202403001"},
        {"Devis    ", "202403002", "NUMD202403002"},
        {"", "202403003", "NUM 202403003"},
        {"Avoir     ", "", "NUMA"},
    };
    for (const Case& c : numbers) {
        EXPECT_EQ(invoice::NumberLine(c.type, c.number), c.line);
        EXPECT_EQ(invoice::NumberOf(c.line), c.number);
    }
    // NumberOf strips the blanks around the number, so "NUMF 202403009  " reads back as
    // "202403009".
    EXPECT_EQ(invoice::NumberOf("NUMF 202403009  "), "202403009");

    // An empty type line reads as "Facture", while any other type keeps its padding blanks.
    EXPECT_EQ(invoice::TypeOf(""), "Facture");
    EXPECT_EQ(invoice::TypeOf("Avoir     "), "Avoir     ");

    for (const PriceMode mode : {PriceMode::WithoutTax, PriceMode::WithTax})
        EXPECT_EQ(invoice::ModeOf(invoice::ModeLine(mode)), mode);
    EXPECT_EQ(invoice::ModeLine(PriceMode::WithTax), "TTCY");
    EXPECT_EQ(invoice::ModeLine(PriceMode::WithoutTax), "TTCN");
    // The mode check is case-sensitive and a prefix one: "ttcy" and a bare "TTC" read as without
    // tax, while "TTCYes" reads as with tax.
    for (const char* line : {"", "TTC", "Y", "ttcy"})
        EXPECT_EQ(invoice::ModeOf(line), PriceMode::WithoutTax) << line;
    EXPECT_EQ(invoice::ModeOf("TTCYes"), PriceMode::WithTax);

    const rtl::TDateTime today = rtl::EncodeDate(2024, 3, 15);
    EXPECT_EQ(invoice::DateOf("01/03/2024", today), rtl::EncodeDate(2024, 3, 1));
    // A date that does not exist, such as 31 February, or an empty one falls back to the today
    // passed in.
    EXPECT_EQ(invoice::DateOf("31/02/2024", today), today);
    EXPECT_EQ(invoice::DateOf("", today), today);
}

// Blocks of every shape of line, each read in place (with a walk's memo and without) and read
// whole: the totals are the same, and so are the fields.
TEST(InvoiceBlock, ReadInPlaceItCountsTheLinesTheCardReads)
{
    // Each form is one kind of FACT line: a full one, a short row, a bare "FACT", an unreadable
    // quantity, VAT code or discount, and a MEMO line whose text only starts with FACT.
    const QStringList forms = {
        "FACTA1\tCafé\t2\t1,80\t\t3,60\t1",
        "FACTA\t\t1\t5\t\t\t",
        "FACTA3\tShort",
        "FACTR\t\t\t\t\t\t1",
        "FACTB1\tX\tx\t5,00\t\t\t1",
        "FACTB4\tX\t1\t2,00\t\t\tq",
        "FACTB5\tX\t1\t2,00\tz\t\t1",
        "FACTC4\tX\t1\t1,01\t\t\t4",
        "FACTD1\tX\t1,5\t2,345\t12,5\t\t3",
        "FACTD3\tCafé\t1\t7,5",
        "FACT",
        "MEMOFACT\t\t1\t5\t\t\t1",
    };
    QStringList many;
    // 65 rows so that the block holds more lines than the card's grid reads.
    for (int i = 0; i < 65; ++i)
        many << QString("FACTR%1\tX\t1\t1,00\t\t\t2").arg(i);
    // Four line sets are written in each of the two modes, giving blocks 0 to 7; the type is
    // "Facture" on even blocks and "Avoir" on odd ones.
    const QList<QStringList> lineSets = {forms, forms.mid(1, 3), many, {}};
    QStringList lines;
    int n = 0;
    for (const char* mode : {"TTCN", "TTCY"})
        for (const QStringList& set : lineSets) {
            lines << cards::Block(n, cards::InvoiceRecord{.number = QString::number(202403001 + n),
                                                          .date = "05/03/2024",
                                                          .type = n % 2 ? "Avoir     " : "Facture",
                                                          .taxes = mode,
                                                          .more = set});
            ++n;
        }
    const RecordList list = cards::List(lines);
    settings::InvoiceSettings rates;
    rates.TauxTVA1 = 19.6;
    rates.TauxTVA2 = 5.5;
    rates.TauxTVA3 = 2.1;
    const rtl::TDateTime today = rtl::EncodeDate(2024, 3, 15);
    // One memo is shared by every block, so later blocks meet texts that were already converted.
    numbers::Memo memo;
    for (int i = 0; i < n; ++i) {
        // The expected figures come from the whole-block read: its line rows are turned into texts
        // and passed to Compute.
        const blocks::BlockContent whole = blocks::ReadBlock(list, i, invoice::Layout);
        std::vector<invoice::LineText> texts;
        for (const QStringList& row : whole.repeats[invoice::LinesRepeat].rows)
            texts.push_back(invoice::FromCells(row));
        // Field lines are numbered from 1 while the vector starts at 0; a missing field reads as
        // empty.
        const auto field = [&](invoice::FieldLine k) { return whole.fields[k - 1].value_or(QString()); };
        const PriceMode mode = invoice::ModeOf(field(invoice::ModeField));
        const invoice::Totals expected = invoice::Compute(texts, mode, rates);
        // A null memo and the shared memo must both give the whole read's number, type, date, mode
        // and totals.
        for (numbers::Memo* m : {static_cast<numbers::Memo*>(nullptr), &memo}) {
            const invoice::Summary s = invoice::Summarize(list, i, rates, today, m);
            ASSERT_TRUE(s.found) << i;
            EXPECT_EQ(s.number, invoice::NumberOf(field(invoice::NumberField))) << i;
            EXPECT_EQ(s.type, invoice::TypeOf(field(invoice::TypeField))) << i;
            EXPECT_EQ(s.date, rtl::EncodeDate(2024, 3, 5)) << i;
            EXPECT_EQ(s.mode, mode) << i;
            EXPECT_EQ(s.totals.totalHT, expected.totalHT) << i;
            EXPECT_EQ(s.totals.totalTVA, expected.totalTVA) << i;
            EXPECT_EQ(s.totals.totalTTC, expected.totalTTC) << i;
            EXPECT_EQ(s.totals.readable, expected.readable) << i;
        }
    }
    // The line typed without Enter (1 x 5) is in the first invoice's total: 3,60 + 5 + 2,00 (its
    // VAT code unread) + 2,00 (its discount unread) + 1,01 + 1,5 x 2,345 less 12,5 % + 7,5.
    EXPECT_EQ(rtl::FormatFloat("0.00", invoice::Summarize(list, 0, rates, today).totals.totalHT), "24,19");
    // n is one past the last block written, so no block is found.
    EXPECT_FALSE(invoice::Summarize(list, n, rates, today).found);
}

}  // namespace
