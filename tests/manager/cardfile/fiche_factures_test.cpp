// The invoice card: its block written and read back, the monthly number, new invoices, the
// totals on the card in both price modes, and "Valider" posting onto the customer's history.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include "platform/widgets/maskedit.h"
#include "platform/widgets/stringgrid.h"
#include "support/card_fixture.h"
#include "support/scripted_dialogs.h"

using namespace cards;
using rtl::Trim;

namespace {

// Lines +1 to +11 of an invoice of customer `customer`, then its lines and note.
QStringList InvoiceFields(const QString& num, const QString& customer = "1000", const QString& type = "Facture",
                          const QString& ttc = "TTCN", const QString& valid = "N")
{
    return {"NUM" + type.left(1) + num,
            "14/03/2024",
            customer,
            "Chèque",
            type,
            "DUPONT",
            "1 rue Haute",
            "",
            "69001 LYON",
            ttc,
            valid};
}

class Invoices : public CardFixture {
protected:
    void SetUp() override
    {
        CardFixture::SetUp();
        fiche->TauxTVA1 = 19.6;
        fiche->TauxTVA2 = 5.5;
        fiche->TauxTVA3 = 2.1;
        // Customer 10001 first: a code that merely begins with the invoice's must not take it.
        Set(TFiche::KClient,
            Join({Block(0, CustomerFields("10001", "AUTRE")), Block(1, CustomerFields("1000", "DUPONT"))}));
        ShowPage(TFiche::KFacture);
    }
    void Line(int r, const QString& ref, const QString& qty, const QString& price, const QString& discount = "",
              const QString& vat = "")
    {
        const QString cells[] = {ref, "Article " + ref, qty, price, discount, "", vat};
        for (int c = 0; c < 7; ++c)
            fiche->StringGrid2->SetCells(c, r, cells[c]);
        fiche->NbLignesFacture = std::max(fiche->NbLignesFacture, r);
        fiche->ModifFacture = true;
    }
    // Enter at the end of row r, as the operator presses it.
    void Enter(int r)
    {
        fiche->StringGrid2->setCurrentCell(r - 1, 6);
        QChar key(13);
        fiche->StringGrid2KeyPress(key);
    }
    // The two lines worked by hand: 1 x 2,67 less 10 % at 19,6 % and 1 x 8,60 at 5,5 %.
    void TwoLines()
    {
        Line(1, "R1", "1", "2,67", "10", "1");
        Line(2, "R2", "1", "8,60", "", "2");
    }
    QStringList History(int customer) const
    {
        const RecordList& list = fiche->ListeClients;
        QStringList found;
        for (int i = list.FindBlock(customer); i >= 0 && i < list.Count(); ++i) {
            if (list[i].startsWith("DATA"))
                found << list[i].mid(4);
            if (list[i] == list.EndTag(customer))
                break;
        }
        return found;
    }
    QStringList Totals() const
    {
        return {fiche->Label32->text(), fiche->Label33->text(), fiche->Label28->text(), fiche->Label29->text()};
    }
};

TEST_F(Invoices, NumberingCountsThisMonthsInvoicesOnly)
{
    struct Case {
        QStringList numbers;  // "NUM" lines, type letter included
        int next;
    };
    const Case cases[] = {
        {{}, 202403001},
        {{"NUMF202403007", "NUMF202402090"}, 202403008},
        {{"NUMF202403007", "NUMD202403050", "NUMA202403060"}, 202403008},
        {{"NUMF20240300x", "NUMF202403002"}, 202403003},
    };
    for (const Case& c : cases) {
        QStringList lines;
        for (int i = 0; i < c.numbers.size(); ++i)
            lines << Block(i, QStringList{c.numbers[i]} + InvoiceFields("").mid(1));
        Set(TFiche::KFacture, lines);
        EXPECT_EQ(fiche->Numerof(), c.next) << c.numbers.join(',').toStdString();
    }
}

TEST_F(Invoices, AnInvoiceIsWrittenAtTheEndAndReadBackWhole)
{
    Set(TFiche::KFacture, Join({Block(0, InvoiceFields("202403001")), Block(1, InvoiceFields("202403002"))}));
    fiche->LitFact();
    EXPECT_EQ(fiche->MaskEdit3->Text(), "202403001");
    fiche->ComboBox4->setEditText("Devis    ");
    fiche->RadioButton2->setChecked(true);
    fiche->Edit24->setText("2 rue Basse");
    fiche->Memo2->setPlainText("Merci\nA bientôt");
    fiche->StringGrid2->SetCells(0, 1, "R1");  // a 9-character line: written and read back
    fiche->StringGrid2->SetCells(6, 1, "1");
    Line(3, "R3", "2", "1,50", "", "1");
    fiche->StringGrid2->SetCells(1, 3, "Stylo\tbleu");
    fiche->ModifFacture = true;
    fiche->EcritFact();

    const QStringList lines = Lines(TFiche::KFacture);
    const QStringList block = lines.mid(lines.indexOf("<BLOC0000>"));
    // The rewritten block goes to the end of its list.
    EXPECT_EQ(lines.indexOf("<BLOC0000>"), Block(1, InvoiceFields("")).size());
    ASSERT_EQ(block.size(), 17);
    EXPECT_EQ(block.mid(1, 11), QStringList({"NUMD202403001", "14/03/2024", "1000", "Chèque", "Devis    ", "DUPONT",
                                             "2 rue Basse", "", "69001 LYON", "TTCY", "N"}));
    EXPECT_EQ(block[12], "FACTR1\t\t\t\t\t\t1");
    EXPECT_EQ(block[13], "FACTR3\tStylo bleu\t2\t1,50\t\t\t1");
    EXPECT_EQ(block.mid(14), QStringList({"MEMOMerci", "MEMOA bientôt", "</BLOC0000>"}));

    fiche->IndexFacture = 1;
    fiche->LitFact();
    EXPECT_TRUE(fiche->RadioButton1->isChecked());
    fiche->IndexFacture = 0;
    fiche->LitFact();
    EXPECT_EQ(fiche->MaskEdit3->Text(), "202403001");
    EXPECT_EQ(fiche->DateTimePicker1->date(), QDate(2024, 3, 14));
    EXPECT_EQ(fiche->ComboBox4->currentText(), "Devis    ");
    EXPECT_EQ(fiche->ComboBox3->currentText(), "Chèque");
    EXPECT_TRUE(fiche->RadioButton2->isChecked());
    EXPECT_EQ(fiche->Edit24->text(), "2 rue Basse");
    EXPECT_EQ(fiche->Memo2->toPlainText(), "Merci\nA bientôt");
    EXPECT_EQ(fiche->StringGrid2->Cells(0, 1), "R1");
    EXPECT_EQ(fiche->StringGrid2->Cells(0, 2), "R3");
    EXPECT_EQ(Trim(fiche->StringGrid2->Cells(5, 2)), "3,00");
    EXPECT_EQ(fiche->NbLignesFacture, 3);
    EXPECT_EQ(fiche->StaticText1->text(), "Facture non validée");
    EXPECT_FALSE(fiche->ModifFacture);
}

TEST_F(Invoices, MoreLinesThanTheGridHoldsStayInTheBlock)
{
    QStringList fields = InvoiceFields("202403001");
    for (int i = 1; i <= 65; ++i)
        fields << QString("FACTR%1\tx\t1\t1,00\t\t\t1").arg(i);
    Set(TFiche::KFacture, Block(0, fields));
    fiche->LitFact();
    EXPECT_EQ(fiche->StringGrid2->Cells(0, 63), "R63");
    fiche->Edit23->setText("MARTIN");
    fiche->EcritFact();
    const QStringList lines = Lines(TFiche::KFacture);
    EXPECT_TRUE(lines.contains("FACTR64\tx\t1\t1,00\t\t\t1"));
    EXPECT_TRUE(lines.contains("FACTR65\tx\t1\t1,00\t\t\t1"));
}

TEST_F(Invoices, TotalsInBothModesFromUnroundedAmounts)
{
    Set(TFiche::KFacture, {});
    fiche->LitFact();
    fiche->Edit22->setText("1000");
    TwoLines();
    fiche->RadioButton1->setChecked(true);
    Enter(2);
    Enter(2);  // a second computation counts nothing twice
    EXPECT_EQ(Totals(), QStringList({"11,00", "0,94", "11,95", "78,37"}));
    EXPECT_EQ(fiche->StringGrid2->Cells(5, 0), "Montant H.T.");
    EXPECT_EQ(Trim(fiche->StringGrid2->Cells(5, 1)), "2,40");
    EXPECT_EQ(Trim(fiche->StringGrid2->Cells(3, 2)), "8,60");

    fiche->RadioButton2->setChecked(true);
    fiche->Calculef();
    EXPECT_EQ(Totals(), QStringList({"10,16", "0,84", "11,00", "72,17"}));
    EXPECT_EQ(fiche->StringGrid2->Cells(5, 0), "Montant TTC");

    // The chosen currency alone.
    fiche->ModeDevise = 1;
    fiche->Calculef();
    EXPECT_EQ(fiche->Label29->text(), "");
}

TEST_F(Invoices, EnterFillsTheVatCodeAndMovesOn)
{
    Set(TFiche::KFacture, {});
    fiche->LitFact();
    Line(1, "R1", "2 h", "10", "", "");
    Enter(1);
    EXPECT_EQ(fiche->StringGrid2->Cells(6, 1), "1");
    EXPECT_EQ(fiche->StringGrid2->Row(), 2);
    EXPECT_EQ(fiche->StringGrid2->Col(), 0);
    EXPECT_EQ(Trim(fiche->StringGrid2->Cells(5, 1)), "20,00");
}

TEST_F(Invoices, ATypedPriceKeepsItsPrecisionUnderTheWholeNumberFormat)
{
    Set(TFiche::KFacture, {});
    fiche->LitFact();
    fiche->FormatMontant = "#";
    fiche->TauxTVA1 = 0;
    Line(1, "R1", "2", "1,50", "", "1");
    Enter(1);
    EXPECT_EQ(Trim(fiche->StringGrid2->Cells(3, 1)), "2");
    Enter(1);
    EXPECT_EQ(fiche->Label28->text(), "3");
    // Stored as typed: read again, the invoice counts the same.
    fiche->Edit22->setText("1000");
    fiche->EcritFact();
    fiche->LitFact();
    EXPECT_EQ(fiche->Label28->text(), "3");
    // A price typed over the rounded one is the new price.
    fiche->StringGrid2->SetCells(3, 1, "4");
    fiche->Calculef();
    EXPECT_EQ(fiche->Label28->text(), "8");
}

TEST_F(Invoices, DeletingALineRecomputesWhatIsLeft)
{
    Set(TFiche::KFacture, {});
    fiche->LitFact();
    TwoLines();
    fiche->RadioButton1->setChecked(true);
    fiche->Calculef();
    fiche->GrilleFactureActive = true;
    fiche->StringGrid2->setCurrentCell(0, 0);
    fiche->SupLigne1();
    EXPECT_EQ(fiche->StringGrid2->Cells(0, 1), "R2");
    EXPECT_TRUE(fiche->StringGrid2->Cells(0, 2).isEmpty());
    EXPECT_EQ(fiche->NbLignesFacture, 1);
    EXPECT_EQ(fiche->Label32->text(), "8,60");
}

TEST_F(Invoices, ValidationWritesTheMarkThenExactlyOneHistoryLine)
{
    Set(TFiche::KFacture, Block(0, QStringList(InvoiceFields("202403004"))
                                       + QStringList({"FACTR1\tx\t1\t2,67\t10\t\t1", "FACTR2\ty\t1\t8,60\t\t\t2"})));
    fiche->LitFact();
    EXPECT_EQ(fiche->Label28->text(), "11,95");
    {
        // No box: the state label says it.
        ScriptedDialogs dialogs;
        fiche->Button3Click();
        EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join('\n').toStdString();
        EXPECT_EQ(fiche->StaticText1->text(), "Facture validée");
        fiche->Button3Click();  // already validated: nothing
    }
    ASSERT_EQ(History(1), QStringList({"15/03/2024\tFacture 202403004\t" + fiche->Rset("11,95", 95)}));
    EXPECT_TRUE(History(0).isEmpty());
    const QStringList lines = Lines(TFiche::KFacture);
    EXPECT_EQ(lines[11], "Y");
    // Read again, it stays validated and locked; a paste changes none of what was posted.
    fiche->LitFact();
    EXPECT_EQ(fiche->FactureValidee, "Y");
    EXPECT_FALSE(fiche->Button3->isEnabled());
    EXPECT_TRUE(fiche->Edit22->isReadOnly());
    fiche->PressePapiers.Facture = {"999999999", "01/01/2020", "10001", "Espèces", "Avoir     ", "MARTIN", "", "", ""};
    fiche->Coller();
    EXPECT_EQ(fiche->MaskEdit3->Text(), "202403004");
    EXPECT_EQ(fiche->Edit22->text(), "1000");
    EXPECT_EQ(fiche->ComboBox4->currentText(), "Facture");
    EXPECT_EQ(fiche->DateTimePicker1->date(), QDate(2024, 3, 14));
    EXPECT_EQ(fiche->Edit23->text(), "MARTIN");
    EXPECT_EQ(fiche->ComboBox3->currentText(), "Espèces");
    {
        ScriptedDialogs dialogs;
        fiche->Button3Click();
    }
    EXPECT_EQ(History(1).size(), 1);
    // A fresh invoice starts unvalidated.
    fiche->Button2Click();
    EXPECT_EQ(fiche->FactureValidee, "N");
    EXPECT_TRUE(fiche->Button3->isEnabled());
    EXPECT_FALSE(fiche->Edit22->isReadOnly());
}

// "Valider" as the operator clicks it; an unreadable line is named by its row, the first one when
// several do not read.
TEST_F(Invoices, WhatCannotBePostedLeavesTheInvoiceUnvalidated)
{
    const QString good = "FACTR1\tx\t1\t2\t\t\t1";
    const QString notCounted = "FACTR2\ty\t\tdeux\t\t\t1";  // no quantity: takes no part
    struct Case {
        QString customer;
        QStringList lines;
        QString message;
        QString type = "Facture";
    };
    const Case cases[] = {
        {"1234", {good}, "Client inconnu : 1234"},
        {"100", {good}, "Client inconnu : 100"},
        {"1000", {"FACTR1\tx\t1\t2\tdix\t\t1"}, "Une ligne de la facture n'est pas lisible : ligne 1"},
        {"1000", {"FACTR1\tx\t1\t2\t\t\tz"}, "Une ligne de la facture n'est pas lisible : ligne 1"},
        {"1000",
         {good, notCounted, "FACTR3\tz\t1,5,0\t2\t\t\t1", "FACTR4\tw\t1\tdeux\t\t\t1"},
         "Une ligne de la facture n'est pas lisible : ligne 3"},
        {"1000", {"FACT\tx\t1\t2\t\t\t1"}, "Facture incomplète : code client, numéro et une ligne avec référence"},
        {"1000", {good}, "", "Devis    "},
    };
    for (const Case& c : cases) {
        Set(TFiche::KFacture, Block(0, QStringList(InvoiceFields("202403004", c.customer, c.type)) + c.lines));
        fiche->LitFact();
        {
            ScriptedDialogs dialogs;
            if (!c.message.isEmpty())
                dialogs.message(c.message);
            QTest::mouseClick(fiche->Button3, Qt::LeftButton);
        }
        EXPECT_EQ(fiche->FactureValidee, "N") << c.message.toStdString();
        EXPECT_TRUE(fiche->Button3->isEnabled());
        EXPECT_EQ(Lines(TFiche::KFacture)[11], "N");
        EXPECT_TRUE(History(0).isEmpty());
        EXPECT_TRUE(History(1).isEmpty());
    }
}

TEST_F(Invoices, ANewInvoiceNeverTakesTheNumberOfABlock)
{
    Set(TFiche::KFacture, Join({Block(0, InvoiceFields("202403001")), Block(1, InvoiceFields("202403002"))}));
    fiche->NbFactures = 1;  // a count behind its list
    fiche->LitFact();
    fiche->Button2Click();
    EXPECT_EQ(fiche->IndexFacture, 2);
    EXPECT_EQ(fiche->MaskEdit3->Text(), "202403003");
    // The blank card not yet written is the one the next "Créer" shows again.
    fiche->Button2Click();
    EXPECT_EQ(fiche->IndexFacture, 2);
    EXPECT_EQ(fiche->NbFactures, 3);

    QStringList full;
    for (int i = 0; i < 9999; ++i)
        full << Block(i, {"NUMF202403001"});
    Set(TFiche::KFacture, full);
    ScriptedDialogs dialogs;
    dialogs.message("Le fichier est plein");
    fiche->Button2Click();
    EXPECT_EQ(fiche->NbFactures, 9999);
    EXPECT_EQ(fiche->IndexFacture, 0);
}

TEST_F(Invoices, ANewInvoiceFromTheCustomerCard)
{
    Set(TFiche::KFacture, {});
    ShowPage(TFiche::KClient);
    fiche->IndexClient = 1;
    fiche->LitFiche();
    fiche->NouvFact();
    EXPECT_EQ(fiche->PageControl1->currentWidget(), fiche->TabSheet2);
    EXPECT_EQ(fiche->Edit22->text(), "1000");
    EXPECT_EQ(fiche->Edit23->text(), "DUPONT");
    EXPECT_EQ(fiche->Edit24->text(), "1 rue Haute");
    EXPECT_EQ(fiche->Edit26->text(), "69001 LYON");
    EXPECT_EQ(fiche->MaskEdit3->Text(), "202403001");
}

TEST_F(Invoices, SearchByNumberFindsTheBlockWhereverItMoved)
{
    const QStringList line{"FACTR1\tx\t1\t2\t\t\t1"};
    Set(TFiche::KFacture,
        Join({Block(0, InvoiceFields("202403001") + line), Block(1, InvoiceFields("202403002") + line)}));
    fiche->LitFact();
    // Written by the search itself: the block goes to the end, and is looked up again there.
    fiche->Edit23->setText("MOVED");
    ScriptedDialogs dialogs;
    dialogs.input("Chercher facture", "F202403001").input("Chercher facture", "F202409999");
    fiche->ChercheFact();
    EXPECT_EQ(Lines(TFiche::KFacture).indexOf("<BLOC0000>"), 14);
    EXPECT_EQ(fiche->IndexFacture, 0);
    EXPECT_EQ(fiche->Edit23->text(), "MOVED");
    fiche->ChercheFact();
    EXPECT_EQ(fiche->IndexFacture, 0);
    EXPECT_EQ(fiche->MaskEdit3->Text(), "202403001");
}

// A click on a line's "Désignation", with the mouse where the operator clicks: on the cell's
// place in the grid, or on its editor when the cell already has it. An empty designation opens
// the stock; one that is an article's code takes the article; any other keeps the line's
// reference.
TEST_F(Invoices, AClickOnADesignationTakesAnArticle)
{
    Set(TFiche::KArticle, Join({Block(0, {"10001", "", "Stylo", "   1,50", "1", "707000", ""}),
                                Block(1, {"10002", "", "Gomme", "   0,80", "1", "707000", ""})}));
    struct Case {
        const char* name;
        QString designation;  // in the cell before the click
        bool onEditor;        // the cell is current, its editor covers it
        bool listOpens;       // the stock is shown, its second article chosen
        QString ref, designationAfter, price;
    };
    const Case cases[] = {
        {"empty, in the grid", "", false, true, "10002", "Gomme", "0,80"},
        {"empty, on its editor", "", true, true, "10002", "Gomme", "0,80"},
        {"an article's code", "10001", false, false, "10001", "Stylo", "1,50"},
        {"an article's code, on its editor", "10001", true, false, "10001", "Stylo", "1,50"},
        {"no article's code", "Gomme", false, false, "R9", "Gomme", ""},
    };
    TStringGrid* grid = fiche->StringGrid2;
    for (const Case& c : cases) {
        Set(TFiche::KFacture, {});
        fiche->LitFact();
        grid->SetCells(0, 2, c.designation.isEmpty() ? "" : "R9");
        grid->SetCells(1, 2, c.designation);
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        fiche->DoitSauver = false;
        QWidget* target = grid->viewport();
        QPoint at = grid->visualRect(grid->model()->index(1, invoice::ColDesignation)).center();
        if (c.onEditor) {
            grid->setCurrentCell(1, invoice::ColDesignation);
            target = grid->CellEditor();
            ASSERT_NE(target, nullptr) << c.name;
            ASSERT_TRUE(target->geometry().contains(at)) << c.name << ": the editor covers its cell";
            at = target->rect().center();
        }
        ScriptedDialogs dialogs;
        if (c.listOpens)
            dialogs.dialog("TListeArt1", ChooseRow(1));
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        EXPECT_TRUE(dialogs.done()) << c.name;
        EXPECT_EQ(grid->Cells(0, 2), c.ref) << c.name;
        EXPECT_EQ(grid->Cells(1, 2), c.designationAfter) << c.name;
        EXPECT_EQ(Trim(grid->Cells(3, 2)), c.price) << c.name;
        EXPECT_EQ(grid->Col(), c.price.isEmpty() ? invoice::ColDesignation : invoice::ColQuantity) << c.name;
        EXPECT_TRUE(fiche->DoitSauver) << c.name;
    }
}

}  // namespace

