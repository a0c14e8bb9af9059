// Configuration pages of the zone controllers: the chassis check, the R39 memory images read and
// written through the simulated device, and the replies the configuration client gets.
#include "kevafixture.h"

#include "common/qmmsg.h"
#include "drivers/kevadrv/r39image.h"
#include "drivers/kevadrv/sim/kevavideoprogrammer.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

namespace {

using Outcome = qmtest::KevaZoneControllerSim::ConfigOutcome;

// Only the low 8 bits of the total survive, so sums are taken modulo 256: 0x1F3 comes back as
// 0xF3.
std::uint8_t Sum(const std::string& bytes, std::size_t at, std::size_t n) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += static_cast<std::uint8_t>(bytes[at + i]);
    return static_cast<std::uint8_t>(sum);
}

// Seals a 16-byte record of a device image: byte 15 makes the record add up to 0.
void Seal(std::string& image, std::size_t at) {
    // A sum of 0 gives 0x100, which the cast cuts to 0; a sum of 0xF3 gives 0x0D. Byte 15 itself
    // is left out of the sum, so its old value doesn't matter and sealing twice is harmless.
    image[at + 15] = static_cast<char>(0x100 - Sum(image, at, 15));
}

// Covers six records at 0x000, six at 0x100, eight at 0x200 and the single one at 0x400. A record
// of sixteen zero bytes passes too, so this proves the sums and not that anything was written.
bool RecordsAddUp(const std::string& image) {
    for (std::size_t at : {0x000u, 0x100u, 0x200u})
        for (std::size_t k = 0; k < (at == 0x200u ? 8u : 6u); ++k)
            if (Sum(image, at + 16 * k, 16) != 0) return false;
    return Sum(image, 0x400, 16) == 0;
}

}  // namespace

class KevaConfig : public KevaTest {
protected:
    void SetUp() override { CServerHost::AddClient(&client); }
    void TearDown() override {
        // The client leaves the host before the base fixture is torn down. In
        // TransferAndVanishedClient it has already been removed by then, so this is a second
        // removal of the same client.
        CServerHost::RemoveClient(&client);
        KevaTest::TearDown();
    }
    void BuildR39(int chassis = 1) {
        // The first argument follows the chassis count: one chassis gives 10076, two give 10077.
        BuildZoneController(10075 + chassis, Family::R39, chassis);
    }
    // A device image of volumes at 0, sources at level 0, zone 2 with known settings, every
    // record sealed.
    void PrepareImage() {
        // The lock is held to the end of the function because image is a reference into the
        // simulated device, so each assignment below changes the device's memory directly.
        auto lock = bus.Lock();
        std::string& image = device->MemoryImage(1);
        // Bytes 2 to 6 of a zone record are its five volumes, and 108 is the device's value for
        // volume 0.
        for (std::size_t k = 0; k < 6; ++k)
            for (std::size_t b = 2; b <= 6; ++b) image[16 * k + b] = 108;
        // Input levels are stored with 6 added, so 6 means level 0 and the 9 set below means +3.
        for (std::size_t j = 0; j < 8; ++j) image[0x200 + 16 * j + 1] = 6;
        const std::size_t zone2 = 16;
        // The device scale runs backwards, from 28 for volume 100 to 108 for volume 0, at 1.25
        // volume steps per unit. Here 68 is 40 units above 28, and 100 - 40 x 1.25 = 50.
        image[zone2 + 2] = 68;   // page volume 50
        image[zone2 + 3] = 60;   // doorbell volume 60
        image[zone2 + 4] = 30;   // maximum volume 97 (2.5 rounds up)
        image[zone2 + 5] = 108;  // minimum turn-on 0
        image[zone2 + 6] = 28;   // maximum turn-on 100
        image[zone2 + 9] = 5;    // balance -5
        image[zone2 + 10] = 1;   // whole-house mode
        image[zone2 + 13] = 0x05;
        image[zone2 + 14] = 0x05;  // page group 8, doorbell
        image[0x401] = 7;          // trigger of zone 2
        image[0x200] = 0x0A;       // IR routing of source 1
        image[0x201] = 9;          // input level +3
        // Sealing comes last, since a later change to a record would leave its sum wrong and the
        // whole image would be refused.
        for (std::size_t k = 0; k < 6; ++k) Seal(image, 16 * k);
        for (std::size_t j = 0; j < 8; ++j) Seal(image, 0x200 + 16 * j);
        Seal(image, 0x400);
    }
    // Passes until the client's next reply; its message id and result.
    bool WaitReply(std::size_t count = 1) {
        // The count is the total received since the test began, not the number of new replies, so
        // a test expecting its second reply passes 2.
        return PassUntil([&] { return client.Received().size() >= count; });
    }
    // The message is built on a pointer into replyBytes, a member, so the bytes outlive this call.
    // The next call replaces them, so finish reading one reply before fetching another. An index
    // not yet received makes at() throw, hence WaitReply first.
    CQMMSG Reply(std::size_t i = 0) {
        replyBytes = client.Received().at(i);
        return CQMMSG(reinterpret_cast<const QMT_HEADER*>(replyBytes.data()));
    }
    // Looks for the call anywhere in the log, so it says nothing about order, and a match may date
    // from before the latest request unless the log was cleared.
    bool Broadcast(const std::string& args) { return CCallLog::Contains("BroadcastConfigUpdate(" + args + ")"); }

