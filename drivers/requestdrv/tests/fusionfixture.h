// A core with Fusion, Nitro or Tera server components on simulated servers: each server's control
// port on a loopback address of its own (127.0.0.1 and 127.0.0.3), their roll-call answers from
// those addresses.
#pragma once
#include <string>

#include "drivers/requestdrv/audiorequest.h"
#include "drivers/requestdrv/sim/fusionserver.h"
#include "drivers/requestdrv/tests/requestfixture.h"
#include "varkel/audio/audioserver.h"

namespace qmtest {

class FusionFixture : public RequestFixture {
protected:
    void SetUp() override {
        RequestFixture::SetUp();
        ASSERT_TRUE(den.Listening());
        ASSERT_TRUE(patio.Listening());
        rollCall.SetReplies({{den.RollCallReply("Den Fusion")}});
    }
    // A component's entry, with more settings when given.
    std::string FusionEntry(const std::string& name, const std::string& settings = "") const {
        return R"({ "name": ")" + name + R"(", "type": 5006, "tcp": { "host": "127.0.0.1", "port": 0 }, "settings": { )" +
               R"("RollCallPort": ")" + std::to_string(rollCall.Port()) + R"(", "ReplyPort": ")" + std::to_string(replyPort) +
               R"(", "BroadcastAddress": "127.0.0.1")" + settings + " } }";
    }
    bool LoadFusion(const std::string& entries, bool run = true) {
        if (!LoadHouse(QM_REQUESTDRV, R"({ "trace": true, "components": [ )" + entries + " ] }")) return false;
        fusion = Component<CAudioRequest>("Den");
        if (run) system->StartStepping();
        return fusion != nullptr;
    }
    // Loaded, its server found and greeted.
    bool StartFusion() {
        return LoadFusion(FusionEntry("Den")) &&
               PassUntil([&] { return fusion->IsConnected() && den.Log().size() >= 4 && fusion->NQueuedCommands() == 0; });
    }
    // The server's records once it took n more than at the mark (none: a few passes brought none).
    std::vector<std::string> RecordsSince(FusionServer& server, std::size_t mark, std::size_t n) {
        if (n == 0) {
            Passes();
        } else {
            EXPECT_TRUE(PassUntil([&] { return server.Log().size() >= mark + n; }));
        }
        const auto log = server.Log();
        return std::vector<std::string>(log.begin() + static_cast<long>(std::min(mark, log.size())), log.end());
    }
    // A track of the server's music folder in the house's library, on the component's play list.
    void AddTrack(CAudioSystem& player, const std::string& path) {
        QMT_TRACK track;
        track.nType = 1024;
        track.nLength = 200;
        track.path = CQMString(path.c_str());
        track.name = CQMString(path.c_str());
        CAudioDatabase& database = CAudioServer::Instance()->Database();
        const int index = database.AddTrackCopy(CQMString("Artist"), CQMString("Album"), CQMString(""), track);
        const int artist = database.FindArtist(CQMString("Artist"));
        player.MP3Source().AppendItem(artist, database.FindAlbum(artist, CQMString("Album")), index);
    }

    FusionServer den{1};
    FusionServer patio{3};
    CAudioRequest* fusion = nullptr;
};

}  // namespace qmtest
