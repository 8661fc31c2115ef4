/*
 * Shared helpers for the Tandel client tests: a fake manager whose script runs on its own thread
 * against a loopback listener, reading and answering the client's CR LF lines, and a fixture that
 * points XDG_CONFIG_HOME at a temporary folder, writes the settings file and builds the window.
 * Problems on the script's thread go into Failures instead of assertions; TearDown reports them on
 * the test's thread, and only after Join has waited for the script.
 */
#include "tandel_test.h"

#include <QDir>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include "platform/textfile.h"
#include "wsocket/wspump.h"

std::string CaseName(const QString& text)
{
    std::string name;
    // Only ASCII letters and digits survive, so "192.168.1." gives "192_168_1_" and "..." gives
    // "___"; gtest names allow nothing else.
    for (const QChar c : text)
        name += (c.unicode() < 128 && c.isLetterOrNumber()) ? char(c.unicode()) : '_';
    return name.empty() ? std::string("empty") : name;
}

bool WaitUntil(const std::function<bool()>& Done, int MaxMs)
{
    QElapsedTimer clock;
    clock.start();
    // Done is checked before the clock, so a condition already true returns at once without
    // letting events run.
    while (!Done()) {
        if (clock.elapsed() > MaxMs)
            return false;
        wsocket::WaitForEvents(20);
    }
    return true;
}

void FakeManager::Start(Script script)
{
    // The script is captured by value and this by pointer, so the manager must outlive the thread;
    // the destructor joins for that reason.
    thread_ = std::thread([this, script] { script(*this); });
}

void FakeManager::Join()
{
    if (thread_.joinable())
        thread_.join();
}

rawpeer::Conn FakeManager::Accept()
{
    rawpeer::Conn c(listener_.Accept());
    if (!c.Valid())
        Failures << QStringLiteral("no connection came");
    return c;
}

bool FakeManager::NoConnection(int TimeoutMs)
{
    // An unexpected connection is still handed to a Conn, which lives only to the end of this
    // function.
    const int fd = listener_.Accept(TimeoutMs);
    if (fd < 0)
        return true;
    rawpeer::Conn unexpected(fd);
    return false;
}

QByteArray FakeManager::Read(rawpeer::Conn& c, int TimeoutMs)
{
    QByteArray line = c.ReadUntil("\r\n", TimeoutMs);
    if (!line.endsWith("\r\n")) {
        // A missing line is recorded too, so Lines keeps its place in the sequence.
        Lines << "<none>";
        return "<none>";
    }
    line.chop(2);
    Lines << line;
    return line;
}

void FakeManager::Say(rawpeer::Conn& c, const QByteArray& line)
{
    c.SendAll(line + "\r\n");
}

void FakeManager::GrantSession(rawpeer::Conn& c, const QByteArray& Settings)
{
    Say(c, "Welcome to Velmora");
    for (const QByteArray& reply :
         {QByteArray("Login OK"), QByteArray("Passw OK"), QByteArray("Passw OK"), QByteArray("Host OK"),
          QByteArray("Connect OK "), "Config " + Settings, "Config " + Settings}) {
        Read(c);
        Say(c, reply);
    }
}

bool FakeManager::ClosedInOrder(rawpeer::Conn& c, int TimeoutMs)
{
    QByteArray pending;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < TimeoutMs) {
        pollfd p{c.Fd(), POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        char buf[4096];
        const ssize_t n = recv(c.Fd(), buf, sizeof buf, 0);
        if (n == 0) {
            // Lines still buffered are recorded only on an orderly close; on a reset or a timeout
            // they are dropped.
            for (QByteArray line : pending.split('\n'))
                if (!line.isEmpty())
                    Lines << line.chopped(line.endsWith('\r') ? 1 : 0);
            return true;
        }
        if (n < 0)
            return false;  // reset
        pending.append(buf, n);
    }
    return false;
}

void TandelTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    hadConfigHome_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    savedConfigHome_ = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    // Three lines: the address, "N" for no lookup, and an empty name.
    ASSERT_TRUE(textfile::SaveToFile(IniPath(), {QStringLiteral("127.0.0.1"), QStringLiteral("N"), QString()}));
}

void TandelTest::TearDown()
{
    // The script thread must finish before the window goes and before Failures is read.
    manager.Join();
    main.reset();
    if (hadConfigHome_)
        qputenv("XDG_CONFIG_HOME", savedConfigHome_);
    else
        qunsetenv("XDG_CONFIG_HOME");
    for (const QString& failure : manager.Failures)
        ADD_FAILURE() << failure.toStdString();
}

TMain& TandelTest::Make(int port)
{
    main = std::make_unique<TMain>();
    main->FichierServeur = IniPath();
    main->AdresseServeur = QStringLiteral("127.0.0.1");
    // Zero means the fake manager's own port.
    main->Port = QString::number(port ? port : manager.Port());
    main->DelaiServeur = 5000;
    return *main;
}