    CServerClient client{7};
    std::vector<std::uint8_t> replyBytes;
};

TEST_F(KevaConfig, R39ZonesPageReadsTheImage) {
    BuildR39();
    PrepareImage();
    // The trace texts checked at the end of this test depend on tracing being on before the page
    // is loaded.
    R47()->SetTraceOn(1);
    EXPECT_EQ(R47()->LoadConfigData(4139, &client, 12, nullptr), 1);
    EXPECT_TRUE(Broadcast("0, Working..., 1"));
    ASSERT_TRUE(WaitReply());
    CQMMSG msg = Reply();
    // The reply's id is the request's plus one, as with 4137 and 4138 or 4145 and 4146.
    EXPECT_EQ(msg.MessageID(), 4140);
    EXPECT_EQ(msg.X_GetInt(), 1);
    // Zone 1 first: name and its settings; then zone 2.
    msg.GetString();
    // Fields can only be read in sequence, so zone 1's ten numbers are consumed to reach zone 2's
    // name.
    for (int i = 0; i < 10; ++i) msg.X_GetInt();
    EXPECT_TRUE(msg.GetString() == "Zone 2");
    // Begins with the maximum volume, maximum turn-on, minimum turn-on and page volume, which is
    // not the order of the bytes in the image. The two 0x05 bytes at 13 and 14 arrive as the one
    // number 0x505.
    const int expected[] = {97, 100, 0, 50, 1, -5, 0x505, 1, 60, 7};
    for (int value : expected) EXPECT_EQ(msg.X_GetInt(), value);
    EXPECT_EQ(R47()->Zone(1)->m_nBalance, -5);
    EXPECT_TRUE(Broadcast("100, Success, 1"));
    EXPECT_TRUE(Broadcast("100, Success, 5"));
    EXPECT_TRUE(Broadcast("0, , 0"));
    EXPECT_TRUE(CCallLog::Contains("NotifyWrite()"));
    for (const char* text : {"***********GET************", "Max volume:             97", "Balance right:           5",
                             "WHM:                    On", "Page Group 2:          Set", "Doorbell:              Set",
                             "Trigger          7"})
        EXPECT_GE(TraceCount(text), 1) << text;
}

TEST_F(KevaConfig, R39SourcesPageAndUnknownPages) {
    BuildR39();
    PrepareImage();
    // An unknown page also returns 1 but produces no reply; the count of one at the end of the
    // test belongs to page 4137 alone.
    EXPECT_EQ(R47()->LoadConfigData(4000, &client, 12, nullptr), 1);
    EXPECT_EQ(R47()->LoadConfigData(4137, &client, 12, nullptr), 1);
    ASSERT_TRUE(WaitReply());
    CQMMSG msg = Reply();
    EXPECT_EQ(msg.MessageID(), 4138);
    EXPECT_EQ(msg.X_GetInt(), 1);
    EXPECT_EQ(msg.X_GetInt(), 8);
    msg.GetString();
    EXPECT_EQ(msg.X_GetInt(), 0x0A);
    // The level travels as text and without a plus sign: the stored 9 less 6 is "3".
    EXPECT_TRUE(msg.GetString() == "3");
    EXPECT_EQ(client.Received().size(), 1u);
}

