// The plug-in's exports as the core calls them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/qmoblist.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/runtime/calllog.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/audio/dvdplayer.h"
#include "varkel/plugins/plugin.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "tests/support/pluginexportstest.h"

namespace {

// The base class supplies plugIn and the helpers TypesOf, Defs and Create; this class only names
// the plug-in under test.
class DenonExportsTest : public qmtest::PluginExportsTest {
protected:
    DenonExportsTest() : PluginExportsTest(QM_DENONDRV_PLUGIN) {}
};

TEST_F(DenonExportsTest, ComponentTypesComeByCategoryInTheirOrder) {
    // The vectors are compared element by element, so the order counts as well as the set. It is
    // not numeric: 10144 comes before 10139, and 10136 after 10162.
    EXPECT_EQ(TypesOf(10), (std::vector<int>{10007, 10016, 10017, 10018, 10074, 10080, 10095, 10096,
                                             10098, 10107, 10108, 10109, 10135, 10143, 10144, 10139,
                                             10159, 10160, 10161, 10162, 10136, 10137, 10163, 10164}));
    EXPECT_EQ(TypesOf(11), (std::vector<int>{11007, 11033, 11034, 11058, 11039, 11066, 11067}));
    EXPECT_EQ(TypesOf(18), (std::vector<int>{18002, 18015}));
    EXPECT_TRUE(TypesOf(13).empty());
    for (int category : {10, 11, 18})
        for (CSystemComponentDef* def : Defs(category)) EXPECT_TRUE(def->AddressLabel().IsEmpty()) << def->TypeID();
}

TEST_F(DenonExportsTest, LinkTypesAndTheReceiversEachAccepts) {
    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    // The list holds bare pointers. Each one moves into a unique_ptr as it is removed, so the
    // definitions are freed even when an assertion below leaves the test early.
    std::vector<std::unique_ptr<CDeviceInterfaceDef>> defs;
    while (!list.IsEmpty()) defs.emplace_back(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
    // This has to be an ASSERT, since the code below indexes the definitions and the two parallel
    // arrays by position.
    ASSERT_EQ(defs.size(), 4u);
    const int ids[] = {17, 44, 67, 68};
    const int flags[] = {0, 8, 0, 8};
    for (std::size_t i = 0; i < defs.size(); ++i) {
        EXPECT_EQ(defs[i]->InterfaceID(), ids[i]);
        EXPECT_EQ(defs[i]->Family(), 3);
        EXPECT_EQ(defs[i]->LinkFlags(), flags[i]);
    }
    EXPECT_EQ(defs[2]->DisplayName(), "Marantz (D-type)(RS-232)");
    // Position 2 is interface 67, a serial link, and position 1 is interface 44, the TCP one.
    std::unique_ptr<CDeviceInterface> serial(plugIn->CreateDeviceInterface(defs[2].get()));
    std::unique_ptr<CDeviceInterface> tcp(plugIn->CreateDeviceInterface(defs[1].get()));
    ASSERT_TRUE(serial && tcp);
    // Acceptance depends on the receiver type: 10007 is taken on the serial link but not over TCP,
    // while 10162 is taken over TCP. The disc player 18002 is refused even by the serial link.
    EXPECT_EQ(serial->CanAccept(10007), 1);
    EXPECT_EQ(tcp->CanAccept(10007), 0);
    EXPECT_EQ(tcp->CanAccept(10162), 1);
    EXPECT_EQ(serial->CanAccept(18002), 0);
    EXPECT_EQ(serial->SerialSettings().baud, 9600);
    // Interface 45 is not among the four loaded above, so creation returns null and leaves an
    // assertion in the call log. The entry is matched by source name and number, so both are part
    // of what this test fixes.
    CDeviceInterfaceDef odd(45, "Odd", 3, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&odd), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(denondrv, 88)"));
}

TEST_F(DenonExportsTest, ReceiverComesWithTheZonesInputsAndModesOfItsModel) {
    std::unique_ptr<CSystemComponent> component = Create(10095, "Denon AVR-3808CI");
    // A borrowed pointer, valid only as long as component owns the object.
    auto* receiver = dynamic_cast<CAudioZoneCtlr*>(component.get());
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(receiver->NZones(), 3);
    EXPECT_EQ(receiver->NInputs(), 13);
    // Position and input id are separate numbers: the source at position 5 carries id 17.
    EXPECT_EQ(receiver->Source(5)->InputName(), "VCR/IPOD");
    EXPECT_EQ(receiver->Source(5)->InputID(), 17);
    EXPECT_EQ(receiver->SourceName(receiver->Source(11)), "Net/USB");
    EXPECT_EQ(receiver->ModeCategory(3)->Name(), "Night Mode");
    EXPECT_EQ(receiver->ModeCategory(3)->OptionData(1), "PSNIGHT LOW");
    EXPECT_EQ(receiver->NCommands(), 49);
    EXPECT_EQ(receiver->CommandName(5), "ipod: Play/Pause");
    EXPECT_EQ(receiver->SoundAdjustmentsAvailable(receiver->Zone(0)), 1);

    std::unique_ptr<CSystemComponent> older = Create(10016, "Denon AVR-3806");
    auto* old = dynamic_cast<CAudioZoneCtlr*>(older.get());
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->NCommands(), 0);
    // The cast gives the null pointer the type CServerClient*. Command 5 has a name on the 3808CI
    // above, but this model has no commands, so running it returns 0.
    EXPECT_EQ(old->ExecuteCommand(static_cast<CServerClient*>(nullptr), 5), 0);
    EXPECT_EQ(old->ModeCategory(0)->NOptions(), 39);
    EXPECT_EQ(old->SoundAdjustmentsAvailable(old->Zone(0)), 0);
}

TEST_F(DenonExportsTest, TunersAndPlayersAreMadeAndOtherTypesYieldNothing) {
    for (int type : {11007, 11033, 11034, 11058, 11039, 11066, 11067}) {
        std::unique_ptr<CSystemComponent> tuner = Create(type, "Tuner");
        EXPECT_NE(dynamic_cast<CAudioTuner*>(tuner.get()), nullptr) << type;
    }
    for (int type : {18002, 18015}) {
        std::unique_ptr<CSystemComponent> player = Create(type, "Player");
        EXPECT_NE(dynamic_cast<CDVDPlayer*>(player.get()), nullptr) << type;
    }
    // Both numbers lie right beside supported ones, 18002 and 10007, so a range check in place of
    // exact types would fail here.
    EXPECT_EQ(Create(18003, "Other"), nullptr);
    EXPECT_EQ(Create(10008, "Other"), nullptr);
}

}  // namespace
