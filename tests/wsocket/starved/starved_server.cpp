// A listening server in a process of its own, whose descriptors the test rations: the test
// connects to it as workstations do and drives it through commands on its standard input, one a
// line, each answered by one line on its standard output.
//
//   (at start)  "port <n>"                       listening on 127.0.0.1:<n>
//   limit <n>   "limited"                        exactly <n> descriptors are left free
//   unlimit     "unlimited"                      the descriptors and the limit are given back
//   stats       "accepts <a> failed <f> clients <c> error <e>"
//                                                accept attempts since start (one client object
//                                                each), of them failed, client objects alive,
//                                                the server's last error
//
// Every client echoes what it receives. The program ends when its standard input closes.
#include <QCoreApplication>
#include <QSocketNotifier>
#include <memory>
#include <unistd.h>
#include "support/rawpeer.h"
#include "wsocket/wsockets.h"

namespace {

void Answer(const QByteArray& Line)
{
    const QByteArray out = Line + '\n';
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, out.constData(), size_t(out.size()));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TWSocketServer server;
    server.setObjectName("SrvSocket");
    int failed = 0;
    server.OnError = [&](TWSocket*) { ++failed; };
    server.OnClientConnect = [](TWSocketServer*, TWSocketClient* client, int) {
        client->OnDataAvailable = [](TWSocket* sender, int) { sender->SendText(sender->ReceiveText()); };
    };
    server.AssignAddr("127.0.0.1");
    server.AssignPort("0");
    server.AssignProto("tcp");
    server.Listen();
    if (server.State() != wsListening)
        return 1;
    Answer("port " + server.FetchLocalPort().toLatin1());

    // Exactly the descriptors the test leaves free, while it rations them.
    std::unique_ptr<rawpeer::NoMoreDescriptors> ration;
    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input.setEnabled(false);
            ration.reset();
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, int(n));
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
            const QList<QByteArray> words = pending.left(end).split(' ');
            pending.remove(0, end + 1);
            if (words[0] == "limit" && words.size() == 2) {
                ration.reset();
                ration = std::make_unique<rawpeer::NoMoreDescriptors>(words[1].toInt());
                Answer(ration->Active() ? "limited" : "refused");
            } else if (words[0] == "unlimit") {
                ration.reset();
                Answer("unlimited");
            } else if (words[0] == "stats") {
                Answer(QStringLiteral("accepts %1 failed %2 clients %3 error %4")
                           .arg(server.AcceptCount())
                           .arg(failed)
                           .arg(server.CountClients())
                           .arg(server.LastError())
                           .toLatin1());
            } else {
                Answer("unknown");
            }
        }
    });
    return app.exec();
}