// A changed setting written back changes exactly its bytes, and every record still adds up.
TEST_F(KevaConfig, R39WriteChangesExactlyTheSetting) {
    BuildR39();
    PrepareImage();
    // Loading first gives the controller the device's own settings, so that the maximum volume is
    // the only setting that differs when everything is written back.
    ASSERT_EQ(R47()->LoadConfigData(4139, &client, 12, nullptr), 1);
    ASSERT_TRUE(WaitReply());
    std::string before;
    {
        auto lock = bus.Lock();
        before = device->MemoryImage(1);
    }
    R47()->Zone(1)->SetMaxVolume(100);
    R47()->NotifyAZCConfigChanged(4145, nullptr, &client, 12, nullptr);
    ASSERT_TRUE(WaitReply(2));
    CQMMSG msg = Reply(1);
    EXPECT_EQ(msg.MessageID(), 4146);
    EXPECT_EQ(msg.X_GetInt(), 1);
    // The image is compared only after the PGM line has been seen, and the lock is then kept
    // because after refers to the live image rather than to a copy.
    ASSERT_TRUE(PassUntilLine("&R39,PGM"));
    auto lock = bus.Lock();
    const std::string& after = device->MemoryImage(1);
    EXPECT_TRUE(RecordsAddUp(after));
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) changed.push_back(i);
    // The maximum volume byte and its record's checksum, and the zone names now written.
    EXPECT_EQ(static_cast<std::uint8_t>(after[16 + 4]), 28);
    // The volume byte falls from 30 to 28, so byte 15 of the same record must rise by 2 to keep
    // the sum at 0.
    EXPECT_NE(std::find(changed.begin(), changed.end(), 16 + 15), changed.end());
    for (std::size_t i : changed) EXPECT_TRUE(i == 16 + 4 || i == 16 + 15 || (i >= 0x100 && i < 0x160)) << std::hex << i;
    // The explicit length of 7 keeps the closing NUL in the comparison; without it the string
    // would stop after "Zone 2".
    EXPECT_EQ(after.substr(0x110, 7), std::string("Zone 2\0", 7));
}

// Every outcome other than Success, even a device that says nothing, must still end in a reply,
// with result 0. One controller serves all the cases, so the reply count keeps growing.
TEST_F(KevaConfig, ConfigOutcomes) {
    struct Case {
        Outcome outcome;
        int result;
    } cases[] = {{Outcome::Success, 1}, {Outcome::Error, 0}, {Outcome::Neither, 0}, {Outcome::Silent, 0}};
    BuildR39();
    std::size_t replies = 0;
    for (const Case& c : cases) {
        {
            auto lock = bus.Lock();
            device->SetConfigOutcome(c.outcome);
        }
        // Clearing the log ties the two broadcast checks to this case; otherwise the success of
        // the first would still be found in the later ones.
        CCallLog::Clear();
        R47()->NotifyAZCConfigChanged(4145, nullptr, &client, 12, nullptr);
        ASSERT_TRUE(WaitReply(++replies));
        CQMMSG msg = Reply(replies - 1);
        EXPECT_EQ(msg.X_GetInt(), c.result) << static_cast<int>(c.outcome);
        EXPECT_EQ(Broadcast("100, ERROR: Configuration write failed, 3"), c.result == 0);
        EXPECT_EQ(Broadcast("100, Success, 5"), c.result == 1);
    }
}

TEST_F(KevaConfig, ChassisCheck) {
    BuildR39(2);
    {
        auto lock = bus.Lock();
        // Five tries is the limit: chassis 1 answers on the last one allowed, while chassis 2 is
        // given up after its fifth. Only a chassis that has answered is then sent E2QRY.
        device->SilentVersionQueries(1) = 4;  // answers at the fifth try
        device->SilentVersionQueries(2) = qmtest::KevaZoneControllerSim::kNeverAnswers;
    }
    R47()->LoadConfigData(4141, &client, 12, nullptr);
    ASSERT_TRUE(WaitReply());
    EXPECT_EQ(Count("&R39,VER,1?"), 5);
    EXPECT_EQ(Count("&R39,VER,2?"), 5);
    EXPECT_EQ(Count("&R39,E2QRY,1?"), 1);
    EXPECT_EQ(Count("&R39,E2QRY,2?"), 0);
    EXPECT_TRUE(Broadcast("100, ERROR: Chassis 2 not responding, 3"));
    EXPECT_FALSE(Broadcast("100, Success, 1"));
    // The reply still carries 1 although chassis 2 failed; the failure shows only in the
    // broadcast.
    EXPECT_EQ(Reply().X_GetInt(), 1);
}

