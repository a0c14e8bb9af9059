// A zone's media system served to a real panel connection: the test plug-in's zone controller with
// its library media system feeding the first input, the core on its own threads, the zone and
// media services on the client server. The media system logs every request it takes.
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "corefixture.h"
#include "platform/pseudoterminal.h"
#include "tests/support/loopbackclientserver.h"
#include "tests/support/panelpump.h"
#include "tests/support/recordsink.h"
#include "tests/support/waituntil.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/dbplaylist.h"
#include "varkel/audio/dbquery.h"
#include "varkel/panels/audiozoneservice.h"
#include "varkel/panels/clientserver.h"
#include "varkel/panels/mediaservice.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using Watcher = qmtest::RecordSink;
using qmtest::RecordInts;

class MediaServiceTest : public CoreTest {
protected:
    void SetUp() override {
        CCallLog::Enable(true);
        CCallLog::Clear();
        ASSERT_TRUE(device.Open());
        ASSERT_TRUE(Build(R"({ "ports": { "COM1": ")" + device.DevicePath() + R"(" },
  "links": [ { "name": "Bus", "interface": 77, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "Amp", "type": 90001, "link": "Bus" }, { "name": "Library", "type": 90303 } ] })"));
        media = dynamic_cast<CAudioSystem*>(system->ComponentByName("Library"));
        ASSERT_NE(media, nullptr);
        zone = Controller(0)->Zone(0);
        CAudioSource* input = Controller(0)->Source(0);
        input->SetSysCompID(media->ID());
        input->SetInputConfigured(1);
        source = input->ID();
        system->Start();
        zones.Register(server);
        server.AddService(service);
        ASSERT_TRUE(qmtest::StartOnLoopback(server));
        ASSERT_TRUE(qmtest::LogInTo(panel, server));
        panel.AddSink(&state);
        panel.AddSink(&answers);
        Send(state.ID(), 4086, {zone->ID(), state.ID(), 0});
        Send(state.ID(), 4078, {zone->ID()});
        ASSERT_TRUE(NextRecord(state, 4079));
        zone->RegisterSourceIsOn(source);
    }
    void TearDown() override {
        server.Stop();
        StopCore();
        CCallLog::Enable(false);
    }

    void Send(std::int16_t sender, std::int16_t id, std::vector<std::int32_t> values, const char* text = nullptr) {
        CQMMSG record(sender, id);
        for (std::int32_t value : values) record.PutInt(value);
        if (text) record.PutString(CQMString(text));
        panel.Send(&record);
    }
    std::unique_ptr<CQMMSG> NextRecord(Watcher& sink, std::int16_t id, int ceilingMs = 5000) {
        return qmtest::NextRecord(panel, sink, id, nullptr, ceilingMs);
    }
    std::string Id() const { return std::to_string(media->ID()); }
    bool Logged(const std::string& call) {
        return qmtest::PumpUntil(panel, [&] { return CCallLog::Contains(call); }, 5000);
    }

    platform::PseudoTerminal device;
    CAudioSystem* media = nullptr;
    CAudioZone* zone = nullptr;
    int source = 0;
    CAudioZoneService zones;
    CMediaService service{zones};
    CClientServer server;
    CQMServer panel;
    Watcher state, answers;
};

