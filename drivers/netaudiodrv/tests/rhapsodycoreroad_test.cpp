// The streaming music service end to end in one process: the core loads the plug-in with service
// 1007 on the recording audio system and the house's account, the controller's content gateway
// setting names the fake content gateway host, reached over the core's TCP transport, and the
// panel browses its catalogue, plays an album whose tracks the media host serves and asks for the
// album's picture.
#include <gtest/gtest.h>

#include "common/qmregistry.h"
#include "drivers/netaudiodrv/sim/streamingcatalogue.h"
#include "drivers/netaudiodrv/tests/coreroad.h"
#include "drivers/netaudiodrv/tests/mp3frames.h"
#include "platform/networkadapters.h"
#include "tests/support/mp3tone.h"
#include "tests/support/picturesim/picturesim.h"
#include "tests/support/waituntil.h"
#include "varkel/links/dwyrneltcpgateway.h"

namespace netaudiotest {
namespace {

using qmtest::StreamingCatalogue;

// Made before the road, whose house names the account.
struct GatewayFirst {
    GatewayFirst() { catalogue.SetAccount("owner@example.net", "s3cret pw"); }
    qmtest::FakeContentGateway host;
    const std::string tone = qmtest::Tone(1);
    StreamingCatalogue catalogue{host, tone};
};

class RhapsodyCoreRoad : protected GatewayFirst, public CoreRoad {
protected:
    RhapsodyCoreRoad()
        : CoreRoad(QM_NETAUDIODRV_PLUGIN,
                   R"({"id": 1007, "settings": {"Rhapsody Login": "owner@example.net", "Rhapsody Password": "s3cret pw"}})", "") {}
    void SetUp() override {
        ASSERT_TRUE(host.Listening());
        platform::NetworkAdapter eth0;
        eth0.name = "eth0";
        eth0.hardwareAddress = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
        adapters = std::make_unique<platform::FakeNetworkAdapters>(std::vector<platform::NetworkAdapter>{eth0});
        ASSERT_TRUE(CQMRegistry(CQMString(CDwyrnelTcpGateway::kSettingSection))
                        .WriteString(CQMString(CDwyrnelTcpGateway::kHostSetting), CQMString(host.Address().c_str())));
        transport = std::make_unique<CDwyrnelTcpGateway>(CDwyrnelTcpGateway::HostSetting());
        CDwyrnelGateway::Install(transport.get());
        CoreRoad::SetUp();
    }
    void TearDown() override {
        CoreRoad::TearDown();
        CDwyrnelGateway::Install(nullptr);
        transport.reset();
    }
    // The gateway's first request of that id from now on, taken on the core's passes (its idle
    // passes send the play reports and ask for the pictures).
    std::unique_ptr<CQMMSG> NextRequest(std::int16_t messageId) {
        std::unique_ptr<CQMMSG> found;
        PassUntil([&] {
            for (std::unique_ptr<CQMMSG> request; !found && host.WaitForRequest(&request, 0);)
                if (request->MessageID() == messageId) found = std::move(request);
            return found != nullptr;
        });
        return found;
    }
    static std::string Rest(CQMMSG& record, int n = -1) {
        if (n < 0) n = record.DataSize() - record.Position();
        std::string bytes(static_cast<std::size_t>(n), '\0');
        record.GetData(bytes.data(), n);
        return bytes;
    }

    std::unique_ptr<platform::FakeNetworkAdapters> adapters;
    std::unique_ptr<CDwyrnelTcpGateway> transport;
};

TEST_F(RhapsodyCoreRoad, ThePanelBrowsesPlaysAnAlbumToItsSecondTrackAndGetsItsPicture) {
    Ask(0, 1);
    std::unique_ptr<CQMMSG> jazz = Next(4053);
    ASSERT_TRUE(jazz);
    EXPECT_EQ(jazz->X_GetInt(), 0);
    EXPECT_EQ(Rest(*jazz), StreamingCatalogue::List(0, 1).value()) << "the gateway's ready-made list";
    EXPECT_FALSE(Traced("s3cret"));

    auto* recorder = Component<CRecordingAudioSystem>("Recorder");
    Ask(1, 11, 1);
    const std::vector<int> track = FrameLengths(tone);
    std::vector<int> both = track;
    both.insert(both.end(), track.begin(), track.end());
    ASSERT_TRUE(qmtest::WaitUntil([&] { return FedFrameLengths(recorder->ID()).size() >= both.size(); }, 20000));
    EXPECT_EQ(FedFrameLengths(recorder->ID()), both) << "both tracks' frames in order";
    // The first track's report reaches the gateway.
    const std::unique_ptr<CQMMSG> report = NextRequest(18257);
    ASSERT_TRUE(report);
    for (int i = 0; i < 3; ++i) report->X_GetInt();
    EXPECT_EQ(NarrowText(report->GetString()), "t111");
    EXPECT_EQ(report->X_GetInt(), 1) << "seconds played";

    Ask(1, 11, 3);
    std::unique_ptr<CQMMSG> picture;
    ASSERT_TRUE(PassUntil([&] { return (picture = qmtest::NextRecord(panel, browser, 4053, nullptr, 1)) != nullptr; }));
    const std::string jpeg = qmtest::CoverPicture("Blue Hour");
    const int size = picture->X_GetInt();
    EXPECT_EQ(size, static_cast<int>(jpeg.size()));
    EXPECT_GT(picture->X_GetInt(), 0);
    EXPECT_GT(picture->X_GetInt(), 0);
    EXPECT_EQ(picture->X_GetInt(), 2);
    EXPECT_EQ(Rest(*picture, size), jpeg);
    EXPECT_FALSE(Traced("s3cret"));
}

}  // namespace
}  // namespace netaudiotest
