/*
 * Runs the invoice-parameters dialog. Init fills the three VAT-rate fields, the five payment-mode
 * fields and the currency controls from the settings and a combo box of payment modes. Valider
 * checks the rates before closing on OK, and Result writes the values back only after an OK.
 * Payment modes beyond the five fields wait in hiddenPaymentModes_ between Init and Result, so
 * Init must run before Result for the list to come back whole.
 */
#include "manager/shell/paramf.h"

#include <QComboBox>
#include "manager/shell/dialogkit.h"
#include "platform/rtl.h"
#include "platform/widgets/keypress.h"

TParamf::TParamf(QWidget* owner) : QDialog(owner)
{
    setupUi(this);
    connect(OKBtn, &QPushButton::clicked, this, &TParamf::Valider);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    for (QRadioButton* item : {RadioButton1, RadioButton2})
        connect(item, &QRadioButton::clicked, this, &TParamf::DeviseClick);
    // Enter in a rate field validates as OK does; the key is zeroed first so the field never
    // receives it. Any other key goes through NumericKey with the digits and the comma.
    for (QLineEdit* field : rateFields())
        OnKeyPress(field, [this](QChar& key) {
            if (key == QChar(13)) {
                key = QChar(0);
                Valider();
                return;
            }
            NumericKey(key, QStringLiteral("0123456789,"));
        });
}

QList<QLineEdit*> TParamf::rateFields() const
{
    return {Edit1, Edit2, Edit3};
}

QList<QLineEdit*> TParamf::paymentFields() const
{
    return {Edit5, Edit6, Edit7, Edit8, Edit9};
}

void TParamf::Init(const settings::InvoiceSettings& values, const QComboBox* paymentModes)
{
    const double rates[] = {values.TauxTVA1, values.TauxTVA2, values.TauxTVA3};
    const auto rateEdits = rateFields();
    for (int i = 0; i < rateEdits.size(); ++i)
        rateEdits[i]->setText(rtl::FormatFloat(QStringLiteral("0.00"), rates[i]));

    const auto payments = paymentFields();
    // Cleared so that a second Init does not add the earlier call's extra modes again.
    hiddenPaymentModes_.clear();
    // With seven modes, the first five fill Edit5 to Edit9 and the sixth and seventh wait in
    // hiddenPaymentModes_.
    for (int i = 0; i < paymentModes->count(); ++i) {
        if (i < payments.size())
            payments[i]->setText(paymentModes->itemText(i));
        else
            hiddenPaymentModes_ << paymentModes->itemText(i);
    }

    SpinEdit1->setValue(values.Decimales);
    SetItemIndex(RadioGroup1, values.ModeDevise);
    Edit4->setText(values.NomDevise);
    // A radio button's clicked signal answers only the user, not SetItemIndex, so the name field's
    // state is set here.
    DeviseClick();
}

void TParamf::DeviseClick()
{
    Edit4->setEnabled(ItemIndex(RadioGroup1) == 1);
}

void TParamf::Valider()
{
    const QList<QLineEdit*> rates = rateFields();
    // rates.indexOf gives 0 to 2 and the message shows 1 to 3; only the conversion matters, so its
    // value is dropped.
    const bool pass = FieldsConvert(rates, [&rates](const QLineEdit* field) {
        try {
            rtl::StrToFloat(field->text());
        } catch (const EConvertError& e) {
            // Three fields alike: the message says which one.
            throw EConvertError(
                QStringLiteral("Taux de TVA %1 : %2").arg(QString::number(rates.indexOf(field) + 1), e.Message));
        }
    });
    if (pass)
        accept();
}

void TParamf::Result(settings::InvoiceSettings& values, QComboBox* paymentModes) const
{
    if (!ClosedWithOk(this))
        return;
    // All three are converted into locals first, so a throw on the third leaves every stored rate
    // untouched.
    const double r1 = rtl::StrToFloat(Edit1->text());
    const double r2 = rtl::StrToFloat(Edit2->text());
    const double r3 = rtl::StrToFloat(Edit3->text());
    values.TauxTVA1 = r1;
    values.TauxTVA2 = r2;
    values.TauxTVA3 = r3;
    values.Decimales = SpinEdit1->value();

    QStringList modes;
    // Emptied fields drop out: "CB", "", "Chèque" give CB, Chèque, then the kept-aside modes.
    for (const QLineEdit* field : paymentFields())
        if (!field->text().isEmpty())
            modes << field->text();
    ReplaceItems(paymentModes, modes + hiddenPaymentModes_);

    // Cleared first, so any mode other than 1 stores an empty name.
    values.NomDevise.clear();
    values.ModeDevise = ItemIndex(RadioGroup1);
    if (values.ModeDevise == 1)
        values.NomDevise = Edit4->text();
}
