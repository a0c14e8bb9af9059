// The exports of extrondrv: one switch type in the zone-controller category, and the switch it
// makes with its outputs and inputs.
#include <gtest/gtest.h>

#include "drivers/extrondrv/extron.h"
#include "tests/support/pluginexportstest.h"

namespace {

// Hands the base the driver named by QM_EXTRONDRV, so the tests go through its exports.
class ExtronExports : public qmtest::PluginExportsTest {
protected:
    ExtronExports() : PluginExportsTest(QM_EXTRONDRV) {}
};

// Only category 10 of those tried lists a type, and the neighbouring type number 10027 creates
// nothing.
TEST_F(ExtronExports, OneSwitchTypeThatIsItsOwnPort) {
    ASSERT_EQ(TypesOf(10), std::vector<int>{10026});
    EXPECT_TRUE(Defs(10)[0]->TypeName() == "Extron CrossPoint 300 88HVA");
    EXPECT_TRUE(Defs(10)[0]->AddressLabel().IsEmpty());
    for (int category : {11, 12, 18, 19}) EXPECT_TRUE(TypesOf(category).empty()) << category;
    EXPECT_EQ(Create(10027), nullptr);

    std::unique_ptr<CSystemComponent> component = Create(10026, "Extron CrossPoint 300 88HVA");
    auto* extron = dynamic_cast<CExtron*>(component.get());
    // A fatal check, because the lines below dereference the pointer.
    ASSERT_TRUE(extron);
    EXPECT_EQ(extron->NZones(), 8);
    EXPECT_EQ(extron->MaxSources(), 8);
    EXPECT_EQ(extron->NInputs(), 8);
    // Sources are indexed from 0 and inputs numbered from 1, so index 4 is "IN 5".
    EXPECT_EQ(extron->Source(4)->InputID(), 5);
    EXPECT_TRUE(extron->SourceName(extron->Source(4)) == "IN 5");
    EXPECT_EQ(extron->SerialSettings().baud, 9600);
    EXPECT_EQ(extron->SerialSettings().dataBits, 8);
    // These two are the last arguments the constructor passes to its base.
    EXPECT_EQ(extron->Param1(), 128);
    EXPECT_EQ(extron->Param2(), 5000);
    EXPECT_EQ(extron->m_nFeatures, 0);
}

}  // namespace
