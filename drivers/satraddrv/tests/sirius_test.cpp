// The Sirius SCH2P tuner against its module's simulator, from the house file: the start-up chain,
// pacing by acknowledgement and power-on gap, tuning, channel information and its errors, the
// module's reports, and bad input on the line.
#include "satradfixture.h"

#include "tests/support/framedrecords.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/audio/tunerserver.h"
#include "varkel/panels/audiozoneservice.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/sourceservice.h"
#include "varkel/runtime/serverhost.h"

#include <algorithm>

namespace {

using Sim = qmtest::SiriusSimulator;
using Bytes = std::vector<std::uint8_t>;

// Codes as the simulator records them in Count and Codes. The tests also build 0x6008 frames by
// hand, the response that carries a channel's status and names.
constexpr int kSetPowerMode = 0x0008;
constexpr int kSetChannel = 0x000A;
constexpr int kSetFeatureMonitor = 0x000D;
constexpr int kSetStatusMonitor = 0x000E;
constexpr int kGetChannel = 0x4008;
constexpr int kGetCurrentChannel = 0x400A;
constexpr int kGetFeatureMonitor = 0x4014;
constexpr int kGetStatusMonitor = 0x4015;

class SiriusTest : public SatradTest {
protected:
    // The channels and the acknowledgement mode are in place before Start, since loading the house
    // sets the start-up going. AckMode is virtual and is read here rather than in a constructor,
    // so a derived fixture's choice takes effect.
    void SetUp() override {
        SatradTest::SetUp();
        Polk([](auto& sim) { return sim.answering = false; });
        Sirius([this](auto& sim) {
            // The station text comes from the second name, or from the first when the second is
            // empty: channel 20 shows "Sirius Hits 1", channel 31 shows "Jazz". The last number of
            // channel 44 is the status its response carries, here the unsubscribed one.
            sim.channels[20] = {"Hits1", "Sirius Hits 1", "Pop", "Pop Hits", "Harbour Lights", "Evening Tide"};
            sim.channels[31] = {"Jazz", "", "Jazz", "Jazz Club", "Blue Quartet", "Night Walk"};
            sim.channels[44] = {"Sports", "Sports Talk", "Sport", "Sports", "", "", 0x0402};
            sim.currentChannel = 20;
            sim.ack = AckMode();
            return 0;
        });
        Start();
    }
    virtual Sim::Ack AckMode() const { return Sim::Ack::kNormal; }
    int Count(int code) { return Sirius([&](auto& sim) { return sim.Count(code); }); }
    std::vector<int> Codes() { return Sirius([](auto& sim) { return sim.Codes(); }); }
    // The count is cumulative over the test. Where earlier traffic is not fixed, take Count first
    // and wait for one more than that.
    bool Took(int code, int times = 1) { return PassUntil([&] { return Count(code) >= times; }); }
    // The module powered and the chain of start-up answers run to the current channel's names.
    void PowerUp() {
        // A failed ASSERT leaves only this helper, and the calling test runs on with the failure
        // recorded. On success the module has had its first power command and channel 20 is
        // current, which the tests after it rely on.
        ASSERT_TRUE(Took(kSetPowerMode));
        clock.Advance(3500);
        ASSERT_TRUE(PassUntil([&] { return Text(sirius->m_strStation) == "Sirius Hits 1"; }));
    }
    void Report(const std::string& frame) { ASSERT_TRUE(siriusWire->Send(frame)); }
    // The two leading zero bytes are the status of a good response; info follows them and begins
    // with the channel number. An error response is built directly with Frame instead, with its
    // status in those two bytes.
    std::string ChannelResponse(const Bytes& info) {
        // Sized once: GCC 12 misreports the bounds of a growing insert here in optimised builds.
        Bytes params(2 + info.size(), 0);
        std::copy(info.begin(), info.end(), params.begin() + 2);
        return Sirius([&](auto& sim) { return sim.Frame(0x6008, params); });
    }
};

TEST_F(SiriusTest, StartUpPowersTheModuleThenSwitchesOnItsMonitorsAndReadsTheChannel) {
    ASSERT_TRUE(Took(kSetPowerMode));
    Passes();
    // The gap ends at 3500 ms exactly: 3499 sends nothing and one more millisecond releases the
    // queue. The acknowledgement wait differs, as it ends only after 500 ms have been exceeded.
    clock.Advance(3499);
    Passes();
    EXPECT_EQ(Codes(), std::vector<int>{kSetPowerMode}) << "the power-on gap holds even after the acknowledgement";
    EXPECT_EQ(Sirius([](auto& sim) { return sim.commands[0].params; }), Bytes{3});
    clock.Advance(1);
    ASSERT_TRUE(PassUntil([&] { return Text(sirius->m_strStation) == "Sirius Hits 1"; }));
    // The monitors are queried before they are set. The two set commands appear because this
    // module starts with its monitors off; after the restart below, the same chain runs without
    // them.
    EXPECT_EQ(Codes(), (std::vector<int>{kSetPowerMode, kGetFeatureMonitor, kGetStatusMonitor, kGetCurrentChannel,
                                         kSetFeatureMonitor, kSetStatusMonitor, kGetChannel}));
    EXPECT_EQ(Sirius([](auto& sim) { return sim.commands.back().params; }), (Bytes{20, 0, 0, 0}));
    EXPECT_EQ(sirius->Status(CAudioTuner::kStatusSirius), 20);
    EXPECT_EQ(Text(sirius->m_strArtist), "Harbour Lights");
    EXPECT_EQ(Text(sirius->m_strTitle), "Evening Tide");
    EXPECT_TRUE(sirius->m_bChanged);
    // One acknowledgement for each of the seven commands listed above.
    EXPECT_EQ(TraceCount("> ACK"), 7);
    EXPECT_EQ(TraceCount("Command timed out"), 0);

    // Each frame carries the next number of the process's one counter.
    const std::vector<int> sequences = Sirius([](auto& sim) {
        std::vector<int> taken;
        for (const Sim::Command& command : sim.commands) taken.push_back(command.sequence);
        return taken;
    });
    // The counter belongs to the process, so the first number here depends on the tests that ran
    // before; only neighbours can be compared. The formula gives 2 after 1 and, at the wrap, 255 %
    // 255 + 1 = 1, so zero does not occur.
    for (std::size_t i = 1; i < sequences.size(); ++i) EXPECT_EQ(sequences[i], sequences[i - 1] % 255 + 1) << i;

    // A module that restarts and reports itself ready is powered again; monitors already on stay.
    Report(Sirius([](auto& sim) { return sim.ModuleReady(); }));
    ASSERT_TRUE(Took(kSetPowerMode, 2));
    clock.Advance(3500);
    ASSERT_TRUE(Took(kGetChannel, 2));
    EXPECT_EQ(Count(kSetFeatureMonitor), 1);
    EXPECT_EQ(Count(kSetStatusMonitor), 1);
    // A ready report made with 1 does not call for power: the count of power commands stays at
    // two.
    Report(Sirius([](auto& sim) { return sim.ModuleReady(1); }));
    Passes();
    EXPECT_EQ(Count(kSetPowerMode), 2);
}

// Runs the same start-up with a module that sends no acknowledgement, or one with a wrong sequence
// number. Both have to count as unacknowledged.
class SiriusAckTest : public SiriusTest, public testing::WithParamInterface<Sim::Ack> {
protected:
    Sim::Ack AckMode() const override { return GetParam(); }
};

TEST_P(SiriusAckTest, AnUnacknowledgedFrameHoldsTheNextFor500Ms) {
    ASSERT_TRUE(Took(kSetPowerMode));
    clock.Advance(3500);
    ASSERT_TRUE(Took(kGetFeatureMonitor));
    // The power frame goes at 0 and its wait runs out unseen during the 3500 ms gap. The query
    // goes at 3500, is still awaited at 4000 and is given up at 4001, which makes two time-outs in
    // the trace.
    clock.Advance(500);
    Passes();
    EXPECT_EQ(Count(kGetStatusMonitor), 0);
    clock.Advance(1);
    ASSERT_TRUE(Took(kGetStatusMonitor));
    EXPECT_EQ(TraceCount("Command timed out"), 2) << "the power frame's wait, then the query's";
    EXPECT_EQ(Count(kGetFeatureMonitor), 1) << "a timed-out frame is not resent";
}

INSTANTIATE_TEST_SUITE_P(NoneOrWrongSequence, SiriusAckTest, testing::Values(Sim::Ack::kNone, Sim::Ack::kWrongSequence));

TEST_F(SiriusTest, TuneToWhileOnSetsTheChannelAndItsNames) {
    PowerUp();
    // PowerUp has powered the module, but the tuner component itself has not been turned on.
    // TuneTo goes by the component's state, so it refuses and sends nothing.
    EXPECT_EQ(sirius->TuneTo(31, 0, nullptr), 0) << "the tuner is off";
    Passes();
    EXPECT_EQ(Count(kSetChannel), 0);

    ASSERT_EQ(sirius->TunerOn(), 1);
    ASSERT_TRUE(Took(kSetPowerMode, 2));
    // TunerOn sends a power command of its own, which starts a new power-on gap. The channel is
    // then read again, hence the second kGetChannel.
    clock.Advance(3500);
    ASSERT_TRUE(Took(kGetChannel, 2));
    EXPECT_EQ(sirius->TuneTo(256, 0, nullptr), 0) << "beyond the frame's channel byte";
    EXPECT_EQ(sirius->TuneTo(-1, 0, nullptr), 0);
    ASSERT_EQ(sirius->TuneTo(31, 0, nullptr), 1);
    // No pass lies between TuneTo and this check: the status takes the new channel at once, while
    // the names wait for the module's response.
    EXPECT_EQ(sirius->Status(CAudioTuner::kStatusSirius), 31);
    ASSERT_TRUE(PassUntil([&] { return Text(sirius->m_strStation) == "Jazz"; })) << "no long name: the short one";
    EXPECT_EQ(Sirius([](auto& sim) { return sim.currentChannel; }), 31);
    EXPECT_EQ(Count(kSetChannel), 1);
    EXPECT_EQ(Text(sirius->m_strArtist), "Blue Quartet");

    ASSERT_EQ(sirius->TunerOff(), 1);
    ASSERT_TRUE(PassUntil([&] { return Sirius([](auto& sim) { return sim.powerMode == 0; }); }));
    EXPECT_FALSE(sirius->IsOn());
}

TEST_F(SiriusTest, ChannelErrorsShowTheirTextAndAskForTheChannelAgainAfter2s) {
    PowerUp();
    struct Case {
        int status;
        const char* station;  // what the station name then shows
        const char* trace;
    };
    // The first three statuses replace the station text. 0x0303 is traced but leaves the station
    // alone, and 0x0777, a status without a text, does neither. All five still lead to a new
    // request for the current channel.
    const Case cases[] = {
        {0x0402, "Unsubscribed Channel", ". Err: Unsubscribed Channel"},
        {0x0401, "Invalid Channel", ". Err: Invalid Channel"},
        {0x0201, "Out of Range", ". Err: Parameter out of range"},
        {0x0303, "Sirius Hits 1", ". Err: unsupported Op Mode"},
        {0x0777, "Sirius Hits 1", nullptr},
    };
    for (const Case& c : cases) {
        const int asked = Count(kGetCurrentChannel);
        // Messages are counted from here, because each case adds its own: the error makes received
        // + 1, the current channel's answer + 2 and the channel's names + 3.
        const int received = TraceCount("receive SSP MSG");
        // The status travels high byte first, so 0x0402 goes out as 0x04, 0x02.
        Report(Sirius([&](auto& sim) {
            return sim.Frame(0x6008, {static_cast<std::uint8_t>(c.status >> 8), static_cast<std::uint8_t>(c.status)});
        }));
        // The wait is on the trace and not on the station, which does not change in the last two
        // cases.
        ASSERT_TRUE(PassUntil([&] { return TraceCount("receive SSP MSG") > received; })) << c.status;
        EXPECT_EQ(Text(sirius->m_strStation), c.station) << c.status;
        if (c.trace) {
            EXPECT_EQ(TraceCount(c.trace), 1) << c.status;
        }
        // The request is repeated only after more than 2000 ms: the count is unchanged at 2000 and
        // rises at 2001.
        clock.Advance(2000);
        Passes();
        EXPECT_EQ(Count(kGetCurrentChannel), asked) << c.status;
        clock.Advance(1);
        ASSERT_TRUE(Took(kGetCurrentChannel, asked + 1)) << c.status;
        // The answer leads back to the current channel's names: its response, then the channel's.
        ASSERT_TRUE(PassUntil([&] { return TraceCount("receive SSP MSG") == received + 3; })) << c.status;
        EXPECT_EQ(Text(sirius->m_strStation), "Sirius Hits 1") << c.status;
    }
}

TEST_F(SiriusTest, ATunedUnsubscribedChannelAndANotTunedModule) {
    PowerUp();
    sirius->TunerOn();
    ASSERT_TRUE(Took(kSetPowerMode, 2));
    clock.Advance(3500);
    ASSERT_TRUE(Took(kGetChannel, 2));
    sirius->TuneTo(44, 0, nullptr);
    ASSERT_TRUE(PassUntil([&] { return Text(sirius->m_strStation) == "Unsubscribed Channel"; }));

    // The simulator is changed behind the tuner's back. The tuner learns of it through the repeat
    // request that the unsubscribed channel has left running, due after 2001 ms.
    Sirius([](auto& sim) { return sim.currentChannel = 0; });
    clock.Advance(2001);
    ASSERT_TRUE(PassUntil([&] { return Text(sirius->m_strStation) == "Not Tuned"; }));
    // With no channel tuned the status is 999 and the artist is emptied, so nothing of the
    // previous channel stays on show.
    EXPECT_EQ(sirius->Status(CAudioTuner::kStatusSirius), 999);
    EXPECT_EQ(Text(sirius->m_strArtist), "");
}

TEST_F(SiriusTest, ProgramDataFollowsTheCurrentChannelOnly) {
    PowerUp();
    // Both channels get a new artist, so that data taken from the wrong one would show up as
    // "Someone Else".
    Sirius([](auto& sim) {
        sim.channels[20].artist = "Coastline";
        sim.channels[31].artist = "Someone Else";
        return 0;
    });
    Report(Sirius([](auto& sim) { return sim.ProgramDataReport(20); }));
    ASSERT_TRUE(PassUntil([&] { return Text(sirius->m_strArtist) == "Coastline"; }));

    // The module's answer to the channel request would show that channel: it stays silent here.
    Sirius([](auto& sim) { return sim.answering = false; });
    const int asked = Count(kGetChannel);
    // A report for another channel is not stored; it only makes the tuner ask the module for that
    // channel.
    Report(Sirius([](auto& sim) { return sim.ProgramDataReport(31); }));
    ASSERT_TRUE(Took(kGetChannel, asked + 1));
    EXPECT_EQ(Sirius([](auto& sim) { return sim.commands.back().params; }), (Bytes{31, 0, 0, 0}));
    Passes();
    EXPECT_EQ(Text(sirius->m_strArtist), "Coastline");

    // Status updates ask for a channel other than the current one.
    clock.Advance(501);
    // The 501 ms before this end any wait for the last request's acknowledgement. If no request
    // follows this report, that is the tuner's decision and not a line still held.
    Report(Sirius([](auto& sim) { return sim.StatusReport(20); }));
    Passes();
    EXPECT_EQ(Count(kGetChannel), asked + 1);
    Report(Sirius([](auto& sim) { return sim.StatusReport(31); }));
    ASSERT_TRUE(Took(kGetChannel, asked + 2));
}

TEST_F(SiriusTest, TextsAreReadOnlyInsideThePayloadAndWithinTheirCaps) {
    PowerUp();
    struct Case {
        Bytes info;  // after the status
        const char* station;
        const char* artist;
    };
    const std::string longName(30, 'L');
    // The info starts with 20, the current channel, as a response for another would not be shown.
    // The length byte 30 matches the thirty letters that follow, so only the cap on the name can
    // shorten the text.
    Bytes capped = {20, 0, 0, 0, 0, 2, 'S', 'N', 30};
    capped.insert(capped.end(), longName.begin(), longName.end());
    // A length byte that promises more than is left ends at the payload: 20 before five letters
    // gives "Trunc", 40 before three gives "One". In the row for B the data stops right after the
    // artist's mark, which gives an empty artist. Rows without song data keep the artist that was
    // there.
    const Case cases[] = {
        {{20, 0, 0, 0, 0, 2, 'S', 'N', 20, 'T', 'r', 'u', 'n', 'c'}, "Trunc", "Harbour Lights"},
        {capped, "LLLLLLLLLLLLLLLLLLLL", "Harbour Lights"},
        {{20, 0, 0, 0, 0, 1, 'A', 0, 0, 0, 3, 1, 40, 'O', 'n', 'e'}, "A", "One"},
        {{20, 0, 0, 0, 0, 1, 'B', 0, 0, 0, 9, 7, 1, 'x', 1}, "B", ""},
        {{20}, "", "Harbour Lights"},
    };
    for (const Case& c : cases) {
        Report(ChannelResponse(c.info));
        ASSERT_TRUE(PassUntil([&] { return Text(sirius->m_strStation) == c.station; })) << c.station;
        EXPECT_EQ(Text(sirius->m_strArtist), c.artist) << c.station;
        // Puts the station and artist back to known values between cases, so that the next wait
        // cannot be met by the text of the case before, and a kept artist can be told from a
        // changed one.
        Report(ChannelResponse({20, 0, 0, 0, 0, 1, 'Z', 0, 0, 0, 1, 1, 14, 'H', 'a', 'r', 'b', 'o', 'u', 'r', ' ', 'L',
                                'i', 'g', 'h', 't', 's'}));
        ASSERT_TRUE(PassUntil([&] { return Text(sirius->m_strStation) == "Z"; }));
    }
}

TEST_F(SiriusTest, GarbageSplitFramesOverflowAndOtherAddressesOnTheLine) {
    PowerUp();
    const std::string frame = ChannelResponse({20, 0, 0, 0, 0, 3, 'O', 'n', 'e', 0, 0, 0, 0});
    // The frame starts behind three stray bytes and is cut after its fifth. The rest comes one
    // byte at a time with passes in between, so the reader has to keep a partial frame across many
    // reads.
    Report("\x01\x02\x33" + frame.substr(0, 5));
    Passes();
    for (std::size_t i = 5; i < frame.size(); ++i) {
        EXPECT_EQ(Text(sirius->m_strStation), "Sirius Hits 1") << "not before the frame's last byte";
        Report(frame.substr(i, 1));
        Passes(2);
    }
    ASSERT_TRUE(PassUntil([&] { return Text(sirius->m_strStation) == "One"; }));

    std::string other = ChannelResponse({20, 0, 0, 0, 0, 3, 'T', 'w', 'o', 0, 0, 0, 0});
    other[2] = 0x05;  // another module's address
    // The frame for the other address must change nothing, and the 300 bytes after it overrun the
    // receive buffer, which is reported. The frame for "Three" then shows that reading recovers.
    Report(other + std::string(300, '\x11'));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("AssertWrap(siriusTuner, 230)"); }));
    EXPECT_EQ(Text(sirius->m_strStation), "One");
    Report(ChannelResponse({20, 0, 0, 0, 0, 5, 'T', 'h', 'r', 'e', 'e', 0, 0, 0, 0}));
    ASSERT_TRUE(PassUntil([&] { return Text(sirius->m_strStation) == "Three"; }));
}

