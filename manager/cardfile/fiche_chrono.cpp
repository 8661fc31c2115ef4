// The ticket's time and price: the chrono buttons, minutes from the two times, the tariff table,
// the detail grid with its quick buttons and article pick, the picks of customer and machine,
// and the key filters of the ticket's amounts and details. The arithmetic is the core's
// (manager/core/ticket.h): these operations read the card, call it and show the result.
#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include "manager/cardfile/choisir.h"
#include "manager/cardfile/fiche_cartes.h"
#include "manager/core/blocks.h"
#include "manager/core/number_memo.h"
#include "manager/core/ticket.h"
#include "manager/shell/boutons.h"
#include "manager/shell/listeart1.h"
#include "manager/shell/listecli.h"
#include "manager/shell/listepst.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/widgets/stringgrid.h"

using namespace rtl;

namespace {

constexpr QChar EnterKey = QChar(13);
constexpr QChar TabKey = QChar(9);
constexpr QChar BackspaceKey = QChar(8);

const QString AmountCharacters = QStringLiteral("1234567890,");

// Where a detail's unit price came from: an article put it there (a quick button, "Autres"), the
// operator typed it, or it is not known (read with the ticket).
constexpr int PriceOriginRole = Qt::UserRole;
constexpr int PriceColumn = 2;
constexpr int ArticleDesignationLine = 3;
constexpr int ArticlePriceLine = 4;

void SetPriceOrigin(TStringGrid* grid, int row, const QVariant& fromArticle)
{
    if (QTableWidgetItem* it = grid->item(row - grid->FixedRows(), PriceColumn))
        it->setData(PriceOriginRole, fromArticle);
}

// Whether an article bearing `designation` has the price `price`, as numbers.
bool ArticlesOwnPrice(const RecordList& articles, const QString& designation, const QString& price)
{
    numbers::Memo memo;
    const std::optional<double> shown = memo.Float(numbers::Trimmed(price));
    if (!shown)
        return false;
    const auto samePrice = [&](int, const blocks::Fields& fields) {
        return fields.line(ArticleDesignationLine) == designation
               && memo.Float(numbers::Trimmed(fields.line(ArticlePriceLine))) == shown;
    };
    return blocks::ForEachBlock(articles, ArticlePriceLine, samePrice) >= 0;
}

// A price of unknown origin is taken for an article's when the row shows an article's designation
// at that article's own price: nothing the operator typed differs from it.
bool PriceFromArticle(TStringGrid* grid, const RecordList& articles, int row)
{
    const QTableWidgetItem* it = grid->item(row - grid->FixedRows(), PriceColumn);
    const QVariant origin = it ? it->data(PriceOriginRole) : QVariant();
    if (origin.isValid())
        return origin.toBool();
    return ArticlesOwnPrice(articles, grid->Cells(0, row), grid->Cells(PriceColumn, row));
}

}  // namespace

void cartes::ForgetPriceOrigins(TFiche& f)
{
    for (int row = f.StringGrid5->FixedRows(); row < f.StringGrid5->RowCount(); ++row)
        SetPriceOrigin(f.StringGrid5, row, QVariant());
}

// ---- timing --------------------------------------------------------------------------------------

void TFiche::Temp()
{
    Edit36->setText(IntToStr(ticket::MinutesBetween(MaskEdit5->Text(), MaskEdit7->Text())));
}

void TFiche::SpeedButton6Click()
{
    if (!ticket::NoTime(MaskEdit5->Text()))
        return;
    MaskEdit4->SetText(FormatDateTime(QStringLiteral("dd/mm/yyyy"), Date()));
    MaskEdit5->SetText(FormatDateTime(QStringLiteral("hh:nn"), Now()));
}

// The ticket is priced whole: its time and what was sold with it.
void TFiche::SpeedButton7Click()
{
    if (!ticket::NoTime(MaskEdit7->Text()))
        return;
    MaskEdit6->SetText(FormatDateTime(QStringLiteral("dd/mm/yyyy"), Date()));
    MaskEdit7->SetText(FormatDateTime(QStringLiteral("hh:nn"), Now()));
    Temp();
    Calculec();
}

// A booked ticket keeps its booked minutes and price, whatever the tariffs say since.
void TFiche::MaskEdit7Exit()
{
    if (TicketValide == QLatin1String("Y"))
        return;
    Temp();
    Calculec();
}

