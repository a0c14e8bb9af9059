// The CrossPoint against its simulator on the fake clock: routes, output off with the source
// remembered, levels, the status poll after 15 s of quiet, the reply wait and the line framing.
#include "common/qmfile.h"
#include "drivers/extrondrv/tests/extronfixture.h"
#include "varkel/system/system.h"

namespace {

using Strings = std::vector<std::string>;

// Zone(i) counts from 0 but logical IDs from 1, and the commands carry the logical ID. The names
// come from the "Output %d" format in the driver's framing.
TEST_F(ExtronTest, InstallNumbersAndNamesTheOutputs) {
    for (int i = 0; i < 8; ++i) {
        CAudioZone* zone = extron->Zone(i);
        EXPECT_EQ(zone->LogicalID(), i + 1);
        EXPECT_TRUE(zone->Name() == ("Output " + std::to_string(i + 1)).c_str());
        EXPECT_NE(zone->ID(), 0);
    }
    EXPECT_NE(extron->Zone(0)->ID(), extron->Zone(1)->ID());
    EXPECT_NE(extron->Source(0)->ID(), CAudioSource::kNoComponent);
}

// The name is changed again after saving, so "Projector" can only come back from the file. The
// inner block ends the writing file's life before the same path is opened for reading.
TEST_F(ExtronTest, TheLineAndTheOutputsAreSavedAndReadBack) {
    Output(4)->SetName(CQMString("Projector"));
    {
        CQMFile file(u"\\extron.dat");
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        ASSERT_TRUE(extron->WriteData(&file, CSystem::kDataVersion));
    }
    Output(4)->SetName(CQMString("Output 4"));
    CQMFile file(u"\\extron.dat");
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    ASSERT_TRUE(extron->ReadData(&file, CSystem::kDataVersion));
    EXPECT_TRUE(Output(4)->Name() == "Projector");
    EXPECT_EQ(extron->SerialSettings().baud, 9600);
    // A file cut short fails.
    CQMFile empty(u"\\empty.dat");
    ASSERT_TRUE(empty.Open(CQMFile::kWrite));
    empty.Close();
    ASSERT_TRUE(empty.Open(CQMFile::kRead));
    EXPECT_FALSE(extron->ReadData(&empty, CSystem::kDataVersion));
}

// Source(1) carries input 2, hence "2*2!", and the simulator keeps output 2 at index 1. The zone's
// source is awaited because it is registered from the reply, not by the call.
TEST_F(ExtronTest, ASourceSelectionRoutesTheInputAndTheReplyRegistersIt) {
    ASSERT_EQ(extron->SetActiveSource(Output(2), extron->Source(1)), 1);
    ASSERT_TRUE(Took(3));
    EXPECT_EQ(Commands(), (Strings{"2*0B", "2*0Z", "2*2!"}));
    EXPECT_EQ(Sim([](auto& s) { return s.ties[1]; }), 2);
    ASSERT_TRUE(PassUntil([&] { return Current(2, SourceId(1)); }));
    EXPECT_TRUE(Traced(". Zone 2  Source 2"));

    // An input the switch lacks, and a zone or source of another controller.
    extron->Source(3)->SetInputID(9);
    // Input 9 is accepted with 1 but sends nothing, whereas the foreign zone and null source
    // return 0. The empty queue at the end covers all four calls.
    EXPECT_EQ(extron->SetActiveSource(Output(1), extron->Source(3)), 1);
    CAudioZone stranger(nullptr);
    EXPECT_EQ(extron->SetActiveSource(&stranger, extron->Source(0)), 0);
    EXPECT_EQ(extron->SetActiveSource(Output(1), nullptr), 0);
    EXPECT_EQ(extron->SetZoneVolume(&stranger, 50), 0);
    EXPECT_EQ(extron->QueuedCommands(), 0);
}

TEST_F(ExtronTest, AnOutputTurnedOffIsRegisteredOffByTheMuteReplyWithItsSourceRemembered) {
    ASSERT_EQ(extron->SetActiveSource(Output(3), extron->Source(2)), 1);
    ASSERT_TRUE(PassUntil([&] { return Current(3, SourceId(2)); }));
    // Registered on first, so that the later off is a real change.
    Output(3)->RegisterIsOn(1, 1);
    ASSERT_EQ(extron->ZoneCommand(Output(3), CExtron::kCmdZoneOff, 0, 0), 1);
    // Three commands from the routing and two from the muting. The audio mute goes first; the
    // "Vmt" answer to the second is what turns the zone off.
    ASSERT_TRUE(Took(5));
    EXPECT_EQ(Commands()[3], "3*1Z");
    EXPECT_EQ(Commands()[4], "3*1B");
    ASSERT_TRUE(PassUntil([&] { return Off(3); }));
    EXPECT_EQ(Output(3)->m_nSavedSourceIndex, 2);
    EXPECT_TRUE(Traced(". zone 3 video is OFF, muted"));

    // Zone on is the base's; a null zone is reported.
    EXPECT_EQ(extron->ZoneCommand(Output(3), CAudioZoneCtlr::kCmdZoneOn, 0, 0), 0);
    EXPECT_EQ(extron->ZoneCommand(nullptr, CExtron::kCmdOutputOff, 0, 0), 0);
    EXPECT_TRUE(Asserted(".\\extron", 321));
    EXPECT_EQ(extron->QueuedCommands(), 0);
}

// 30 percent would have gone out as "2*19V", but 50 percent replaces it while it waits: 50 * 64 /
// 100 = 32.
TEST_F(ExtronTest, ALevelIsScaledToTheSwitchsRangeAndANewerOneReplacesTheQueuedOne) {
    ASSERT_EQ(extron->SetZoneVolume(Output(2), 30), 1);
    ASSERT_EQ(extron->SetZoneVolume(Output(2), 50), 1);
    EXPECT_EQ(extron->QueuedCommands(), 1);
    ASSERT_TRUE(Took(1));
    EXPECT_EQ(Commands(), Strings{"2*32V"});
    EXPECT_EQ(Sim([](auto& s) { return s.levels[1]; }), 32);
    // Lets the echo "Out02 Vol32" arrive, which matches the remembered level and so registers
    // nothing.
    Passes();
    // The echo of the level sent changes nothing; a level from the front panel is registered.
    EXPECT_FALSE(Logged("RegisterVolume", Output(2), 50));
    // Level 16 differs from the remembered 32 and registers as 16 * 100 / 64 = 25 percent.
    ASSERT_EQ(Feed("Out02 Vol16\r\n"), 1);
    EXPECT_TRUE(Logged("RegisterVolume", Output(2), 25));
}

TEST_F(ExtronTest, QuietFor15SecondsPollsOnceAndAPanelTieIsSeenByThePoll) {
    Sim([](auto& s) {
        // The unreported tie puts input 3 on output 5. Index 3 below is output 4, muted in both
        // video and audio so that its status digit is 3.
        s.PanelTie(3, 5, false);
        s.videoMute[3] = 1;
        s.audioMute[3] = 1;
        return 0;
    });
    // The poll needs more than 15000 ms, so one extra millisecond is added.
    Advance(15001);
    // One mute query and eight tie queries make nine commands.
    ASSERT_TRUE(Took(9));
    const Strings commands = Commands();
    EXPECT_EQ(commands[0], "\x1bVM\r");
    EXPECT_EQ(commands[1], "1&");
    EXPECT_EQ(commands[8], "8&");
    ASSERT_TRUE(PassUntil([&] { return Current(5, SourceId(2)); }));
    EXPECT_TRUE(Traced(". Zone 5, Source 3 (query response)"));
    EXPECT_TRUE(Off(4));
    EXPECT_TRUE(On(1));
    EXPECT_TRUE(Traced(". Zone 4, Video OFF Audio OFF"));

    // Not again before another 15 s of quiet.
    Advance(14000);
    Passes();
    EXPECT_EQ(Commands().size(), 9u);
    // 14000 + 1001 passes the limit again, and the second poll brings the count to 18.
    Advance(1001);
    ASSERT_TRUE(Took(18));
}

// The report comes without a query, so it has to be understood from its "Out" prefix alone. Input
// 2 is Source(1).
TEST_F(ExtronTest, AReportedPanelTieIsRegisteredAtOnce) {
    Sim([](auto& s) {
        s.PanelTie(2, 6, true);
        return 0;
    });
    ASSERT_TRUE(PassUntil([&] { return Current(6, SourceId(1)); }));
}

// Routing queues three commands, and the unanswered first one holds back the rest. After 500 ms it
// is still waited for; after 601 ms it is given up and the second goes out.
TEST_F(ExtronTest, ASilentSwitchReleasesEachCommandAfterItsTimeOut) {
    Sim([](auto& s) { return s.silent = true; });
    ASSERT_EQ(extron->SetActiveSource(Output(1), extron->Source(0)), 1);
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 1; }));
    Advance(500);
    Passes();
    EXPECT_EQ(Commands().size(), 1u);
    EXPECT_EQ(TraceCount("Command timed out"), 0);
    Advance(101);
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 2; }));
    EXPECT_EQ(TraceCount("Command timed out"), 1);
}

