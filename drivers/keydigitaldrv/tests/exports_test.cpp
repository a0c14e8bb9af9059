// The exports of keydigitaldrv: two switch types in the zone-controller category, each its own
// port.
#include <gtest/gtest.h>

#include "drivers/keydigitaldrv/keydigital.h"
#include "tests/support/pluginexportstest.h"

namespace {

// Loads the plugin through its exports, so listing and creation are tested as a host would use
// them.
class KeyDigitalExports : public qmtest::PluginExportsTest {
protected:
    KeyDigitalExports() : PluginExportsTest(QM_KEYDIGITALDRV) {}
};

TEST_F(KeyDigitalExports, TwoSwitchTypesOfEightInputs) {
    ASSERT_EQ(TypesOf(10), (std::vector<int>{10030, 10089}));
    EXPECT_TRUE(Defs(10)[0]->TypeName() == "Key Digital MSW8x8");
    EXPECT_TRUE(Defs(10)[1]->TypeName() == "Key Digital MSW8x16");
    // Another category must stay empty.
    EXPECT_TRUE(TypesOf(19).empty());
    // Type 10031 lies between the two served types, so creation has to match types exactly and not
    // by range.
    EXPECT_EQ(Create(10031), nullptr);

    // The two types differ only in their number of outputs; inputs, line speed and the other
    // settings are checked to be the same.
    for (auto [type, outputs] : {std::pair{10030, 8}, std::pair{10089, 16}}) {
        std::unique_ptr<CSystemComponent> component = Create(type, "Key Digital");
        auto* msw = dynamic_cast<CKeyDigital*>(component.get());
        ASSERT_TRUE(msw) << type;
        EXPECT_EQ(msw->NZones(), outputs);
        EXPECT_EQ(msw->NInputs(), 8);
        // Sources are indexed from 0 but input IDs count from 1, so the last index, 7, carries ID
        // 8.
        EXPECT_EQ(msw->Source(7)->InputID(), 8);
        EXPECT_TRUE(msw->SourceName(msw->Source(7)) == "IN 8");
        EXPECT_EQ(msw->SerialSettings().baud, 4800);
        EXPECT_EQ(msw->Param1(), 128);
        EXPECT_EQ(msw->Param2(), 30000);
        EXPECT_EQ(msw->m_nBaseSettings[3], 12);
    }
}

}  // namespace
