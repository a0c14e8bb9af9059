// What jvcdrv registers and makes: its two projector types of category 19, each opening its port
// at its own speed, with the family's settings, inputs and mode names.
#include <memory>
#include <utility>

#include "drivers/jvcdrv/maxx.h"
#include "tests/support/pluginexportstest.h"

namespace {

class MaxxExportsTest : public qmtest::PluginExportsTest {
protected:
    MaxxExportsTest() : PluginExportsTest(QM_JVCDRV) {}
};

TEST_F(MaxxExportsTest, RegistersBothTypesEachAtItsBaudWithTheFamilySettings) {
    qmtest::ExpectDriverExportsOnly(QM_JVCDRV);
    const auto defs = Defs(19);
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0]->TypeID(), 19010);
    EXPECT_EQ(defs[0]->TypeName(), "Maxx 1400-LCOS");
    EXPECT_EQ(defs[1]->TypeID(), 19018);
    EXPECT_EQ(defs[1]->TypeName(), "JVC DLA-RS1");
    EXPECT_EQ(defs[1]->AddressLabel(), "");
    EXPECT_TRUE(Defs(20).empty());
    EXPECT_EQ(Create(19012), nullptr);

    for (const auto& [type, baud] : {std::pair{19010, 9600}, std::pair{19018, 19200}}) {
        std::unique_ptr<CSystemComponent> component = Create(type);
        auto* projector = dynamic_cast<CMaxx*>(component.get());
        ASSERT_NE(projector, nullptr) << type;
        EXPECT_EQ(projector->SerialSettings().baud, baud) << type;
        EXPECT_EQ(projector->Param1(), 64);
        EXPECT_EQ(projector->Param2(), 30000);
        EXPECT_EQ(projector->NModes(), 2);
        EXPECT_EQ(projector->m_nFlag1, 2);
        EXPECT_EQ(projector->m_nFlag2, 2);
        EXPECT_EQ(projector->m_nDelay1, 22000);
        EXPECT_EQ(projector->m_nDelay2, 1000);
        EXPECT_EQ(projector->m_nFeatures, 16);
        EXPECT_TRUE(projector->CanAccept(19010) && projector->CanAccept(19018));
        projector->Install();
        ASSERT_EQ(projector->NSources(), 5);
        EXPECT_EQ(projector->SourceName(0), "Y/C");
        EXPECT_EQ(projector->SourceName(4), "PC 3");
        EXPECT_EQ(projector->ModeName(1), "Hide OFF");
        EXPECT_EQ(projector->ModeName(2), "Error");
    }
}

}  // namespace