// A bare "3" means something only while a tie query is pending. Had the kind outlived the
// time-out, the late line would have put Source(2) on output 2.
TEST_F(ExtronTest, ALateAnswerAfterTheTimeOutAnswersNoQuery) {
    Sim([](auto& s) { return s.silent = true; });
    extron->ClientActivatedZone(Output(2));
    ASSERT_TRUE(Took(1));
    EXPECT_EQ(Commands(), Strings{"2&"});
    EXPECT_EQ(extron->PendingKind(), CExtron::kTie);
    EXPECT_EQ(extron->QueriedOutput(), 2);
    Advance(601);
    Passes();
    EXPECT_EQ(extron->HasCommand(), 0);
    EXPECT_EQ(extron->PendingKind(), 0);
    ASSERT_EQ(Feed("3\r\n"), 1);
    EXPECT_FALSE(Current(2, SourceId(2)));
}

TEST_F(ExtronTest, ReplyLinesRegisterTheirRules) {
    // Every output from one input; too long a line changes nothing.
    ASSERT_EQ(Feed("In03 All\r\nIn02 All  \r\n"), 1);
    for (int output = 1; output <= 8; ++output) EXPECT_TRUE(Current(output, SourceId(2))) << output;
    EXPECT_FALSE(Current(1, SourceId(1)));
    // An input not wired up is no source.
    ASSERT_EQ(Feed("Out02 In05 All\r\n"), 1);
    EXPECT_TRUE(Current(2, -1));
    // Video mutes: one output, all outputs.
    ASSERT_EQ(Feed("Vmt06*0\r\nVmt1\r\n"), 1);
    // Output 6 passes both this check and the off check after it, so On and Off ask whether the
    // state was registered, not which one came last.
    EXPECT_TRUE(On(6));
    for (int output = 1; output <= 8; ++output) EXPECT_TRUE(Off(output)) << output;
    // A front panel preset recall polls; noise is traced and dropped.
    ASSERT_EQ(Feed("xyz\r\nQik\r\n"), 1);
    EXPECT_TRUE(Traced("receive Extron MSG: xyz"));
    // The preset line queues a complete poll, one status query plus eight tie queries.
    EXPECT_EQ(extron->QueuedCommands(), 9);
}

