// The plug-in's exports as the core calls them, and the controller and link they make.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/qmfile.h"
#include "common/qmoblist.h"
#include "tests/support/pluginexportstest.h"
#include "tests/support/temproot.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/runtime/calllog.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/idserver.h"
#include "varkel/audio/modecategory.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/audio/tablayoutmanager.h"

namespace {

using Names = std::vector<std::string>;

// The ID server, the tab layout and the event server are shared by the whole process, so each test
// clears them first; otherwise tabs and IDs from an earlier test would show in the next one's
// checks.
class SherbournExports : public qmtest::PluginExportsTest {
protected:
    SherbournExports() : PluginExportsTest(QM_SHERBOURNDRV) {
        CIDServer::Reset();
        CTabLayoutManager::Instance().Clear();
        CEventServer::Clear();
    }
    qmtest::TempRoot root;
};

TEST_F(SherbournExports, TheControllerTheTunerAndTheLinkType) {
    EXPECT_EQ(TypesOf(10), std::vector<int>{10009});
    EXPECT_EQ(TypesOf(11), std::vector<int>{11008});
    EXPECT_EQ(Defs(10)[0]->TypeName(), "Sherbourn PT-7010A");
    EXPECT_EQ(Defs(11)[0]->TypeName(), "Sherbourn Internal AM/FM Tuner");
    EXPECT_TRUE(Defs(11)[0]->AddressLabel().IsEmpty());
    for (int category : {13, 16, 18, 19}) EXPECT_TRUE(TypesOf(category).empty()) << category;
    EXPECT_NE(dynamic_cast<CAudioZoneCtlr*>(Create(10009).get()), nullptr);
    EXPECT_NE(dynamic_cast<CAudioTuner*>(Create(11008).get()), nullptr);
    // An ID the plug-in does not define yields null rather than some default component.
    EXPECT_EQ(Create(10010), nullptr);

    CQMObList list;
    plugIn->LoadDeviceInterfaces(&list);
    ASSERT_EQ(list.GetCount(), 1);
    // The test owns the definition taken from the list. It is declared before the link made from
    // it, so the link is destroyed first.
    std::unique_ptr<CDeviceInterfaceDef> def(static_cast<CDeviceInterfaceDef*>(list.RemoveHead()));
    EXPECT_EQ(def->InterfaceID(), 18);
    EXPECT_EQ(def->DisplayName(), "Sherbourn PT-7010A");
    std::unique_ptr<CDeviceInterface> link(plugIn->CreateDeviceInterface(def.get()));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->SerialSettings().baud, 9600);
    EXPECT_EQ(link->CanAccept(10009), 1);
    // The link takes the controller alone; the tuner reaches the device through the controller.
    EXPECT_EQ(link->CanAccept(11008), 0);
    // Checked before the foreign definition is tried, so the entry found afterwards must come from
    // that call.
    EXPECT_FALSE(CCallLog::Contains("AssertWrap(sherbourndrv, 68)"));
    CDeviceInterfaceDef other(19, "Other", 3, 0);
    EXPECT_EQ(plugIn->CreateDeviceInterface(&other), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(sherbourndrv, 68)"));
}

TEST_F(SherbournExports, TwoZonesTenInputsListenModesAndCommands) {
    std::unique_ptr<CSystemComponent> component = Create(10009, "Sherbourn PT-7010A");
    // A borrowed view of the component, which the unique_ptr keeps alive to the end of the test.
    auto* pt = dynamic_cast<CAudioZoneCtlr*>(component.get());
    ASSERT_NE(pt, nullptr);
    pt->Install();
    ASSERT_EQ(pt->NZones(), 2);
    EXPECT_EQ(pt->Zone(0)->Name(), "Main Zone");
    EXPECT_EQ(pt->Zone(1)->Name(), "Zone 2");
    EXPECT_EQ(pt->Zone(1)->LogicalID(), 1);
    EXPECT_NE(pt->Zone(0)->ID(), pt->Zone(1)->ID());
    // Install puts the Main Zone on a tab and leaves Zone 2 off, which is the state in which the
    // polls skip Zone 2.
    EXPECT_TRUE(CTabLayoutManager::Instance().HasAnyTabID(pt->Zone(0)->ID()));
    EXPECT_FALSE(CTabLayoutManager::Instance().HasAnyTabID(pt->Zone(1)->ID()));

    Names inputs;
    // The input ID must equal the list index, because the select codes are looked up by that
    // index.
    for (int i = 0; i < pt->MaxSources(); ++i) {
        EXPECT_EQ(pt->Source(i)->InputID(), i);
        EXPECT_EQ(NarrowText(pt->Source(i)->ConfigName()), "src " + std::to_string(i));
        inputs.push_back(NarrowText(pt->SourceName(pt->Source(i))));
    }
    EXPECT_EQ(inputs, (Names{"InternalTuner", "DVD", "SAT", "VID 1", "VID 2", "VCR", "CD", "PHONO", "TAPE", "8 CHANNEL"}));
    EXPECT_EQ(pt->NInputs(), 10);

    ASSERT_EQ(pt->NModeCategories(), 1);
    CModeCategory* modes = pt->ModeCategory(0);
    EXPECT_EQ(modes->Name(), "Listen Modes");
    ASSERT_EQ(modes->NOptions(), 17);
    EXPECT_EQ(modes->OptionName(0), "Stereo");
    EXPECT_EQ(modes->OptionData(5), "13J");
    EXPECT_EQ(modes->OptionName(16), "Dolby EX Off");
    EXPECT_EQ(modes->OptionData(16), "13L");

    EXPECT_EQ(pt->NCommands(), 13);
    EXPECT_EQ(pt->CommandName(0), "Next DSP Mode");
    EXPECT_EQ(pt->CommandName(12), "Exit");
    // The indexes just past either end of the 13 commands give the text "ERROR" instead of reading
    // outside the list.
    EXPECT_EQ(pt->CommandName(13), "ERROR");
    EXPECT_EQ(pt->CommandName(-1), "ERROR");
    // Without a link nothing is sent, and nothing breaks.
    EXPECT_EQ(pt->SetZoneVolume(pt->Zone(0), 50), 0);
    EXPECT_EQ(pt->SetActiveSource(pt->Zone(0), pt->Source(1)), 0);
    // Nothing is checked after this call; the test passes if idling without a link returns.
    pt->OnComponentIdle();
}

TEST_F(SherbournExports, SavedDataReadsBackAndChecksTheZonesEvents) {
    std::unique_ptr<CSystemComponent> saved = Create(10009, "Sherbourn PT-7010A");
    auto* pt = dynamic_cast<CAudioZoneCtlr*>(saved.get());
    ASSERT_NE(pt, nullptr);
    pt->Install();
    // Differs from the "Zone 2" that Install gives, so finding it later proves the name came from
    // the file.
    pt->Zone(1)->SetName(CQMString("Patio"));
    {
        // The block ends this file object's life before the same path is opened for reading.
        CQMFile file(u"\\pt.dat");
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        ASSERT_EQ(saved->WriteData(&file, 400), 1);
    }
    // Not installed, so the zones checked below come from ReadData alone.
    std::unique_ptr<CSystemComponent> read = Create(10009, "Sherbourn PT-7010A");
    CQMFile file(u"\\pt.dat");
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    ASSERT_EQ(read->ReadData(&file, 400), 1);
    auto* back = dynamic_cast<CAudioZoneCtlr*>(read.get());
    EXPECT_EQ(NarrowText(back->Zone(1)->Name()), "Patio");
    // Reading must check both events of each zone, four entries in all, under the IDs the zones
    // have after reading.
    for (int i = 0; i < 2; ++i)
        for (int event : {1334, 1335})
            EXPECT_TRUE(CCallLog::Contains("CheckCommand(" + std::to_string(back->Zone(i)->ID()) + ", " +
                                           std::to_string(event) + ", 10, 1)"));

    // Opening for writing and closing at once leaves a file with no data, so the first read
    // already fails.
    CQMFile empty(u"\\empty.dat");
    ASSERT_TRUE(empty.Open(CQMFile::kWrite));
    empty.Close();
    ASSERT_TRUE(empty.Open(CQMFile::kRead));
    // Both component types must return 0 when the data is missing. The file stays at its end, so
    // the second call meets the same condition as the first.
    EXPECT_EQ(Create(10009)->ReadData(&empty, 400), 0);
    EXPECT_EQ(Create(11008)->ReadData(&empty, 400), 0);
}

}  // namespace
