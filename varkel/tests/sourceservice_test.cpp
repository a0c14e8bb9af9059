// A zone's source served to a real panel connection: the test plug-in's zone controller with a
// tuner of the test's own feeding its first input, the core on its own threads, the zone and
// source services on the client server.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "corefixture.h"
#include "platform/pseudoterminal.h"
#include "tests/support/panelpump.h"
#include "tests/support/recordsink.h"
#include "tests/support/waituntil.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/tunerserver.h"
#include "varkel/panels/audiozoneservice.h"
#include "varkel/panels/clientserver.h"
#include "varkel/panels/sourceservice.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using Watcher = qmtest::RecordSink;
using qmtest::RecordInts;
constexpr int kHDWord = 3100 | 0x20000 | 0x100000 | 0x400000;

// An HD tuner that reports FM in MHz x 10 and notes what the core asks of it.
class NotingTuner : public CAudioTuner {
public:
    NotingTuner() : CAudioTuner(nullptr) { m_nHDSetting = 1; }
    int TuneTo(int value, int param, CAudioZone* zone) override { return Note("TuneTo " + std::to_string(value), CAudioTuner::TuneTo(value, param, zone)); }
    int SeekUp(CAudioZone*) override { return Note("SeekUp", 1); }
    int MultiCastChannelUp(int channel) override { return Note("MultiCastChannelUp " + std::to_string(channel), 1); }
    int TunerAM(CAudioZone* zone) override { return Note("TunerAM", CAudioTuner::TunerAM(zone)); }
    int TunerXM() override {
        m_nBand = kBandSatellite;
        return Note("TunerXM", 1);
    }
    int IsXMTuner() override { return xm; }
    std::vector<std::string> Calls() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    bool Called(const std::string& call) {
        return qmtest::WaitUntil([&] {
            const auto calls = Calls();
            return std::find(calls.begin(), calls.end(), call) != calls.end();
        });
    }
    int xm = 0;

private:
    int Note(const std::string& call, int result) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(call);
        return result;
    }
    std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

