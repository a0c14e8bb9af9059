// The plug-in's exports, loaded as the core loads them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "drivers/energydrv/ted5000.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/runtime/calllog.h"

namespace {

class EnergyDrvExports : public qmtest::PluginExportsTest {
protected:
    EnergyDrvExports() : PluginExportsTest(QM_ENERGYDRV_PLUGIN) {}
};

TEST_F(EnergyDrvExports, ListsTheTed5000InTheEnergyCategoryAlone) {
    const std::vector<CSystemComponentDef*> energy = Defs(24);
    ASSERT_EQ(energy.size(), 1u);
    EXPECT_EQ(energy[0]->TypeID(), 23000);
    EXPECT_TRUE(energy[0]->TypeName() == "TED 5000");
    EXPECT_TRUE(energy[0]->AddressLabel() == "");
    for (int category : {0, 1, 4, 23, 25}) EXPECT_TRUE(TypesOf(category).empty()) << category;

    const std::unique_ptr<CSystemComponent> component = Create(23000);
    auto* ted = dynamic_cast<CTED5000*>(component.get());
    ASSERT_NE(ted, nullptr);
    EXPECT_EQ(ted->CanAccept(23000), 1);
    for (int type : {0, 22999, 23001}) EXPECT_EQ(ted->CanAccept(type), 0) << type;
    EXPECT_EQ(ted->Port(), 80);
    EXPECT_EQ(ted->RequestKind(), 1);
    EXPECT_EQ(ted->ResponseTags(), (std::vector<std::string>{"<LiveData>", "<History>", "<LoadProfileConfig>",
                                                             "<UtilitySettings>", "<SystemSettings>"}));
    for (int type : {23001, 0, 2012}) EXPECT_EQ(Create(type), nullptr) << type;

    // The general monitor takes any type.
    CSystemComponentDef def(1, CQMString("Monitor"), CQMString(""), 0, 0);
    CEnergyMonitors general(&def);
    EXPECT_EQ(general.CanAccept(12345), 1);
    EXPECT_EQ(general.RequestKind(), 0);
    EXPECT_TRUE(general.ResponseTags().empty());
    EXPECT_EQ(CCallLog::Count("AssertWrap("), 0);
}

TEST_F(EnergyDrvExports, ItHasNoLinkTypes) {
    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    EXPECT_TRUE(list.IsEmpty());
}

}  // namespace
