// The lines the core names in a block (blocks::CustomerLine, MachineLine, TicketLine) are the lines
// the cards write their fields to: the server and the statistics read by the names, the cards
// write by the order of their tables, and the two must never drift apart.
#include <QLineEdit>
#include "manager/core/blocks.h"
#include "support/card_fixture.h"

using namespace cards;

namespace {

struct NamedLine {
    TFiche::Kind kind;
    int line;
    QLineEdit* TFiche::*field;
};

const NamedLine NamedLines[] = {
    {TFiche::KClient, blocks::CustomerLine::Code, &TFiche::Edit1},
    {TFiche::KClient, blocks::CustomerLine::Name, &TFiche::Edit2},
    {TFiche::KClient, blocks::CustomerLine::Address, &TFiche::Edit3},
    {TFiche::KClient, blocks::CustomerLine::Address2, &TFiche::Edit4},
    {TFiche::KClient, blocks::CustomerLine::PostalCode, &TFiche::Edit5},
    {TFiche::KClient, blocks::CustomerLine::Town, &TFiche::Edit6},
    {TFiche::KClient, blocks::CustomerLine::Country, &TFiche::Edit7},
    {TFiche::KClient, blocks::CustomerLine::Telephone, &TFiche::Edit8},
    {TFiche::KClient, blocks::CustomerLine::Fax, &TFiche::Edit9},
    {TFiche::KClient, blocks::CustomerLine::Email, &TFiche::Edit10},
    {TFiche::KClient, blocks::CustomerLine::Login, &TFiche::Edit11},
    {TFiche::KClient, blocks::CustomerLine::Password, &TFiche::Edit12},
    {TFiche::KClient, blocks::CustomerLine::TotalMinutes, &TFiche::Edit13},
    {TFiche::KClient, blocks::CustomerLine::MinutesLeft, &TFiche::Edit14},
    {TFiche::KClient, blocks::CustomerLine::Turnover, &TFiche::Edit15},
    {TFiche::KClient, blocks::CustomerLine::PendingLabel, &TFiche::Edit20},
    {TFiche::KClient, blocks::CustomerLine::PendingAmount, &TFiche::Edit21},
    {TFiche::KClient, blocks::CustomerLine::TotalDue, &TFiche::Edit44},
    {TFiche::KPoste, blocks::MachineLine::Number, &TFiche::Edit16},
    {TFiche::KPoste, blocks::MachineLine::Name, &TFiche::Edit17},
    {TFiche::KPoste, blocks::MachineLine::Type, &TFiche::Edit18},
    {TFiche::KPoste, blocks::MachineLine::Address, &TFiche::Edit29},
    {TFiche::KTicket, blocks::TicketLine::Customer, &TFiche::Edit32},
    {TFiche::KTicket, blocks::TicketLine::CustomerName, &TFiche::Edit33},
    {TFiche::KTicket, blocks::TicketLine::Machine, &TFiche::Edit34},
    {TFiche::KTicket, blocks::TicketLine::MachineName, &TFiche::Edit35},
    {TFiche::KTicket, blocks::TicketLine::Minutes, &TFiche::Edit36},
    {TFiche::KTicket, blocks::TicketLine::Price, &TFiche::Edit37},
    {TFiche::KTicket, blocks::TicketLine::Paid, &TFiche::Edit42},
    {TFiche::KTicket, blocks::TicketLine::Balance, &TFiche::Edit43},
};

// Each field is given a text of its own on the card, the card is written, and each named line of
// the block must hold its field's text.
TEST_F(CardFixture, EachNamedLineHoldsTheFieldItsCardWritesThere)
{
    const std::pair<TFiche::Kind, QStringList> records[] = {
        {TFiche::KClient, Block(0, CustomerFields("10001", "DUPONT"))},
        {TFiche::KPoste, Block(0, MachineFields("1", "PC01"))},
        {TFiche::KTicket, Block(0, TicketRecord{.number = "NUMT20240301", .customer = "10001"})},
    };
    for (const auto& [kind, block] : records) {
        Set(kind, block);
        ShowPage(kind);
        const TFiche::RecordKind& k = TFiche::KindOf(kind);
        (fiche.get()->*k.reader)();
        int n = 0;
        for (const NamedLine& named : NamedLines)
            if (named.kind == kind)
                (fiche.get()->*named.field)->setText(QStringLiteral("v%1").arg(++n));
        fiche.get()->*k.modified = true;
        (fiche.get()->*k.writer)();
        const blocks::Fields fields = blocks::FieldLines(fiche->ListOf(kind), 0, blocks::LastLineRead);
        n = 0;
        for (const NamedLine& named : NamedLines)
            if (named.kind == kind)
                EXPECT_EQ(fields.line(named.line), QStringLiteral("v%1").arg(++n))
                    << "kind " << kind << ", line +" << named.line;
    }
}

}  // namespace