class SourceServiceTest : public CoreTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(device.Open());
        ASSERT_TRUE(Build(R"({ "ports": { "COM1": ")" + device.DevicePath() + R"(" },
  "links": [ { "name": "Bus", "interface": 77, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "Amp", "type": 90001, "link": "Bus" } ] })"));
        tuner = new NotingTuner;
        system->AddComponent(tuner, 0);
        zone = Controller(0)->Zone(0);
        CAudioSource* input = Controller(0)->Source(0);
        input->SetSysCompID(tuner->ID());
        input->SetInputConfigured(1);
        tunerSource = input->ID();
        tuner->SetStatus(CAudioTuner::kStatusFM, 981);
        tuner->m_strStation = "WDMO";
        tuner->m_strArtist = "The Band";
        system->Start();
        zones.Register(server);
        server.AddService(sources);
        CClientServer::Settings settings;
        settings.listen = platform::MakeSocketAddress(127, 0, 0, 1, 0);
        settings.pingPort = 0;
        ASSERT_TRUE(server.Start(settings));
        panel.SetKeepAlive(0);
        ASSERT_EQ(panel.ConnectLocal(platform::MakeSocketAddress(127, 0, 0, 1, server.Port()), 0), 1);
        panel.AddSink(&state);
        panel.AddSink(&answers);
        Send(state.ID(), 4086, {zone->ID(), state.ID(), 0});
        // Subscribed once its state is answered: the source chosen then is pushed.
        Send(state.ID(), 4078, {zone->ID()});
        ASSERT_TRUE(NextRecord(state, 4079));
        zone->RegisterSourceIsOn(tunerSource);
        // A tuner a zone listens to is turned on and in use.
        ASSERT_TRUE(qmtest::WaitUntil([&] { return tuner->IsOn() && tuner->IsInUse(); }));
    }
    void TearDown() override {
        server.Stop();
        StopCore();
    }

    void Send(std::int16_t sender, std::int16_t id, std::vector<std::int32_t> values) {
        CQMMSG record(sender, id);
        for (std::int32_t value : values) record.PutInt(value);
        panel.Send(&record);
    }
    std::unique_ptr<CQMMSG> NextRecord(Watcher& sink, std::int16_t id, int ceilingMs = 5000) {
        return qmtest::NextRecord(panel, sink, id, nullptr, ceilingMs);
    }
    std::optional<std::vector<std::int32_t>> Next(Watcher& sink, std::int16_t id) { return RecordInts(NextRecord(sink, id)); }
    // The zone state that shows the tuner chosen (a push of the state before it may come first).
    std::optional<std::vector<std::int32_t>> ChosenState() {
        std::optional<std::vector<std::int32_t>> pushed;
        for (int i = 0; i < 3 && (pushed = Next(state, 4004)) && !pushed->empty() && (*pushed)[0] != tunerSource; ++i) {}
        return pushed;
    }
    // The media status push on (4010) or off (4012), taken by the server once a later record is.
    void StatusPush(std::int16_t id) {
        Send(0, id, {});
        Send(answers.ID(), 4326, {zone->ID()});
        ASSERT_TRUE(NextRecord(answers, 4327));
    }
    // The tuner state of a 4327 or 4002: band, frequency, preset, then the three texts.
    static std::string TunerState(const std::unique_ptr<CQMMSG>& record) {
        if (!record) return "none";
        std::int32_t band = 0, frequency = 0, preset = 0;
        record->GetInt(&band);
        record->GetInt(&frequency);
        record->GetInt(&preset);
        std::string text = std::to_string(band) + " " + std::to_string(frequency) + " " + std::to_string(preset);
        for (int i = 0; i < 3; ++i) text += " " + NarrowText(record->GetString());
        return text;
    }

    platform::PseudoTerminal device;
    NotingTuner* tuner = nullptr;
    CAudioZone* zone = nullptr;
    int tunerSource = 0;
    CAudioZoneService zones;
    CSourceService sources{zones};
    CClientServer server;
    CQMServer panel;
    Watcher state, answers;
};

TEST_F(SourceServiceTest, TheTunersWordStateAndReportsReachThePanelInItsUnits) {
    EXPECT_EQ(ChosenState(), (std::vector<std::int32_t>{tunerSource, kHDWord, 0, 0, 0}));
    // MHz x 10 from this tuner, kHz with the sub-channel digit on the panel.
    Send(answers.ID(), 4326, {zone->ID()});
    EXPECT_EQ(TunerState(NextRecord(answers, 4327)), "3103 98100 -1 The Band  WDMO");

    // The push waits for the panel's media status push to be on.
    tuner->SetStatus(CAudioTuner::kStatusFM, 1011);
    EXPECT_FALSE(NextRecord(state, 4002, 300));
    StatusPush(4010);
    tuner->SetStatus(CAudioTuner::kStatusFM, 1015);
    EXPECT_EQ(TunerState(NextRecord(state, 4002)), "3103 101500 -1 The Band  WDMO");
    // A text the driver sets without telling the core is found at the next pass.
    tuner->m_strTitle = "First Song";
    EXPECT_EQ(TunerState(NextRecord(state, 4002)), "3103 101500 -1 The Band First Song WDMO");
    StatusPush(4012);
    tuner->SetStatus(CAudioTuner::kStatusFM, 1019);
    EXPECT_FALSE(NextRecord(state, 4002, 300));
}

