// What the plug-in registers and creates.
#include <memory>
#include <vector>

#include "common/qmoblist.h"
#include "tests/support/pluginexportstest.h"
#include "tests/support/temproot.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/runtime/calllog.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/plugins/deviceinterfacedef.h"

namespace {

// Runs the registration and creation checks against the plug-in's exports directly, without a
// house file or a line to a simulator.
class AnthemExports : public qmtest::PluginExportsTest {
protected:
    AnthemExports() : PluginExportsTest(QM_ANTHEMDRV) {}

    qmtest::TempRoot root;  // where the processor writes its volume map
};

TEST_F(AnthemExports, TheProcessorAndItsTuner) {
    EXPECT_EQ(TypesOf(10), std::vector<int>{10035});
    EXPECT_EQ(TypesOf(11), std::vector<int>{11020});
    EXPECT_TRUE(Defs(11).at(0)->TypeName() == "Anthem Statement D2 Internal AM/FM Tuner");
    auto component = Create(10035);
    auto* controller = dynamic_cast<CAudioZoneCtlr*>(component.get());
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->NZones(), 3);
    // Asserted rather than expected, because the source lookups below use indexes 0 and 8, the
    // first and last of the nine.
    ASSERT_EQ(controller->MaxSources(), 9);
    EXPECT_TRUE(controller->SourceName(controller->Source(0)) == "CD");
    EXPECT_TRUE(controller->SourceName(controller->Source(8)) == "VCR");
    EXPECT_TRUE(controller->SourceName(nullptr) == "Error");
    EXPECT_TRUE(dynamic_cast<CAudioTuner*>(Create(11020).get()));
    // A type number the plug-in does not register yields null, not a default component.
    EXPECT_EQ(Create(10036), nullptr);
}

TEST_F(AnthemExports, TheAnthemLinkAndNoOther) {
    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    ASSERT_EQ(list.GetCount(), 1);
    // RemoveHead takes the definition off the list without deleting it, so the unique_ptr becomes
    // its owner.
    std::unique_ptr<CDeviceInterfaceDef> def(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
    EXPECT_EQ(def->InterfaceID(), 33);
    EXPECT_TRUE(def->DisplayName() == "Anthem");
    std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(def.get()));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->SerialSettings().baud, 19200);
    EXPECT_EQ(link->CanAccept(10035), 1);
    EXPECT_EQ(link->CanAccept(11020), 1);
    EXPECT_EQ(link->CanAccept(10037), 0);
    // Checked before the foreign definition is tried: creating the plug-in's own link must leave
    // no report, so the one found at the end comes from the refusal.
    EXPECT_FALSE(CCallLog::Contains("AssertWrap(anthemdrv, 68)"));
    // Interface 36 is not the 33 registered above, so creation returns null and reports.
    CDeviceInterfaceDef other(36, CQMString("Other"), 3, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&other), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(anthemdrv, 68)"));
}

}  // namespace
