// The printouts of the customer, article, machine and cash-ticket cards as tables, and PrintCard,
// the one function that lays every card out from them on one portrait page.
//
// Every card prints in the same order: its fields (a label, and the text its control shows, each
// at a place of its own), its check boxes (the mark "[X] " or "[ ] " then the box's text), its
// grid from the header row to the first row whose column 0 is empty, then its memos. A card is
// never broken over pages: what falls below the page is not printed. Positions are whole
// millimetres as handed to Mh and Mv; each card's rows stand in the order the card is read.
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <span>
#include "manager/cardfile/fiche_cartes.h"
#include "manager/cardfile/impression.h"
#include "platform/widgets/maskedit.h"
#include "platform/widgets/stringgrid.h"

namespace {

using cartes::Control;
using cartes::ControlOf;

struct PrintedField {
    TFiche::Kind card;
    const char* label;
    int x, y;
    ControlOf control;
    int valueX, valueY;
};

struct PrintedMark {
    TFiche::Kind card;
    const char* text;
    int x, y;
    ControlOf box;
    const char* unticked = nullptr;  // the text when the box is not ticked, where it differs
};

struct PrintedGrid {
    TFiche::Kind card;
    ControlOf grid;
    int y;  // the header row's
    std::span<const int> columns;
};

struct PrintedMemo {
    TFiche::Kind card;
    ControlOf memo;
    int x, y;  // the first line's
};

// The customer's values stand 30 mm (left column) or 25 mm (right column) after their label; the
// machine's computer name and the ticket's customer code stand on the line below theirs. Amounts
// print as shown, with the blanks that right-justify them.
const PrintedField Fields[] = {
    {TFiche::KClient, "Code client", 5, 5, Control<&TFiche::Edit1>, 35, 5},
    {TFiche::KClient, "Nom / Société", 5, 10, Control<&TFiche::Edit2>, 35, 10},
    {TFiche::KClient, "Adresse", 5, 15, Control<&TFiche::Edit3>, 35, 15},
    {TFiche::KClient, "Adresse", 5, 20, Control<&TFiche::Edit4>, 35, 20},
    {TFiche::KClient, "Code postal", 5, 25, Control<&TFiche::Edit5>, 35, 25},
    {TFiche::KClient, "Ville", 5, 30, Control<&TFiche::Edit6>, 35, 30},
    {TFiche::KClient, "Pays", 5, 35, Control<&TFiche::Edit7>, 35, 35},
    {TFiche::KClient, "Téléphone", 5, 40, Control<&TFiche::Edit8>, 35, 40},
    {TFiche::KClient, "Fax", 5, 45, Control<&TFiche::Edit9>, 35, 45},
    {TFiche::KClient, "E.mail", 5, 50, Control<&TFiche::Edit10>, 35, 50},
    {TFiche::KClient, "Login", 110, 5, Control<&TFiche::Edit11>, 135, 5},
    {TFiche::KClient, "Mot de passe", 110, 10, Control<&TFiche::Edit12>, 135, 10},
    {TFiche::KClient, "Total minutes", 110, 15, Control<&TFiche::Edit13>, 135, 15},
    {TFiche::KClient, "Minustes dispo.", 110, 20, Control<&TFiche::Edit14>, 135, 20},
    {TFiche::KClient, "cumul CA", 110, 25, Control<&TFiche::Edit15>, 135, 25},
    {TFiche::KClient, "Dern. passage", 110, 30, Control<&TFiche::MaskEdit1>, 135, 30},
    {TFiche::KClient, "Heure", 110, 35, Control<&TFiche::MaskEdit2>, 135, 35},

    {TFiche::KArticle, "Code article", 5, 5, Control<&TFiche::Edit38>, 35, 5},
    {TFiche::KArticle, "Famille", 55, 5, Control<&TFiche::ComboBox9>, 75, 5},
    {TFiche::KArticle, "Désignation", 5, 10, Control<&TFiche::Edit48>, 35, 10},
    {TFiche::KArticle, "Prix", 5, 15, Control<&TFiche::Edit39>, 35, 15},
    {TFiche::KArticle, "Taux TVA", 5, 20, Control<&TFiche::Edit40>, 35, 20},
    {TFiche::KArticle, "Compte", 5, 25, Control<&TFiche::Edit41>, 35, 25},
    {TFiche::KArticle, "Fournisseur", 5, 30, Control<&TFiche::ComboBox10>, 35, 30},

    {TFiche::KPoste, "Numéro machine", 5, 5, Control<&TFiche::Edit16>, 35, 5},
    {TFiche::KPoste, "Nom machine", 55, 5, Control<&TFiche::Edit17>, 75, 10},
    {TFiche::KPoste, "Type machine", 5, 10, Control<&TFiche::Edit18>, 35, 10},
    {TFiche::KPoste, "Taille disque", 5, 15, Control<&TFiche::Edit19>, 35, 15},
    {TFiche::KPoste, "Ram", 5, 20, Control<&TFiche::Edit27>, 35, 20},
    {TFiche::KPoste, "OS", 5, 25, Control<&TFiche::ComboBox1>, 35, 25},
    {TFiche::KPoste, "Adresse IP", 5, 30, Control<&TFiche::Edit29>, 35, 30},

    {TFiche::KTicket, "Numéro ticket", 5, 5, Control<&TFiche::Edit28>, 35, 5},
    {TFiche::KTicket, "Code client", 55, 5, Control<&TFiche::Edit32>, 75, 10},
    {TFiche::KTicket, "Nom client", 5, 10, Control<&TFiche::Edit33>, 35, 10},
    {TFiche::KTicket, "Code machine", 5, 15, Control<&TFiche::Edit34>, 35, 15},
    {TFiche::KTicket, "Nom machine", 5, 20, Control<&TFiche::Edit35>, 35, 20},
    {TFiche::KTicket, "Date début", 5, 25, Control<&TFiche::MaskEdit4>, 35, 25},
    {TFiche::KTicket, "Heure début", 60, 25, Control<&TFiche::MaskEdit5>, 90, 25},
    {TFiche::KTicket, "Date fin", 5, 30, Control<&TFiche::MaskEdit6>, 35, 30},
    {TFiche::KTicket, "Heure fin", 60, 30, Control<&TFiche::MaskEdit7>, 90, 30},
    {TFiche::KTicket, "Temps", 5, 35, Control<&TFiche::Edit36>, 35, 35},
    {TFiche::KTicket, "Prix", 5, 40, Control<&TFiche::Edit37>, 35, 40},
    {TFiche::KTicket, "Réglé", 5, 45, Control<&TFiche::Edit42>, 35, 45},
    {TFiche::KTicket, "solde", 5, 50, Control<&TFiche::Edit43>, 35, 50},
};

// The machine's settings print the printout's own texts ("Atl", and two blanks before "client"
// when the box is not ticked).
const PrintedMark Marks[] = {
    {TFiche::KPoste, "Hors service", 35, 35, Control<&TFiche::CheckBox4>},
    {TFiche::KPoste, "Cacher la barre des tâches", 110, 5, Control<&TFiche::CheckBox5>},
    {TFiche::KPoste, "Cacher les icônes du bureau", 110, 10, Control<&TFiche::CheckBox6>},
    {TFiche::KPoste, "Empêcher la fermeture du programme client", 110, 15, Control<&TFiche::CheckBox7>},
    {TFiche::KPoste, "Démarrer automatiquement le poste client", 110, 20, Control<&TFiche::CheckBox8>,
     "Démarrer automatiquement le poste  client"},
    {TFiche::KPoste, "Empêcher Atl+Ctrl+Del (Win95/98/Me)", 110, 25, Control<&TFiche::CheckBox9>},
    {TFiche::KPoste, "Autoriser Internet Explorer", 110, 30, Control<&TFiche::CheckBox10>},
    {TFiche::KPoste, "Autoriser Outlook", 110, 35, Control<&TFiche::CheckBox11>},
    {TFiche::KPoste, "Autoriser Yahoo", 110, 40, Control<&TFiche::CheckBox12>},
    {TFiche::KPoste, "Autoriser Word", 110, 45, Control<&TFiche::CheckBox13>},
    {TFiche::KPoste, "Autoriser Aol", 110, 50, Control<&TFiche::CheckBox14>},

    {TFiche::KTicket, "Ticket payé", 60, 50, Control<&TFiche::CheckBox3>},
};

constexpr int HistoryColumns[] = {5, 35, 60};          // date, label, amount
constexpr int DetailColumns[] = {110, 140, 150, 175};  // designation, quantity, unit price, amount

// The ticket's details stand beside its fields; their rows from the tenth on overlap the comment.
const PrintedGrid Grids[] = {
    {TFiche::KClient, Control<&TFiche::StringGrid1>, 70, HistoryColumns},
    {TFiche::KArticle, Control<&TFiche::StringGrid4>, 40, HistoryColumns},
    {TFiche::KPoste, Control<&TFiche::StringGrid3>, 60, HistoryColumns},
    {TFiche::KTicket, Control<&TFiche::StringGrid5>, 10, DetailColumns},
};

// The article's description and observations share the column at 120 mm, so a description of
// more than six lines runs into the observations.
const PrintedMemo Memos[] = {
    {TFiche::KClient, Control<&TFiche::Memo1>, 120, 70},  {TFiche::KArticle, Control<&TFiche::Memo6>, 120, 10},
    {TFiche::KArticle, Control<&TFiche::Memo5>, 120, 40}, {TFiche::KPoste, Control<&TFiche::Memo3>, 120, 60},
    {TFiche::KTicket, Control<&TFiche::Memo4>, 120, 60},
};

// The text a card's control shows: a mask edit's with its blanks and separators ("  /  /    ").
QString ShownText(const QWidget* control)
{
    if (const auto* mask = qobject_cast<const TMaskEdit*>(control))
        return mask->Text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    return static_cast<const QLineEdit*>(control)->text();
}

// The card's document name: its kind and the value of its first field, its code or number
// ("Client 10001"), the name of its file when it prints to one.
QString DocumentName(TFiche& f, TFiche::Kind card)
{
    const char* words[TFiche::KindCount] = {"Client", "Facture", "Article", "Machine", "Ticket"};
    for (const PrintedField& field : Fields)
        if (field.card == card)
            return QLatin1String(words[card]) + QLatin1Char(' ') + ShownText(field.control(f)).trimmed();
    return QLatin1String(words[card]);
}

}  // namespace

void PrintCard(TFiche& f, TFiche::Kind card)
{
    PrintJob job(f, platform::Orientation::Portrait, DocumentName(f, card));
    if (!job.Started())
        return;
    for (const PrintedField& field : Fields) {
        if (field.card != card)
            continue;
        job.Text(field.x, field.y, QString::fromUtf8(field.label));
        job.Text(field.valueX, field.valueY, ShownText(field.control(f)));
    }
    for (const PrintedMark& mark : Marks) {
        if (mark.card != card)
            continue;
        const bool ticked = static_cast<const QCheckBox*>(mark.box(f))->isChecked();
        const char* text = ticked || !mark.unticked ? mark.text : mark.unticked;
        job.Text(mark.x, mark.y, QLatin1String(ticked ? "[X] " : "[ ] ") + QString::fromUtf8(text));
    }
    for (const PrintedGrid& grid : Grids)
        if (grid.card == card)
            job.Grid(static_cast<const TStringGrid*>(grid.grid(f)), grid.y, grid.columns);
    for (const PrintedMemo& memo : Memos)
        if (memo.card == card)
            job.Memo(static_cast<const QPlainTextEdit*>(memo.memo(f)), memo.x, memo.y);
}
