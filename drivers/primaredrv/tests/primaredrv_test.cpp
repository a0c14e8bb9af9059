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

namespace {

class PrimareExportsTest : public qmtest::PluginExportsTest {
protected:
    PrimareExportsTest() : PluginExportsTest(QM_PRIMAREDRV) {}
};

TEST_F(PrimareExportsTest, OneReceiverTypeAndNoLinkTypes) {
    EXPECT_EQ(TypesOf(10), std::vector<int>{10082});
    ASSERT_EQ(Defs(10).size(), 1u);
    EXPECT_EQ(Defs(10)[0]->TypeName(), "Primare SP31.7, SP31, SPA20, SPA21");
    EXPECT_TRUE(Defs(10)[0]->AddressLabel().IsEmpty());
    for (int category : {11, 13, 18, 19}) EXPECT_TRUE(TypesOf(category).empty()) << category;
    EXPECT_EQ(Create(10083), nullptr);

    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    EXPECT_TRUE(list.IsEmpty());
    CDeviceInterfaceDef def(1, "Any", 3, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&def), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(primaredrv, 60)"));
}

TEST_F(PrimareExportsTest, AudioExportsAreThereAndEmpty) {
    platform::SharedLibrary library;
    std::string error;
    ASSERT_TRUE(library.Open(QM_PRIMAREDRV, &error)) << error;
    qmtest::ExpectAudioExportsMakeNothing([&](const char* name) { return library.Symbol(name); });
}

TEST_F(PrimareExportsTest, ComponentIsItsOwnPortWithOneZoneAndFifteenSources) {
    std::unique_ptr<CSystemComponent> component = Create(10082, "Primare SP31.7, SP31, SPA20, SPA21");
    auto* primare = dynamic_cast<CAudioZoneCtlr*>(component.get());
    auto* port = dynamic_cast<CDeviceInterface*>(component.get());
    ASSERT_TRUE(primare && port);
    EXPECT_EQ(port->SerialSettings().baud, 4800);
    EXPECT_EQ(primare->NZones(), 1);
    EXPECT_EQ(primare->MaxSources(), 15);
    EXPECT_EQ(primare->Source(3)->DisplayName(), "Source 4");
    EXPECT_EQ(primare->SourceName(primare->Source(14)), "Source 15");
    primare->Install();
    EXPECT_EQ(primare->Zone(0)->Name(), "Main Zone");
    EXPECT_NE(primare->Zone(0)->ID(), 0);
    EXPECT_EQ(primare->Source(0)->ConfigName(), "Source 1");
    EXPECT_FALSE(CCallLog::Contains("AssertWrap(primare, 172)"));

    // The device has one zone and fifteen inputs; anything else is reported.
    primare->AddZone(new CAudioZone(primare));
    primare->AddSource(new CAudioSource);
    primare->Install();
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(primare, 172)"));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(primare, 173)"));
}

}  // namespace
