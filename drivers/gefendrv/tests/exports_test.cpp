// The exports of gefendrv: three matrix types in the zone-controller category and their two
// bus interfaces.
#include <gtest/gtest.h>

#include "drivers/gefendrv/gefeninterface.h"
#include "drivers/gefendrv/gefenmatrix.h"
#include "tests/support/pluginexportstest.h"
#include "common/qmoblist.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/runtime/calllog.h"

namespace {

class GefenExports : public qmtest::PluginExportsTest {
protected:
    GefenExports() : PluginExportsTest(QM_GEFENDRV) {}

    std::vector<CDeviceInterfaceDef*> Interfaces() {
        CQMObList list;
        plugIn->LoadDeviceInterfaces(&list);
        std::vector<CDeviceInterfaceDef*> defs;
        while (!list.IsEmpty()) {
            interfaceDefs.emplace_back(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
            defs.push_back(interfaceDefs.back().get());
        }
        return defs;
    }
    std::unique_ptr<CDeviceInterface> CreateInterface(int id) {
        interfaceDefs.push_back(std::make_unique<CDeviceInterfaceDef>(id, CQMString("T"), 3, 0));
        return std::unique_ptr<CDeviceInterface>(plugIn->CreateDeviceInterface(interfaceDefs.back().get()));
    }

    std::vector<std::unique_ptr<CDeviceInterfaceDef>> interfaceDefs;
};

TEST_F(GefenExports, ThreeMatrixTypesOnTwoInterfaces) {
    ASSERT_EQ(TypesOf(10), (std::vector<int>{10125, 10126, 10127}));
    EXPECT_TRUE(Defs(10)[2]->TypeName() == "Gefen HDMI 1.3-848CP");
    EXPECT_EQ(Create(10128), nullptr);

    std::unique_ptr<CSystemComponent> small = Create(10126, "Gefen HDMI 1.3-444");
    ASSERT_TRUE(dynamic_cast<CGEFEN_hdmi4x4*>(small.get()));
    EXPECT_EQ(dynamic_cast<CGEFEN_hdmi4x4*>(small.get())->NZones(), 4);
    std::unique_ptr<CSystemComponent> large = Create(10127, "Gefen HDMI 1.3-848CP");
    auto* matrix = dynamic_cast<CGEFEN_hdmi8x8*>(large.get());
    ASSERT_TRUE(matrix);
    EXPECT_EQ(matrix->NZones(), 8);
    EXPECT_EQ(matrix->NInputs(), 8);
    EXPECT_EQ(matrix->m_nBaseSettings[1], 4);
    EXPECT_EQ(matrix->m_nBaseSettings[3], 9);
}

TEST_F(GefenExports, EachInterfaceCarriesItsOwnTypes) {
    ASSERT_EQ(Interfaces().size(), 2u);
    EXPECT_EQ(Interfaces()[0]->InterfaceID(), 62);
    EXPECT_TRUE(Interfaces()[0]->DisplayName() == "Gefen HDMI 4x4 Matrix");
    EXPECT_EQ(Interfaces()[1]->InterfaceID(), 63);
    EXPECT_EQ(Interfaces()[1]->Family(), 3);

    std::unique_ptr<CDeviceInterface> four = CreateInterface(62);
    ASSERT_TRUE(dynamic_cast<CGEFEN_HDMI_4X4interface*>(four.get()));
    EXPECT_EQ(four->SerialSettings().baud, 19200);
    EXPECT_EQ(four->Param1(), 100);
    EXPECT_TRUE(four->CanAccept(10125) && four->CanAccept(10126) && !four->CanAccept(10127));
    std::unique_ptr<CDeviceInterface> eight = CreateInterface(63);
    ASSERT_TRUE(dynamic_cast<CGEFEN_HDMI_8X8interface*>(eight.get()));
    EXPECT_TRUE(eight->CanAccept(10127) && !eight->CanAccept(10125));
    EXPECT_EQ(CreateInterface(64), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(.\\gefendrv, 78)"));
}

}  // namespace
