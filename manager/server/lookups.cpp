#include "manager/server/lookups.h"

#include <QHash>
#include <unordered_map>

using blocks::CustomerLine;
using blocks::MachineLine;

namespace server {

namespace {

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

const Logins& LoginsOf(const RecordList& customers)
{
    thread_local LoginIndex index;
    if (index.stamp == customers.Revision())
        return index.first;
    // Marked as built only once it is whole.
    index.stamp = 0;
    index.first.clear();
    index.first.reserve(customers.StartLineCount());
    // As blocks::FieldLines reads a block: a block cut short before its login line, by a tag or
    // the end of the list, has none. The tags alone tell where blocks are cut.
    const auto take = [&](int start, int cut) {
        const int line = start + CustomerLine::Login;
        if (start < 0 || line >= cut)
            return;
        index.first.emplace(rtl::LowerCase(customers.Strings(line)), start);
    };
    int start = -1;
    customers.ForEachTagLine([&](int pos, bool end) {
        take(start, pos);
        start = end ? -1 : pos;
    });
    take(start, customers.Count());
    index.stamp = customers.Revision();
    return index.first;
}

}  // namespace

std::optional<blocks::Fields> CustomerOfLogin(const RecordList& customers, const QString& login)
{
    if (login.isEmpty())
        return std::nullopt;
    const Logins& logins = LoginsOf(customers);
    const auto found = logins.find(rtl::LowerCase(login));
    if (found == logins.end())
        return std::nullopt;
    return blocks::FieldLines(customers, found->second, CustomerLine::TotalMinutes);
}

std::optional<Machine> MachineOfHost(const RecordList& machines, const QString& host)
{
    if (host.isEmpty())
        return std::nullopt;
    const QString name = rtl::LowerCase(host);
    Machine machine;
    machine.ordinal = 0;
    // Only the name line is read until the machine is found: "connect" looks it up twice.
    const int pos = blocks::ForEachBlock(machines, MachineLine::Name, [&](int, const blocks::Fields& fields) {
        if (rtl::LowerCase(fields.line(MachineLine::Name)) == name)
            return true;
        ++machine.ordinal;
        return false;
    });
    if (pos < 0)
        return std::nullopt;
    machine.fields = blocks::FieldLines(machines, pos, MachineLine::LastSetting);
    return machine;
}

QString ChaineConfig(const blocks::Fields& machine)
{
    QString config;
    for (int k = MachineLine::FirstSetting; k <= MachineLine::LastSetting; ++k)
        config += blocks::FlagSet(machine.line(k)) ? QLatin1Char('Y') : QLatin1Char('N');
    return config;
}

bool ReadTime(const QString& text, rtl::TDateTime& t)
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

}  // namespace server
