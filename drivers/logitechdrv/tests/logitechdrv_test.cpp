// The plug-in's exports, loaded as the core loads them.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "drivers/logitechdrv/slimp3.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/house/eventserver.h"
#include "varkel/runtime/calllog.h"

namespace {

class LogitechDrvExports : public qmtest::PluginExportsTest {
protected:
    LogitechDrvExports() : PluginExportsTest(QM_LOGITECHDRV_PLUGIN) {}
};

TEST_F(LogitechDrvExports, ListsTheFivePlayersInTheirOrderAndNothingInOtherCategories) {
    struct Row {
        int type;
        const char* name;
    };
    const Row rows[] = {{5002, "Slim Devices SliMP3"},
                        {5008, "ROKU M1000 SoundBridge"},
                        {5009, "Slim Devices Squeezebox"},
                        {5010, "Slim Devices Squeezebox 2/3"},
                        {5023, "Logitech Squeezebox Touch"}};
    const std::vector<CSystemComponentDef*> defs = Defs(3);
    ASSERT_EQ(defs.size(), 5u);
    for (std::size_t i = 0; i < defs.size(); ++i) {
        EXPECT_EQ(defs[i]->TypeID(), rows[i].type);
        EXPECT_TRUE(defs[i]->TypeName() == rows[i].name) << rows[i].name;
        EXPECT_TRUE(defs[i]->AddressLabel() == "") << rows[i].name;
    }
    for (int category : {0, 1, 4, 10, 11}) EXPECT_TRUE(TypesOf(category).empty()) << category;
}

TEST_F(LogitechDrvExports, ListsTheThreeServicesWithTheirShortNames) {
    const std::vector<CSystemComponentDef*> services = Services();
    ASSERT_EQ(services.size(), 3u);
    const char* names[][2] = {{"Rhapsody (SqueezeNet)", "Rhapsody"}, {"Pandora (SqueezeNet)", "Pandora"}, {"MP3Tunes (SqueezeNet)", "MP3Tunes"}};
    for (std::size_t i = 0; i < services.size(); ++i) {
        EXPECT_EQ(services[i]->TypeID(), 1000 + static_cast<int>(i));
        EXPECT_TRUE(services[i]->TypeName() == names[i][0]);
        EXPECT_TRUE(services[i]->AddressLabel() == names[i][1]);
    }
}

TEST_F(LogitechDrvExports, MakesASliMP3AndNothingForTypesAndServicesItDoesNotServe) {
    std::unique_ptr<CSystemComponent> player = Create(5002, "Kitchen");
    auto* slimp3 = dynamic_cast<CSliMP3*>(player.get());
    ASSERT_NE(slimp3, nullptr);
    EXPECT_EQ(slimp3->ConnectionType(), 2);
    EXPECT_EQ(slimp3->State(), CSliMP3::kWaitingForHello);
    EXPECT_EQ(slimp3->FloatSetting(), 5.5);
    EXPECT_EQ(slimp3->Capabilities(), 1);
    EXPECT_EQ(slimp3->Port(), 3483);
    EXPECT_TRUE(slimp3->PowerOn());
    for (int type : {5001, 5011, 999}) EXPECT_EQ(Create(type), nullptr) << type;
    CSystemComponentDef other(1003, "", "", 0, 0);
    EXPECT_EQ(plugIn->CreateAudioService(&other, nullptr), nullptr);
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
}

TEST_F(LogitechDrvExports, RegistersThePowerEventsThenTheLearnedKeysButTheLastTwo) {
    CEventServer::Clear();
    std::unique_ptr<CSystemComponent> player = Create(5002);
    player->SetID(41);
    player->RegisterEventServer();
    std::vector<std::string> checked;
    for (const std::string& entry : CCallLog::Entries())
        if (entry.rfind("CheckEvent(", 0) == 0) checked.push_back(entry);
    std::vector<std::string> expected;
    for (int code : {2273, 2274, 2254, 2255, 2256, 2257, 2258, 2259, 2260, 2261, 2262, 2263})
        expected.push_back("CheckEvent(41, " + std::to_string(code) + ", 3, 0)");
    EXPECT_EQ(checked, expected);
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kEvent, 41, 2263));
    EXPECT_FALSE(CEventServer::IsRegistered(CEventServer::kEvent, 41, 2264));
    CEventServer::Clear();
}

TEST(LogitechDrvExportList, ExportsItsFourFunctionsOnly) {
    void* plugin = dlopen(QM_LOGITECHDRV_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    for (const char* name : {"LoadSystemComponentDefs", "CreateSystemComponent", "LoadAudioServices", "CreateAudioService"})
        EXPECT_NE(dlsym(plugin, name), nullptr) << name;
    for (const char* name : {"LoadDeviceInterfaces", "CreateDeviceInterface", "LoadAudioFileTypes", "CreateAudioFile", "CreateAudioShare"})
        EXPECT_EQ(dlsym(plugin, name), nullptr) << name;
    dlclose(plugin);
}

}  // namespace