// A zone of a controller of the test's own, listening to the tuner.
class OneZone : public CAudioZoneCtlr {
public:
    // One zone and one source are enough for the test, which reaches them as Zone(0) and
    // Source(0).
    OneZone() : CAudioZoneCtlr(nullptr) {
        AddZone(new CAudioZone(this));
        AddSource(new CAudioSource);
    }
};

TEST_F(SiriusTest, PanelsBrowseTheHousesGenresTuneAChannelAndKeepItAsAFavourite) {
    PowerUp();
    auto* controller = new OneZone;
    system->AddComponent(controller, 0);
    controller->Install();
    CAudioZone* zone = controller->Zone(0);
    // The source points at the tuner by component ID, and the zone then registers that source as
    // on. Through these two links the zone service finds the tuner in use.
    controller->Source(0)->SetSysCompID(sirius->ID());
    zone->RegisterSourceIsOn(controller->Source(0)->ID());
    CTunerServer::SetGenres(CAudioTuner::kStatusSirius, {{CQMString("Pop"), {{CQMString("Sirius Hits 1"), 20}}},
                                                          {CQMString("Jazz"), {{CQMString("Jazz Club"), 31}}}});
    EXPECT_EQ(sirius->SubSourceType(), 3105);

    CLoginAccounts accounts;
    CClientLink link(1, accounts, [](CClientLink&, CQMMSG&) {}, 0);
    CServerHost::AddClient(&link.Client());
    CAudioZoneService zones;
    CSourceService sources(zones);
    // The zone service's pass finds the tuner listened to and turns it on.
    zones.Tick(0);
    // The services hand work to a worker; Drain runs it to the end, so that its effects can be
    // checked on the next line.
    zones.Worker().Drain();
    ASSERT_TRUE(sirius->IsOn() && sirius->IsInUse());
    ASSERT_TRUE(Took(kSetPowerMode, 2));
    clock.Advance(3500);  // the module's power-on gap
    Passes();
    // Sends one panel request of integers and returns the records the link has put out. The output
    // is taken after Drain, so replies made by the worker are among them.
    const auto answers = [&](std::int16_t id, std::vector<std::int32_t> values) {
        CQMMSG record(5, id);
        for (std::int32_t value : values) record.PutInt(value);
        sources.Answer(link, record);
        zones.Worker().Drain();
        return qmtest::FramedRecords(link.TakeOutput());
    };

    auto genres = answers(4600, {3105});
    ASSERT_EQ(genres.size(), 1u);
    std::int32_t count = 0, pop = 0, jazz = 0;
    // The reply holds the count, then an ID and a name for each genre. The ID read for Jazz is the
    // one the channel request below has to pass back.
    genres[0]->GetInt(&count);
    genres[0]->GetInt(&pop);
    EXPECT_EQ(Text(genres[0]->GetString()), "Pop");
    genres[0]->GetInt(&jazz);
    EXPECT_EQ(Text(genres[0]->GetString()), "Jazz");
    EXPECT_EQ(count, 2);
    auto channels = answers(4602, {jazz, 1});
    ASSERT_EQ(channels.size(), 1u);
    std::int32_t n = 0, number = 0;
    channels[0]->GetInt(&n);
    channels[0]->GetInt(&number);
    EXPECT_EQ((std::vector<std::int32_t>{n, number}), (std::vector<std::int32_t>{1, 31}));
    EXPECT_EQ(Text(channels[0]->GetString()), "Jazz Club");

    // The channel is tuned, and the page's wait answered.
    auto tuned = answers(4604, {zone->ID(), 31});
    ASSERT_EQ(tuned.size(), 1u);
    EXPECT_EQ(tuned[0]->MessageID(), 4605);
    ASSERT_TRUE(Took(kSetChannel));
    ASSERT_TRUE(PassUntil([&] { return sirius->Status(CAudioTuner::kStatusSirius) == 31 && !sirius->m_strStation.IsEmpty(); }));

    // Kept as a favourite of the satellite band, listed, and recalled from another channel.
    EXPECT_TRUE(answers(4582, {zone->ID(), 1}).empty());
    auto list = answers(4580, {1, 3105, zone->ID()});
    ASSERT_EQ(list.size(), 1u);
    std::int32_t favourites = 0, id = 0;
    list[0]->GetInt(&favourites);
    // The favourite's ID is read from the list because the recall below names the favourite by it.
    list[0]->GetInt(&id);
    EXPECT_EQ(favourites, 1);
    EXPECT_EQ(Text(list[0]->GetString()), Text(sirius->m_strStation));  // named by its station text
    // Tuning to 20 first makes the recall a real change: it has to send a third kSetChannel and
    // bring the status back to 31.
    answers(4604, {zone->ID(), 20});
    ASSERT_TRUE(Took(kSetChannel, 2));
    ASSERT_TRUE(PassUntil([&] { return sirius->Status(CAudioTuner::kStatusSirius) == 20; }));
    EXPECT_TRUE(answers(4606, {zone->ID(), id}).empty());
    ASSERT_TRUE(Took(kSetChannel, 3));
    EXPECT_TRUE(PassUntil([&] { return sirius->Status(CAudioTuner::kStatusSirius) == 31; }));
    zones.Stopped();
    // The host was given a pointer to the client inside link, a local object, so the client is
    // taken off before link goes out of scope.
    CServerHost::RemoveClient(&link.Client());
}

}  // namespace
