// The card file's clipboard and password commands from the main window.
#include <QAction>
#include <QLineEdit>
#include "support/mainform_fixture.h"

class MainWindowCommands : public MainFormTest {};

// The copy and paste commands and the password button reach the customer card.
TEST_F(MainWindowCommands, CopyPasteAndPasswordReachTheCard)
{
    Show();
    form->Valide();
    form->Valide1();
    fiche->LitFiche();
    fiche->Edit2->setText("DUPONT");
    fiche->Edit6->setText("LYON");
    form->Command("CopyBtn")->trigger();
    fiche->Ajout();
    ASSERT_EQ(fiche->Edit2->text(), "");
    form->Command("Coller1")->trigger();
    EXPECT_EQ(fiche->Edit2->text(), "DUPONT");
    EXPECT_EQ(fiche->Edit6->text(), "LYON");
    EXPECT_EQ(fiche->Edit1->text(), "10002");

    fiche->Edit12->setText("ancien");
    form->Command("SpeedButton16")->trigger();
    EXPECT_NE(fiche->Edit12->text(), "ancien");
    EXPECT_LE(fiche->Edit12->text().size(), 8);
}
