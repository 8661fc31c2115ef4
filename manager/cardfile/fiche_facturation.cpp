// The invoice's totals on its card and "Valider", which posts the invoice onto its customer's
// history. The arithmetic is the core's (manager/core/invoice_totals.h): the card hands
// it the grid's cells and shows what it answers.
#include <QAbstractItemDelegate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include "manager/cardfile/fiche_cartes.h"
#include "manager/core/customers.h"
#include "manager/core/invoice_totals.h"
#include "platform/dialogs.h"
#include "platform/widgets/stringgrid.h"

using namespace rtl;

namespace {

// A price cell remembers the price typed into it while it shows it rounded: the price itself,
// and the text it was shown as (a text typed over it since is a new price).
constexpr int TypedRole = Qt::UserRole;
constexpr int ShownRole = Qt::UserRole + 1;

QTableWidgetItem* PriceCell(TStringGrid* grid, int row)
{
    return grid->item(row - grid->FixedRows(), invoice::ColPrice);
}

}  // namespace

// ---- prices as typed --------------------------------------------------------------------------------

std::optional<double> TFiche::TypedPrice(int row) const
{
    const QTableWidgetItem* it = PriceCell(StringGrid2, row);
    if (!it || !it->data(TypedRole).isValid()
        || it->data(ShownRole).toString() != StringGrid2->Cells(invoice::ColPrice, row))
        return std::nullopt;
    return it->data(TypedRole).toDouble();
}

QString TFiche::ExactPrice(int row, const QString& cell) const
{
    const std::optional<double> price = TypedPrice(row);
    if (!price)
        return cell;
    try {
        if (StrToFloat(cell) == *price)
            return cell;
    } catch (const EConvertError&) {
    }
    return Rset(FloatToStr(*price), 90);
}

void TFiche::ForgetTypedPrices()
{
    for (int r = 1; r < StringGrid2->RowCount(); ++r)
        if (QTableWidgetItem* it = PriceCell(StringGrid2, r)) {
            it->setData(TypedRole, QVariant());
            it->setData(ShownRole, QVariant());
        }
}

void TFiche::MoveTypedPrice(int from, int to)
{
    QTableWidgetItem* dest = PriceCell(StringGrid2, to);
    if (!dest)
        return;
    const QTableWidgetItem* src = from < StringGrid2->RowCount() ? PriceCell(StringGrid2, from) : nullptr;
    dest->setData(TypedRole, src ? src->data(TypedRole) : QVariant());
    dest->setData(ShownRole, src ? src->data(ShownRole) : QVariant());
}

