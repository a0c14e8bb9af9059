// The attached services' account settings kept with the core's saved data: a house file that no
// longer holds the password still logs the service in after a restart, a text the house gives
// wins over the saved one, and the password reaches no trace.
#include <gtest/gtest.h>

#include "corefixture.h"
#include "varkel/audio/audioservice.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/runtime/narrowtext.h"

namespace {

std::string House(const std::string& settings) {
    return R"({ "components": [ { "name": "Player", "type": 90301, "services": [ { "id": 90401, "settings": {)" + settings +
           "} } ] } ] }";
}

class ServiceSettingsTest : public CoreTest {
protected:
    CAudioService* Service() {
        auto* player = Component<CAudioSystem>("Player");
        return player && player->AttachedServices().size() == 1 ? player->AttachedServices().front() : nullptr;
    }
    std::string Setting(int index) { return Service() ? NarrowText(Service()->GetStringConfig(index)) : "(no service)"; }
};

TEST_F(ServiceSettingsTest, TheAccountOutlivesTheHouseFilesPasswordAndTheHouseTextWins) {
    ASSERT_TRUE(Build(House(R"("Account": "owner@example.net", "Password": "s3cret&pw")")));
    ASSERT_EQ(system->SaveData(), 1);
    EXPECT_NE(root.ReadFile("house.dat").find("s3cret&pw"), std::string::npos) << "kept in the owner's file";

    ASSERT_TRUE(Build(House("")));
    EXPECT_EQ(Setting(0), "owner@example.net");
    EXPECT_EQ(Setting(1), "s3cret&pw");

    ASSERT_TRUE(Build(House(R"("Password": "n3w")")));
    EXPECT_EQ(Setting(0), "owner@example.net");
    EXPECT_EQ(Setting(1), "n3w") << "the house's own text";
    EXPECT_EQ(TraceLog().find("s3cret"), std::string::npos);
    EXPECT_EQ(TraceLog().find("n3w"), std::string::npos);
}

TEST_F(ServiceSettingsTest, ADamagedRecordIsReportedAndTheHouseStarts) {
    ASSERT_TRUE(Build(House(R"("Account": "owner@example.net", "Password": "pw")")));
    ASSERT_EQ(system->SaveData(), 1);
    system.reset();
    std::string damaged = root.ReadFile("house.dat");
    // The service's count of settings, before the first name's length, becomes absurd.
    const std::size_t name = damaged.find("Account");
    ASSERT_NE(name, std::string::npos);
    for (std::size_t i = name - 8; i < name - 4; ++i) damaged[i] = '\x7f';
    root.WriteFile("house.dat", damaged);
    ASSERT_TRUE(Build(House("")));
    EXPECT_NE(Service(), nullptr);
    EXPECT_NE(TraceLog().find("the saved data of service 90401 of \"Player\" could not be read"), std::string::npos)
        << TraceLog();
}

}  // namespace
