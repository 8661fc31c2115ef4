// The workstation protocol's requests that identify a session: login, password, host name, the
// machine's settings, and the entry shown back by "verif". Every reply is the protocol's own
// line, byte for byte.
#include "manager/cardfile/fiche.h"
#include "manager/server/lookups.h"

using namespace rtl;

namespace {

const QString Anonymous = QStringLiteral("vimor");  // the login of an empty "login"
const QString NoPassword = QStringLiteral("zakul");

}  // namespace

void TFiche::Interprete(const QString& ip, TWSocketClient* client)
{
    const QString& line = DerniereLigne;
    if (line.isEmpty())
        return;
    QString command, argument;
    const int blank = int(line.indexOf(QLatin1Char(' ')));
    if (blank >= 0) {
        command = line.left(blank);
        argument = Trim(line.mid(blank + 1, 255));
    } else {
        command = line;
    }
    // The entry's fields are TAB-separated where it is shown: a TAB typed into a name stays a
    // blank.
    argument.replace(QLatin1Char('\t'), QLatin1Char(' '));
    command = LowerCase(command);

    if (command == QLatin1String("login"))
        ProcessLogin(ip, argument, client);
    if (command == QLatin1String("passw"))
        ProcessPassw(ip, argument, client);
    if (command == QLatin1String("hostn"))
        ProcessHost(ip, argument, client);
    if (command == QLatin1String("verif"))
        ProcessVerif(ip, client);
    if (command == QLatin1String("connect"))
        ProcessCnx(ip, client);
    if (command == QLatin1String("config"))
        ProcessCfg(ip, client);
    if (command == QLatin1String("time"))
        ProcessTime(ip, client);
    if (command == QLatin1String("quit"))
        ProcessQuit(ip, client);

    if (command == QLatin1String("login"))
        Display(QStringLiteral("Login : ") + argument);
    if (command == QLatin1String("hostn"))
        Display(QStringLiteral("Poste : ") + argument);
}

// A new login starts the session again: what the previous one was granted, its machine and its
// ticket belong to it alone, and a ticket it left open (its workstation started over without a
// "quit", on a connection whose loss the server has not seen yet) is closed now, not forgotten.
// A login typed as the anonymous word itself gets no reply and no password, so that no password
// opens it.
void TFiche::ProcessLogin(const QString& ip, const QString& name, TWSocketClient* client)
{
    EcritFiche();
    QString login = name, password, reply;
    bool valid = false;
    if (login.isEmpty()) {
        login = Anonymous;
        reply = Anonymous + QStringLiteral(" OK ");
        password = NoPassword;
        valid = true;
    } else if (login != Anonymous) {
        const std::optional<blocks::Fields> customer = server::CustomerOfLogin(ListeClients, login);
        valid = customer.has_value();
        reply = valid ? QStringLiteral("Login OK") : QStringLiteral("Login NAK");
        if (customer)
            password = customer->line(blocks::CustomerLine::Password);
    }
    if (EntreeConnexion* entry = EntreeDe(ip)) {
        CloseAbandonedSession(*entry);
        EntreeConnexion fresh;
        fresh.Adresse = entry->Adresse;
        fresh.Login = login;
        fresh.MotDePasse = password;
        fresh.LoginDonne = true;
        fresh.LoginValide = valid;
        *entry = fresh;
    }
    if (!reply.isEmpty())
        Envoie(client, reply);
}

void TFiche::ProcessPassw(const QString& ip, const QString& password, TWSocketClient* client)
{
    const QString typed = password.isEmpty() ? NoPassword : password;
    EntreeConnexion* entry = EntreeDe(ip);
    const bool ok = entry && LowerCase(entry->MotDePasse) == LowerCase(typed);
    if (entry)
        entry->Accorde = ok && entry->LoginValide;
    Envoie(client, ok ? QStringLiteral("Passw OK") : QStringLiteral("Passw NAK"));
}

// The name is recorded when it is not the one already recorded, and answered "Host OK"; the
// same name again gets no reply. A session with a ticket keeps the machine it opened on.
void TFiche::ProcessHost(const QString& ip, const QString& host, TWSocketClient* client)
{
    EcritPoste();
    EntreeConnexion* entry = EntreeDe(ip);
    if (!entry || host.isEmpty() || host == entry->Poste || !entry->NumeroTicket.isEmpty())
        return;
    entry->Poste = host;
    Envoie(client, QStringLiteral("Host OK"));
}

void TFiche::ProcessVerif(const QString& ip, TWSocketClient* client)
{
    if (const EntreeConnexion* entry = EntreeDe(ip))
        Envoie(client, entry->Texte());
}

void TFiche::ProcessCfg(const QString& ip, TWSocketClient* client)
{
    const EntreeConnexion* entry = EntreeDe(ip);
    const std::optional<server::Machine> machine =
        entry ? server::MachineOfHost(ListePostes, entry->Poste) : std::nullopt;
    if (machine)
        Envoie(client, QStringLiteral("Config ") + server::ChaineConfig(machine->fields));
    else
        Envoie(client, QStringLiteral("Config NAK "));
}
