// What lgdrv registers and makes: the one display type of category 19, its settings, inputs and
// mode names, and the repair of a source list saved before the second HDMI generation.
#include <memory>

#include "common/qmfile.h"
#include "drivers/lgdrv/lgdisplay.h"
#include "tests/support/pluginexportstest.h"
#include "tests/support/temproot.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/system/system.h"

namespace {

// The fixture names the plug-in under test once; the tests then look up its definitions and create
// components by type number through the base class.
class LGExportsTest : public qmtest::PluginExportsTest {
protected:
    LGExportsTest() : PluginExportsTest(QM_LGDRV) {}
    std::unique_ptr<CLGDisplay> Display() {
        std::unique_ptr<CSystemComponent> component = Create(CLGDisplay::kType);
        auto* display = dynamic_cast<CLGDisplay*>(component.get());
        // Ownership passes on only when the cast succeeds. For a component of another type the
        // first pointer still owns it and frees it, and the caller gets null.
        if (display) component.release();
        return std::unique_ptr<CLGDisplay>(display);
    }
    qmtest::TempRoot root;
};

TEST_F(LGExportsTest, RegistersItsTypeWithTheFamilySettingsInputsAndModeNames) {
    qmtest::ExpectDriverExportsOnly(QM_LGDRV);
    const auto defs = Defs(19);
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0]->TypeID(), 19016);
    EXPECT_EQ(defs[0]->TypeName(), "LG Plasma/LCD Series");
    EXPECT_EQ(defs[0]->AddressLabel(), "");
    EXPECT_TRUE(Defs(20).empty());
    // A type number that the plug-in did not register makes no component.
    EXPECT_EQ(Create(19004), nullptr);
    CDeviceInterfaceDef port(1, CQMString("Serial"), 0, 0);
    // The plug-in makes displays only, so a request for a device interface yields null and leaves
    // an assertion report in the call log.
    EXPECT_EQ(plugIn->CreateDeviceInterface(&port), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(lgdrv"));

    auto display = Display();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->Param1(), 1000);
    EXPECT_EQ(display->Param2(), 500);
    EXPECT_EQ(display->SerialSettings().baud, 9600);
    EXPECT_EQ(display->SerialSettings().parity, 0);
    EXPECT_EQ(display->NModes(), 22);
    EXPECT_EQ(display->m_nFlag1, 2);
    EXPECT_EQ(display->m_nFlag2, 2);
    EXPECT_EQ(display->m_nFeatures, 16);
    EXPECT_TRUE(display->CanAccept(19016));
    EXPECT_FALSE(display->CanAccept(19004));
    display->Install();
    // The built-in sources are counted only after Install; indexes run from 0 to 10.
    ASSERT_EQ(display->NSources(), 11);
    EXPECT_EQ(display->SourceName(0), "DTV");
    EXPECT_EQ(display->SourceName(8), "HDMI1/DVI");
    EXPECT_EQ(display->SourceName(9), "HDMI2(Gen1)");
    EXPECT_EQ(display->SourceName(10), "HDMI2(Gen2)");
    const char* names[] = {"4:3", "16:9", "Horizon", "Zoom 1", "Zoom 2", "Set By Program", "Cinema Zoom 1"};
    for (int n = 0; n < 7; ++n) EXPECT_EQ(display->ModeName(n), names[n]);
    // Modes 6 to 21 are the sixteen cinema zooms, so the number in the name is the index less 5: 6
    // gives 1 and 21 gives 16. With the six modes before them they make the 22 of NModes.
    EXPECT_EQ(display->ModeName(21), "Cinema Zoom 16");
}

TEST_F(LGExportsTest, ASavedListOfTenSourcesGainsTheSecondHDMIGenerationAndIsWrittenAgainOnce) {
    CSystem system;  // the instance the repair asks to save
    auto saved = Display();
    // The tenth name, at index 9, is the plain "HDMI2" that the repair must rename before it adds
    // an eleventh.
    for (const char* name : {"DTV", "Analog", "AV1", "AV2", "Component 1", "Component 2", "RGB DTV", "RGB PC", "HDMI1/DVI", "HDMI2"})
        saved->AddNewSource(CQMString(name));
    saved->SetState(1);
    saved->m_nFlag1 = 0;
    {
        // The block ends the writing file object before the same path is opened for reading.
        CQMFile file(u"\\lg.dat");
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        ASSERT_TRUE(saved->WriteData(&file, CSystem::kDataVersion));
    }
    auto display = Display();
    // A new display starts with both flags at 2, so they are cleared here to show that the 2s
    // expected below come from ReadData.
    display->m_nFlag1 = display->m_nFlag2 = 0;
    // Emptied so that the count below covers this one read.
    CCallLog::Clear();
    CQMFile file(u"\\lg.dat");
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    ASSERT_TRUE(display->ReadData(&file, CSystem::kDataVersion));
    ASSERT_EQ(display->NSources(), 11);
    EXPECT_EQ(display->SourceName(9), "HDMI2(Gen1)");
    EXPECT_EQ(display->SourceName(10), "HDMI2(Gen2)");
    EXPECT_EQ(CCallLog::Count("NotifyWrite()"), 1);
    EXPECT_EQ(display->m_nFlag1, 2);
    EXPECT_EQ(display->m_nFlag2, 2);
    // This display was never commanded itself; the 1 is the state set on the saved one, carried
    // over by the file.
    EXPECT_EQ(display->LastCommandedState(), 1);

    // A list of eleven reads back as it is.
    CCallLog::Clear();
    {
        CQMFile out(u"\\lg11.dat");
        ASSERT_TRUE(out.Open(CQMFile::kWrite));
        ASSERT_TRUE(display->WriteData(&out, CSystem::kDataVersion));
    }
    CQMFile in(u"\\lg11.dat");
    ASSERT_TRUE(in.Open(CQMFile::kRead));
    // The object read into was given ten sources above, so a count of eleven also shows that
    // reading replaces the list; appending would make 21.
    ASSERT_TRUE(saved->ReadData(&in, CSystem::kDataVersion));
    EXPECT_EQ(saved->NSources(), 11);
    // The repaired list asks for no further save, so the repair does not repeat at each load.
    EXPECT_EQ(CCallLog::Count("NotifyWrite()"), 0);
}

}  // namespace
