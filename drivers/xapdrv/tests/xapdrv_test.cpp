// The plug-in's exports, loaded as the core loads them, and the output classes a component offers.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/xapdrv/xap400i.h"
#include "drivers/xapdrv/xap400io.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/runtime/calllog.h"

namespace {

// The tests reach the plug-in at QM_XAPDRV_PLUGIN through the base class, so they check what the
// exports hand out and not just the classes linked into the test.
class XAPDrvExports : public qmtest::PluginExportsTest {
protected:
    XAPDrvExports() : PluginExportsTest(QM_XAPDRV_PLUGIN) {}
};

TEST_F(XAPDrvExports, ListsTheMixerAsAnOutputControllerOnly) {
    const std::vector<CSystemComponentDef*> outputs = Defs(16);
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0]->TypeID(), 16007);
    EXPECT_TRUE(outputs[0]->TypeName() == "ClearOne XAP400");
    EXPECT_TRUE(outputs[0]->AddressLabel() == "Output Class");
    for (int category : {0, 4, 10, 15, 17}) EXPECT_TRUE(TypesOf(category).empty()) << category;

    auto made = Create(16007);
    auto* io = dynamic_cast<CXAP400_IO*>(made.get());
    ASSERT_NE(io, nullptr);
    EXPECT_EQ(io->ConnectionType(), 1);
    // A new controller has the plain option word; the phone line's bit joins it only when a loaded
    // configuration holds class 13.
    EXPECT_EQ(io->OptionWord(), 0x4000);
    // The factory goes by the type id, so an id other than 16007 yields null and not some default
    // component.
    EXPECT_EQ(Create(16004), nullptr);
}

TEST_F(XAPDrvExports, ListsTheBusOnAnRS232Line) {
    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    // The plug-in allocates each definition and leaves it in the list as a raw pointer, so these
    // unique_ptrs take ownership as the heads come off.
    std::vector<std::unique_ptr<CDeviceInterfaceDef>> defs;
    while (!list.IsEmpty()) defs.emplace_back(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0]->InterfaceID(), 48);
    EXPECT_TRUE(defs[0]->DisplayName() == "ClearOne XAP400");
    EXPECT_EQ(defs[0]->Family(), 14);
    EXPECT_EQ(defs[0]->LinkFlags(), 0);
    // Declared after defs, so the interface is destroyed before the definition it was made from.
    std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(defs[0].get()));
    auto* bus = dynamic_cast<CXAP400Interface*>(link.get());
    ASSERT_NE(bus, nullptr);
    for (int type : {16004, 16006, 16007, 16008}) EXPECT_EQ(bus->CanAccept(type), type == 16007 ? 1 : 0) << type;
    EXPECT_EQ(bus->Param1(), 1024);
    EXPECT_EQ(bus->Param2(), 1024);
    EXPECT_EQ(bus->ProcessStatusQuery(), 1);
    EXPECT_EQ(bus->HasCommand(), 0);
    const platform::SerialSettings& s = bus->SerialSettings();
    // The tuple follows the argument order of SetDefaultSerial in the bus's constructor; a change
    // there must be made here too.
    EXPECT_EQ(std::make_tuple(s.portMode, s.baud, s.flow, s.parity, s.dataBits, s.stopBits), std::make_tuple(0, 38400, 2, 0, 8, 1));
    // Family and flags match the real definition and only the id differs, which shows that the id
    // decides what is created.
    CDeviceInterfaceDef other(47, "Other", 14, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&other), nullptr);
}

TEST(XAPDrvSymbols, ExportsTheFourFunctionsAndTheFiveEmptyAudioOnes) { qmtest::ExpectDriverExportsOnly(QM_XAPDRV_PLUGIN); }

// The drop list's seven classes in order, with the class chosen first; the phone line's option
// bit follows the class as the configuration client sets it.
TEST(XAP400Classes, TheDropListOffersSevenClassesAndOnlyThePhoneLineSetsItsOptionBit) {
    CSystemComponentDef def(16007, "ClearOne XAP400", "Output Class", 0, 0);
    CXAP400_IO io(&def);
    // Passes the class the way a client does, as a message: the read position goes back to the
    // start so that SetConfig finds the number just written.
    const auto configure = [&](int outputClass) {
        CQMMSG record(0, 0);
        record.PutInt(outputClass);
        record.ResetRead();
        io.SetConfig(&record);
    };
    // A class other than 0 is chosen first, so a list that always led with zero would fail.
    configure(12);
    CQMMSG list(0, 0);
    ASSERT_EQ(io.LoadConfigDropList(&list), 1);
    list.ResetRead();
    EXPECT_EQ(list.X_GetInt(), 12);
    // The count is asserted because the loop below reads one name and one number per entry; a
    // different length would put those reads out of step.
    ASSERT_EQ(list.X_GetInt(), 7);
    const std::vector<std::pair<const char*, int>> expected = {{"Input Gain", 0},  {"Mic Gain", 1},  {"Output Gain", 2},       {"Input Mute", 10},
                                                               {"Mic Mute", 11},   {"Output Mute", 12}, {"Phone Line Enable", 13}};
    for (const auto& [name, number] : expected) {
        EXPECT_TRUE(list.GetString() == name) << name;
        EXPECT_EQ(list.X_GetInt(), number) << name;
    }

    struct Case {
        int outputClass;
        char letter;
        int variable;
    };
    // Gain and mute of the same kind share a letter, and only numbers below 3 are variable. For
    // class 13 the word is 0x4000 with 0x100000 added, which gives 0x104000.
    for (const Case& c : {Case{0, 'I', 1}, Case{1, 'M', 1}, Case{2, 'O', 1}, Case{10, 'I', 0}, Case{11, 'M', 0}, Case{12, 'O', 0}, Case{13, ' ', 0}}) {
        configure(c.outputClass);
        EXPECT_EQ(io.ClassLetter(), c.letter) << c.outputClass;
        // Null will do here because the answer depends on the class and not on the point.
        EXPECT_EQ(io.IsVariableOutput(nullptr), c.variable) << c.outputClass;
        EXPECT_EQ(io.OptionWord(), c.outputClass == 13 ? 0x104000 : 0x4000) << c.outputClass;
    }
    // Without a bus nothing is sent and the core is told so.
    EXPECT_EQ(io.SetOutput(io.AddNewIO(CQMString("Line"), 1), 1), 0);
    // 1874 is the key for digit 0, a valid dialling key, so the 0 returned comes from the absent
    // bus and not from an unknown key.
    EXPECT_EQ(io.ProcessTransportKey(1874), 0);
}

}  // namespace
