// The Marantz DVD players of both families, each its own port, against the player simulator.
#include <gtest/gtest.h>

#include "drivers/marantzdrv/sim/marantzdvdplayer.h"
#include "marantzfixture.h"
#include "varkel/runtime/calllog.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/audio/dvdplayer.h"
#include "varkel/house/eventserver.h"

namespace {

using Texts = std::vector<std::string>;
using Player = qmtest::MarantzDVDPlayer;
using Answer = qmtest::MarantzSimulator::Answer;

constexpr int kDV7600 = 18005, kDV4001 = 18013;

class MarantzDVDTest : public MarantzTest {
protected:
    void StartPlayer(int type, Answer answer = Answer::kReport) {
        StartOn(
            std::make_unique<Player>(type == kDV4001),
            [&](const std::string& path) {
                return R"({ "ports": { "COM1": ")" + path + R"(" }, "links": [ ],
  "components": [ { "name": "Player", "type": )" + std::to_string(type) + R"(, "serial": { "port": "COM1" } } ] })";
            },
            "Player", "AST:1", 1, answer);
        player = dynamic_cast<CDVDPlayer*>(system->ComponentByName("Player"));
        ASSERT_NE(player, nullptr);
        port = dynamic_cast<CDeviceInterface*>(player);
        ASSERT_NE(port, nullptr);
    }
    int Registered() {
        int n = 0;
        for (const CEventServer::CEntry& entry : CEventServer::Entries())
            n += entry.ownerID == player->ID() && entry.kind == CEventServer::kCommand && entry.family == 18;
        return n;
    }
    std::string StatusTraces() { return std::to_string(TraceCount(". Status = ")); }

    CDVDPlayer* player = nullptr;
    CDeviceInterface* port = nullptr;
};

TEST_F(MarantzDVDTest, EachFamilySendsItsOwnTextsAndRegistersItsValidCommands) {
    struct Case {
        int id;
        const char* dv7600;  // "": not valid
        const char* dv4001;
    };
    const Case cases[] = {
        {1852, "PLY:0", "PMD:3"}, {1860, "SBT:0", ""}, {1862, "MNU:1", "MN:0"}, {1869, "CUR:0", "RTN:0"},
        {1884, "NUM:P", "NUM:P"}, {1889, "", ""},      {1895, "VMT:0", ""},     {1859, "", ""},
        {1844, "", ""},           {1883, "NUM:9", "NUM:9"},
    };
    for (int type : {kDV7600, kDV4001}) {
        SCOPED_TRACE(type);
        StartPlayer(type);
        player->RegisterEventServer();
        EXPECT_EQ(Registered(), type == kDV7600 ? 41 : 37);
        for (const Case& c : cases) {
            const std::string text = type == kDV7600 ? c.dv7600 : c.dv4001;
            EXPECT_EQ(player->CommandValid(c.id), text.empty() ? 0 : 1) << c.id;
            const std::size_t before = Sent();
            EXPECT_EQ(player->ExecuteCommand(c.id, 0), text.empty() ? 0 : 1) << c.id;
            if (text.empty()) continue;
            ASSERT_TRUE(SendUntil(before + 1)) << c.id;
            EXPECT_EQ(LastSent(), text);
        }
    }
    EXPECT_NE(simulator->Received().find("@PMD:3\r"), std::string::npos);
    StartPlayer(kDV7600);
    player->ExecuteCommand(1852, 0);
    ASSERT_TRUE(SendUntil(started + 1));
    EXPECT_NE(simulator->Received().find("\x40\x50\x4C\x59\x3A\x30\x0D"), std::string::npos);
}

TEST_F(MarantzDVDTest, TheGreetingGoesOnTheFirstIdlePassAndOnEveryConnection) {
    StartPlayer(kDV7600, Answer::kAck);
    EXPECT_EQ(simulator->Commands(), Texts{"AST:1"});  // the connection's
    system->IdlePass();
    system->IdlePass();
    ASSERT_TRUE(SendUntil(2));
    EXPECT_EQ(simulator->Commands(), (Texts{"AST:1", "AST:1"}));
    simulator->SetSilent(true);
    player->ExecuteCommand(1852, 0);
    player->ExecuteCommand(1853, 0);
    player->ExecuteCommand(1858, 0);
    ASSERT_TRUE(SendUntil(3));
    port->Connected(1);  // what was queued is dropped
    clock.Advance(600);
    ASSERT_TRUE(SendUntil(4));
    clock.Advance(600);
    Settle();
    EXPECT_EQ(simulator->Commands(), (Texts{"AST:1", "AST:1", "PLY:0", "AST:1"}));
}

TEST_F(MarantzDVDTest, WithoutAnEchoTheNextCommandWaitsSixHundredMilliseconds) {
    StartPlayer(kDV7600);
    simulator->SetSilent(true);
    player->ExecuteCommand(1852, 0);
    player->ExecuteCommand(1853, 0);
    ASSERT_TRUE(SendUntil(started + 1));
    clock.Advance(598);
    Settle();
    EXPECT_EQ(Sent(), started + 1);
    clock.Advance(2);
    ASSERT_TRUE(SendUntil(started + 2));
    EXPECT_TRUE(Traced("Command timed out LY"));  // the awaited echo's key
    // The echo ends the wait at once.
    simulator->SetSilent(false);
    clock.Advance(600);
    Settle();
    player->ExecuteCommand(1850, 0);
    player->ExecuteCommand(1851, 0);
    ASSERT_TRUE(SendUntil(started + 4));
}

TEST_F(MarantzDVDTest, ReportsAreDecodedIntoTheTracedStatus) {
    StartPlayer(kDV4001);
    struct Case {
        const char* report;
        int status;
    };
    const Case cases[] = {{"PMD:3", 8}, {"MOD:3", 9}, {"DSC:5", 6}, {"PWR:2", 1}, {"TRY:2", 3},
                          {"DSC:0", 4}, {"PMD:9", 4}, {"XYZ:1", 4}, {"PWR:1", 0}};
    for (const Case& c : cases) {
        const std::string expected = ". Status = " + std::to_string(c.status) + "\n";
        const std::size_t before = TraceCount(expected);
        ASSERT_TRUE(ReportTaken(c.report)) << c.report;
        EXPECT_EQ(TraceCount(expected), before + 1) << c.report;
    }
}

TEST_F(MarantzDVDTest, ReceiveLimitsGiveTheirAssertionReports) {
    StartPlayer(kDV7600);
    CCallLog::Clear();
    const std::string chunk(512, 'x');
    EXPECT_EQ(port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(chunk.data()), 512), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(marantzdvd, 428)"));
    const std::string open = "@" + std::string(300, 'y');
    port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(open.data()), static_cast<int>(open.size()));
    port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(open.data()), static_cast<int>(open.size()));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(marantzdvd, 434)"));
    // The player goes on from the broken frame's end.
    port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>("\r"), 1);
    ASSERT_TRUE(ReportTaken("PWR:2"));
}

}  // namespace
