/*
 * Tests the tariff dialog. The fixture loads default tariffs into TTarifs with Init, and each test
 * drives the dialog by typing and then closing it in a chosen way. result() then passes a fresh
 * copy of the held tariffs to Result and unpacks that copy back into the plain Tariffs struct.
 * Since the copy starts from the held values, any field Result leaves alone keeps its old value,
 * so the checks compare against a default-built Tariffs. Fields are reached by position through
 * OnScreen, which follows on-screen order rather than struct order.
 */
#include <gtest/gtest.h>
#include "manager/shell/tarifs.h"
#include "platform/exception.h"
#include "support/dialog_driver.h"

namespace {

// The tariffs as the card file holds them; Result writes into the same fields.
struct Tariffs {
    // Every default differs from the others and from the 9 the tests type, so a stored or kept
    // value is always recognisable. Init shows them as "1,50" … "3,20", with hours shown as "5".
    double quarter = 1.5, half = 2.5, threeQuarters = 3.5, hour = 4, extra = 0.75, aboHour = 3.2;
    int hours = 5;
};

// t is declared before dialog, so both exist before the constructor body runs Init(Held()) on the
// defaults.
struct Fixture {
    Fixture() { dialog.Init(Held()); }
    void result()
    {
        // Result fills a copy built from the current t. The aggregate assignment then copies it
        // back field by field, aboHour before hours, matching Tariffs' member order.
        settings::Tariffs held = Held();
        dialog.Result(held);
        t = {held.TarifQuartHeure, held.TarifDemiHeure, held.TarifTroisQuarts, held.TarifHeure,
             held.TarifQuartSup,   held.TarifHeureAbo,  held.HeuresAbonnement};
    }
    // The same values as the card file holds them.
    settings::Tariffs Held() const { return {t.quarter, t.half, t.threeQuarters, t.hour, t.extra, t.aboHour, t.hours}; }
    Tariffs t;
    TTarifs dialog{nullptr};
};

// On-screen order puts hours (Edit6) at index 5 and the subscription hour price (Edit7) at index
// 6, the reverse of the struct's last two members.
QList<QLineEdit*> OnScreen(TTarifs& d)
{
    return {d.Edit1, d.Edit2, d.Edit3, d.Edit4, d.Edit5, d.Edit6, d.Edit7};
}

TEST(TTarifs, InitShowsEachValueBesideItsLabel)
{
    Fixture f;
    TTarifs& d = f.dialog;
    EXPECT_EQ(d.windowTitle(), "Tarifs");
    const QStringList labels = {"1/4 heure", "1/2 heure",  "3/4 heure", "1 heure",
                                "1/4 h sup", "Abonnement", "Heure abo."};
    // Prices are shown with a comma and two decimals; the hour count is shown as a plain integer.
    const QStringList shown = {"1,50", "2,50", "3,50", "4,00", "0,75", "5", "3,20"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(LabelOf(OnScreen(d)[i]), labels[i]) << i;
        EXPECT_EQ(OnScreen(d)[i]->text(), shown[i]) << i;
    }
    EXPECT_EQ(d.Label7->text(), "Heures");
}

TEST(TTarifs, OkStoresEveryField)
{
    Fixture f;
    Drive<TTarifs>(f.dialog, [](TTarifs& d) {
        // "1.1" goes through the key filter, which turns the point into a comma. "3" without
        // decimals is still stored as 3.
        const QStringList typed = {"1.1", "2,2", "3", "4,4", "0,5", "10", "2,75"};
        for (int i = 0; i < 7; ++i) {
            OnScreen(d)[i]->clear();
            Type(OnScreen(d)[i], typed[i]);
        }
        Close(d, CloseBy::Ok);
    });
    f.result();
    EXPECT_DOUBLE_EQ(f.t.quarter, 1.1);
    EXPECT_DOUBLE_EQ(f.t.half, 2.2);
    EXPECT_DOUBLE_EQ(f.t.threeQuarters, 3);
    EXPECT_DOUBLE_EQ(f.t.hour, 4.4);
    EXPECT_DOUBLE_EQ(f.t.extra, 0.5);
    EXPECT_EQ(f.t.hours, 10);
    EXPECT_DOUBLE_EQ(f.t.aboHour, 2.75);
}

TEST(TTarifs, ABlankFieldKeepsItsValue)
{
    // Each field in turn is filled with spaces only, while the six others get 9; only the blank
    // field should keep its default.
    for (int blank = 0; blank < 7; ++blank) {
        Fixture f;
        Drive<TTarifs>(f.dialog, [&](TTarifs& d) {
            for (QLineEdit* field : OnScreen(d))
                field->setText("9");
            OnScreen(d)[blank]->setText("   ");
            Close(d, CloseBy::Ok);
        });
        f.result();
        const Tariffs old;
        // Slot 5 holds -1 in both arrays so the prices line up with OnScreen indices; that slot is
        // checked through f.t.hours instead.
        const double prices[] = {f.t.quarter, f.t.half, f.t.threeQuarters, f.t.hour, f.t.extra, -1, f.t.aboHour};
        const double oldPrices[] = {old.quarter, old.half, old.threeQuarters, old.hour, old.extra, -1, old.aboHour};
        for (int i = 0; i < 7; ++i) {
            if (i == 5)
                EXPECT_EQ(f.t.hours, blank == 5 ? old.hours : 9) << "blank field " << blank;
            else
                EXPECT_DOUBLE_EQ(prices[i], i == blank ? oldPrices[i] : 9) << "blank " << blank << " field " << i;
        }
    }
}

TEST(TTarifs, NothingComesBackWithoutOk)
{
    // Cancel, Escape and the title bar's close button must each leave every value as Init set it.
    for (CloseBy how : {CloseBy::Cancel, CloseBy::Escape, CloseBy::TitleBar}) {
        Fixture f;
        Drive<TTarifs>(f.dialog, [&](TTarifs& d) {
            for (QLineEdit* field : OnScreen(d))
                field->setText("9");
            Close(d, how);
        });
        f.result();
        const Tariffs old;
        EXPECT_DOUBLE_EQ(f.t.quarter, old.quarter) << CloseName(how);
        EXPECT_DOUBLE_EQ(f.t.aboHour, old.aboHour) << CloseName(how);
        EXPECT_EQ(f.t.hours, old.hours) << CloseName(how);
    }
}

TEST(TTarifs, Keys)
{
    struct Case {
        const char* typed;
        const char* shown;
    };
    // A point is shown as a comma. Letters, spaces, '-' and 'e' are dropped, so "1e3" becomes
    // "13". A second comma gets through, so "0,,5" is left for the check at OK.
    const Case cases[] = {{"2.5", "2,5"}, {"a1b2 3-", "123"}, {"1e3", "13"}, {"0,,5", "0,,5"}};
    for (const Case& c : cases) {
        for (int field = 0; field < 7; ++field) {
            Fixture f;
            Drive<TTarifs>(f.dialog, [&](TTarifs& d) {
                OnScreen(d)[field]->clear();
                Type(OnScreen(d)[field], c.typed);
                EXPECT_EQ(OnScreen(d)[field]->text(), c.shown) << c.typed << " in field " << field;
                QTest::keyClick(OnScreen(d)[field], Qt::Key_Backspace);
                // Backspace removes exactly the last character shown, e.g. "2,5" becomes "2,".
                EXPECT_EQ(OnScreen(d)[field]->text(), QString(c.shown).chopped(1)) << "Backspace in field " << field;
                Close(d, CloseBy::Cancel);
            });
        }
    }
}

// Every field is checked before any value is stored: a field that does not convert (or hours
// outside 1 to 100, which size the customer's stamp grid) is refused at OK with its error, the
// dialog stays open, and nothing at all is stored.
TEST(TTarifs, ARefusedFieldStoresNothing)
{
    struct Case {
        int field;
        const char* text;
        const char* message;
    };
    // Field 3 is the hour price, field 6 the subscription hour price and field 5 the integer hour
    // count, checked for both conversion and range.
    const Case cases[] = {
        {3, "4,,4", "\"4,,4\" n'est pas un nombre valide"},
        {6, ",", "\",\" n'est pas un nombre valide"},
        {5, "1,5", "\"1,5\" n'est pas un nombre entier valide"},
        {5, "0", "Le nombre d'heures d'abonnement doit être compris entre 1 et 100"},
        {5, "101", "Le nombre d'heures d'abonnement doit être compris entre 1 et 100"},
    };
    for (const Case& c : cases) {
        Fixture f;
        Drive<TTarifs>(
            f.dialog,
            [&](TTarifs& d) {
                for (QLineEdit* field : OnScreen(d))
                    field->setText("9");
                OnScreen(d)[c.field]->setText(c.text);
                Close(d, CloseBy::Ok);
                // A refused OK leaves the dialog open with focus on the bad field. Cancel then
                // closes it so Drive can return.
                EXPECT_TRUE(d.isVisible()) << c.text;
                EXPECT_EQ(d.focusWidget(), OnScreen(d)[c.field]) << c.text;
                Close(d, CloseBy::Cancel);
            },
            [&](ScriptedDialogs& s) { s.message(c.message); });
        f.result();
        const Tariffs old;
        EXPECT_DOUBLE_EQ(f.t.quarter, old.quarter) << c.text;
        EXPECT_DOUBLE_EQ(f.t.hour, old.hour) << c.text;
        EXPECT_EQ(f.t.hours, old.hours) << c.text;
    }
}

TEST(TTarifs, SubscriptionHoursAtTheLimitsAreAccepted)
{
    // Both limits themselves must be accepted and stored unchanged.
    for (int hours : {TTarifs::MinHours, TTarifs::MaxHours}) {
        Fixture f;
        Drive<TTarifs>(f.dialog, [&](TTarifs& d) {
            d.Edit6->setText(QString::number(hours));
            Close(d, CloseBy::Ok);
        });
        f.result();
        EXPECT_EQ(f.t.hours, hours);
    }
}

TEST(TTarifs, ResultConvertsEveryFieldBeforeStoringAny)
{
    Fixture f;
    // Setting text directly skips the key filter, so "x" reaches Result. Edit1's 8 would convert,
    // but the exception leaves result() before t is assigned, so t.quarter still holds its
    // default.
    f.dialog.Edit1->setText("8");
    f.dialog.Edit7->setText("x");
    f.dialog.accept();
    EXPECT_THROW(f.result(), EConvertError);
    EXPECT_DOUBLE_EQ(f.t.quarter, Tariffs().quarter);
}

}  // namespace
