// The plug-in's exports as the core calls them, and its components without a link.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/qmoblist.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/runtime/calllog.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/plugins/deviceinterfacedef.h"

namespace {

class RussoundExportsTest : public qmtest::PluginExportsTest {
protected:
    RussoundExportsTest() : PluginExportsTest(QM_RUSSOUNDDRV) {}
};

TEST_F(RussoundExportsTest, OffersItsTypesInOrderAndMakesThem) {
    EXPECT_EQ(TypesOf(3), std::vector<int>{5013});
    EXPECT_EQ(TypesOf(10), (std::vector<int>{10001, 10083, 10114}));
    EXPECT_EQ(TypesOf(11), (std::vector<int>{11001, 11002, 11016, 11019, 11012, 11013}));
    EXPECT_EQ(TypesOf(13), std::vector<int>{13001});
    for (int category : {0, 12, 18}) EXPECT_TRUE(TypesOf(category).empty()) << category;
    CSystemComponentDef* cav = Defs(10)[0];
    EXPECT_EQ(cav->TypeName(), "Russound CAV6.6,CAM6.6");
    EXPECT_EQ(cav->AddressLabel(), "Controller No.");
    EXPECT_EQ(Defs(13)[0]->TypeName(), "RNET Peripherial Device");
    EXPECT_EQ(Defs(11)[2]->AddressLabel(), "RNET ID");
    EXPECT_EQ(Defs(3)[0]->AddressLabel(), "Device ID");

    for (int type : {5013, 10001, 10083, 10114, 11001, 11002, 11012, 11013, 11016, 11019, 13001})
        EXPECT_NE(Create(type), nullptr) << type;
    EXPECT_EQ(Create(10002), nullptr);

    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    std::vector<std::unique_ptr<CDeviceInterfaceDef>> defs;
    while (!list.IsEmpty()) defs.emplace_back(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0]->InterfaceID(), 8);
    EXPECT_EQ(defs[0]->DisplayName(), "Russound RNET");
    EXPECT_EQ(defs[1]->InterfaceID(), 22);
    EXPECT_EQ(defs[1]->DisplayName(), "Russound SMS3");
    std::unique_ptr<CDeviceInterface> port(plugIn->CreateDeviceInterface(defs[0].get()));
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->SerialSettings().baud, 19200);
    std::unique_ptr<CDeviceInterface> server(plugIn->CreateDeviceInterface(defs[1].get()));
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->CanAccept(5013), 1);
    EXPECT_EQ(server->CanAccept(10001), 0);
    EXPECT_FALSE(CCallLog::Contains("AssertWrap(russounddrv, 75)"));
    CDeviceInterfaceDef other(9, "Other", 3, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&other), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(russounddrv, 75)"));
}

TEST_F(RussoundExportsTest, WithoutALinkNothingIsSentAndNothingReportsSuccess) {
    auto made = Create(10001);
    auto* cav = dynamic_cast<CAudioZoneCtlr*>(made.get());
    ASSERT_NE(cav, nullptr);
    ASSERT_EQ(cav->NZones(), 6);
    CAudioZone* zone = cav->Zone(0);
    EXPECT_EQ(cav->SetMute(zone, 1), 0);
    EXPECT_EQ(cav->SetMute(zone, 0), 0);
    EXPECT_EQ(cav->ExecuteGlobalCommand(1), 0);
    EXPECT_EQ(cav->SetZoneVolume(zone, 40), 0);
    EXPECT_EQ(cav->AdjustSound(zone, 0, 50), 0);
    EXPECT_EQ(zone->SoundAttrib(0), 0);
    EXPECT_EQ(cav->SetActiveSource(zone, cav->Source(1)), 0);
    EXPECT_EQ(cav->NModeCategories(), 1);
    EXPECT_EQ(cav->ModeCategory(0)->OptionName(0), "Loundness On");

    auto tuned = Create(11001);
    auto* tuner = dynamic_cast<CAudioTuner*>(tuned.get());
    ASSERT_NE(tuner, nullptr);
    EXPECT_EQ(tuner->TunerOn(), 0);
    EXPECT_FALSE(tuner->IsOn());
    EXPECT_EQ(tuner->SeekUp(nullptr), 0);
    EXPECT_EQ(tuner->TunerFM(nullptr), 0);
}

}  // namespace
