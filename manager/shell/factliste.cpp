/*
 * The invoice list window: the shared ordered-list behaviour, given the invoice number, date,
 * customer, type and address fields.
 */
#include "manager/shell/factliste.h"

#include "manager/core/invoice_block.h"

namespace {

const OrderedListKind Kind = {
    4,
    {invoice::NumberField, invoice::DateField, invoice::CustomerField, invoice::TypeField, invoice::AddressField, 0}};

}  // namespace

TFactListe::TFactListe(QWidget* owner) : TOrderedList(owner, Kind)
{
    setupUi(this);
    attach(ListBox1, SpeedButton1, SpeedButton2, Button1);
}
