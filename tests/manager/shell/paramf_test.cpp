/*
 * Tests for the invoice settings dialog TParamf. A Fixture builds settings::InvoiceSettings from a
 * Values record and passes them, with a combo box of payment modes, to Init. After the dialog has
 * been driven, result() passes a fresh copy of those same settings to Result and reads the fields
 * back into Values. Because Held rebuilds from the values held before, a test sees only what
 * Result wrote. The tests cover what Init shows, the key filter on the rate fields, what OK stores
 * and how it reorders the modes, that closing without OK stores nothing, and that a rate which
 * does not convert is refused.
 */
#include <gtest/gtest.h>
#include <QComboBox>
#include "manager/shell/dialogkit.h"
#include "manager/shell/paramf.h"
#include "platform/exception.h"
#include "support/dialog_driver.h"

namespace {

// What the card file holds and hands in; Result writes into the same fields.
struct Values {
    // These defaults serve every Fixture given no Values. Tests fill the struct in this member
    // order: three rates, mode, decimals, name.
    double rate1 = 5.5, rate2 = 19.6, rate3 = 2.1;
    int mode = 0;
    int decimals = 2;
    QString name = "";
};

struct Fixture {
    // Init runs in the constructor, after the combo is filled. The members are declared in the
    // order combo, values, dialog, so both exist by the time the dialog is built.
    explicit Fixture(const QStringList& modes, Values v = {}) : values(v)
    {
        paymentModes.addItems(modes);
        dialog.Init(Held(), &paymentModes);
    }
    void result()
    {
        settings::InvoiceSettings held = Held();
        dialog.Result(held, &paymentModes);
        // The brace list must follow Values' member order, or the fields land in the wrong places.
        values = {held.TauxTVA1, held.TauxTVA2, held.TauxTVA3, held.ModeDevise, held.Decimales, held.NomDevise};
    }
    settings::InvoiceSettings Held() const
    {
        settings::InvoiceSettings held;
        held.TauxTVA1 = values.rate1;
        held.TauxTVA2 = values.rate2;
        held.TauxTVA3 = values.rate3;
        held.Decimales = values.decimals;
        held.ModeDevise = values.mode;
        held.NomDevise = values.name;
        return held;
    }
    QComboBox paymentModes;
    Values values;
    TParamf dialog{nullptr};
};

const QStringList SevenModes = {"Espèces", "Chèque", "CB", "Virement", "Avoir", "Bon cadeau", "Ticket resto"};

TEST(TParamf, InitShowsTheValues)
{
    // Mode 1 selects the second radio button and enables the currency name. Rates show with a
    // comma and two decimals, so 0 shows "0,00".
    Fixture f({"Espèces", "Chèque"}, {5.5, 19.6, 0, 1, 2, "Dollars"});
    TParamf& d = f.dialog;
    EXPECT_EQ(d.windowTitle(), "Paramètres de la facture");
    EXPECT_EQ(d.GroupBox1->title(), "Taux de TVA");
    EXPECT_EQ(LabelOf(d.Edit1), "Taux 1");
    EXPECT_EQ(LabelOf(d.Edit2), "Taux 2");
    EXPECT_EQ(LabelOf(d.Edit3), "Taux 3");
    EXPECT_EQ(d.GroupBox4->title(), "Mode de paiement");
    EXPECT_EQ(d.Edit1->text(), "5,50");
    EXPECT_EQ(d.Edit2->text(), "19,60");
    EXPECT_EQ(d.Edit3->text(), "0,00");
    EXPECT_EQ(d.SpinEdit1->value(), 2);
    EXPECT_EQ(ItemIndex(d.RadioGroup1), 1);
    EXPECT_EQ(d.Edit4->text(), "Dollars");
    EXPECT_TRUE(d.Edit4->isEnabled());
    const QStringList shown = {d.Edit5->text(), d.Edit6->text(), d.Edit7->text(), d.Edit8->text(), d.Edit9->text()};
    // With fewer than five modes, the remaining mode fields stay empty.
    EXPECT_EQ(shown, QStringList({"Espèces", "Chèque", "", "", ""}));
}

TEST(TParamf, SevenModesShowTheFirstFive)
{
    Fixture f(SevenModes);
    const QStringList shown = {f.dialog.Edit5->text(), f.dialog.Edit6->text(), f.dialog.Edit7->text(),
                               f.dialog.Edit8->text(), f.dialog.Edit9->text()};
    EXPECT_EQ(shown, SevenModes.mid(0, 5));
}

TEST(TParamf, TheCurrencyNameIsEditableOnlyForAnotherCurrency)
{
    Fixture f({});
    // Drive shows the dialog and runs the lambda while it is open.
    Drive<TParamf>(f.dialog, [](TParamf& d) {
        EXPECT_FALSE(d.Edit4->isEnabled());
        Tick(d.RadioButton2);
        EXPECT_TRUE(d.Edit4->isEnabled());
        Tick(d.RadioButton1);
        EXPECT_FALSE(d.Edit4->isEnabled());
        Close(d, CloseBy::Cancel);
    });
}

TEST(TParamf, RateKeys)
{
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Digits pass, and "." or "," both show as ",". Other characters are dropped: "abc7 %-8"
    // leaves "78" and "1e5" leaves "15". A second separator gets through typing ("0,5." shows
    // "0,5,") and is refused only at OK.
    const Case cases[] = {
        {"19.6", "19,6"}, {"19,6", "19,6"}, {"abc7 %-8", "78"}, {"1e5", "15"}, {"0,5.", "0,5,"},
    };
    for (const Case& c : cases) {
        Fixture f({});
        Drive<TParamf>(f.dialog, [&](TParamf& d) {
            d.Edit2->clear();
            Type(d.Edit2, c.typed);
            EXPECT_EQ(d.Edit2->text(), c.shown) << c.typed;
            Close(d, CloseBy::Cancel);
        });
    }
}

TEST(TParamf, BackspaceWorksInARateField)
{
    Fixture f({});
    Drive<TParamf>(f.dialog, [](TParamf& d) {
        d.Edit1->setText("12");
        // end(false) puts the cursor after the last character without selecting, so Backspace
        // removes only the "2".
        d.Edit1->end(false);
        QTest::keyClick(d.Edit1, Qt::Key_Backspace);
        EXPECT_EQ(d.Edit1->text(), "1");
        Close(d, CloseBy::Cancel);
    });
}

// The rate fields' filter leaves the dialog's own keys alone.
TEST(TParamf, TabAndEscStillWorkInARateField)
{
    Fixture f({});
    Drive<TParamf>(f.dialog, [](TParamf& d) {
        d.Edit1->setFocus();
        QTest::keyClick(d.Edit1, Qt::Key_Tab);
        EXPECT_EQ(d.focusWidget(), d.Edit2);
        QTest::keyClick(d.Edit2, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(f.dialog.result(), QDialog::Rejected);
}

TEST(TParamf, OkStoresEverything)
{
    Fixture f(SevenModes, {5.5, 19.6, 2.1, 0, 2, ""});
    Drive<TParamf>(f.dialog, [](TParamf& d) {
        d.Edit1->clear();
        Type(d.Edit1, "7.25");
        d.SpinEdit1->setValue(1);
        Tick(d.RadioButton2);
        Type(d.Edit4, "Francs CFA");
        d.Edit6->clear();  // a payment mode emptied is dropped
        Close(d, CloseBy::Ok);
    });
    f.result();
    EXPECT_DOUBLE_EQ(f.values.rate1, 7.25);
    EXPECT_DOUBLE_EQ(f.values.rate2, 19.6);
    EXPECT_DOUBLE_EQ(f.values.rate3, 2.1);
    // The spin box value 1 is stored as one decimal, and RadioButton2 as mode 1.
    EXPECT_EQ(f.values.decimals, 1);
    EXPECT_EQ(f.values.mode, 1);
    EXPECT_EQ(f.values.name, "Francs CFA");
    // The modes beyond the five shown are kept after them, never dropped.
    EXPECT_EQ(Items(&f.paymentModes),
              QStringList({"Espèces", "CB", "Virement", "Avoir", "Bon cadeau", "Ticket resto"}));
}

TEST(TParamf, OkWithEurosEmptiesTheCurrencyName)
{
    Fixture f({}, {1, 2, 3, 1, 2, "Dollars"});
    Drive<TParamf>(f.dialog, [](TParamf& d) {
        Tick(d.RadioButton1);
        Close(d, CloseBy::Ok);
    });
    f.result();
    EXPECT_EQ(f.values.mode, 0);
    EXPECT_EQ(f.values.name, "");
}

TEST(TParamf, EnterInARateFieldChoosesOk)
{
    Fixture f({"CB"});
    Drive<TParamf>(f.dialog, [](TParamf& d) {
        d.Edit3->clear();
        Type(d.Edit3, "10");
        // Return in a rate field accepts the dialog, and the typed 10 is stored.
        QTest::keyClick(d.Edit3, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    f.result();
    EXPECT_DOUBLE_EQ(f.values.rate3, 10);
}

TEST(TParamf, NothingComesBackWithoutOk)
{
    for (CloseBy how : {CloseBy::Cancel, CloseBy::Escape, CloseBy::TitleBar}) {
        Fixture f(SevenModes, {5.5, 19.6, 2.1, 1, 2, "Dollars"});
        Drive<TParamf>(f.dialog, [&](TParamf& d) {
            d.Edit1->setText("33");
            d.SpinEdit1->setValue(0);
            Tick(d.RadioButton1);
            d.Edit5->clear();
            Close(d, how);
        });
        // Result is still called after each close that is not OK. The test expects it then to
        // leave the settings and the combo as they were.
        f.result();
        EXPECT_DOUBLE_EQ(f.values.rate1, 5.5) << CloseName(how);
        EXPECT_EQ(f.values.decimals, 2) << CloseName(how);
        EXPECT_EQ(f.values.mode, 1) << CloseName(how);
        EXPECT_EQ(f.values.name, "Dollars") << CloseName(how);
        EXPECT_EQ(Items(&f.paymentModes), SevenModes) << CloseName(how);
    }
}

// A rate that does not convert used to be dropped in silence after OK; OK now refuses it with
// the conversion error, in French and naming the field, and the dialog stays open.
TEST(TParamf, ARateThatDoesNotConvertIsRefusedAtOk)
{
    const struct {
        int field;  // 0 to 2: "Taux 1" to "Taux 3"
        const char* typed;
        const char* message;
    } cases[] = {
        {1, "1,2,3", "Taux de TVA 2 : \"1,2,3\" n'est pas un nombre valide"},
        {0, "", "Taux de TVA 1 : \"\" n'est pas un nombre valide"},
        {2, ",", "Taux de TVA 3 : \",\" n'est pas un nombre valide"},
    };
    for (const auto& c : cases) {
        Fixture f({"CB"}, {5.5, 19.6, 2.1, 0, 2, ""});
        Drive<TParamf>(
            f.dialog,
            [&](TParamf& d) {
                // End, then Shift+Home selects the field's whole text, so Backspace clears it
                // before the case is typed.
                QLineEdit* const rates[] = {d.Edit1, d.Edit2, d.Edit3};
                QLineEdit* field = rates[c.field];
                QTest::mouseClick(field, Qt::LeftButton);
                QTest::keyClick(field, Qt::Key_End);
                QTest::keyClick(field, Qt::Key_Home, Qt::ShiftModifier);
                QTest::keyClick(field, Qt::Key_Backspace);
                Type(field, QString::fromUtf8(c.typed));
                QTest::mouseClick(d.OKBtn, Qt::LeftButton);
                // After the message, the dialog stays open with the focus back on the field that
                // failed.
                EXPECT_TRUE(d.isVisible()) << c.typed;
                EXPECT_EQ(d.focusWidget(), field) << c.typed;
                QTest::mouseClick(d.CancelBtn, Qt::LeftButton);
            },
            [&](ScriptedDialogs& s) { s.message(QString::fromUtf8(c.message)); });
        f.result();
        EXPECT_DOUBLE_EQ(f.values.rate1, 5.5) << c.typed;
        EXPECT_DOUBLE_EQ(f.values.rate2, 19.6) << c.typed;
        EXPECT_DOUBLE_EQ(f.values.rate3, 2.1) << c.typed;
    }
}

TEST(TParamf, ResultStoresNoRateWhenOneDoesNotConvert)
{
    Fixture f({"CB"}, {5.5, 19.6, 2.1, 0, 2, ""});
    f.dialog.Edit1->setText("8");
    f.dialog.Edit3->setText("x");
    // accept() marks the dialog accepted without showing it, so Result converts the rates. The "x"
    // throws EConvertError, and the valid "8" is not stored either: all three rates are stored, or
    // none.
    f.dialog.accept();
    EXPECT_THROW(f.result(), EConvertError);
    EXPECT_DOUBLE_EQ(f.values.rate1, 5.5);
    EXPECT_DOUBLE_EQ(f.values.rate2, 19.6);
    EXPECT_DOUBLE_EQ(f.values.rate3, 2.1);
}

}  // namespace
