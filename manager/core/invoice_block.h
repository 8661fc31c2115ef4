#pragma once
// The invoice block, as the invoice card writes it and as every reader takes it (the card, the
// accounting journal, the invoice list): which line is which field, the grid's "FACT" rows and
// the note's "MEMO" lines, what the fields read as, and an invoice's totals read in place. One
// layout for all, so that a line the card counts is counted by the journal too, and no other.
//
//     +1      "NUM", the type's first letter (a blank without a type), the number
//     +2      the date, dd/mm/yyyy
//     +3      the customer's code
//     +4      the payment mode
//     +5      the type ("Facture", "Devis    ", "Avoir     ", "Reçu"); blank reads as "Facture"
//     +6..+9  the address
//     +10     "TTCY" for prices with tax, anything else for prices without ("TTCN")
//     +11     "Y" once validated
//     FACT... one per grid row: the seven cells joined by TABs (63 rows at the most)
//     MEMO... one per line of the note
#include <QString>
#include "manager/core/blocks.h"
#include "manager/core/invoice_totals.h"
#include "manager/core/number_memo.h"
#include "manager/core/recordlist.h"
#include "manager/core/settings.h"
#include "platform/rtl.h"

namespace invoice {

enum FieldLine : int {
    NumberField = 1,
    DateField,
    CustomerField,
    PaymentField,
    TypeField,
    AddressField,  // the first of four
    ModeField = 10,
    ValidatedField,
    FieldCount = ValidatedField
};
enum Repeat : int { LinesRepeat, NoteRepeat };

// A "FACT" line holds the seven cells and their six TABs: a row of fewer than 9 characters (an
// empty row, a 1-character reference and its VAT code) is not written, the rows under it are, and
// a line the card could write is always read back, whether or not the line was ended with Enter.
constexpr int ShortestLine = 9;
// The validated flag (+11) is a field even when it looks like a repeatable line.
extern const blocks::BlockLayout Layout;

// What the field lines read as.
QString NumberLine(const QString& type, const QString& number);  // the line +1 the card writes
QString NumberOf(const QString& numberLine);                     // without "NUM" and the type letter, trimmed
QString TypeOf(const QString& typeLine);                         // "Facture" when blank
PriceMode ModeOf(const QString& modeLine);
QString ModeLine(PriceMode mode);
// The date, or `today` when it does not read.
rtl::TDateTime DateOf(const QString& dateLine, rtl::TDateTime today);

// An invoice block's fields and totals, read in place (blocks::VisitBlock) rather than through
// blocks::ReadBlock, which copies every cell of every row: over a whole list the heap's work for
// those copies outweighed the reading itself. The totals are those the card shows once it has
// read the block (Compute over the same lines; `lines` left empty). `memo`, when given, converts
// the cells (a walk over many invoices keeps one); the totals are the same with it or without.
struct Summary {
    bool found = false;  // the block exists
    QString number, type;
    rtl::TDateTime date = 0;
    PriceMode mode = PriceMode::WithoutTax;
    Totals totals;
};
Summary Summarize(const RecordList& invoices, int n, const settings::InvoiceSettings& rates, rtl::TDateTime today,
                  numbers::Memo* memo = nullptr);

}  // namespace invoice
