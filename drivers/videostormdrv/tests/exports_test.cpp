// The exports of videostormdrv: the matrix types and the digital video switch in the
// zone-controller category, the chain interface, and the sources of every type.
#include <gtest/gtest.h>

#include "common/qmoblist.h"
#include "drivers/videostormdrv/videostorm.h"
#include "drivers/videostormdrv/videostormdvi.h"
#include "drivers/videostormdrv/videostormi.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/plugins/deviceinterfacedef.h"

namespace {

// Binds the shared export checks to this driver's module. The plug-in and the helpers that list
// and create its types come from the base class.
class VideoStormExports : public qmtest::PluginExportsTest {
protected:
    VideoStormExports() : PluginExportsTest(QM_VIDEOSTORMDRV) {}
};

TEST_F(VideoStormExports, TheMatricesWithTheirLabelsThenTheVideoSwitch) {
    // The comparison covers order as well as content, and the indexes into defs below rely on it:
    // 0 is 10027, 6 is 10119 and 8 is 10028, which comes last despite its number.
    ASSERT_EQ(TypesOf(10), (std::vector<int>{10027, 10059, 10115, 10116, 10117, 10118, 10119, 10120, 10028}));
    const std::vector<CSystemComponentDef*> defs = Defs(10);
    EXPECT_TRUE(defs[0]->TypeName() == "Video Storm CRM84");
    EXPECT_TRUE(defs[0]->AddressLabel().IsEmpty());
    EXPECT_TRUE(defs[6]->TypeName() == "Video Storm CMX1616V");
    EXPECT_TRUE(defs[6]->AddressLabel() == "Controller No.");
    EXPECT_TRUE(defs[8]->TypeName() == "Video Storm CRM digital video switch");
    // One past the highest matrix type, 10120, nothing is created.
    EXPECT_EQ(Create(10121), nullptr);

    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    ASSERT_EQ(list.GetCount(), 1);
    // The definition taken off the list belongs to the test from here on, hence the unique_ptr.
    // The count is asserted first so that there is a head to remove.
    std::unique_ptr<CDeviceInterfaceDef> def(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
    EXPECT_EQ(def->InterfaceID(), 26);
    EXPECT_TRUE(def->DisplayName() == "Video Storm");
    EXPECT_EQ(def->Family(), 3);
    std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(def.get()));
    ASSERT_TRUE(dynamic_cast<CVideoStormInterface*>(link.get()));
    EXPECT_EQ(link->SerialSettings().baud, 9600);
    EXPECT_EQ(link->Param1(), 512);
    EXPECT_EQ(link->Param2(), 60000);
    // The accepted types form two ranges with a gap, so the refused ones are neighbours of their
    // ends: 10026 below 10027, 10114 below 10115 and 10121 above 10120.
    for (int type : {10027, 10028, 10059, 10115, 10120}) EXPECT_TRUE(link->CanAccept(type)) << type;
    for (int type : {10026, 10114, 10121}) EXPECT_FALSE(link->CanAccept(type)) << type;
    CDeviceInterfaceDef other(27, CQMString("T"), 3, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&other), nullptr);
}

TEST_F(VideoStormExports, EachTypeHasItsSourcesAndInputIds) {
    // One expected source per row: index is its place in the matrix's list, while inputId holds
    // the kind in the high byte (1 coax, 2 optical) and the input's number in the low one.
    struct Row {
        int type, outputs, sources, index, inputId;
        const char* name;
    };
    // The optical inputs of a CRM84 follow its eight coax ones, so index 8 is 0x201, "IN 1". On
    // the 10119 the number runs on instead: index 9 is 0x20A, input 10. Type 10120 has two rows
    // because its inputs differ in kind: index 15 has the plain id 16, analog only, and index 8
    // has 0x209.
    const Row rows[] = {
        {10027, 4, 16, 8, 0x201, "IN 1, (optical, analog)"},
        {10059, 8, 16, 7, 0x108, "IN 8, (digital coax, analog)"},
        {10115, 8, 14, 13, 0x206, "IN 6, (optical, analog)"},
        {10116, 6, 14, 0, 0x101, "IN 1, (digital coax, analog)"},
        {10117, 4, 14, 8, 0x201, "IN 1, (optical, analog)"},
        {10118, 4, 8, 7, 0x204, "IN 4, (optical, analog)"},
        {10119, 16, 14, 9, 0x20A, "IN 10, (optical 2)"},
        {10120, 16, 16, 15, 16, "IN 16, (analog)"},
        {10120, 16, 16, 8, 0x209, "IN 9, (optical 1, analog 9)"},
    };
    for (const Row& row : rows) {
        std::unique_ptr<CSystemComponent> component = Create(row.type, "Video Storm");
        auto* matrix = dynamic_cast<CVideoStorm*>(component.get());
        ASSERT_TRUE(matrix) << row.type;
        EXPECT_EQ(matrix->NZones(), row.outputs) << row.type;
        EXPECT_EQ(matrix->NInputs(), row.sources) << row.type;
        EXPECT_EQ(matrix->Source(row.index)->InputID(), row.inputId) << row.type;
        EXPECT_TRUE(matrix->SourceName(matrix->Source(row.index)) == row.name) << row.type;
        // 10115 divides the families in these three checks. The CMX types from there up have two
        // global commands and a 10 s cycle, the CRMs 10027 and 10059 no global commands and a 20 s
        // cycle.
        EXPECT_EQ(matrix->NGlobalCommands(), row.type >= 10115 ? 2 : 0) << row.type;
        EXPECT_EQ(matrix->QueryCycle(), row.type >= 10115 ? 10000 : 20000) << row.type;
        EXPECT_EQ(matrix->m_nClientSetting1, row.type >= 10115 ? 4 : 1) << row.type;
    }
    std::unique_ptr<CSystemComponent> component = Create(10116);
    auto* cmx = dynamic_cast<CVideoStorm*>(component.get());
    EXPECT_EQ(cmx->m_nFeatures, 0x8008);
    EXPECT_EQ(cmx->m_nBaseSettings[0], 1);
    EXPECT_EQ(cmx->m_nBaseSettings[2], 1);
    EXPECT_TRUE(cmx->GlobalCommandName(1) == "Unit Power On");
    // With two commands the valid indexes are 0 and 1, so 2 is the first to get the error text.
    EXPECT_TRUE(cmx->GlobalCommandName(2) == "ERROR");

    std::unique_ptr<CSystemComponent> video = Create(10028);
    auto* dvi = dynamic_cast<CVideoStormDVI*>(video.get());
    ASSERT_TRUE(dvi);
    EXPECT_EQ(dvi->NZones(), 1);
    EXPECT_EQ(dvi->NInputs(), 12);
    // The ids jump from 6 to 11 between the two halves of the list: the first six sources are the
    // plain inputs 1 to 6, the next six the same inputs boosted, with 10 added. Index 9 is thus
    // the fourth boosted one, named "IN 4" with "Boosted" behind it.
    EXPECT_EQ(dvi->Source(5)->InputID(), 6);
    EXPECT_EQ(dvi->Source(6)->InputID(), 11);
    EXPECT_TRUE(dvi->SourceName(dvi->Source(9)) == "IN 4 (DVI)  Boosted");
    EXPECT_EQ(dvi->DeviceNetID(), 2);
    dvi->Install();
    EXPECT_TRUE(dvi->Zone(0)->Name() == "HDMI/DVI Output");
}

}  // namespace
