// The exports of satraddrv: the two tuner types of category 11 in their order, the tuners made of
// them, and no port types.
#include <gtest/gtest.h>

#include "platform/sharedlibrary.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/plugins/pluginexports.h"

namespace {

// Works through the plug-in library named by QM_SATRADDRV, so the tests cover the exported
// functions and not just the classes.
class SatradExports : public qmtest::PluginExportsTest {
protected:
    SatradExports() : PluginExportsTest(QM_SATRADDRV) {}
};

TEST_F(SatradExports, TunerCategoryAppendsPolkThenSirius) {
    // The numbers are written out instead of using kType, so a changed type constant fails here.
    EXPECT_EQ(TypesOf(11), (std::vector<int>{11017, 11048}));
    // Includes both neighbours of 11, which must add nothing.
    for (int category : {10, 12, 18, 0}) EXPECT_TRUE(TypesOf(category).empty()) << category;
    std::vector<CSystemComponentDef*> defs = Defs(11);
    EXPECT_EQ(defs[0]->TypeName(), "Polk Audio XM Reference Tuner - XRt12");
    EXPECT_EQ(defs[0]->AddressLabel(), "");
    EXPECT_EQ(defs[1]->TypeName(), "Sirius SCH2P Tuner");
    EXPECT_EQ(defs[1]->AddressLabel(), "Tuner ID");
    // Comparing the text alone doesn't show that the label is held as a wide string, so its kind
    // is checked apart.
    EXPECT_EQ(defs[1]->AddressLabel().GetType(), CQMSTRING_WCHAR);
}

TEST_F(SatradExports, TypesCreateTunersThatAreTheirOwnPorts) {
    auto polk = Create(11017);
    auto sirius = Create(11048);
    auto* polkTuner = dynamic_cast<CAudioTuner*>(polk.get());
    auto* siriusTuner = dynamic_cast<CAudioTuner*>(sirius.get());
    // These must stop the test on failure, because the pointers are dereferenced below.
    ASSERT_NE(polkTuner, nullptr);
    ASSERT_NE(siriusTuner, nullptr);
    // The cast goes across from one base to the other and succeeds only if the same object is both
    // tuner and port.
    EXPECT_NE(dynamic_cast<CDeviceInterface*>(polk.get()), nullptr);
    EXPECT_NE(dynamic_cast<CDeviceInterface*>(sirius.get()), nullptr);
    EXPECT_EQ(polkTuner->IsXMTuner(), 1);
    EXPECT_EQ(siriusTuner->IsSiriusTuner(), 1);
    EXPECT_EQ(siriusTuner->m_nBand, CAudioTuner::kBandSatellite);
    // 11049 lies just past the Sirius type.
    for (int type : {11000, 11049, 10073}) EXPECT_EQ(Create(type), nullptr) << type;
    // An unknown tuner type is refused silently, unlike a port type in the next test.
    EXPECT_FALSE(CCallLog::Contains("AssertWrap"));
}

TEST_F(SatradExports, PortTypesAreRefusedWithAReport) {
    platform::SharedLibrary library;
    std::string error;
    ASSERT_TRUE(library.Open(QM_SATRADDRV, &error)) << error;
    // Taking the type from the declaration keeps the call in step with the header.
    auto create = reinterpret_cast<decltype(&CreateDeviceInterface)>(library.Symbol("CreateDeviceInterface"));
    ASSERT_NE(create, nullptr);
    // Even a null definition must be reported, so the refusal doesn't depend on its argument.
    EXPECT_EQ(create(nullptr), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(satraddrv, 62)"));
}

}  // namespace