// The simulator is silent so that the fed line is the only answer to the query. Digits 0, 1 and 2
// mean on and 3 means off; the zeros behind the M must not reach outputs 5 to 8.
TEST_F(ExtronTest, TheStatusLineIsReadUpToItsMOrTheLastOutput) {
    Sim([](auto& s) { return s.silent = true; });
    extron->QueueStatusPoll();
    ASSERT_TRUE(PassUntil([&] { return Commands().size() == 1; }));
    ASSERT_EQ(extron->PendingKind(), CExtron::kMuteStatus);
    ASSERT_EQ(Feed("0123M000\r\n"), 1);
    for (int output : {1, 2, 3}) EXPECT_TRUE(On(output)) << output;
    EXPECT_TRUE(Off(4));
    for (int output : {5, 6, 7, 8}) EXPECT_FALSE(On(output) || Off(output)) << output;
    EXPECT_EQ(extron->PendingKind(), 0);
}

TEST_F(ExtronTest, FramesAreCutAtCRLFAcrossChunksAndAnOverflowEmptiesTheBuffer) {
    // Split over two chunks, then two in one.
    ASSERT_EQ(Feed("Out01 In0"), 1);
    EXPECT_FALSE(Current(1, SourceId(0)));
    ASSERT_EQ(Feed("1 All\r\nOut02 In02 All\r\nOut03 In03 All\r\n"), 1);
    EXPECT_TRUE(Current(1, SourceId(0)));
    EXPECT_TRUE(Current(2, SourceId(1)));
    EXPECT_TRUE(Current(3, SourceId(2)));

    // A single chunk of 128 bytes is refused outright, under assertion 473.
    EXPECT_EQ(Feed(std::string(128, 'a')), 0);
    EXPECT_TRUE(Asserted(".\\extron", 473));
    // 120 bytes fit and are held without a line end.
    ASSERT_EQ(Feed(std::string(120, 'b')), 1);
    EXPECT_FALSE(Asserted(".\\extron", 480));
    // 120 + 10 bytes exceed the 128 of the buffer. The held bytes are dropped but the new chunk is
    // kept, which is why " All" can complete it to a valid tie line.
    ASSERT_EQ(Feed("Out04 In01"), 1);
    EXPECT_TRUE(Asserted(".\\extron", 480));
    ASSERT_EQ(Feed(" All\r\n"), 1);
    EXPECT_TRUE(Current(4, SourceId(0)));
}

}  // namespace
