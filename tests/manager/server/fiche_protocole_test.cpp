// The requests of the workstation protocol and their replies, byte for byte: each case is a
// conversation on one fresh connection. A request that gets no reply is checked by the "time"
// sent behind it, whose reply must come next.
#include "server_fixture.h"

using namespace server_test;

namespace {

// One exchange of a conversation: the line sent to the server, and the single reply line read back
// for it.
struct Step {
    QByteArray request;
    QByteArray reply;  // empty: no reply
};

// The steps run in order on one connection, so what a step sets (login, password check, host name)
// is still there for the steps after it.
struct Conversation {
    const char* name;
    QList<Step> steps;
};

// Each entry becomes its own test instance. In "a new login starts the entry again", "passw pw"
// fails after "login martin" because the password is now checked against martin's card, not
// jdupont's. In "the argument is cut at 255 characters", 255 'x' then 'y' are sent, and "verif"
// echoes only the 255 'x'.
const Conversation Conversations[] = {
    {"a known login and its password, case ignored",
     {{"login JDupont", "Login OK"}, {"passw PW", "Passw OK"}, {"passw pw", "Passw OK"}}},
    {"an unknown login has no password",
     {{"login nobody", "Login NAK"}, {"passw pw", "Passw NAK"}, {"passw", "Passw NAK"}}},
    {"a wrong password", {{"login jdupont", "Login OK"}, {"passw nope", "Passw NAK"}}},
    {"a password without login", {{"passw pw", "Passw NAK"}, {"passw", "Passw NAK"}}},
    {"the anonymous login", {{"login", "vimor OK "}, {"passw", "Passw OK"}, {"passw ZAKUL", "Passw OK"}}},
    {"the anonymous login with blanks", {{"login   ", "vimor OK "}, {"passw   ", "Passw OK"}}},
    {"the anonymous word typed", {{"login vimor", ""}, {"passw", "Passw NAK"}, {"passw zakul", "Passw NAK"}}},
    {"the anonymous word in capitals is a login", {{"login VIMOR", "Login NAK"}}},
    {"an empty login is nobody's, not the customer without login", {{"login", "vimor OK "}, {"passw pw", "Passw NAK"}}},
    {"commands in capitals", {{"LOGIN jdupont", "Login OK"}, {"Passw pw", "Passw OK"}, {"TIME", "Time 0"}}},
    {"the host name",
     {{"login jdupont", "Login OK"}, {"hostn PC1", "Host OK"}, {"hostn PC1", ""}, {"hostn PC10", "Host OK"}}},
    {"a host name like the login is a host name", {{"login jdupont", "Login OK"}, {"hostn jdupont", "Host OK"}}},
    {"an empty host name", {{"login jdupont", "Login OK"}, {"hostn", ""}, {"hostn   ", ""}}},
    {"a host name before the login", {{"hostn PC1", "Host OK"}, {"config", "Config YYNNYNNNYN"}}},
    {"the settings of the machine, case ignored", {{"hostn pc1", "Host OK"}, {"config", "Config YYNNYNNNYN"}}},
    {"a host that is no machine", {{"hostn PC", "Host OK"}, {"config", "Config NAK "}}},
    {"no host", {{"config", "Config NAK "}}},
    {"the entry, without its password",
     {{"verif", "127.0.0.1"},
      {"login jdupont", "Login OK"},
      {"verif", "127.0.0.1\tjdupont\t"},
      {"passw pw", "Passw OK"},
      {"hostn PC1", "Host OK"},
      {"verif", "127.0.0.1\tjdupont\t\tPC1"},
      {"connect", "Connect OK "},
      {"verif", "127.0.0.1\tjdupont\t\tPC1\t1"}}},
    {"a TAB in a name stays a blank", {{"login a\tb", "Login NAK"}, {"verif", "127.0.0.1\ta b\t"}}},
    {"a new login starts the entry again",
     {{"login jdupont", "Login OK"},
      {"passw pw", "Passw OK"},
      {"hostn PC1", "Host OK"},
      {"login martin", "Login OK"},
      {"verif", "127.0.0.1\tmartin\t"},
      {"passw pw", "Passw NAK"},
      {"passw SECRET", "Passw OK"}}},
    {"a login ending in \"time\"", {{"login overtime", "Login NAK"}}},
    {"what is not a request", {{":", ""}, {"abc:", ""}, {"nop", ""}, {"foo bar", ""}, {"time:", ""}, {"login:", ""}}},
    {"a colon before the end does not hide a request", {{"login a:b", "Login NAK"}}},
    {"the argument is cut at 255 characters",
     {{"login " + QByteArray(255, 'x') + "y", "Login NAK"}, {"verif", "127.0.0.1\t" + QByteArray(255, 'x') + "\t"}}},
    {"no ticket: no minutes, and quit closes nothing", {{"time", "Time 0"}, {"quit", " bye "}}},
};

// Joins the server fixture to gtest's parameter interface, so GetParam() returns one Conversation
// per instance.
class ProtocolTest : public ServerTest, public ::testing::WithParamInterface<Conversation> {};

TEST_P(ProtocolTest, Replies)
{
    // A fresh connection for each instance: no login or host is carried over from another
    // conversation.
    auto station = Connect();
    for (const Step& step : GetParam().steps) {
        // Labels any failure with the request being checked, since one instance checks several
        // steps.
        SCOPED_TRACE(step.request.toStdString());
        // For an empty reply the poll queued behind the request must answer; it answers "Time 0"
        // in every conversation here, so a stray reply to the request itself would show up in its
        // place.
        if (step.reply.isEmpty())
            EXPECT_EQ(station->AskUnanswered(step.request), "Time 0");
        else
            EXPECT_EQ(station->Ask(step.request), step.reply);
    }
}

// Builds each instance's name from its description.
INSTANTIATE_TEST_SUITE_P(Conversations, ProtocolTest, ::testing::ValuesIn(Conversations),
                         [](const ::testing::TestParamInfo<Conversation>& info) {
                             // gtest allows only letters, digits and underscores in parameter
                             // names, so "a wrong password" becomes "awrongpassword". Two
                             // descriptions that strip to the same name would clash at
                             // registration.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

// Replies and names cross the wire in the Western code page.
TEST_F(ServerTest, NamesAreWindows1252OnTheWire)
{
    // A customer whose name and login carry accented letters, so the bytes on the wire show the
    // encoding.
    Set(TFiche::KClient, Block(0, cards::CustomerFields("10001", "DUPRÉ", "élodie")));
    auto station = Connect();
    // The byte 0xE9 is "é" in Windows-1252, and the login must match the card's "élodie".
    EXPECT_EQ(station->Ask("login \xe9lodie"), "Login OK");
    EXPECT_EQ(station->Ask("passw pw"), "Passw OK");
    EXPECT_EQ(station->Ask("connect"), "Connect OK ");
    // The name comes back with "É" as the single byte 0xC9, not as UTF-8.
    EXPECT_EQ(station->Ask("quit"), "DUPR\xc9 bye ");
}

// The customer card being edited is written before the login is looked for, and the machine card
// before the host: what the operator just typed counts.
TEST_F(ServerTest, TheCardsBeingEditedAreWrittenFirst)
{
    // Loads card 0 into the form and changes its login field without saving, so only a write made
    // before the lookup can make "nouveau" known.
    fiche->IndexClient = 0;
    fiche->LitFiche();
    fiche->Edit11->setText("nouveau");  // the login field
    fiche->IndexPoste = 0;
    fiche->LitPoste();
    // With this box unticked, the first setting goes from Y to N: "YYNNYNNNYN" becomes
    // "NYNNYNNNYN".
    fiche->CheckBox5->setChecked(false);
    auto station = Connect();
    EXPECT_EQ(station->Ask("login nouveau"), "Login OK");
    EXPECT_EQ(station->Ask("hostn PC1"), "Host OK");
    EXPECT_EQ(station->Ask("config"), "Config NYNNYNNNYN");
}

// A machine block cut short lends no line of the next block: its missing settings are "N".
TEST_F(ServerTest, AShortMachineBlockHasItsMissingSettingsOff)
{
    // Keeps only the first 12 lines of PC4's block.
    QStringList shortMachine = cards::MachineFields("10004", "PC4").mid(0, 12);
    // PC5's block comes right after, so any read past the cut would pick up its lines.
    Set(TFiche::KPoste, Join({Block(0, shortMachine), Block(1, cards::MachineFields("10005", "PC5"))}));
    auto station = Connect();
    EXPECT_EQ(station->Ask("hostn PC4"), "Host OK");
    // The settings the full block has as Y in fifth and ninth place read N here, because those
    // lines are missing.
    EXPECT_EQ(station->Ask("config"), "Config YYNNNNNNNN");
}

}  // namespace
