// The plug-in's exports as the core calls them, and the component they make.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/qmoblist.h"
#include "platform/sharedlibrary.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/runtime/calllog.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/audio/tablayoutmanager.h"

namespace {

// Binds the shared export tests to this plug-in's library, so that Create, Defs and plugIn below
// all work on it.
class VauxExportsTest : public qmtest::PluginExportsTest {
protected:
    VauxExportsTest() : PluginExportsTest(QM_VAUXDRV) {}
};

TEST_F(VauxExportsTest, OneControllerTypeAndNoLinkTypes) {
    EXPECT_EQ(TypesOf(10), std::vector<int>{10032});
    EXPECT_EQ(Defs(10)[0]->TypeName(), "Vaux Lattis (serial)");
    // Controllers are listed under category 10 alone; these other categories have to stay empty.
    for (int category : {11, 13, 18}) EXPECT_TRUE(TypesOf(category).empty()) << category;
    EXPECT_EQ(Create(10033), nullptr);
    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    EXPECT_TRUE(list.IsEmpty());
    // The definition's values do not matter, since the plug-in makes no link of its own: the call
    // returns null and logs an assertion.
    CDeviceInterfaceDef def(1, "Any", 3, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&def), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(vauxdrv, 59)"));

    // Opened directly so that the exported functions can be looked up by name.
    platform::SharedLibrary library;
    std::string error;
    ASSERT_TRUE(library.Open(QM_VAUXDRV, &error)) << error;
    qmtest::ExpectAudioExportsMakeNothing([&](const char* name) { return library.Symbol(name); });
}

TEST_F(VauxExportsTest, ControllerStartsWithEightZonesAndInputs) {
    std::unique_ptr<CSystemComponent> component = Create(10032, "Vaux Lattis (serial)");
    // Both casts look at the one object that component owns, as a controller and as a port;
    // neither pointer may be deleted or outlive it.
    auto* vaux = dynamic_cast<CAudioZoneCtlr*>(component.get());
    auto* port = dynamic_cast<CDeviceInterface*>(component.get());
    ASSERT_TRUE(vaux && port);
    EXPECT_EQ(port->SerialSettings().baud, 38400);
    EXPECT_EQ(vaux->NZones(), 8);
    EXPECT_EQ(vaux->NInputs(), 8);
    // Input numbers count from 1, so index 2 is input 3 and is named "IN 3".
    EXPECT_EQ(vaux->Source(2)->InputID(), 3);
    EXPECT_EQ(vaux->SourceName(vaux->Source(2)), "IN 3");
    EXPECT_EQ(vaux->SoundAdjustmentsAvailable(vaux->Zone(0)), 1);
    EXPECT_EQ(vaux->NGlobalCommands(), 4);
    EXPECT_EQ(vaux->GlobalCommandName(3), "Deactivate Page State");
    // Index 4 is one past the last of the four commands.
    EXPECT_EQ(vaux->GlobalCommandName(4), "ERROR");
    // Zone names and logical numbers are set by Install and not by the constructor, so they are
    // checked only after it.
    vaux->Install();
    EXPECT_EQ(vaux->Zone(7)->Name(), "Zone 8");
    EXPECT_EQ(vaux->Zone(7)->LogicalID(), 8);
    EXPECT_EQ(CTabLayoutManager::Instance().HasAnyTabID(vaux->Zone(0)->ID()), 1);
}

}  // namespace