// Firmware older than 2.0.1.3 gets no transfer (9); unreadable version texts fail (0).
TEST_F(KevaConfig, VersionTexts) {
    struct Case {
        const char* version;
        int result;
    } cases[] = {{"VERSION 2.0.1.2", 9}, {"VERSION 2.0.1.3", 1}, {"VERSION 3.1", 1},
                 {"VERSION 2", 0},       {"VERSION 2.300.1.1", 0}, {"VERSION ", 0}};
    BuildR39();
    std::size_t replies = 0;
    for (const Case& c : cases) {
        {
            auto lock = bus.Lock();
            device->Version(1) = c.version;
        }
        R47()->LoadConfigData(4141, &client, 12, nullptr);
        ASSERT_TRUE(WaitReply(++replies));
        EXPECT_EQ(Reply(replies - 1).X_GetInt(), c.result) << c.version;
    }
    // Only the two versions with result 1 get as far as this query; results 9 and 0 stop before
    // it.
    EXPECT_EQ(Count("&R39,E2QRY,1?"), 2);
}

// A corrupt image is neither shown nor written back.
TEST_F(KevaConfig, CorruptImageIsRefused) {
    BuildR39();
    {
        auto lock = bus.Lock();
        // The byte is changed without resealing, so the first source record no longer adds up to
        // 0.
        device->MemoryImage(1)[0x203] = 1;
    }
    R47()->LoadConfigData(4139, &client, 12, nullptr);
    ASSERT_TRUE(WaitReply());
    EXPECT_EQ(Reply().X_GetInt(), 0);
    EXPECT_TRUE(Broadcast("100, ERROR: Configuration read failed, 3"));
    R47()->NotifyAZCConfigChanged(4145, nullptr, &client, 12, nullptr);
    ASSERT_TRUE(WaitReply(2));
    EXPECT_EQ(Reply(1).X_GetInt(), 0);
    // The write is refused before its CONFIG line goes out, so the device's memory is left as it
    // was.
    EXPECT_EQ(Count("&R39,CONFIG,1,1536"), 0);
}

// Transfer writes everything without a client and answers nobody; a client gone before the
// completion gets nothing either.
TEST_F(KevaConfig, TransferAndVanishedClient) {
    BuildR39();
    EXPECT_EQ(R47()->Transfer(0, nullptr), 1);
    ASSERT_TRUE(PassUntilLine("&R39,PGM"));
    EXPECT_EQ(Count("&R39,CONFIG,1,1536"), 1);
    R47()->LoadConfigData(4139, &client, 12, nullptr);
    // Only the registration goes, while the client object lives on in the fixture, so its empty
    // list of replies can still be checked.
    CServerHost::RemoveClient(&client);
    ASSERT_TRUE(PassUntil([&] { return Broadcast("0, , 0"); }));
    EXPECT_TRUE(client.Received().empty());
}

TEST(R39Image, ChecksumAndVolumeScale) {
    std::uint8_t record[16] = {};
    record[0] = 0xF3;
    record[1] = 0x00;
    record[2] = 0x01;
    record[3] = 0xFF;  // 0x1F3 in all
    // The low byte of 0x1F3 is 0xF3, and 0x100 - 0xF3 = 0x0D.
    EXPECT_EQ(CR39Image::Checksum(record), 0x0D);
    EXPECT_EQ(CR39Image::ToDevice(100), 28);
    EXPECT_EQ(CR39Image::ToDevice(0), 108);
    EXPECT_EQ(CR39Image::FromDevice(30), 97);
    // 20 lies beyond the end of the scale at 28 and would work out as 110, so the result is held
    // at 100.
    EXPECT_EQ(CR39Image::FromDevice(20), 100);
}

