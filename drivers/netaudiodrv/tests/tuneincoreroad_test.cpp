// The road from the panel's service browser to the TuneIn service and the fake directory: the
// core loads the plug-in with service 1011 on the recording audio system, and the panel browses
// the home page, the directory's index and a sub-list reached by a link, and plays the station
// it lists from the ICY radio simulator, whose title the zone's source information shows.
#include <gtest/gtest.h>

#include <tuple>

#include "drivers/netaudiodrv/sim/faketuneindirectory.h"
#include "drivers/netaudiodrv/sim/icyradioserver.h"
#include "drivers/netaudiodrv/tests/coreroad.h"
#include "tests/support/mp3tone.h"
#include "tests/support/waituntil.h"
#include "varkel/audio/audioservice.h"
#include "varkel/panels/mediafamily.h"

namespace netaudiotest {
namespace {

using qmtest::FakeTuneInDirectory;
using Entries = std::vector<std::tuple<int, int, std::string>>;

// Made before the road, whose house names its host.
struct DirectoryFirst {
    FakeTuneInDirectory directory;
};

class TuneInCoreRoad : protected DirectoryFirst, public CoreRoad {
protected:
    TuneInCoreRoad()
        : CoreRoad(QM_NETAUDIODRV_PLUGIN, R"({"id": 1011, "settings": {"TuneInHost": ")" + directory.Host() + R"("}})", "") {
        directory.Serve("Browse.ashx?c=index",
                        FakeTuneInDirectory::Document("Browse", FakeTuneInDirectory::Link("Music", Url("Browse.ashx?c=music")) +
                                                                    FakeTuneInDirectory::Text("Hello")));
        directory.Serve("Browse.ashx?c=music",
                        FakeTuneInDirectory::Document("Music", FakeTuneInDirectory::Audio("Jazz FM", Url("Tune.ashx?id=s1"), " guide_id=\"s1\"")));
    }
    std::string Url(const std::string& path) { return "http://" + directory.Host() + "/" + path; }
    // With the music list shown, its station played from the stream server at the address.
    void PlayTheStation(const std::string& streamAddress) {
        directory.ServeFile("Tune.ashx?id=s1", Url("s1.m3u"));
        directory.ServeFile("s1.m3u", "http://" + streamAddress + "\r\n");
        Ask(1000, 1002, 1);
    }
    // The title and the artist of the zone's source information, which the zone's page shows.
    std::pair<std::string, std::string> ZoneTrack() {
        CQMMSG request(browser.ID(), 4326);
        request.PutInt(zone->ID());
        panel.Send(&request);
        std::unique_ptr<CQMMSG> info = Next(4327);
        if (!info || info->X_GetInt() != CMediaFamily::kStreamPlayer) return {};
        const std::string title = NarrowText(info->GetString());
        return {title, NarrowText(info->GetString())};
    }

    // The entries of the next list, after its path (whose titles go to *path).
    Entries NextList(std::vector<std::string>* path = nullptr) {
        Entries entries;
        std::unique_ptr<CQMMSG> list = Next(4053);
        EXPECT_TRUE(list);
        if (!list) return entries;
        EXPECT_EQ(list->X_GetInt(), 0);
        for (int i = 0, n = list->X_GetInt(); i < n; ++i) {
            list->X_GetInt();
            const std::string title = NarrowText(list->GetString());
            if (path) path->push_back(title);
        }
        for (int i = 0, n = list->X_GetInt(); i < n; ++i) {
            const int id = list->X_GetInt();
            const int kind = list->X_GetInt();
            entries.emplace_back(id, kind, NarrowText(list->GetString()));
        }
        return entries;
    }
};

TEST_F(TuneInCoreRoad, ThePanelBrowsesTheDirectoryAndPlaysAStationThroughTheCore) {
    Ask(0, 0);
    EXPECT_EQ(NextList(), (Entries{{30, 1, "My Presets"}, {1000, 1, "Browse"}, {40, 8, "Search"}, {50, 1, "Account"}, {60, 1, "Report"}}));
    Ask(0, 1000);
    EXPECT_EQ(NextList(), (Entries{{1001, 1, "Music"}, {1002, 0, "Hello"}}));
    Ask(1000, 1001);
    std::vector<std::string> path;
    EXPECT_EQ(NextList(&path), (Entries{{1002, 19, "Jazz FM"}}));
    EXPECT_EQ(path, (std::vector<std::string>{"TuneIn Home", "Back to: Browse", "Music"}));
    ASSERT_FALSE(directory.Requests().empty());
    EXPECT_EQ(directory.Requests().back().path, "Browse.ashx?c=music");

    const std::string tone = qmtest::Tone(1);
    qmtest::IcyRadioServer station(tone);
    station.CloseAfter(static_cast<long>(tone.size()));
    PlayTheStation(station.StreamAddress());
    auto* recorder = Component<CRecordingAudioSystem>("Recorder");
    // The station's frames reach the player, and the end of its stream empties the playlist.
    EXPECT_TRUE(qmtest::WaitUntil([&] { return recorder->NFrames() > 0; }));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return recorder->ActiveService() && recorder->ActiveService()->Playlist().NItems() == 0; }));
    EXPECT_EQ(station.Requests().size(), 1u);
}

TEST_F(TuneInCoreRoad, TheStationsTitleReachesTheZonesSourceInformation) {
    qmtest::IcyRadioServer station(qmtest::Tone(1), 1000);
    station.SetHeader(qmtest::IcyRadioServer::Header::MetadataUnasked);
    station.SetTitles({"Miles Davis - So What"});
    station.StallAfter(8000);
    Ask(0, 0);
    ASSERT_EQ(NextList().size(), 5u);
    Ask(0, 1000);
    ASSERT_EQ(NextList().size(), 2u);
    Ask(1000, 1001);
    ASSERT_EQ(NextList().size(), 1u);
    PlayTheStation(station.StreamAddress());
    std::pair<std::string, std::string> track;
    EXPECT_TRUE(qmtest::WaitUntil([&] { return (track = ZoneTrack()).first == "So What"; })) << track.first;
    EXPECT_EQ(track.second, "Miles Davis ");
}

}  // namespace
}  // namespace netaudiotest
