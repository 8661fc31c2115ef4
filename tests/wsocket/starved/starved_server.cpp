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
#include <algorithm>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>
#include "wsocket/wsockets.h"

namespace {

void Answer(const QByteArray& Line)
{
    const QByteArray out = Line + '\n';
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, out.constData(), size_t(out.size()));
}

// Leaves exactly Free descriptor numbers open to the process: every free number below the limit
// is taken, then the limit is raised by Free.
class Ration {
public:
    bool Limit(int Free)
    {
        Unlimit();
        rlimit limit;
        if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
            return false;
        saved_ = limit.rlim_cur;
        active_ = true;
        int highest = 0;
        for (int fd = 0; fd < int(std::min<rlim_t>(limit.rlim_cur, 65536)); ++fd)
            if (fcntl(fd, F_GETFD) != -1)
                highest = fd;
        limit.rlim_cur = rlim_t(highest) + 1;
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
            return false;
        for (int fd; (fd = dup(STDERR_FILENO)) >= 0;)
            fillers_.push_back(fd);
        limit.rlim_cur = rlim_t(highest) + 1 + rlim_t(Free);
        return setrlimit(RLIMIT_NOFILE, &limit) == 0;
    }
    void Unlimit()
    {
        if (!active_)
            return;
        active_ = false;
        for (int fd : fillers_)
            close(fd);
        fillers_.clear();
        rlimit limit;
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = saved_;
        setrlimit(RLIMIT_NOFILE, &limit);
    }

private:
    bool active_ = false;
    rlim_t saved_ = 0;
    std::vector<int> fillers_;
};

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

    Ration ration;
    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input.setEnabled(false);
            ration.Unlimit();
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, int(n));
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
            const QList<QByteArray> words = pending.left(end).split(' ');
            pending.remove(0, end + 1);
            if (words[0] == "limit" && words.size() == 2) {
                Answer(ration.Limit(words[1].toInt()) ? "limited" : "refused");
            } else if (words[0] == "unlimit") {
                ration.Unlimit();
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
