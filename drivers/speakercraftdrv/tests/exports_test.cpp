// The registration exports, the models' zones and inputs, and the RSA setting.
#include <gtest/gtest.h>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "mzcfixture.h"
#include "tests/support/pluginexportstest.h"

namespace {

// Ties the shared export checks to this plug-in's registration function. The tests on MZCTest
// below use a started controller instead.
class MZCExports : public qmtest::PluginExportsTest {
protected:
    MZCExports() : PluginExportsTest(QM_SPEAKERCRAFTDRV) {}
};

// Category 10 holds the controller models, 11 the tuner and 13 the peripheral, and 12 must stay
// empty. The casts check that each type number makes the right class.
TEST_F(MZCExports, TypesByCategoryAndTheComponentsMadeOfThem) {
    EXPECT_EQ(TypesOf(10), (std::vector<int>{10041, 10044, 10045, 10046, 10047, 10048, 10049, 10050, 10057, 10058}));
    EXPECT_EQ(TypesOf(11), std::vector<int>{11029});
    EXPECT_EQ(TypesOf(12), std::vector<int>{});
    const auto tuner = Defs(11);
    EXPECT_EQ(tuner[0]->TypeName(), CQMString("SpeakerCraft MZC Internal AM/FM Tuner"));
    const auto peripheral = Defs(13);
    ASSERT_EQ(peripheral.size(), 1u);
    EXPECT_EQ(peripheral[0]->TypeName(), CQMString("SpeakerCraft Peripherial Device"));
    EXPECT_NE(dynamic_cast<CSpeakerCraftMZC*>(Create(10058).get()), nullptr);
    EXPECT_NE(dynamic_cast<CSpeakerCraftMZCTuner*>(Create(11029).get()), nullptr);
    EXPECT_NE(dynamic_cast<CSpeakerCraftKeypad*>(Create(13003).get()), nullptr);
    // A number between two offered models must make nothing.
    EXPECT_EQ(Create(10042), nullptr);
}

// Models with internal tuners name their first inputs after them, yet the third input is "IN 3" on
// all four. Zone indexes count from 0 and names from 1, so index 1 is "Zone 2".
TEST_F(MZCTest, ModelsHaveTheirZonesInputsAndNames) {
    struct Case {
        int type, zones, inputs;
        const char* first;
        const char* third;
    };
    for (const Case c : {Case{10041, 8, 8, "Tuner 1", "IN 3"}, {10046, 32, 8, "Tuner 1", "IN 3"},
                         {10049, 18, 6, "IN 1", "IN 3"}, {10058, 8, 6, "IN 1", "IN 3"}}) {
        Start(c.type);
        EXPECT_EQ(mzc->NZones(), c.zones) << c.type;
        EXPECT_EQ(mzc->NInputs(), c.inputs) << c.type;
        EXPECT_EQ(mzc->SourceName(mzc->Source(0)), CQMString(c.first)) << c.type;
        EXPECT_EQ(mzc->SourceName(mzc->Source(2)), CQMString(c.third)) << c.type;
        EXPECT_EQ(ZoneAt(c.zones - 1)->LogicalID(), c.zones - 1);
        EXPECT_EQ(ZoneAt(1)->Name(), CQMString("Zone 2"));
        EXPECT_EQ(mzc->NCommands(), 62);
        EXPECT_EQ(mzc->CommandName(61), CQMString("Tuner Preset 10"));
        // 62 is one past the last command and must give the error name.
        EXPECT_EQ(mzc->CommandName(62), CQMString("ERROR"));
        EXPECT_EQ(mzc->GlobalCommandName(0), CQMString("All Zones Off"));
        // Each model needs a fresh core, so this one stops before the next Start.
        StopCore();
    }
}

TEST_F(MZCTest, RSADropListOffersBothModes) {
    Start();
    CQMMSG msg(1, 1);
    ASSERT_EQ(mzc->LoadConfigDropList(&msg), 1);
    msg.ResetRead();
    // The current choice comes first, then the number of entries, then a name and value for each.
    EXPECT_EQ(msg.X_GetInt(), CSpeakerCraftMZC::kRSAInstalled);
    EXPECT_EQ(msg.X_GetInt(), 2);
    EXPECT_EQ(msg.GetString(), CQMString("RSA Not Present"));
    EXPECT_EQ(msg.X_GetInt(), 0);
    EXPECT_EQ(msg.GetString(), CQMString("RSA Installed"));
    EXPECT_EQ(msg.X_GetInt(), 1);
}

TEST_F(MZCTest, RSASettingIsSavedWithTheControllerFromVersion256) {
    Start();
    {
        CQMFile file(u"\\mzc.dat");
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        ASSERT_TRUE(mzc->WriteData(&file, CSystem::kDataVersion));
    }
    // Switched away from the saved value, so that the check after reading can pass only if
    // ReadData restored it.
    mzc->SetConfigDropList(CSpeakerCraftMZC::kRSANotPresent);
    {
        CQMFile file(u"\\mzc.dat");
        ASSERT_TRUE(file.Open(CQMFile::kRead));
        ASSERT_TRUE(mzc->ReadData(&file, CSystem::kDataVersion));
        EXPECT_EQ(mzc->RSA(), CSpeakerCraftMZC::kRSAInstalled);
    }
    mzc->SetConfigDropList(CSpeakerCraftMZC::kRSANotPresent);
    CQMFile file(u"\\mzc.dat");
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    // The file is the same one and does hold the setting. Passing 255 makes ReadData stop before
    // it, so the value set just above must survive.
    ASSERT_TRUE(mzc->ReadData(&file, 255));  // older data holds no RSA setting
    EXPECT_EQ(mzc->RSA(), CSpeakerCraftMZC::kRSANotPresent);
}

}  // namespace