class KevaR47Config : public KevaConfig {
protected:
    void BuildR47() {
        BuildZoneController(10005, Family::R47, 1);
        // The programmer joins the same bus and is given the simulated controller, whose
        // SourceVideo values the tests use to set up and check video programming.
        bus.Add<qmtest::KevaVideoProgrammer>(*device);
    }
};

TEST_F(KevaR47Config, ZonesPageReadsEverySettingAndTheGroups) {
    BuildR47();
    {
        auto lock = bus.Lock();
        // The simulated device counts zones and sources from 1 and the controller from 0, so this
        // is the controller's Zone(2).
        qmtest::KevaZoneState& zone = device->Zone(3);
        zone.maxVolume = 80;
        zone.maxTurnOn = 70;
        zone.minTurnOn = 10;
        zone.pageVolume = 40;
        zone.wholeHouseMode = 2;
        zone.name = "  Kitchen";
        // Position n of the row stands for zone n: the ones in places 2 and 3 put those zones in
        // group 2, and zone 4 stays in group 0.
        device->GroupRow(2) = "01100000";
    }
    R47()->LoadConfigData(4139, &client, 12, nullptr);
    ASSERT_TRUE(WaitReply());
    CQMMSG msg = Reply();
    EXPECT_EQ(msg.X_GetInt(), 1);
    // Each zone takes a name and six numbers on this page, so two of them are skipped to reach
    // zone 3.
    for (int z = 0; z < 2; ++z) {
        msg.GetString();
        for (int i = 0; i < 6; ++i) msg.X_GetInt();
    }
    EXPECT_TRUE(msg.GetString() == "Kitchen");
    for (int value : {80, 70, 10, 40, 2, 2}) EXPECT_EQ(msg.X_GetInt(), value);
    EXPECT_EQ(R47()->Zone(1)->m_nGroup, 2);
    EXPECT_EQ(R47()->Zone(3)->m_nGroup, 0);
    EXPECT_EQ(Count("&R47,GRM,04?"), 1);
    EXPECT_TRUE(Broadcast("16, Reading Max Turn On Vol, 1"));
    EXPECT_TRUE(Broadcast("83, Reading Groups, 1"));
}

// The sources page takes each source's IR routing, volume and name from the controller; the local
// input page takes the zone's local input level.
TEST_F(KevaR47Config, SourcesAndLocalInputPagesReadTheController) {
    BuildR47();
    {
        auto lock = bus.Lock();
        device->SourceName(2) = "Jukebox";
        device->SourceLevel(2) = "7";
        device->Zone(3).localInput = "5";
    }
    R47()->LoadConfigData(4137, &client, 12, nullptr);
    ASSERT_TRUE(WaitReply());
    EXPECT_EQ(Reply().X_GetInt(), 1);
    EXPECT_TRUE(R47()->Source(1)->DisplayName() == "Jukebox");
    EXPECT_TRUE(R47()->Source(1)->AudioInputValue() == "7");
    EXPECT_EQ(Count("&R47,SRCIR,0?"), 1);
    // This page concerns a single zone, which is passed as the last argument; the other pages
    // loaded in these tests pass null there.
    R47()->LoadConfigData(4151, &client, 12, R47()->Zone(2));
    ASSERT_TRUE(WaitReply(2));
    EXPECT_EQ(Reply(1).X_GetInt(), 1);
    EXPECT_TRUE(R47()->Zone(2)->m_audioInputValue == "5");
}

// A names page writes each listed zone's name, a local-input page each listed zone's level.
TEST_F(KevaR47Config, NamesAndLocalInputWritesSendTheListedZones) {
    BuildR47();
    R47()->Zone(2)->SetName(CQMString("Kitchen"));
    R47()->Zone(2)->m_audioInputValue = CQMString("4");
    CQMObList names;
    // The list decides what is sent: Zone(2) goes out as number 03.
    names.AddTail(R47()->Zone(2));
    R47()->NotifyAZCConfigChanged(4074, nullptr, &client, 12, &names);
    ASSERT_TRUE(WaitReply());
    EXPECT_EQ(Reply().X_GetInt(), 1);
    EXPECT_EQ(Count("&R47,NAM,03,Kitchen"), 1);
    CQMObList levels;
    levels.AddTail(R47()->Zone(2));
    R47()->NotifyAZCConfigChanged(4153, nullptr, &client, 12, &levels);
    ASSERT_TRUE(WaitReply(2));
    EXPECT_EQ(Reply(1).X_GetInt(), 1);
    EXPECT_EQ(Count("&R47,LOCVOL,03,4"), 1);
    auto lock = bus.Lock();
    EXPECT_EQ(device->Zone(3).localInput, "4");
}

