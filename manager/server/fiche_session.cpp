// A workstation's session on its cash ticket: "connect" opens the ticket, "time" answers the
// minutes since it opened (and warns when its end time comes), "quit" closes and prices it.
//
// The session's ticket is the one the ticket card's own operations open and close; it is found
// again by its "NUMT" number whenever its block number no longer leads to it (a ticket deleted
// before it, another set opened), and nothing is closed once it is gone. A session whose
// connection ends without "quit" is closed as "quit" would close it.
#include <cmath>
#include "manager/cardfile/fiche.h"
#include "manager/server/lookups.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/widgets/maskedit.h"
#include "wsocket/wsockets.h"

using namespace rtl;
using blocks::TicketLine;
using server::ReadTime;

namespace {

constexpr int MinutesPerDay = 1440;
// Block numbers have five digits: 98,999 tickets at most.
constexpr int LastTicket = 98998;

// The start tag's position of the session's ticket, or -1 when it is gone; the entry follows the
// ticket to its new block number. A ticket looked for in vain is looked for again only once the
// list has changed size.
int SessionTicket(TFiche& f, TFiche::EntreeConnexion& entry)
{
    if (entry.NumeroTicket.isEmpty())
        return -1;
    const RecordList& list = f.ListeTickets;
    const QString number = QStringLiteral("NUMT") + entry.NumeroTicket;
    if (entry.Ticket >= 0) {
        const int pos = list.FindBlock(entry.Ticket);
        if (pos >= 0 && blocks::FieldLine(list, pos, TicketLine::Number) == number)
            return pos;
    }
    if (entry.TicketCherche == list.Count())
        return -1;
    int found = -1;
    blocks::ForEachBlock(list, TicketLine::Number, [&](int pos, const blocks::Fields& fields) {
        int n = -1;
        if (fields.line(TicketLine::Number) != number || !list.TagNumber(list.Strings(pos), n))
            return false;
        found = pos;
        entry.Ticket = n;
        return true;
    });
    entry.TicketCherche = found < 0 ? list.Count() : -1;
    if (found < 0)
        entry.Ticket = -1;
    return found;
}

// The session's ticket is still its own to close: the session has not closed it, and it is not
// booked onto the customer's account. An end time on it is the limit the operator gave the
// session, not its end.
bool StillOpen(const TFiche& f, const TFiche::EntreeConnexion& entry, int pos)
{
    return !entry.TicketClosed && !blocks::FlagSet(blocks::FieldLine(f.ListeTickets, pos, TicketLine::Booked));
}

bool Granted(const TFiche::EntreeConnexion& entry)
{
    return entry.LoginValide && entry.Accorde;
}

// A stored value that does not convert leaves the ticket as far as it got, without a box: a
// workstation's request never stops on an error the operator would have to answer.
const auto PassOver = [](const EConvertError*) {};

}  // namespace

void TFiche::ProcessCnx(const QString& ip, TWSocketClient* client)
{
    EntreeConnexion* entry = EntreeDe(ip);
    const QString ok = QStringLiteral("Connect OK ");
    // Without a granted login there is no session: the reply keeps the client's pairing.
    if (!entry || !Granted(*entry)) {
        Envoie(client, ok);
        return;
    }
    EcritCaisse();
    const int current = SessionTicket(*this, *entry);
    if (current >= 0 && StillOpen(*this, *entry, current)) {
        Envoie(client, ok);
        return;
    }
    // A blank new card at the end of the list (the operator's new ticket, not written yet) takes
    // the session: its number never stays without a block.
    const bool blankLast = NbTickets > 0 && ListeTickets.FindBlock(NbTickets - 1) < 0;
    if (!blankLast) {
        if (NbTickets > LastTicket) {
            // Shown once at a time; the box lets other requests run, and entries may go meanwhile.
            if (!PleinAffiche) {
                PleinAffiche = true;
                try {
                    platform::ShowMessage(QStringLiteral("Le fichier est plein"));
                } catch (...) {
                    PleinAffiche = false;
                    throw;
                }
                PleinAffiche = false;
            }
            return;
        }
        ++NbTickets;
    }
    const QString login = entry->Login;
    const QString host = entry->Poste;
    IndexTicket = NbTickets - 1;
    // The card shows the empty ticket with its number.
    LitCaisse();
    entry->Ticket = IndexTicket;
    entry->NumeroTicket = Trim(Edit28->text());
    entry->TicketCherche = -1;
    entry->TicketHolder = client;
    entry->TicketClosed = false;

    Edit32->setText(QStringLiteral("00000"));
    Edit33->setText(login);
    if (const std::optional<blocks::Fields> customer = server::CustomerOfLogin(ListeClients, login)) {
        using blocks::CustomerLine;
        Edit32->setText(customer->line(CustomerLine::Code));
        Edit33->setText(customer->line(CustomerLine::Name));
        // A customer with minutes bought is a subscriber: the ticket's time has no price.
        CheckBox15->setChecked(!customer->line(CustomerLine::TotalMinutes).isEmpty());
    }
    if (const std::optional<server::Machine> machine = server::MachineOfHost(ListePostes, host)) {
        Edit34->setText(machine->fields.line(blocks::MachineLine::Number));
        Edit35->setText(machine->fields.line(blocks::MachineLine::Name));
    }
    const TDateTime now = Now();
    MaskEdit4->SetText(FormatDateTime(QStringLiteral("dd/mm/yyyy"), now));
    MaskEdit5->SetText(FormatDateTime(QStringLiteral("hh:nn"), now));
    ModifTicket = true;
    EcritCaisse();
    // The card now is its block: nothing is left to write back at the next request.
    ModifTicket = false;
    Marque(host, 1);
    Remplit();
    Envoie(client, ok);
}