void TFiche::CloseInvoiceEditor()
{
    QWidget* editor = StringGrid2->CellEditor();
    if (!editor)
        return;
    QMetaObject::invokeMethod(StringGrid2, "commitData", Q_ARG(QWidget*, editor));
    QMetaObject::invokeMethod(StringGrid2, "closeEditor", Q_ARG(QWidget*, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

// ---- totals -----------------------------------------------------------------------------------------

std::vector<invoice::LineText> TFiche::InvoiceLines() const
{
    std::vector<invoice::LineText> lines;
    for (int r = 1; r <= invoice::GridLines && r < StringGrid2->RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < invoice::ColumnCount; ++c)
            cells << StringGrid2->Cells(c, r);
        invoice::LineText text = invoice::FromCells(cells);
        text.exactPrice = TypedPrice(r);
        lines.push_back(text);
    }
    return lines;
}

invoice::PriceMode TFiche::ChosenPriceMode() const
{
    return RadioButton2->isChecked() ? invoice::PriceMode::WithTax : invoice::PriceMode::WithoutTax;
}

void TFiche::Calculef()
{
    if (RadioButton2->isChecked()) {
        StringGrid2->SetCells(invoice::ColAmount, 0, QStringLiteral("Montant TTC"));
        CalculTTC1();
    } else {
        StringGrid2->SetCells(invoice::ColAmount, 0, QStringLiteral("Montant H.T."));
        CalculHT1();
    }
}

void TFiche::CalculHT1()
{
    ShowTotals(invoice::PriceMode::WithoutTax);
}

void TFiche::CalculTTC1()
{
    ShowTotals(invoice::PriceMode::WithTax);
}

// Every computation starts from the lines as they stand: computing twice, or after a line went,
// never counts a line twice.
invoice::Totals TFiche::ShowTotals(invoice::PriceMode mode)
{
    const invoice::Totals t = invoice::Compute(InvoiceLines(), mode, *this);
    for (int i = 0; i < int(t.lines.size()); ++i) {
        const int r = i + 1;
        const invoice::Line& line = t.lines[i];
        StringGrid2->SetCells(invoice::ColQuantity, r, Rset(StringGrid2->Cells(invoice::ColQuantity, r), 75));
        if (!line.counted)
            continue;
        if (line.priceRead) {
            const QString shown = Rset(FormatFloat(FormatMontant, line.price), 90);
            StringGrid2->SetCells(invoice::ColPrice, r, shown);
            if (QTableWidgetItem* it = PriceCell(StringGrid2, r)) {
                it->setData(TypedRole, line.price);
                it->setData(ShownRole, shown);
            }
        }
        if (line.vatDefaulted)
            StringGrid2->SetCells(invoice::ColVat, r, QStringLiteral("1"));
        StringGrid2->SetCells(invoice::ColAmount, r, Rset(FormatFloat(FormatMontant, line.amount), 90));
    }
    Label32->setText(FormatFloat(FormatMontant, t.totalHT));
    Label33->setText(FormatFloat(FormatMontant, t.totalTVA));
    Label28->setText(FormatFloat(FormatMontant, t.totalTTC));
    Label29->setText(ModeDevise == 0 ? FormatFloat(FormatMontant, t.francs) : QString());
    return t;
}

// ---- "Valider" --------------------------------------------------------------------------------------

// All or nothing, and once: everything is checked before anything changes, and the validated mark
// is in the invoice's block before the customer's history gains its line, so that neither a second
// "Valider" nor a reload can post the invoice again.
void TFiche::Button3Click()
{
    if (FactureValidee == QLatin1String("Y") || ComboBox4->currentText() != QLatin1String("Facture"))
        return;
    CloseInvoiceEditor();
    // Posted as computed now, from the lines as they stand.
    Calculef();
    const invoice::Totals t = invoice::Compute(InvoiceLines(), ChosenPriceMode(), *this);
    if (!Validef()) {
        platform::ShowMessage(QStringLiteral("Facture incomplète : code client, numéro et une ligne avec référence"));
        return;
    }
    if (!t.readable) {
        // The operator is sent to the line to mend: the first that takes part and does not read
        // (grid rows count from 1, as the lines do).
        const auto unreadable = std::find_if(t.lines.begin(), t.lines.end(),
                                             [](const invoice::Line& line) { return line.counted && !line.readable; });
        platform::ShowMessage(QStringLiteral("Une ligne de la facture n'est pas lisible : ligne ")
                              + IntToStr(int(unreadable - t.lines.begin()) + 1));
        return;
    }
    const int client = customers::CustomerOfCode(ListeClients, Edit22->text());
    if (client < 0) {
        platform::ShowMessage(customers::UnknownCustomerMessage(Edit22->text()));
        return;
    }
    const QString total = Label28->text();
    if (Trim(total).isEmpty())
        return;
    StrToFloat(total);  // the history line converts it: it must read before anything changes

    FactureValidee = QStringLiteral("Y");
    ModifFacture = true;
    EcritFact();
    DoitSauver = true;
    StaticText1->setText(QStringLiteral("Facture validée"));
    ShowInvoiceValidated(true);

    EcritFiche();
    IndexClient = client;
    LitFiche();
    DateTimePicker2->setDate(ToQDateTime(Date()).date());
    Edit20->setText(ComboBox4->currentText() + QLatin1Char(' ') + MaskEdit3->Text());
    Edit21->setText(total);
    SpeedButton1Click();
    EcritFiche();
}
