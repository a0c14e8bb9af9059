// The plug-in's exports and the pool vocabulary its controllers answer with.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "common/qmmsg.h"
#include "common/qmtypes.h"
#include "drivers/pooldrv/jandycontroller.h"
#include "drivers/pooldrv/pentaircontroller.h"
#include "drivers/pooldrv/vpoolcontroller.h"
#include "drivers/pooldrv/poolnames.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/calllog.h"

namespace {

class PoolDrvExports : public qmtest::PluginExportsTest {
protected:
    PoolDrvExports() : PluginExportsTest(QM_POOLDRV_PLUGIN) {}
};

TEST(PoolDrvSymbols, ExportsOnlyTheTwoComponentFunctions) { qmtest::ExpectComponentExportsOnly(QM_POOLDRV_PLUGIN); }

TEST_F(PoolDrvExports, CategoryTwelveListsTheThreeControllersInOrder) {
    const std::vector<CSystemComponentDef*> defs = Defs(12);
    ASSERT_EQ(defs.size(), 3u);
    const int types[] = {12000, 12001, 12002};
    const char* names[] = {"Virtual Pool Controller", "Pentair IntelliTouch, EasyTouch", "Jandy AquaLink RS"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(defs[i]->TypeID(), types[i]);
        EXPECT_TRUE(defs[i]->TypeName() == names[i]) << i;
        EXPECT_TRUE(defs[i]->AddressLabel() == "") << i;
    }
    for (int category : {0, 1, 11, 13, 16}) EXPECT_TRUE(TypesOf(category).empty()) << category;
}

TEST_F(PoolDrvExports, BuildsTheThreeControllersAndRefusesTheOthers) {
    // The cast checks the concrete class; a non-null base pointer would not show which of the
    // three controllers was built.
    EXPECT_NE(dynamic_cast<CVirtualPoolController*>(Create(12000).get()), nullptr);
    EXPECT_NE(dynamic_cast<CPentairController*>(Create(12001).get()), nullptr);
    EXPECT_NE(dynamic_cast<CJandyController*>(Create(12002).get()), nullptr);
    for (int type : {11999, 12003, 1008}) EXPECT_EQ(Create(type), nullptr) << type;
}

TEST(PoolNames, TableCodesReadTheirNamesAndOthersReadUnknown) {
    struct Case {
        int code, size;
        const char* name;
    };
    // Codes count from 1 and the size picks the table: 93 is past the end of the 92-name table but
    // reads AuxEx in the one with 101, where 94 to 101 are Feature 1 to 8. Zero, negative and
    // too-large codes read Unknown.
    const Case cases[] = {
        {1, 92, "Aerator"}, {3, 92, "Aux 1"}, {12, 92, "Aux 10"}, {53, 92, "[NOT USED]"},
        {61, 92, "Pool"}, {72, 92, "Spa"}, {92, 92, "Yard Light"}, {93, 92, "Unknown"},
        {93, 101, "AuxEx"}, {94, 101, "Feature 1"}, {101, 101, "Feature 8"}, {102, 101, "Unknown"},
        {0, 101, "Unknown"}, {-1, 92, "Unknown"}, {255, 101, "Unknown"},
    };
    for (const Case& c : cases) EXPECT_TRUE(pool::CircuitTableName(c.code, c.size) == c.name) << c.code << "/" << c.size;
}

TEST(PoolNames, TheColourSetIsEightNamedColours) {
    CQMMSG msg(1, 0);
    pool::PutColorSet(&msg);
    // Rewinds the message to read back what was just put in. The reads must follow the written
    // order, the count first and then name and colour in turn.
    msg.ResetRead();
    EXPECT_EQ(msg.X_GetInt(), 8);
    const struct {
        const char* name;
        COLORREF color;
    } expected[] = {
        {"White", RGB(255, 255, 255)}, {"Light Green", RGB(160, 255, 160)}, {"Green", RGB(0, 255, 80)},
        {"Cyan", RGB(0, 255, 200)}, {"Blue", RGB(100, 140, 255)}, {"Lavender", RGB(230, 130, 255)},
        {"Magenta", RGB(255, 0, 128)}, {"Light Magenta", RGB(255, 180, 210)},
    };
    for (const auto& colour : expected) {
        EXPECT_TRUE(msg.GetString() == colour.name) << colour.name;
        COLORREF read = 0;
        msg.GetColor(read);
        EXPECT_EQ(read, colour.color) << colour.name;
    }
    EXPECT_FALSE(msg.Error());
}

class PentairVocabulary : public testing::Test {
protected:
    // The call log is static state shared between tests, so the destructor switches it off again.
    // This body runs after the members are built and the destructor's before they go, so the
    // controller's own construction and destruction fall outside it.
    PentairVocabulary() { CCallLog::Enable(true); }
    ~PentairVocabulary() override { CCallLog::Enable(false); }
    // Declared before the controller, which is handed a pointer to it.
    CSystemComponentDef def{12001, "Pentair IntelliTouch, EasyTouch", "", 0, 0};
    CPentairController pentair{&def};
};

TEST_F(PentairVocabulary, TheNameTableFollowsTheModelFamilyAndCustomNamesFollowIt) {
    for (auto [model, size] : {std::pair{0, 92}, {7, 92}, {10, 92}, {13, 101}, {14, 101}}) {
        pentair.SetModel(model, 0);
        EXPECT_EQ(pentair.NCircuitNames(), size) << model;
    }
    pentair.SetCustomNameText(0, CQMString("Grotto"));
    pentair.SetCustomNameText(19, CQMString("Koi"));
    CPoolCircuit* circuit = pentair.AddNewCircuit();
    const struct {
        int index;
        const char* name;
    } cases[] = {{0, "Aerator"}, {92, "AuxEx"}, {100, "Feature 8"}, {101, "Grotto"}, {120, "Koi"}, {121, "Unknown"}, {255, "Unknown"}};
    // The loop above ended on model 14, so the table has 101 names. nameIndex counts from 0, one
    // below the table code: index 92 is code 93, AuxEx. Custom names start where the table ends,
    // so slot 0 is index 101 and slot 19 is 101 + 19 = 120.
    for (const auto& c : cases) {
        circuit->nameIndex = c.index;
        EXPECT_TRUE(pentair.CircuitName(circuit) == c.name) << c.index;
    }
    EXPECT_TRUE(pentair.CircuitName(nullptr) == "Error");
    // Going back to a 92-name model moves the first custom slot down to index 92, the one that
    // read AuxEx before. The custom texts outlive the change of model.
    pentair.SetModel(0, 0);
    circuit->nameIndex = 92;
    EXPECT_TRUE(pentair.CircuitName(circuit) == "Grotto");
}

TEST_F(PentairVocabulary, TheModelNamesItsKindAndFamily) {
    // Until a model is reported it reads 255, and the family falls back to source 0x23 with 50
    // circuits.
    EXPECT_EQ(pentair.Model(), 255);
    EXPECT_TRUE(pentair.DeviceString() == "Unknown");
    EXPECT_EQ(pentair.Family().source, 0x23);
    EXPECT_EQ(pentair.Family().circuits, 50);
    const struct {
        int model, subModel;
        const char* name;
    } names[] = {{0, 0, "IntelliTouch i5"}, {5, 0, "IntelliTouch i10+3D"}, {7, 3, "IntelliTouch i5X"}, {8, 0, "Unknown"},
                 {10, 0, "SunTouch Single Body"}, {10, 5, "SunTouch Pool/Spa"}, {10, 3, "SunTouch Solar"},
                 {13, 1, "EasyTouch2 8"}, {13, 2, "EasyTouch2 4"}, {14, 1, "EasyTouch1 8P"}, {14, 7, "EasyTouch1 4P"}};
    for (const auto& n : names) {
        pentair.SetModel(n.model, n.subModel);
        EXPECT_TRUE(pentair.DeviceString() == n.name) << n.model << "/" << n.subModel;
    }
    pentair.SetModel(14, 2);
    pentair.SetMode(1);
    // The model is in the low byte and the submodel above it: 14 + 2 * 256 = 526. The mode is kept
    // apart, in DeviceData.
    EXPECT_EQ(pentair.DeviceType(), 14 + 512);
    EXPECT_EQ(pentair.DeviceData(), 1);
    const auto& easy = pentair.Family();
    EXPECT_EQ(std::tie(easy.source, easy.circuits, easy.customNames, easy.programs, easy.pumps, easy.polled),
              std::make_tuple(std::uint8_t{0x22}, 20, 10, 12, 2, true));
    pentair.SetModel(10, 0);
    EXPECT_FALSE(pentair.Family().polled);
    EXPECT_EQ(pentair.Family().circuits, 8);
}

TEST_F(PentairVocabulary, CircuitNamesAreCutAtTheTableEnd) {
    pentair.SetModel(0, 0);
    CQMMSG msg(1, 0);
    // Starting at index 90 of 92 leaves two names, so the count written is 2 and not the 5 asked
    // for; a reader needs it to know how many strings follow. A start past the end, 95, gives a
    // count of 0 and not 92 - 95.
    pentair.GetCircuitNames(&msg, 90, 5);
    msg.ResetRead();
    EXPECT_EQ(msg.X_GetInt(), 2);
    EXPECT_TRUE(msg.GetString() == "Waterfall Light");
    EXPECT_TRUE(msg.GetString() == "Yard Light");
    CQMMSG none(1, 0);
    pentair.GetCircuitNames(&none, 95, 5);
    none.ResetRead();
    EXPECT_EQ(none.X_GetInt(), 0);
}

TEST_F(PentairVocabulary, FeatureFlagsComeFromTheReportedEquipment) {
    EXPECT_EQ(pentair.FeatureFlags(), 0);
    // This refers to the controller's live equipment, and the flags follow it from call to call,
    // so the test changes fields and asks again.
    auto& equipment = pentair.Equipment();
    equipment.sensors = {0x02, 0x00, 0x00};
    EXPECT_EQ(pentair.FeatureFlags(), pool::kSolar);
    equipment.sensors = {0x02, 0x02, 0x30};
    EXPECT_EQ(pentair.FeatureFlags(), pool::kSolar | pool::kSolarIsHeatPump | pool::kHeatPumpCools);
    // Without solar there is no heat pump in its place.
    equipment.sensors = {0x00, 0x02, 0x30};
    EXPECT_EQ(pentair.FeatureFlags(), 0);
    equipment.chlorinatorEnabled = 1;
    equipment.settings3 = 0x01;
    equipment.pumpsPresent = 0x81;  // pumps 1 and 8
    // Pump n has feature bit 3 + n: 0x81 has bits 0 and 7 set, which gives bits 4 and 11 here.
    EXPECT_EQ(pentair.FeatureFlags(), pool::kChlorinator | pool::kChemistry | (1 << 4) | (1 << 11));
    pentair.AddNewCircuit()->type = pool::kIntelliBrite;
    pentair.AddNewCircuit()->type = pool::kMagicStream;
    // The mask leaves aside the equipment flags set above, which still apply.
    EXPECT_EQ(pentair.FeatureFlags() & (pool::kHasIntelliBrite | pool::kHasMagicStream), pool::kHasIntelliBrite | pool::kHasMagicStream);
}

}  // namespace