TEST_F(SourceServiceTest, ZoneCommandsReachTheTunerInItsOwnUnitsAndTheRestTheController) {
    ASSERT_TRUE(ChosenState());
    Send(0, 4445, {zone->ID(), 5013, 98100, 0});  // kHz from the panel, MHz x 10 to the tuner
    EXPECT_TRUE(tuner->Called("TuneTo 981"));
    Send(0, 4445, {zone->ID(), 5009, 0, 0});
    EXPECT_TRUE(tuner->Called("SeekUp"));
    Send(0, 4445, {zone->ID(), 5009, 1, 2});
    EXPECT_TRUE(tuner->Called("MultiCastChannelUp 2"));
    tuner->TunerOff();
    Send(0, 4445, {zone->ID(), 5014, 3102, 0});
    EXPECT_TRUE(tuner->Called("TunerAM"));
    EXPECT_TRUE(tuner->IsOn());
    // A command no tuner takes is the controller's: the test controller's zone on.
    Send(0, 4445, {zone->ID(), 5050, 0, 0});
    EXPECT_EQ(device.ReadUntil("\x03", 5000), std::string("\x02ON\x01\x03"));
}

TEST_F(SourceServiceTest, AFavouriteIsAddedListedRecalledAndDeleted) {
    ASSERT_TRUE(ChosenState());
    Send(answers.ID(), 4580, {0, kHDWord, zone->ID()});
    EXPECT_EQ(Next(answers, 4581), (std::vector<std::int32_t>{0}));
    Send(0, 4582, {zone->ID(), 0});
    // The panels that show presets are asked to fetch them again.
    ASSERT_TRUE(NextRecord(state, 4009));
    Send(answers.ID(), 4580, {0, kHDWord, zone->ID()});
    std::unique_ptr<CQMMSG> list = NextRecord(answers, 4581);
    ASSERT_TRUE(list);
    std::int32_t count = 0, id = 0;
    list->GetInt(&count);
    list->GetInt(&id);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(NarrowText(list->GetString()), "WDMO");
    Send(answers.ID(), 4326, {zone->ID()});
    EXPECT_EQ(TunerState(NextRecord(answers, 4327)), "3103 98100 " + std::to_string(id) + " The Band  WDMO");

    tuner->SetStatus(CAudioTuner::kStatusFM, 1011);
    Send(0, 4588, {zone->ID(), id});
    EXPECT_TRUE(tuner->Called("TuneTo 981"));
    // A rename: {id, satellite mode, word, name, zone}.
    {
        CQMMSG rename(0, 4584);
        for (std::int32_t v : {id, 0, kHDWord}) rename.PutInt(v);
        rename.PutString(CQMString("Home"));
        rename.PutInt(zone->ID());
        panel.Send(&rename);
    }
    ASSERT_TRUE(NextRecord(state, 4009));
    Send(0, 4586, {id, 0});
    ASSERT_TRUE(NextRecord(state, 4009));
    Send(answers.ID(), 4580, {0, kHDWord, zone->ID()});
    EXPECT_EQ(Next(answers, 4581), (std::vector<std::int32_t>{0}));
}

