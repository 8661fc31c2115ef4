#include "manager/server/blocs.h"

#include <QHash>
#include <unordered_map>

namespace serveur {

QStringList ChampsDuBloc(const RecordList& list, int pos, int count)
{
    QStringList fields;
    for (int n = 1; n <= count && pos + n < list.Count(); ++n) {
        const QString line = list.Strings(pos + n);
        if (line.startsWith(QLatin1String("<BLOC")) || line.startsWith(QLatin1String("</BLOC")))
            break;
        fields << line;
    }
    return fields;
}

namespace {

constexpr int LoginLine = 13;

struct LoginHash {
    std::size_t operator()(const QString& login) const { return qHash(login); }
};
using Logins = std::unordered_map<QString, int, LoginHash>;  // login -> its block's start tag
// The first customer block of each login, lower-cased, kept while the customer list stays as it
// is: a workstation's login and connect find their customer without a walk over every block.
// The list's stamp tells it apart from every other list and every other state of it.
struct LoginIndex {
    quint64 stamp = 0;  // the list's Revision
    Logins first;
};

const Logins& LoginsOf(const RecordList& clients)
{
    thread_local LoginIndex index;
    if (index.stamp == clients.Revision())
        return index.first;
    // Marked as built only once it is whole.
    index.stamp = 0;
    index.first.clear();
    index.first.reserve(clients.StartLineCount());
    // As ChampsDuBloc reads a block: a block cut short before its login line, by a tag or the
    // end of the list, has none. The tags alone tell where blocks are cut.
    const auto take = [&](int start, int cut) {
        const int line = start + LoginLine;
        if (start < 0 || line >= cut)
            return;
        index.first.emplace(rtl::LowerCase(clients.Strings(line)), start);
    };
    int start = -1;
    clients.ForEachTagLine([&](int pos, bool end) {
        take(start, pos);
        start = end ? -1 : pos;
    });
    take(start, clients.Count());
    index.stamp = clients.Revision();
    return index.first;
}

}  // namespace

bool CustomerOfLogin(const RecordList& clients, const QString& login, QStringList& fields)
{
    fields.clear();
    if (login.isEmpty())
        return false;
    const Logins& logins = LoginsOf(clients);
    const auto found = logins.find(rtl::LowerCase(login));
    if (found == logins.end())
        return false;
    fields = ChampsDuBloc(clients, found->second, 15);
    return true;
}

bool TrouveMachine(const RecordList& postes, const QString& host, Machine& machine)
{
    machine = Machine();
    if (host.isEmpty())
        return false;
    const QString name = rtl::LowerCase(host);
    int ordinal = 0;
    // Only the name line is read until the machine is found: "connect" looks it up twice.
    const int pos = PourChaqueBloc(postes, 2, [&](int, const QStringList& fields) {
        if (fields.size() >= 2 && rtl::LowerCase(fields[1]) == name)
            return true;
        ++ordinal;
        return false;
    });
    if (pos < 0)
        return false;
    machine.champs = ChampsDuBloc(postes, pos, 18);
    machine.ordinal = ordinal;
    return true;
}

QString ChaineConfig(const QStringList& champsMachine)
{
    QString config;
    for (int n = 9; n <= 18; ++n)
        config += champsMachine.value(n - 1) == QLatin1String("Y") ? QLatin1Char('Y') : QLatin1Char('N');
    return config;
}

bool HeureLue(const QString& text, rtl::TDateTime& t)
{
    if (text.isEmpty() || text.startsWith(QLatin1String("  ")))
        return false;
    try {
        t = rtl::StrToTime(text);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

}  // namespace serveur
