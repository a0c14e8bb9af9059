// The road from the panel's service browser to the SHOUTcast directory and back: the plug-in
// itself serves service 1010 on the recorder, which fetches from the fake directory on loopback;
// the panel browses the root, all genres, a genre and its stations, adds a station to My Stations,
// and plays a station from the simulated stream servers.
#include <algorithm>

#include "drivers/netaudiodrv/sim/fakeshoutcastdirectory.h"
#include "drivers/netaudiodrv/sim/icyradioserver.h"
#include "drivers/netaudiodrv/tests/coreroad.h"
#include "tests/support/mp3tone.h"
#include "tests/support/waituntil.h"
#include "varkel/audio/mp3source.h"
#include "varkel/audio/radioserver.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace netaudiotest {
namespace {

// Made before the road, whose house names its address.
struct ShoutcastDirectoryFirst {
    qmtest::FakeShoutcastDirectory directory;
};

class ShoutcastRoad : protected ShoutcastDirectoryFirst, public CoreRoad {
protected:
    ShoutcastRoad()
        : CoreRoad(QM_NETAUDIODRV_PLUGIN,
                   R"({"id": 1010, "settings": {"directoryHost": ")" + directory.Address() + R"(", "stationHost": ")" +
                       directory.Address() + R"("}})",
                   "SHOUTcast (Internet)") {}
    void SetUp() override {
        directory.AddGenre(20, "Electronic");
        directory.AddGenre(21, "Drum & Bass", 20);
        directory.AddStation("Drum & Bass", 501, "Jungle &amp; Breaks - SHOUTcast.com member station");
        CoreRoad::SetUp();
    }
    // The next list, with the core's idle passes running: a list fetched first comes from them.
    std::unique_ptr<CQMMSG> NextList() {
        std::unique_ptr<CQMMSG> list;
        qmtest::PumpUntil(panel, [&] { return (list = browser.Take(4053)) != nullptr; }, 10000, [&] { system->IdlePass(); });
        return list;
    }
    // The list's path (the last entry) and its entries, after the leading 0.
    static std::vector<std::string> Read(CQMMSG& list) {
        std::vector<std::string> texts;
        EXPECT_EQ(list.X_GetInt(), 0);
        const int steps = list.X_GetInt();
        for (int i = 0; i < steps; ++i) {
            const int id = list.X_GetInt();
            const std::string title = NarrowText(list.GetString());
            if (i == steps - 1) texts.push_back(std::to_string(id) + " " + title);
        }
        const int entries = list.X_GetInt();
        for (int i = 0; i < entries; ++i) {
            const int id = list.X_GetInt();
            const int kind = list.X_GetInt();
            texts.push_back(std::to_string(id) + " " + std::to_string(kind) + " " + NarrowText(list.GetString()));
        }
        return texts;
    }
};

TEST_F(ShoutcastRoad, ThePanelBrowsesAllGenresAGenreAndItsStations) {
    Ask(0, 0);
    std::unique_ptr<CQMMSG> root = NextList();
    ASSERT_TRUE(root);
    EXPECT_EQ(Read(*root), (std::vector<std::string>{"0 SHOUTcast Radio", "0 1024 SHOUTcast Directory", "16777216 1 All Genres"}));

    Ask(0, 0x1000000);
    std::unique_ptr<CQMMSG> genres = NextList();
    ASSERT_TRUE(genres);
    EXPECT_EQ(Read(*genres), (std::vector<std::string>{"16777216 All Genres", "33554452 1 Electronic"}));

    Ask(0x1000000, 0x2000014);
    std::unique_ptr<CQMMSG> electronic = NextList();
    ASSERT_TRUE(electronic);
    EXPECT_EQ(Read(*electronic), (std::vector<std::string>{"33554452 Electronic", "50331669 1 Drum & Bass"}));

    Ask(0x2000014, 0x3000015);
    std::unique_ptr<CQMMSG> stations = NextList();
    ASSERT_TRUE(stations);
    EXPECT_EQ(Read(*stations), (std::vector<std::string>{"50331669 Drum & Bass", "67109365 3 Jungle & Breaks"}));
}