TEST_F(SourceServiceTest, TheSatelliteBrowserListsTheHousesGenresAndTunesAChannel) {
    CTunerServer::SetGenres(CAudioTuner::kStatusXM,
                            {{CQMString("Rock"), {{CQMString("Classic Vinyl"), 20}, {CQMString("Deep Tracks"), 27}}},
                             {CQMString("Jazz"), {{CQMString("Real Jazz"), 70}}}});
    tuner->xm = 1;
    Send(answers.ID(), 4600, {3101});
    std::unique_ptr<CQMMSG> genres = NextRecord(answers, 4601);
    ASSERT_TRUE(genres);
    std::int32_t count = 0, rock = 0, jazz = 0;
    genres->GetInt(&count);
    genres->GetInt(&rock);
    EXPECT_EQ(NarrowText(genres->GetString()), "Rock");
    genres->GetInt(&jazz);
    EXPECT_EQ(count, 2);
    // Another service's genres and a kind of no satellite service: none.
    Send(answers.ID(), 4600, {3105});
    EXPECT_EQ(Next(answers, 4601), (std::vector<std::int32_t>{0}));
    Send(answers.ID(), 4600, {3100});
    EXPECT_EQ(Next(answers, 4601), (std::vector<std::int32_t>{0}));

    Send(answers.ID(), 4602, {jazz, 1});
    std::unique_ptr<CQMMSG> channels = NextRecord(answers, 4603);
    ASSERT_TRUE(channels);
    std::int32_t n = 0, number = 0, logo = 0;
    channels->GetInt(&n);
    channels->GetInt(&number);
    EXPECT_EQ(NarrowText(channels->GetString()), "Real Jazz");
    channels->GetInt(&logo);
    EXPECT_EQ((std::vector<std::int32_t>{n, number, logo}), (std::vector<std::int32_t>{1, 70, 0x7fff}));
    Send(answers.ID(), 4602, {9999, 1});
    EXPECT_EQ(Next(answers, 4603), (std::vector<std::int32_t>{0}));

    Send(answers.ID(), 4604, {zone->ID(), 70});
    EXPECT_TRUE(NextRecord(answers, 4605));
    EXPECT_TRUE(tuner->Called("TunerXM"));
    EXPECT_TRUE(tuner->Called("TuneTo 70"));
    // The page waits on its answer, so a tune of no tuner is answered too.
    Send(answers.ID(), 4604, {9999, 70});
    EXPECT_TRUE(NextRecord(answers, 4605));
}

TEST_F(SourceServiceTest, AZonesListenModesMakeItsSettingsLayoutAndTheirLevels) {
    CModeCategory* surround = Controller(0)->AddModeCategory(CQMString("Surround"));
    surround->AddOption(CQMString("Direct"), 1);
    surround->AddOption(CQMString("Stereo"), 2);
    Send(answers.ID(), 4618, {zone->ID(), 0});
    std::unique_ptr<CQMMSG> layout = NextRecord(answers, 4619);
    ASSERT_TRUE(layout);
    std::int32_t flag = -1, pages = 0, controls = 0, type = 0, id = 0;
    layout->GetInt(&flag);
    layout->GetInt(&pages);
    EXPECT_EQ(NarrowText(layout->GetString()), "Listen Modes");
    layout->GetString();
    layout->GetInt(&controls);
    layout->GetInt(&type);
    layout->GetInt(&id);
    EXPECT_EQ((std::vector<std::int32_t>{flag, pages, controls, type, id}),
              (std::vector<std::int32_t>{0, 1, 1, 152, zone->ID()}));
    EXPECT_EQ(NarrowText(layout->GetString()), "Surround");

    Send(answers.ID(), 4123, {zone->ID(), 0});
    std::unique_ptr<CQMMSG> options = NextRecord(answers, 4124);
    ASSERT_TRUE(options);
    std::int32_t object = 0, key = 0, n = 0;
    options->GetInt(&object);
    options->GetInt(&key);
    options->GetInt(&n);
    EXPECT_EQ((std::vector<std::int32_t>{object, key, n}), (std::vector<std::int32_t>{zone->ID(), 0, 2}));
    EXPECT_EQ(NarrowText(options->GetString()), "Direct");

    Send(answers.ID(), 4119, {zone->ID()});
    EXPECT_EQ(Next(answers, 4120), (std::vector<std::int32_t>{zone->ID(), 3, 0, 0, 1, 0, 2, 0}));
    Send(answers.ID(), 4121, {zone->ID(), 2, 1});
    EXPECT_EQ(Next(answers, 4120), (std::vector<std::int32_t>{zone->ID(), 3, 0, 0, 1, 0, 2, 1}));

    // Unknown layouts and modes are answered "none".
    Send(answers.ID(), 4618, {99999, 0});
    EXPECT_EQ(Next(answers, 4619), (std::vector<std::int32_t>{0, 0}));
    Send(answers.ID(), 4123, {zone->ID(), 7});
    EXPECT_EQ(Next(answers, 4124), (std::vector<std::int32_t>{zone->ID(), 7, 0}));
}

}  // namespace
