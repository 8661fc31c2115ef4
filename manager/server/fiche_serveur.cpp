// The workstation server's connections: listening, the connection table, reading requests and
// sending replies. Nothing a peer sends or does may stop the listening socket or raise a box:
// every socket event runs inside its own boundary.
#include <QPointer>
#include <QtGlobal>
#include "manager/cardfile/fiche.h"
#include "manager/server/clientposte.h"
#include "platform/application.h"
#include "platform/textfile.h"
#include "platform/winsock/messagewindow.h"

using namespace rtl;

namespace {

// A read takes at most this much: a peer that floods waits for the next turn of the event loop,
// behind the other connections.
constexpr int ReadSize = 4096;
// Replies waiting to be sent beyond what the system holds for the connection. A workstation reads
// every reply: a peer that lets this much pile up is not one, and is cut off.
constexpr qint64 MostUnsent = 64 * 1024;

qint64 Unsent(const TWSocketClient& client)
{
    qint64 bytes = 0;
    for (const auto& block : client.SendQueue())
        bytes += block->WritePosition() - block->ReadPosition();
    return bytes;
}

// What the boundary of a socket event does with what it stops. Escaping the event, it would end
// the listening socket or the connection's receive loop: it is noted for the developer, with the
// event's name, and goes no further.
auto Logged(const char* event)
{
    return [event](const std::exception* e) {
        qWarning("workstation server, %s: %s", event, e ? e->what() : "unknown exception");
    };
}

}  // namespace

QString TFiche::EntreeConnexion::Texte() const
{
    int fields = 1;
    if (LoginDonne)
        fields = 3;
    if (!Poste.isEmpty())
        fields = 4;
    if (!NumeroTicket.isEmpty())
        fields = 5;
    const QStringList all{Adresse, Login, QString(), Poste, Ticket >= 0 ? IntToStr(Ticket) : QString()};
    return all.mid(0, fields).join(QLatin1Char('\t'));
}

void TFiche::ConnectServer()
{
    SrvSocket = new TWSocketServer(this);
    // The connections are named after the server ("SrvSocketClient1", ...).
    SrvSocket->setObjectName(QStringLiteral("SrvSocket"));
    SrvSocket->ClientType = [](TCustomWSocketServer* owner) { return new TClientPoste(owner); };
    SrvSocket->AssignProto(QStringLiteral("tcp"));
    SrvSocket->AssignAddr(QStringLiteral("0.0.0.0"));
    SrvSocket->AssignLineMode(false);
    SrvSocket->LineEnd = QStringLiteral("\r\n");
    SrvSocket->Banner = QStringLiteral("Welcome to Velmora");
    SrvSocket->BannerToBusy = QStringLiteral("Sorry, too many clients");
    SrvSocket->MaxClients = 0;
    SrvSocket->OnClientConnect = [this](TWSocketServer* sender, TWSocketClient* client, int error) {
        platform::Guarded([&] { SrvSocketClientConnect(sender, client, error); }, Logged("connect"));
    };
    SrvSocket->OnClientDisconnect = [this](TWSocketServer* sender, TWSocketClient* client, int error) {
        platform::Guarded([&] { SrvSocketClientDisconnect(sender, client, error); }, Logged("disconnect"));
    };
    // The log is read, never edited: an undo history would keep every line it ever showed, and
    // the program runs for months.
    Memo7->setUndoRedoEnabled(false);
    ConnectSalle();
}

// Accepted connections are sockets of their own: they stay while the listening socket is opened
// again. A port that cannot be taken is reported by the socket library.
void TFiche::StartServer()
{
    SrvSocket->CloseConnection();
    SrvSocket->AssignAddr(QStringLiteral("0.0.0.0"));
    SrvSocket->AssignPort(PortServeur);
    SrvSocket->AssignProto(QStringLiteral("tcp"));
    SrvSocket->Listen();
}

QString TFiche::PortEcoute() const
{
    return SrvSocket->State() == wsListening ? SrvSocket->FetchLocalPort() : QString();
}

void TFiche::SrvSocketClientConnect(TWSocketServer* Sender, TWSocketClient* client, int Error)
{
    Display(QStringLiteral("Client connecté  Remote: ") + client->PeerAddr() + QLatin1Char('/') + client->PeerPort()
            + QStringLiteral(" Local: ") + client->FetchLocalAddr() + QLatin1Char('/') + client->FetchLocalPort());
    Display(QStringLiteral("Il y a actuellement ") + IntToStr(Sender->CountClients())
            + QStringLiteral(" clients connectés."));
    client->OnDataAvailable = [this](TWSocket* sender, int error) {
        platform::Guarded([&] { ClientDataAvailable(sender, error); }, Logged("data"));
    };
    // One read per event: a connection that sends without pause does not hold the others up.
    client->ComponentOptions |= wsoNoReceiveLoop;
    AddCli(client->PeerAddr());
    HeureConnexion = Now();
}