void TFiche::Edit36Exit()
{
    if (TicketValide == QLatin1String("Y"))
        return;
    Calculec();
}

// ---- pricing -------------------------------------------------------------------------------------

void TFiche::Calcule()
{
    if (const std::optional<QString> price =
            ticket::TimePriceText(Edit36->text(), CheckBox15->isChecked(), *this, FormatMontant))
        Edit37->setText(Rset(*price, 80));
}

void TFiche::Calculec()
{
    ticket::Details details;
    for (int r = 1; r <= ticket::CountedDetailRows; ++r) {
        const QString q = Trim(StringGrid5->Cells(1, r));
        StringGrid5->SetCells(1, r, Rset(q, 40));
        if (q.isEmpty())
            continue;
        const ticket::Detail detail = ticket::ReadDetail(q, StringGrid5->Cells(2, r));
        if (detail.unitRead)
            StringGrid5->SetCells(2, r, Rset(Trim(FormatFloat(FormatMontant, detail.unitPrice)), 60));
        StringGrid5->SetCells(3, r, Rset(FormatFloat(FormatMontant, detail.Amount()), 70));
        // The amount of the unit price as typed, not as the cell now shows it rounded.
        details.Add(detail);
    }

    Label63->setText(FormatFloat(FormatMontant, details.total));
    // A booked ticket keeps the price it was booked at: repricing it with today's tariffs would
    // write a price over it that the customer's account never saw.
    if (TicketValide == QLatin1String("Y"))
        return;
    if (const std::optional<QString> price =
            ticket::Price(Edit36->text(), CheckBox15->isChecked(), details, *this, FormatMontant))
        Edit37->setText(Rset(*price, 80));
}

// ---- key filters ---------------------------------------------------------------------------------

// Only digits and the decimal comma go into an amount; Backspace is dropped with the rest.
// Tab and Delete are not characters typed into the field but moves and edits, and go on.
void TFiche::Edit42KeyPress(QChar& key)
{
    if (key == TabKey || key == QChar(127))
        return;
    if (key == QLatin1Char('.'))
        key = QLatin1Char(',');
    if (!AmountCharacters.contains(key))
        key = QChar();
}

void TFiche::StringGrid5KeyPress(QChar& key)
{
    // A booked ticket's details are final.
    if (TicketValide == QLatin1String("Y")) {
        key = QChar();
        return;
    }
    ModifTicket = true;
    if (key == BackspaceKey)
        return;
    const int col = StringGrid5->Col();
    const int row = StringGrid5->Row();
    if (col >= 1 && col <= 3) {
        if (key == QLatin1Char('.'))
            key = QLatin1Char(',');
        else if (key.unicode() > 32 && !AmountCharacters.contains(key))
            key = QChar();
    }
    if (key == TabKey && col == 3)
        key = EnterKey;
    NbLignesTicket = std::max(NbLignesTicket, row);
    if (col == 0 && StringGrid5->Cells(0, row).size() > 40)
        key = QChar();
    if (key == EnterKey && col >= 1) {
        Calculec();
        StringGrid5->SetCol(0);
        NbLignesTicket = std::max(NbLignesTicket, StringGrid5->Row());
        if (NbLignesTicket < ticket::CountedDetailRows)
            StringGrid5->SetRow(StringGrid5->Row() + 1);
        // The Enter has done its work; the grid must not act on it again.
        key = QChar();
    }
}

// ---- articles into the details -------------------------------------------------------------------

void TFiche::Button11(const QString& code)
{
    if (TicketValide == QLatin1String("Y"))
        return;
    ModifTicket = true;
    DoitSauver = true;
    if (code.isEmpty())
        return;
    const int block = blocks::BlockOfCode(ListeArticles, code);
    if (block < 0 || ListeArticles.Count() <= block + ArticlePriceLine)
        return;
    const int row = StringGrid5->Row();
    // A unit price the operator typed on the row stays; one that an article put there was that
    // article's, and gives way to this one's.
    const bool typedPrice =
        !StringGrid5->Cells(PriceColumn, row).isEmpty() && !PriceFromArticle(StringGrid5, ListeArticles, row);
    StringGrid5->SetCells(0, row, ListeArticles.Strings(block + ArticleDesignationLine));
    if (typedPrice)
        return;
    StringGrid5->SetCells(PriceColumn, row, Trim(ListeArticles.Strings(block + ArticlePriceLine)));
    SetPriceOrigin(StringGrid5, row, true);
    // On to the quantity.
    StringGrid5->setFocus();
    StringGrid5->SetCol(1);
}

