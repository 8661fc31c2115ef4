// The ticket card's pricing commands from the main window: Calculer and the cash buttons' set-up.
#include <QAction>
#include <QLineEdit>
#include "support/dialog_driver.h"
#include "support/mainform_fixture.h"
#include "support/scripted_dialogs.h"

namespace {

// Adds scripted dialogs to the main-window fixture, so a command that opens a dialog is answered
// by the handler registered for that dialog's name.
class PricingCommands : public MainFormTest {
protected:
    ScriptedDialogs dialogs;
};

TEST_F(PricingCommands, CalculerAndBoutonsCaisseReachTheTicketCard)
{
    fiche->Caisse();
    // Row 1 gets 3 in column 1 and 2 in column 2; the expected 6,00 in Label63 is 3 times 2,
    // written with a comma as the decimal sign.
    fiche->StringGrid5->SetCells(1, 1, "3");
    fiche->StringGrid5->SetCells(2, 1, "2");
    QAction* calculer = form->Command("SpeedButton13");
    ASSERT_NE(calculer, nullptr);
    // A disabled QAction ignores trigger(), so each command is enabled first.
    calculer->setEnabled(true);
    calculer->trigger();
    EXPECT_EQ(fiche->Label63->text(), "6,00");

    // A known starting code, so a change to 20009 can only come from the dialog's Edit5 being
    // written back.
    fiche->CodeBouton2 = "20002";
    dialogs.dialog("TBoutons", [](QDialog* d) {
        d->findChild<QLineEdit*>("Edit5")->setText("20009");
        Close(*d, CloseBy::Ok);
    });
    QAction* boutons = form->Command("Boutonscaisse1");
    ASSERT_NE(boutons, nullptr);
    boutons->setEnabled(true);
    boutons->trigger();
    EXPECT_EQ(fiche->CodeBouton2, "20009");
}

}  // namespace