TEST_F(MediaServiceTest, TheSystemIsAQueuePlayerWhoseQueueStateAndDetailsThePagesRead) {
    EXPECT_TRUE(qmtest::PumpUntil(panel, [&] {
        Send(state.ID(), 4078, {zone->ID()});
        const auto ints = RecordInts(NextRecord(state, 4079));
        return ints && ints->size() >= 2 && (*ints)[0] == source && (*ints)[1] == 3000;
    }));
    // Queue player: repeat, shuffle, the play state, the item playing, its percent, no button off.
    Send(answers.ID(), 4326, {zone->ID()});
    EXPECT_EQ(RecordInts(NextRecord(answers, 4327)), (std::vector<std::int32_t>{3000, 0, 0, 4004, 0, 0, 0}));
    Send(answers.ID(), 4314, {zone->ID()});
    std::unique_ptr<CQMMSG> tracks = NextRecord(answers, 4315);
    ASSERT_TRUE(tracks);
    std::int32_t count = 0, unused = 0, seconds = 0, status = 0;
    tracks->GetInt(&count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(NarrowText(tracks->GetString()), "Beatles");
    EXPECT_EQ(NarrowText(tracks->GetString()), "Abbey Road");
    tracks->GetInt(&unused);
    EXPECT_EQ(NarrowText(tracks->GetString()), "Come Together");
    tracks->GetInt(&seconds);
    tracks->GetInt(&status);
    EXPECT_EQ(seconds, 259);
    // A track's details by its queue position; past the queue's end, empty ones.
    for (const auto& [position, title] : std::vector<std::pair<int, std::string>>{{1, "Something"}, {5, ""}}) {
        Send(answers.ID(), 4062, {0, 0, 0, position, source});
        std::unique_ptr<CQMMSG> details = NextRecord(answers, 4063);
        ASSERT_TRUE(details);
        details->GetString();
        details->GetString();
        EXPECT_EQ(NarrowText(details->GetString()), title);
    }
}

TEST_F(MediaServiceTest, ListSizesAndRowsComeFromTheSystemsListsAndBadOnesAreRefusedOrLeft) {
    Send(answers.ID(), 4064, {1, 0, 0, source});
    const auto counts = RecordInts(NextRecord(answers, 4065));
    ASSERT_TRUE(counts);
    ASSERT_EQ(counts->size(), 28u);
    EXPECT_EQ(std::accumulate(counts->begin(), counts->end(), 0), 3);
    Send(answers.ID(), 4066, {1, 0, 0, 1, source});
    std::unique_ptr<CQMMSG> row = NextRecord(answers, 4067);
    ASSERT_TRUE(row);
    std::int32_t number = 0;
    for (int i = 0; i < 3; ++i) row->GetInt(&number);
    EXPECT_EQ(NarrowText(row->GetString()), "Beatles");
    // A source no media system feeds, a list request cut short: refused.
    Send(answers.ID(), 4064, {1, 0, 0, 9999});
    EXPECT_TRUE(NextRecord(answers, 13));
    Send(answers.ID(), 4066, {1, 0});
    EXPECT_TRUE(NextRecord(answers, 13));
    // A row past the end, a list the system does not hold: traced, no answer.
    Send(answers.ID(), 4066, {1, 0, 0, 7, source});
    Send(answers.ID(), 4066, {21, 0, 0, 0, source});
    Send(answers.ID(), 4066, {1, 0, 0, 2, source});
    row = NextRecord(answers, 4067);
    ASSERT_TRUE(row);
    for (int i = 0; i < 3; ++i) row->GetInt(&number);
    EXPECT_EQ(NarrowText(row->GetString()), "Coldplay");
}

TEST_F(MediaServiceTest, PlayQueueTransportAndPlaylistRecordsReachTheSystem) {
    struct Case {
        std::int16_t id;
        std::vector<std::int32_t> values;
        const char* text;
        std::string call;
    };
    const int z = zone->ID();
    const std::vector<Case> cases = {
        {4318, {z, 2, 0, 0, 3, 1, source}, nullptr, "HandleAddSortItem(" + Id() + ", 2, 0, 0, 3, 1)"},
        {4316, {z, 7, 8, 4, 0}, nullptr, "HandleAddSortItem(" + Id() + ", 0, 0, 0, 4, 0)"},
        {4330, {z, 1}, nullptr, "HandlePlayTrack(" + Id() + ", 1)"},
        {4356, {z, 2, 1, 0, 0, 1}, nullptr, "HandleAddSortItemToPlaylist(" + Id() + ", 2, 1, 0, 0, 1)"},
        {4358, {z, 2, 1, 2}, nullptr, "HandlePlaylistItemOperation(" + Id() + ", 2, 1, 2)"},
        {4360, {z, 32767}, "Road Trip", "HandleCreatePlaylist(" + Id() + ", Road Trip)"},
        {4445, {z, 5009, 0, 0}, nullptr, "HandleNext(" + Id() + ")"},
        {4445, {z, 5008, 0, 0}, nullptr, "HandlePlaylistCommand(" + Id() + ", 5008)"},
        {4322, {z, 0}, nullptr, "HandleRemoveItem(" + Id() + ", 0)"},
        {4324, {z}, nullptr, "HandleRemoveAll(" + Id() + ")"},
    };
    for (const Case& c : cases) {
        Send(0, c.id, c.values, c.text);
        EXPECT_TRUE(Logged(c.call)) << c.id;
    }
    // The queue is empty now: a row of it names nothing.
    Send(0, 4330, {z, 0});
    Send(0, 4360, {z, 2}, "");
    Send(0, 4324, {z});
    EXPECT_TRUE(qmtest::PumpUntil(panel, [&] { return CCallLog::Count("HandleRemoveAll(" + Id() + ")") == 2; }));
    EXPECT_FALSE(CCallLog::Contains("HandlePlayTrack(" + Id() + ", 0)"));
}

TEST_F(MediaServiceTest, AwaitedPlaylistEditsAreAnsweredAndThoseNamingNoPlaylistRefused) {
    Send(answers.ID(), 4340, {zone->ID(), 2}, "Long Drive");
    EXPECT_EQ(RecordInts(NextRecord(answers, 4341)), (std::vector<std::int32_t>{2}));
    EXPECT_TRUE(Logged("HandleRenamePlaylist(" + Id() + ", 2, Long Drive)"));
    Send(answers.ID(), 4338, {2, zone->ID()});
    EXPECT_TRUE(NextRecord(answers, 4339));
    EXPECT_TRUE(Logged("HandleDeletePlaylist(" + Id() + ", 2)"));
    Send(answers.ID(), 4338, {7, zone->ID()});
    EXPECT_TRUE(NextRecord(answers, 13));
    Send(answers.ID(), 4340, {zone->ID(), 2}, "");
    EXPECT_TRUE(NextRecord(answers, 13));
    // No media system has a service to browse.
    Send(answers.ID(), 4052, {90401, 0, 0, 0});
    EXPECT_EQ(RecordInts(NextRecord(answers, 4053)), (std::vector<std::int32_t>{1}));
}

TEST_F(MediaServiceTest, AQueueChangeIsPushedToTheZonesWatchersAndAClientGoneLeavesTheLists) {
    Send(0, 4010, {});
    Send(answers.ID(), 4326, {zone->ID()});
    ASSERT_TRUE(NextRecord(answers, 4327));
    media->PlayQueue()->AddItem("Coldplay", "Parachutes", "Yellow", 269000);
    CAudioServer::PlaylistChanged(media);
    EXPECT_TRUE(qmtest::PumpUntil(panel, [&] {
        std::unique_ptr<CQMMSG> tracks = state.Take(4003);
        std::int32_t count = 0;
        return tracks && tracks->GetInt(&count) && count == 3;
    }));

    Send(answers.ID(), 4064, {1, 0, 0, source});
    ASSERT_TRUE(NextRecord(answers, 4065));
    std::shared_ptr<CDBQuery> artists = media->FindQuery(1, 0, 0);
    ASSERT_TRUE(artists);
    EXPECT_EQ(artists->NClients(), 1);
    panel.Disconnect();
    EXPECT_TRUE(qmtest::WaitUntil([&] { return artists->NClients() == 0; }));
}

}  // namespace
