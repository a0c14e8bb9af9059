// The plug-in's exports: its link, component and file types in their order, and what each
// create export makes of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drivers/imergedrv/audioshareimerge.h"
#include "drivers/imergedrv/imerge2interface.h"
#include "drivers/imergedrv/imergemsaudio.h"
#include "drivers/imergedrv/imergemsdvd.h"
#include "drivers/imergedrv/imergemsinput.h"
#include "drivers/imergedrv/imergemsinterface.h"
#include "drivers/imergedrv/imerges2000.h"
#include "drivers/imergedrv/imerges3000.h"
#include "drivers/imergedrv/imergetrack.h"
#include "drivers/imergedrv/imergexiva1interface.h"
#include "tests/support/pluginexportstest.h"
#include "varkel/audio/audiofile.h"
#include "varkel/audio/audioshare.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/runtime/calllog.h"

namespace {

// Loads the plug-in through the shared exports fixture and checks what it lists and what it
// creates. The listing tests pin down ids, names and order; the creation test passes such ids back
// and checks the class of each object. Refused ids return null, and the call log tells whether the
// refusal also raised an assertion.
class ImergeExportsTest : public qmtest::PluginExportsTest {
protected:
    ImergeExportsTest() : PluginExportsTest(QM_IMERGEDRV) {}
};

TEST_F(ImergeExportsTest, LinkTypesInOrder) {
    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    struct Row {
        int id;
        std::string name;
        int family, flags;
    };
    std::vector<Row> rows;
    while (!list.IsEmpty()) {
        // The list holds bare pointers, so each definition taken off it is owned here and freed at
        // the end of the pass; the row therefore keeps copies.
        std::unique_ptr<CDeviceInterfaceDef> def(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
        CQMString name = def->DisplayName();
        // The name is converted in place and must be narrow before the cast to const char* below.
        name.ConvertTochar();
        rows.push_back({def->InterfaceID(), static_cast<const char*>(name), def->Family(), def->LinkFlags()});
    }
    // The loop indexes the expected rows by the number found, so a wrong count has to stop the
    // test here.
    ASSERT_EQ(rows.size(), 3u);
    const Row expected[] = {{50, "KEVA TOMRA (Series 1)", 3, 8}, {21, "KEVA TOMRA (Series 2)", 3, 8}, {51, "Sunfire LYF-100", 3, 24}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].id, expected[i].id);
        EXPECT_EQ(rows[i].name, expected[i].name);
        EXPECT_EQ(rows[i].family, expected[i].family);
        EXPECT_EQ(rows[i].flags, expected[i].flags);
    }
}

TEST_F(ImergeExportsTest, ComponentAndFileTypes) {
    // The order within a kind is part of the check, since whole vectors are compared.
    EXPECT_EQ(TypesOf(3), (std::vector<int>{5012, 5018, 5021}));
    EXPECT_EQ(TypesOf(17), (std::vector<int>{17006}));
    EXPECT_EQ(TypesOf(18), (std::vector<int>{18016}));
    EXPECT_TRUE(TypesOf(0).empty());
    CQMString label = Defs(17)[0]->AddressLabel();
    label.ConvertTochar();
    EXPECT_STREQ(static_cast<const char*>(label), "");
    CQMObList files;
    plugIn->LoadAudioFileTypes(&files);
    // Stops the test before RemoveHead if the list is not exactly one long.
    ASSERT_EQ(files.GetCount(), 1);
    std::unique_ptr<CSystemComponentDef> file(static_cast<CSystemComponentDef*>(files.RemoveHead()));
    CQMString name = file->TypeName();
    name.ConvertTochar();
    // The same 16 is passed to CreateAudioFile in the next test.
    EXPECT_EQ(file->TypeID(), 16);
    EXPECT_STREQ(static_cast<const char*>(name), "Imerge Share");
}

TEST_F(ImergeExportsTest, CreateExports) {
    struct LinkCase {
        int id;
        bool made;
        bool asserted;
    };
    for (const LinkCase& c : {LinkCase{21, true, false}, LinkCase{50, true, false}, LinkCase{51, true, false},
                              LinkCase{22, false, true}}) {
        // Cleared for each case, so an assertion found below belongs to this id and not to an
        // earlier one.
        CCallLog::Clear();
        CDeviceInterfaceDef def(c.id, CQMString("X"), 3, 8);
        std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(&def));
        EXPECT_EQ(link != nullptr, c.made) << c.id;
        if (c.id == 21) {
            EXPECT_NE(dynamic_cast<CImerge2InterfaceTCP*>(link.get()), nullptr);
        }
        if (c.id == 51) {
            EXPECT_NE(dynamic_cast<CImergeMSInterfaceTCP*>(link.get()), nullptr);
        }
        if (c.id == 50) {
            EXPECT_NE(dynamic_cast<CImergeXiVA1InterfaceTCP*>(link.get()), nullptr);
        }
        // Only the unknown link id 22 is expected to raise the assertion; the three listed ids
        // must be made without it.
        EXPECT_EQ(CCallLog::Contains("AssertWrap(imergedrv, 78)"), c.asserted) << c.id;
    }
    // The last case, 22, left its assertion in the log, which would fail the checks further down.
    CCallLog::Clear();
    EXPECT_EQ(Create(5013), nullptr);
    EXPECT_NE(dynamic_cast<CImergeS2000*>(Create(5012).get()), nullptr);
    EXPECT_NE(dynamic_cast<CImergeMSAudio*>(Create(5021).get()), nullptr);
    EXPECT_NE(dynamic_cast<CImergeMSDVD*>(Create(18016).get()), nullptr);
    const auto input = Create(17006);
    EXPECT_NE(dynamic_cast<CImergeMSInput*>(input.get()), nullptr);
    const auto zone = Create(5018);
    EXPECT_NE(dynamic_cast<CImergeS3000*>(zone.get()), nullptr);
    // Covers the null from 5013 too: an unknown component type is refused silently, unlike an
    // unknown link id.
    EXPECT_FALSE(CCallLog::Contains("AssertWrap("));
    // A share of kind 7 on a third-generation link is made without it.
    CDeviceInterfaceDef third(51, CQMString("X"), 3, 24);
    // Declared before the share, so the link is destroyed after it.
    std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(&third));
    std::unique_ptr<CAudioShare> share(plugIn->CreateAudioShare(7, CQMString("Tomra"), link.get()));
    ASSERT_NE(dynamic_cast<CAudioShareImerge*>(share.get()), nullptr);
    // The link was passed in, yet the share reports none; the share itself must still exist.
    EXPECT_EQ(share->Link(), nullptr);
    // Shares and files number their types separately: 7 makes a share and 16 a file, and each
    // export refuses the other's number.
    EXPECT_EQ(plugIn->CreateAudioShare(16, CQMString("Tomra"), nullptr), nullptr);
    QMT_TRACK track;
    track.nType = 16;
    // The type argument decides, not the track: nType is 16 here and the result is still null.
    EXPECT_EQ(plugIn->CreateAudioFile(7, &track), nullptr);
    std::unique_ptr<CAudioFile> file(plugIn->CreateAudioFile(16, &track));
    EXPECT_NE(dynamic_cast<CImergeTrack*>(file.get()), nullptr);
    // The log has not been cleared since the component checks, so this also shows that the refused
    // share and file raised no assertion.
    EXPECT_FALSE(CCallLog::Contains("AssertWrap("));
}

}  // namespace