void TFiche::SpeedButton8Click()
{
    Button11(CodeBouton1);
}

void TFiche::SpeedButton9Click()
{
    Button11(CodeBouton2);
}

void TFiche::SpeedButton10Click()
{
    Button11(CodeBouton3);
}

void TFiche::SpeedButton11Click()
{
    if (TicketValide == QLatin1String("Y"))
        return;
    ModifTicket = true;
    DoitSauver = true;
    if (!StringGrid5->Cells(0, StringGrid5->Row()).isEmpty())
        return;
    const QString code = Choisir<TListeArt1>(this, ListeArticles);
    if (!code.isEmpty())
        Button11(code);
}

// ---- picks ---------------------------------------------------------------------------------------

void TFiche::SpeedButton4Click()
{
    const QString code = Choisir<TListeCli>(this, ListeClients);
    if (code.isEmpty())
        return;
    Edit32->setText(code);
    const int block = blocks::BlockOfCode(ListeClients, code);
    if (block < 0 || ListeClients.Count() <= block + 8)
        return;
    Edit33->setText(ListeClients.Strings(block + 4));
    // A customer with bought minutes is a subscriber; the box is never unticked here.
    if (block + 15 < ListeClients.Count() && !ListeClients.Strings(block + 15).isEmpty())
        CheckBox15->setChecked(true);
}

void TFiche::SpeedButton5Click()
{
    const QString number = Choisir<TListePst>(this, ListePostes);
    if (number.isEmpty())
        return;
    Edit34->setText(number);
    const int block = blocks::BlockOfCode(ListePostes, number);
    if (block >= 0 && ListePostes.Count() > block + 2)
        Edit35->setText(ListePostes.Strings(block + 2));
}

// ---- the quick buttons' set-up -------------------------------------------------------------------

// The codes come back on OK; the captions only when the first one is not empty, so that a button
// never loses its caption.
void TFiche::Boutons1()
{
    TBoutons::Texts captions = {SpeedButton8->text(), SpeedButton9->text(), SpeedButton10->text()};
    TBoutons::Texts codes = {CodeBouton1, CodeBouton2, CodeBouton3};
    TBoutons dialog(this);
    cartes::KeepFieldsEncodable(*this, &dialog);
    dialog.Init(ListeArticles, captions, codes);
    platform::Dialogs().exec(&dialog);
    dialog.Result(captions, codes);
    CodeBouton1 = codes[0];
    CodeBouton2 = codes[1];
    CodeBouton3 = codes[2];
    if (captions[0].isEmpty())
        return;
    SpeedButton8->setText(captions[0]);
    SpeedButton9->setText(captions[1]);
    SpeedButton10->setText(captions[2]);
}

// ---- connections ---------------------------------------------------------------------------------

void TFiche::ConnectPricing()
{
    using platform::guard;
    for (QLineEdit* amount : {Edit37, Edit42, Edit43})
        cartes::OnAmountKeyPress(amount, guard(this, &TFiche::Edit42KeyPress));
    StringGrid5->SetOnKeyPress(guard(this, &TFiche::StringGrid5KeyPress));
    // A price the operator types is the operator's, whatever put the one before it.
    connect(StringGrid5, &TStringGrid::CellEdited, this, [this](int col, int row) {
        if (col == PriceColumn)
            SetPriceOrigin(StringGrid5, row, false);
    });
    cartes::OnExit(MaskEdit7, guard(this, &TFiche::MaskEdit7Exit));
    cartes::OnExit(Edit36, guard(this, &TFiche::Edit36Exit));
    const std::pair<QAbstractButton*, void (TFiche::*)()> clicks[] = {
        {SpeedButton4, &TFiche::SpeedButton4Click},
        {SpeedButton5, &TFiche::SpeedButton5Click},
        {SpeedButton6, &TFiche::SpeedButton6Click},
        {SpeedButton7, &TFiche::SpeedButton7Click},
        {SpeedButton8, &TFiche::SpeedButton8Click},
        {SpeedButton9, &TFiche::SpeedButton9Click},
        {SpeedButton10, &TFiche::SpeedButton10Click},
        {SpeedButton11, &TFiche::SpeedButton11Click},
        {Button5, &TFiche::Button5Click},
    };
    for (const auto& [button, handler] : clicks)
        connect(button, &QAbstractButton::clicked, this, guard(this, handler));
}