TEST_F(ShoutcastRoad, AStationAddedToMyStationsFromThePanelIsListedThere) {
    CRadioServer::Instance().Clear();
    for (const auto& [level, row] : {std::pair{0, 0x1000000}, {0x1000000, 0x2000014}, {0x2000014, 0x3000015}}) {
        Ask(level, row);
        ASSERT_TRUE(NextList());
    }
    Ask(0x3000015, 0x40001F5);
    std::unique_ptr<CQMMSG> details = NextList();
    ASSERT_TRUE(details);
    EXPECT_EQ(Read(*details), (std::vector<std::string>{"83886581 Add", "100663797 1 Add to My Stations"}));
    Ask(0x40001F5, 0x60001F5);
    ASSERT_TRUE(NextList());

    Ask(0, 0);
    std::unique_ptr<CQMMSG> root = NextList();
    ASSERT_TRUE(root);
    EXPECT_EQ(Read(*root), (std::vector<std::string>{"0 SHOUTcast Radio", "0 1024 SHOUTcast Directory", "16777216 1 All Genres",
                                                     "0 1024 My Stations", "117440512 1 Drum & Bass"}));
    Ask(0, 0x7000000);
    std::unique_ptr<CQMMSG> favourites = NextList();
    ASSERT_TRUE(favourites);
    EXPECT_EQ(Read(*favourites), (std::vector<std::string>{"117440512 Drum & Bass", "134217728 3 Jungle & Breaks"}));
    CRadioServer::Instance().Clear();
}

TEST_F(ShoutcastRoad, APlayedStationsFramesReachThePlayerPastAFailingServer) {
    qmtest::IcyRadioServer failing(qmtest::Tone(1));
    failing.SetHeader(qmtest::IcyRadioServer::Header::WithoutOk);
    qmtest::IcyRadioServer playing(qmtest::Tone(2), 4000);
    playing.SetTitles({"Loopback Band - First Light"});
    directory.SetStreams(501, {failing.StreamAddress(), playing.StreamAddress()});
    Ask(0, 0x1000000);
    ASSERT_TRUE(NextList());
    Ask(0x1000000, 0x2000014);
    ASSERT_TRUE(NextList());
    Ask(0x2000014, 0x3000015);
    ASSERT_TRUE(NextList());
    Ask(0x3000015, 0x40001F5, 1);
    auto* recorder = Component<CRecordingAudioSystem>("Recorder");
    {
        // The listener's pause before the next server runs on the clock, which only the test moves.
        const qmtest::ClockTicker ticker(clock, 10);
        ASSERT_TRUE(qmtest::WaitUntil([&] { return recorder->NFrames() >= 60; }));
    }
    EXPECT_EQ(failing.Requests().size(), 1u);
    ASSERT_EQ(playing.Requests().size(), 1u);
    // In order, and none the longer for the metadata blocks between them.
    const std::string prefix = "ProcessMP3Frame(" + std::to_string(recorder->ID()) + ", ";
    std::vector<int> fed;
    for (const std::string& entry : CCallLog::Entries())
        if (entry.rfind(prefix, 0) == 0) fed.push_back(std::stoi(entry.substr(prefix.size())));
    ASSERT_GE(fed.size(), 60u);
    for (std::size_t i = 0; i < 60; ++i) EXPECT_EQ(fed[i], static_cast<int>(playing.Frames()[i].size())) << i;
    EXPECT_TRUE(qmtest::WaitUntil([&] { return CCallLog::Contains("SourceInfo(" + std::to_string(system->AudioZoneCtlr(0)->ID()) + ", " + std::to_string(recorder->ID()) + ", Loopback Band , First Light)"); }));
    // The title is the player's track, which the zones' source information reads.
    EXPECT_TRUE(qmtest::WaitUntil([&] { return NarrowText(recorder->MP3Source().CurrentTrackTitle()) == "First Light"; }));
    EXPECT_EQ(NarrowText(recorder->MP3Source().CurrentTrackArtist()), "Loopback Band ");
    const std::vector<std::string> lines = directory.RequestLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.rfind("GET /sbin/tunein-station.pls?id=501&k=", 0) == 0; }));
}

}  // namespace
}  // namespace netaudiotest