void TFiche::ProcessTime(const QString& ip, TWSocketClient* client)
{
    qint64 elapsed = 0;
    QString host;
    blocks::Fields ticket;
    if (EntreeConnexion* entry = EntreeDe(ip)) {
        EcritCaisse();
        host = entry->Poste;
        const int pos = SessionTicket(*this, *entry);
        if (pos >= 0)
            ticket = blocks::FieldLines(ListeTickets, pos, TicketLine::EndTime);
    }
    const TDateTime now = Now();
    TDateTime start = 0, end = 0;
    if (ReadTime(ticket.line(TicketLine::StartTime), start))
        elapsed = Round(Frac(now - start) * MinutesPerDay);
    Envoie(client, QStringLiteral("Time ") + IntToStr(elapsed));
    if (!ReadTime(ticket.line(TicketLine::EndTime), end))
        return;
    // With its date the end is a moment, and the minutes left count across midnight.
    TDateTime until = end - (now - std::floor(now));
    try {
        until = StrToDate(ticket.line(TicketLine::EndDate)) + end - now;
    } catch (const EConvertError&) {
    }
    const qint64 left = Round(until * MinutesPerDay);
    if (left < 2)
        Envoie(client, QStringLiteral("Msg ") + host + QStringLiteral(" Attention bientôt déconnecté"));
    if (left < 0)
        Envoie(client, QStringLiteral("Close ") + host);
}

// Only a granted session closes anything and frees its machine.
void TFiche::ProcessQuit(const QString& ip, TWSocketClient* client)
{
    if (EntreeConnexion* entry = EntreeDe(ip)) {
        EcritCaisse();
        if (Granted(*entry))
            CloseSession(*entry);
    }
    Remplit();
    Envoie(client, Edit33->text() + QStringLiteral(" bye "));
}

// A session closes its ticket once: a second "quit" neither moves its end nor prices it again.
void TFiche::CloseSession(EntreeConnexion& entry)
{
    EcritCaisse();
    const int pos = entry.TicketClosed ? -1 : SessionTicket(*this, entry);
    if (pos >= 0 && StillOpen(*this, entry, pos)) {
        IndexTicket = entry.Ticket;
        platform::Guarded<EConvertError>([this] { LitCaisse(); }, PassOver);
        const TDateTime now = Now();
        MaskEdit6->SetText(FormatDateTime(QStringLiteral("dd/mm/yyyy"), now));
        MaskEdit7->SetText(FormatDateTime(QStringLiteral("hh:nn"), now));
        // The price is the ticket's whole price: the time and what was sold with it.
        platform::Guarded<EConvertError>(
            [this] {
                Temp();
                Calculec();
            },
            PassOver);
        ModifTicket = true;
        EcritCaisse();
        ModifTicket = false;
    }
    // Whatever became of its ticket, the session is over: the next "connect" opens a new one.
    if (!entry.NumeroTicket.isEmpty())
        entry.TicketClosed = true;
    Marque(entry.Poste, 0);
}

void TFiche::CloseAbandonedSession(EntreeConnexion& entry)
{
    if (!entry.SessionOpen())
        return;
    const QString host = entry.Poste.isEmpty() ? entry.Adresse : entry.Poste;
    CloseSession(entry);
    Remplit();
    Display(QStringLiteral("Session fermée sans quit : ") + host);
}
