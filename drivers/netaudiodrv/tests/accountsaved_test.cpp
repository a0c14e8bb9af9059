// The account blocks in the core's data file: saved with the house, owner-only, and back in the
// service when the house comes up again; never in the trace.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/qmmsg.h"
#include "drivers/netaudiodrv/tests/accountrecord.h"
#include "drivers/netaudiodrv/tests/testservice.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/recordingaudiosystem.h"
#include "varkel/system/housedata.h"

namespace netaudiotest {
namespace {

class AccountSaved : public qmtest::PluginCoreTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadHouse(QM_NETAUDIO_TEST_SERVICES,
                              R"({ "components": [ { "name": "Recorder", "type": 5990, "services": [{"id": 91010}] } ] })"));
    }
    // The plug-in's service on the recorder: a test service, which the plug-in made.
    CInternetAudioService* Service() {
        auto* recorder = Component<CRecordingAudioSystem>("Recorder");
        if (!recorder || recorder->AttachedServices().size() != 1) return nullptr;
        return static_cast<CInternetAudioService*>(recorder->AttachedServices()[0]);
    }
    static std::string Block(CInternetAudioService* service, int i) {
        const std::vector<std::uint8_t> block = service->AccountBlock(i);
        return std::string(block.begin(), block.end());
    }
};

TEST_F(AccountSaved, TheAccountBlocksComeBackFromTheOwnerOnlyDataFile) {
    CInternetAudioService* service = Service();
    ASSERT_NE(service, nullptr);
    ASSERT_EQ(GiveAccount(*service, "member-1", "token-secret"), 1);
    ASSERT_TRUE(system->SaveData());
    const auto perms = std::filesystem::status(root.Path() / "house.dat").permissions();
    EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    ASSERT_TRUE(RestartHouse());
    CInternetAudioService* again = Service();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Block(again, 0), "member-1");
    EXPECT_EQ(Block(again, 1), "token-secret");
    EXPECT_FALSE(Traced("token-secret"));
    EXPECT_FALSE(Traced("member-1"));
}

}  // namespace
}  // namespace netaudiotest
