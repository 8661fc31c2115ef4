#pragma once
// A card-file window with its workstation server listening on a port the system chose, a small
// set (three customers, three machines, one ticket), the tariffs and a clock at the suite's date
// (15/03/2024 10:30) that a test moves.
#include <gtest/gtest.h>
#include <QDateTime>
#include <memory>
#include "manager/cardfile/fiche.h"
#include "manager/server/clientposte.h"
#include "station.h"
#include "support/card_fixture.h"
#include "support/scripted_dialogs.h"

namespace server_test {

using cards::Block;
using cards::Join;
using cards::NoDate;
using cards::NoTime;
using cards::SetRecords;
using cards::SetTariffs;

inline QStringList CustomerBlocks()
{
    // Minutes bought: a subscriber.
    const cards::CustomerRecord martin{
        .code = "10002", .name = "MARTIN", .login = "martin", .password = "Secret", .minutes = "600"};
    return Join({Block(0, cards::CustomerFields("10001", "DUPONT", "jdupont")), Block(1, martin),
                 Block(2, cards::CustomerFields("10003", "SANSLOGIN", ""))});
}

inline QStringList MachineBlocks()
{
    return Join({Block(0, cards::MachineFields("10001", "PC1")), Block(1, cards::MachineFields("10002", "PC10")),
                 Block(2, cards::MachineFields("10003", "pc2"))});
}

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fiche = std::make_unique<TFiche>();
        Set(TFiche::KClient, CustomerBlocks());
        Set(TFiche::KPoste, MachineBlocks());
        Set(TFiche::KTicket, Block(0, cards::TicketFields("202403001"), 5));
        SetTariffs(
            *fiche,
            {.TarifQuartHeure = 1, .TarifDemiHeure = 2, .TarifTroisQuarts = 3, .TarifHeure = 4, .TarifQuartSup = 1});
        fiche->StartServer();
        port = fiche->PortEcoute().toInt();
        ASSERT_GT(port, 0);
    }
    void TearDown() override { fiche.reset(); }

    void Set(TFiche::Kind k, const QStringList& lines) { SetRecords(*fiche, k, lines); }

    // A workstation connected and greeted; its entry exists once the greeting came.
    std::unique_ptr<Station> Connect(const char* from = "127.0.0.1")
    {
        auto station = std::make_unique<Station>(port, from);
        EXPECT_TRUE(station->Valid());
        EXPECT_EQ(station->Line(), "Welcome to Velmora");
        return station;
    }
    // Login, password, host name and "connect", each answered as it should be.
    void Session(Station& station, const QByteArray& login, const QByteArray& password, const QByteArray& host)
    {
        EXPECT_EQ(station.Ask("login " + login), "Login OK");
        EXPECT_EQ(station.Ask("passw " + password), "Passw OK");
        EXPECT_EQ(station.Ask("hostn " + host), "Host OK");
        EXPECT_EQ(station.Ask("connect"), "Connect OK ");
    }
    // Lines +1 .. +16 of ticket block n, or nothing when there is no such block.
    QStringList Ticket(int n) const
    {
        const RecordList& list = fiche->ListeTickets;
        const int pos = list.FindBlock(n);
        QStringList fields;
        for (int i = 1; pos >= 0 && i <= 16 && pos + i < list.Count(); ++i)
            fields << list[pos + i];
        return fields;
    }
    QStringList Log() const { return fiche->Memo7->toPlainText().split('\n'); }
    // The card-file window on screen, where the operator types and clicks.
    void ShowWindow()
    {
        fiche->resize(740, 455);
        ASSERT_TRUE(cards::ShowActive(*fiche));
    }

    // Network input never raises a box: any box a test does not expect fails it.
    ScriptedDialogs dialogs;
    ScopedClock clock;  // a test moves it
    std::unique_ptr<TFiche> fiche;
    int port = 0;
};

}  // namespace server_test