// Video programming reads back as 2 (all off), 1 (each source its own) or 0 (anything else).
TEST_F(KevaR47Config, ControllerPageDetectsVideoProgramming) {
    BuildR47();
    struct Case {
        int sourceVideo;  // -1: each source its own number
        const char* row;
        // Mode 2 is expected with sources and row all zero, and mode 1 with both set to their own
        // pattern. The last case has the sources right but the row zero, which is neither, so 0.
        int mode;
    } cases[] = {{0, "00000000000000000000000000000000", 2},
                 {-1, "11152125313541455155616571758185", 1},
                 {-1, "00000000000000000000000000000000", 0}};
    std::size_t replies = 0;
    for (const Case& c : cases) {
        {
            auto lock = bus.Lock();
            for (int s = 1; s <= 12; ++s) device->SourceVideo(s) = c.sourceVideo < 0 ? s : c.sourceVideo;
            device->VideoRow(1) = c.row;
            device->Led() = "3";
        }
        R47()->LoadConfigData(4141, &client, 12, nullptr);
        ASSERT_TRUE(WaitReply(++replies));
        CQMMSG msg = Reply(replies - 1);
        EXPECT_EQ(msg.X_GetInt(), 1);
        EXPECT_TRUE(msg.GetString() == "3");
        EXPECT_TRUE(msg.GetString() == "10");
        EXPECT_EQ(msg.X_GetInt(), c.mode) << c.mode;
    }
}

// A transfer writes names, groups, the zones' defaults and the controller settings, then commits;
// no source data and no volume limits, and no reply.
TEST_F(KevaR47Config, TransferWritesTheControllerAndItsVideoLines) {
    BuildR47();
    // Zone(4) is the fifth zone, so group 1's row is expected as 00001000.
    R47()->Zone(4)->m_nGroup = 1;
    R47()->Zone(0)->SetName("  Den  ");
    R47()->m_nVideoProgramming = 1;
    EXPECT_EQ(R47()->Transfer(0, nullptr), 1);
    ASSERT_TRUE(PassUntilLine("&R47,PGM"));
    for (const char* line : {"&R47,GRM,01,00001000", "&R47,DTRE,08,L", "&R47,DDRC,01,2", "&R47,NAM,01,Den",
                             "&R47,LED,1", "&KEVA,SRCVID,09,9", "&KEVA,SRCVID,10,10", "&KEVA,SRCCPN,12,0",
                             "&KEVA,VOT,1,11152125313541455155616571758185"})
        EXPECT_EQ(Count(line), 1) << line;
    for (const std::string& line : bus.Lines())
        for (const char* key : {"&R47,MXV,", "&R47,DMIN,", "&R47,SRCIR,", "&R47,SRCVOL,"})
            EXPECT_NE(line.rfind(key, 0), 0u) << line;
    EXPECT_TRUE(client.Received().empty());
    auto lock = bus.Lock();
    EXPECT_EQ(device->SourceVideo(9), 9);
    EXPECT_EQ(device->Zone(1).name, "Den");
}

TEST_F(KevaR47Config, SourcesWriteSendsTheRoutingText) {
    BuildR47();
    // The routing is sent lowest bit first over twelve places: 5 has bits 0 and 2 set, so the
    // first and third characters are 1.
    R47()->Source(2)->SetIRPortRouting(5);
    R47()->Source(2)->SetAudioInputValue("+2");
    CQMObList objects;
    objects.AddTail(R47()->Source(2));
    R47()->NotifyAZCConfigChanged(4135, nullptr, &client, 12, &objects);
    ASSERT_TRUE(WaitReply());
    EXPECT_EQ(Reply().X_GetInt(), 1);
    EXPECT_EQ(Count("&R47,SRCIR,03,101000000000"), 1);
    EXPECT_EQ(Count("&R47,SRCVOL,03,+2"), 1);
    auto lock = bus.Lock();
    EXPECT_EQ(device->SourceRouting(3), "101000000000");
}