namespace {

// As the operator does it: a quantity typed into the cell editor, then Enter; the line is
// computed from what was typed, and "Supprimer ligne" works while the editor is open.
TEST_F(Invoices, TypedIntoTheCellEditorThenEnter)
{
    Set(TFiche::KFacture, {});
    fiche->LitFact();
    bool supprimer = false;
    fiche->ActiveSupprimerLigne = [&](bool on) { supprimer = on; };
    Line(1, "R1", "", "2,50", "", "1");
    fiche->StringGrid2->setFocus();
    fiche->StringGrid2->setCurrentCell(0, 2);
    fiche->StringGrid2->editItem(fiche->StringGrid2->item(0, 2));
    QWidget* editor = fiche->StringGrid2->CellEditor();
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    QTest::keyClicks(editor, "4");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(Trim(fiche->StringGrid2->Cells(2, 1)), "4");
    EXPECT_EQ(Trim(fiche->StringGrid2->Cells(5, 1)), "10,00");
    EXPECT_EQ(fiche->StringGrid2->Row(), 2);
    EXPECT_TRUE(fiche->GrilleFactureActive);
    EXPECT_TRUE(supprimer);
    fiche->Edit23->setFocus();
    EXPECT_FALSE(fiche->GrilleFactureActive);
    EXPECT_FALSE(supprimer);
}

}  // namespace
