// What the configuration tool reads and sets of a remote, what the house keeps of it (with the
// older forms of its record), and the remote's own resource files.
#include <gtest/gtest.h>

#include <string>

#include "brevant/graphics/tests/pngmaker.h"
#include "common/qmfile.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "drivers/pk7drv/tests/pk7devicefixture.h"
#include "varkel/audio/tunerserver.h"
#include "varkel/house/controldef.h"
#include "varkel/runtime/calllog.h"

namespace {

using pk7test::Bytes;

// One flat colour at 64 by 64 is enough here, since the checks below look at names, paths and
// sizes and not at pixels.
Bytes Png() {
    return RgbaPng(64, 64, [](int, int) { return std::array<std::uint8_t, 4>{0, 128, 255, 255}; });
}

// The tests set up pages and zones first, hand the remote its record through Configure, and then
// look at what the device holds or has built from it.
class PK7DeviceConfig : public pk7test::RemoteFixture {
protected:
    // A picture control of the remote's pages: a command button showing the named icon.
    static CControlDef* Picture(const char* icon, int width, int height) {
        // The size given here returns in the name of the picture in the built file: "TV" at 100 by
        // 50 is looked up as "TV_100_50".
        auto* control = new CControlDef(CQ8WRect(0, 0, width, height), 124, 1, CQMString(""), 0, CControlDef::kGridCoordinates);
        control->m_style2 = 22;
        control->m_text2 = CQMString(icon);
        return control;
    }
    // Searches the manifest by exact name. Null means either that the file was not there or that
    // it has no such entry, so callers that go on to use the entry check it first.
    const CPK7ManifestEntry* Entry(int file, const std::string& name) {
        const CPK7ResourceFile* built = device->ResourceFile(file, true);
        for (int i = 0; built && i < built->Manifest().Count(); ++i)
            if (std::string(static_cast<const char*>(CQMString(built->Manifest().Entry(i).Name()))) == name) return &built->Manifest().Entry(i);
        return nullptr;
    }
    // The same folder that the tests write through root as "QUILLMONT/TEST/", spelled as the code
    // under test opens it.
    CQMString Path(const char* name) const { return CQMString(("C:\\QUILLMONT\\TEST\\" + std::string(name)).c_str()); }
};

// The message is a plain run of values without labels, so it has to be read to the end in order:
// options, default zone, the choices as counted lists of id and name, the five tab lists as
// counted ids, and last the links with five values each.
TEST_F(PK7DeviceConfig, TheToolReadsTheChoicesAndWhatIsSetAndARecordCutShortChangesNothing) {
    ASSERT_TRUE(Load(2));
    controller->Zone(0)->SetName(CQMString("Den"));
    const CPK7ZoneLink link{ZoneID(1), 5, 6, 7, 8};
    // The ids are given out of numeric order on purpose of the check: 2 before 0 and the second
    // zone before the first must come back in just that order.
    Configure(1u << 8, ZoneID(1), {{2, 0}, {ZoneID(1), ZoneID(0)}}, {link});
    CQMMSG msg(0, 1);
    device->GetUIConfig(&msg);
    msg.ResetRead();
    EXPECT_EQ(msg.X_GetInt(), 1 << 8);
    EXPECT_EQ(msg.X_GetInt(), ZoneID(1));
    ASSERT_EQ(msg.X_GetInt(), 3);
    EXPECT_EQ(msg.X_GetInt(), 0);
    EXPECT_TRUE(msg.GetString() == "Weather Current");
    msg.X_GetInt();
    msg.GetString();
    msg.X_GetInt();
    EXPECT_TRUE(msg.GetString() == "System Modes");
    ASSERT_EQ(msg.X_GetInt(), 2);  // the zones
    EXPECT_EQ(msg.X_GetInt(), ZoneID(0));
    EXPECT_TRUE(msg.GetString() == "Den");
    msg.X_GetInt();
    msg.GetString();
    for (int list = 0; list < 3; ++list) EXPECT_EQ(msg.X_GetInt(), 0);  // no climate, security or keypads
    // Here the choices end and the settings begin: the overview tabs as a count of 2 and the ids 2
    // and 0, then the zone tabs in the same form.
    EXPECT_EQ(msg.X_GetInt(), 2);
    EXPECT_EQ(msg.X_GetInt(), 2);
    EXPECT_EQ(msg.X_GetInt(), 0);
    EXPECT_EQ(msg.X_GetInt(), 2);
    EXPECT_EQ(msg.X_GetInt(), ZoneID(1));
    EXPECT_EQ(msg.X_GetInt(), ZoneID(0));
    for (int list = 0; list < 3; ++list) EXPECT_EQ(msg.X_GetInt(), 0);
    ASSERT_EQ(msg.X_GetInt(), 1);
    for (int value : {ZoneID(1), 5, 6, 7, 8}) EXPECT_EQ(msg.X_GetInt(), value);
    EXPECT_FALSE(msg.Error());

    // The same record cut after the tab lists: the remote stays as it was.
    CQMMSG cut(0, 1);
    // Options, default zone and five empty lists are present, but the count of links is not. The
    // options value 0 could be read, so finding 1 << 8 afterwards shows that nothing is applied
    // before the whole record has been read.
    for (int value : {0, CPK7Device::kNone, 0, 0, 0, 0, 0}) cut.PutInt(value);
    cut.ResetRead();
    device->SetUIConfig(&cut);
    EXPECT_TRUE(Traced("WARNING: Configuration record cut short, nothing changed"));
    EXPECT_EQ(device->Options(), 1u << 8);
    EXPECT_EQ(device->Tabs(CPK7Device::kZoneTabs).NTabs(), 2);
}

// The zone whose tab is shown counts the remote as a sink, so changing the tab list must take it
// off the first zone and put it on the second, with no sink left behind.
TEST_F(PK7DeviceConfig, SetUIConfigMovesTheZoneSinkAndHasTheRemotesFilesBuiltAgain) {
    WriteIcon("TV.PNG", Png());
    ASSERT_TRUE(Load(2));
    const CPK7ZoneLink link = LinkToRemotePages();
    // Format 9 reaches the page that LinkToRemotePages added. The picture has to be on it before
    // the remote powers up for the first build to include it.
    CAudioServer::Instance()->InterfaceByID(link.audioInterfaceId)->LayoutByFormat(9)->Page(0)->AddControl(Picture("TV", 100, 50));
    Configure(0, CPK7Device::kNone, {{}, {ZoneID(0)}}, {link});
    EXPECT_EQ(controller->Zone(0)->NObjectSinks(), 1);
    ASSERT_TRUE(PowerUp());
    EXPECT_TRUE(Traced("Compiling AudioInt FlashBlock"));
    EXPECT_TRUE(CCallLog::Contains("BroadcastConfigUpdate("));
    ASSERT_NE(Entry(8, "TV_100_50"), nullptr);
    // The second zone's interface shows another picture: the file is built again with it.
    CAudioInterface& other = CAudioServer::Instance()->AddInterface(78, CQMString("Other"));
    other.LayoutByFormat(9)->AddPage().AddControl(Picture("TV", 40, 40));
    Configure(0, CPK7Device::kNone, {{}, {ZoneID(1)}}, {{ZoneID(1), CPK7Device::kNone, CPK7Device::kNone, CPK7Device::kNone, 78}});
    EXPECT_EQ(controller->Zone(0)->NObjectSinks(), 0);
    EXPECT_EQ(controller->Zone(1)->NObjectSinks(), 1);
    Turns(1);
    // Two in total: one build at power-up and one in the single turn after the new record. It is
    // counted before the lookup below, so that lookup cannot be what caused the second build.
    EXPECT_EQ(TraceCount("Compiling AudioInt FlashBlock"), 2);
    EXPECT_NE(Entry(8, "TV_40_40"), nullptr);
    // Files built again make the hash go again.
    const int hashes = CommandCount(12);
    device->InvalidateResources();
    // Power-up has already sent command 12, so its mere presence would prove nothing; the count
    // has to rise by one.
    ASSERT_TRUE(Until([&] { return CommandCount(12) == hashes + 1; }, 50));
    // A removed zone leaves the tab lists at the next check.
    controller->RemoveLastZone();
    // The removed zone was the only one in the tab list, which is why both the list and the
    // current zone end up empty.
    device->NotifyClearCache();
    Turns(1);
    EXPECT_EQ(device->Tabs(CPK7Device::kZoneTabs).NTabs(), 0);
    EXPECT_EQ(device->CurrentZone(), nullptr);
}

// Pictures reach file 8 by two ways: through the interface linked to the zone, and through the
// interface of a source, which no zone link names.
TEST_F(PK7DeviceConfig, TheRemotesOwnFilesHoldItsZonesSourceIconsAndItsInterfacesPictures) {
    WriteIcon("DVD.PNG", Png());
    WriteIcon("TV.PNG", Png());
    ASSERT_TRUE(Load(1));
    const CPK7ZoneLink link = LinkToRemotePages();
    CWndLayout& page = *CAudioServer::Instance()->InterfaceByID(link.audioInterfaceId)->LayoutByFormat(9)->Page(0);
    page.AddControl(Picture("TV", 100, 50));
    page.AddControl(Picture("TV", 20, 20));
    page.AddControl(Picture("TV", 40, 40));
    // A name that climbs out of the icon folder must be refused with a warning, while the other
    // pictures of the same page still get their entries.
    page.AddControl(Picture("..\\..\\SECRET", 40, 40));
    // The first source's interface shows a TV station's picture, named after the station.
    WriteIcon("NEWS.PNG", Png());
    CTunerServer::SetTVStation(5, CQMString("NEWS"));
    // The 5 is the station number set just above. The control has no text of its own, so its entry
    // takes the station's name and the control's size: "NEWS_60_60".
    auto* station = new CControlDef(CQ8WRect(0, 0, 60, 60), 192, 5, CQMString(""), 0, CControlDef::kGridCoordinates);
    CAudioServer::Instance()->AddInterface(79, CQMString("Tuner")).LayoutByFormat(9)->AddPage().AddControl(station);
    controller->Source(0)->SetInterfaceID(79);
    Configure(0, CPK7Device::kNone, {{}, {ZoneID(0)}}, {link});
    struct Case {
        int file;
        const char* key;
        int width, height;
    };
    // The key keeps the control's size while the entry holds the size of the picture itself: 100
    // by 50 gives 92 by 40, but 20 by 20 stays as it is. The same DVD icon has a different size in
    // files 6 and 7.
    for (const Case& c : {Case{6, "DVD", 54, 54}, Case{7, "DVD", 32, 20}, Case{8, "TV_100_50", 92, 40}, Case{8, "TV_20_20", 20, 20},
                          Case{8, "TV_40_40", 36, 32}, Case{8, "NEWS_60_60", 52, 48}}) {
        const CPK7ManifestEntry* entry = Entry(c.file, c.key);
        ASSERT_NE(entry, nullptr) << c.key;
        EXPECT_EQ(entry->Width(), c.width) << c.key;
        EXPECT_EQ(entry->Height(), c.height) << c.key;
    }
    EXPECT_TRUE(std::string(static_cast<const char*>(CQMString(Entry(6, "DVD")->Path()))) == "C:\\QUILLMONT\\APPLET\\ICONS\\DVD.PNG");
    EXPECT_EQ(Entry(6, "Radio"), nullptr);  // no icon on disk
    EXPECT_TRUE(Traced("WARNING: Icon name \"..\\..\\SECRET\" refused"));
    EXPECT_EQ(device->ResourceFile(10, false), nullptr);
}

TEST_F(PK7DeviceConfig, SavedDataComeBackAndOlderRecordsReadByTheirVersion) {
    ASSERT_TRUE(Load(1));
    Configure(1u << 9, ZoneID(0), {{1}, {ZoneID(0)}, {}, {}, {}}, {{ZoneID(0), 1, 2, 3, 4}});
    const CQMString path = Path("PK7.DAT");
    root.WriteFile("QUILLMONT/TEST/PK7.DAT", "");
    {
        CQMFile file(path);
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        ASSERT_TRUE(device->WriteData(&file, CSystem::kDataVersion));
    }
    // Overwrites the saved options, so that finding 1 << 9 again can only come from the record.
    device->SetOptions(0);
    {
        CQMFile file(path);
        ASSERT_TRUE(file.Open(CQMFile::kRead));
        ASSERT_TRUE(device->ReadData(&file, CSystem::kDataVersion));
    }
    EXPECT_EQ(device->Options(), 1u << 9);
    EXPECT_EQ(device->DefaultZone(), ZoneID(0));
    EXPECT_EQ(device->Tabs(CPK7Device::kOverviewTabs).IDs(), std::vector<int>{1});
    ASSERT_EQ(device->ZoneLinks().size(), 1u);
    EXPECT_EQ(device->ZoneLinks()[0].audioInterfaceId, 4);
    EXPECT_EQ(device->Peer().address, remote.Address().address);

    // Older records, written field by field as their versions had them.
    struct Case {
        int version;
        std::uint32_t options;
        int defaultZone, links, audioInterface;
    };
    // What a version lacks keeps its configured value: 326 leaves options 1 << 9 and interface 4.
    // Up to 340 the stored options 1 come back with bits 25 and 27 added, in 341 as plain 1.
    // Version 334 has links without an interface, so that becomes kNone and not the old 4.
    for (const Case& c : {Case{326, 1u << 9, CPK7Device::kNone, 1, 4}, Case{330, 1u << 25 | 1u << 27 | 1, CPK7Device::kNone, 1, 4},
                          Case{334, 1u << 25 | 1u << 27 | 1, CPK7Device::kNone, 1, CPK7Device::kNone},
                          Case{340, 1u << 25 | 1u << 27 | 1, CPK7Device::kNone, 1, 9}, Case{341, 1, 12, 1, 9}}) {
        // Set anew for each case, so that values left from the case before cannot pass for ones
        // read or kept.
        Configure(1u << 9, CPK7Device::kNone, {{0, 1, 2}}, {{ZoneID(0), 1, 2, 3, 4}});
        {
            CQMFile file(path);
            ASSERT_TRUE(file.Open(CQMFile::kWrite));
            device->WriteClientData(&file, c.version);
            // The qualified call writes the base part only; the device's own WriteData would add
            // its fields in the present form, which are laid down by hand below.
            device->CSystemComponent::WriteData(&file, c.version);
            if (c.version <= 326) {
                for (int i = 0; i < 5; ++i) file.WriteInt(0);
            } else {
                file.WriteDWORD(1);
                for (int list = 0; list < 5; ++list) file.WriteInt(0);
            }
            // The default zone stands between the tab lists and the links, so its place matters as
            // much as its presence.
            if (c.version > 340) file.WriteInt(12);
            if (c.version > 330) {
                file.WriteInt(1);
                for (int value : {ZoneID(0), 1, 2, 3}) file.WriteInt(value);
                if (c.version > 334) file.WriteInt(9);
            }
            const std::uint8_t block[16] = {};
            for (int i = 0; i < 3; ++i) file.WriteBytes(block, 16);
        }
        CQMFile file(path);
        ASSERT_TRUE(file.Open(CQMFile::kRead));
        ASSERT_TRUE(device->ReadData(&file, c.version)) << c.version;
        EXPECT_EQ(device->Options(), c.options) << c.version;
        EXPECT_EQ(device->DefaultZone(), c.defaultZone) << c.version;
        ASSERT_EQ(device->ZoneLinks().size(), static_cast<std::size_t>(c.links)) << c.version;
        EXPECT_EQ(device->ZoneLinks()[0].audioInterfaceId, c.audioInterface) << c.version;
    }

    // A record whose overview list does not read: the list goes back to the new remote's and the read fails.
    {
        CQMFile file(path);
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        device->WriteClientData(&file, 341);
        device->CSystemComponent::WriteData(&file, 341);
        file.WriteDWORD(0);
        // A count below zero cannot be a list, so reading has to stop here.
        file.WriteInt(-4);
    }
    // The list is set to {2} beforehand, so {0, 1, 2} after the failed read shows that it was
    // reset and not just left alone.
    Configure(0, CPK7Device::kNone, {{2}});
    CQMFile file(path);
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    EXPECT_FALSE(device->ReadData(&file, 341));
    EXPECT_EQ(device->Tabs(CPK7Device::kOverviewTabs).IDs(), (std::vector<int>{0, 1, 2}));
}

}  // namespace