void TFiche::SrvSocketClientDisconnect(TWSocketServer* Sender, TWSocketClient* client, int Error)
{
    const TDateTime duration = std::max(0.0, Now() - HeureConnexion);
    Display(QStringLiteral("Client déconnecté: ") + client->PeerAddr() + QLatin1Char(' ') + QStringLiteral("Durée: ")
            + FormatDateTime(QStringLiteral("hh:nn:ss"), duration));
    const int left = Sender->CountClients() - 1;
    Display(QStringLiteral("Actuellement ") + IntToStr(left) + QStringLiteral(" clients connectés."));
    const QString ip = client->PeerAddr();
    if (EntreeConnexion* entry = EntreeDe(ip); entry && entry->SessionOpen()) {
        // Another connection from the address holds the session: it runs on, entry and all.
        if (entry->TicketHolder && entry->TicketHolder != client)
            return;
        // A workstation switched off, crashed or cut from the network never says "quit": its
        // customer is billed to now, not to whenever the operator notices.
        CloseAbandonedSession(*entry);
    }
    if (left < 1)
        ListeConnexions.clear();
    SupCli(ip);
}

void TFiche::ClientDataAvailable(TWSocket* Sender, int Error)
{
    auto* client = dynamic_cast<TClientPoste*>(Sender);
    if (!client)
        return;
    if (int(client->Attente.size()) >= TClientPoste::AttenteMax) {
        // Nothing is read: the bytes wait in the system until the queue has been served.
        client->Relire = true;
        return;
    }
    char buffer[ReadSize];
    const int n = client->ReceiveInto(buffer, ReadSize);
    if (n <= 0)
        return;
    Recoit(client, client->PeerAddr(), QByteArray(buffer, n));
}

void TFiche::Recoit(TClientPoste* client, const QString& ip, const QByteArray& bytes)
{
    QList<QByteArray> lines;
    client->Trame.Ajoute(bytes, lines);
    for (const QByteArray& line : lines)
        client->Attente.push_back(line);
    if (client->EnService)
        return;
    client->EnService = true;
    QPointer<TClientPoste> alive(client);
    while (alive && !client->Attente.empty()) {
        DerniereLigne = textfile::DecodeCp1252(client->Attente.front());
        client->Attente.pop_front();
        // A line whose first ':' ends it is not a request.
        const int colon = int(DerniereLigne.indexOf(QLatin1Char(':')));
        if (colon >= 0 && colon == DerniereLigne.size() - 1)
            continue;
        platform::Guarded([&] { Interprete(ip, client); }, Logged("request"));
    }
    if (!alive)
        return;
    client->EnService = false;
    if (client->Relire) {
        // The read put off is asked for as the network would: a read notification, which the
        // socket library hands to ClientDataAvailable as it does any other.
        client->Relire = false;
        winsock::PostMessage(client->Handle(), WM_ASYNCSELECT, client->HSocket(),
                             winsock::MakeSelectReply(winsock::FD_READ, 0));
    }
}

void TFiche::Envoie(TWSocketClient* client, const QString& line)
{
    const QByteArray bytes = textfile::EncodeCp1252(line + QStringLiteral("\r\n"));
    if (!client || client->State() != wsConnected)
        return;
    // A connection that fails while it is sent to is passed over: its close is under way and ends
    // the session.
    platform::Guarded<std::exception>(
        [&] {
            client->Send(bytes.constData(), int(bytes.size()));
            if (client->State() == wsConnected && Unsent(*client) > MostUnsent)
                client->AbortConnection();
        },
        [](const std::exception*) {});
}

// ---- the connection table -------------------------------------------------------------------

void TFiche::AddCli(const QString& ip)
{
    if (EntreeDe(ip))
        return;
    EntreeConnexion entry;
    entry.Adresse = ip;
    ListeConnexions.append(entry);
}

void TFiche::SupCli(const QString& ip)
{
    for (int i = 0; i < ListeConnexions.size(); ++i) {
        if (ListeConnexions[i].Adresse == ip) {
            ListeConnexions.removeAt(i);
            return;
        }
    }
}

TFiche::EntreeConnexion* TFiche::EntreeDe(const QString& ip)
{
    for (EntreeConnexion& entry : ListeConnexions)
        if (entry.Adresse == ip)
            return &entry;
    return nullptr;
}
