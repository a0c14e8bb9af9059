// The keypad component behind the simulated converter: its report configures it and has its flash
// checked (exactly the changed blocks written and verified in the keypad), its touches become
// keys, page changes and the zone's IR codes, and its screen goes dark and lights again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/korbixdrv/bq2checkflashproc.h"
#include "drivers/korbixdrv/sim/drawingcommands.h"
#include "drivers/korbixdrv/tests/bq2fixture.h"
#include "drivers/korbixdrv/tests/keypadfiles.h"
#include "drivers/korbixdrv/ukoqmpage.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/house/idserver.h"
#include "varkel/lighting/lightingkeypad.h"
#include "varkel/lighting/lightingserver.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A page that writes down what the keypad asks of it.
class RecordingPage : public CUKOQMPage {
public:
    RecordingPage(CUKOQM& keypad, int id, std::vector<std::string>& log) : CUKOQMPage(keypad, id), m_log(log) {}
    bool OnPenDown(int x, int y) override {
        m_log.push_back("pen " + std::to_string(x) + " " + std::to_string(y));
        return true;
    }
    bool OnPenUp() override {
        m_log.push_back("up");
        return true;
    }
    int OnKey(int key) override {
        m_log.push_back("key " + std::to_string(key));
        return 1;
    }
    void Draw(CBroadcastMessageSet&) override { m_log.push_back("draw " + std::to_string(ID())); }
    void OnSourceChanged(int sourceId) override { m_log.push_back("source " + std::to_string(sourceId)); }

private:
    std::vector<std::string>& m_log;
};

class KeypadComponent : public qmtest::BQ2Test {
protected:
    void SetUp() override {
        root.WriteFile("QUILLMONT/TABLET/UKO/ENG/FONT16.BIN", qmtest::EightBitKeypadFont(128, 7, "gg"));
        AddSimKeypad(40);
    }
    void Start(const std::string& more = "") {
        Load({40}, more);
        keypad = Component<CUKOQM>("Keypad 40");
        ASSERT_NE(keypad, nullptr);
        keypad->SetPageMaker([this](CUKOQM& owner, CUKOQMPage::Kind kind, int argument) {
            static const int kIds[] = {9, 10, 11, 12, 13, -1, -1};
            const int id = kIds[static_cast<int>(kind)];
            log.push_back("page " + std::to_string(static_cast<int>(kind)) + " " + std::to_string(argument));
            return std::make_unique<RecordingPage>(owner, id, log);
        });
        ASSERT_TRUE(StartBus());
        ASSERT_TRUE(PassUntil([&] { return keypad->IsConfigured() && !keypad->ProcedurePending(); })) << TraceLog();
    }
    qmtest::KeypadFlash Flash() {
        auto lock = sim.Lock();
        return sim.keypads.back().flash;
    }
    std::vector<Bytes> Messages() {
        auto lock = sim.Lock();
        return sim.keypads.back().messages;
    }
    Bytes Drawing() {
        auto lock = sim.Lock();
        return sim.keypads.back().drawing;
    }
    // A touch as the keypad reports it, handed to the component directly.
    void Touch(int x, int y, int screenX = 0xFFFF, int screenY = 0xFFFF) {
        Bytes bytes{0, CUKOQM::kMouseDown};
        for (int value : {x, y, screenX, screenY}) {
            bytes.push_back(static_cast<std::uint8_t>(value));
            bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        }
        keypad->ProcessMessage(bytes.data(), static_cast<int>(bytes.size()));
    }
    void Release() {
        const Bytes bytes{0, CUKOQM::kMouseUp};
        keypad->ProcessMessage(bytes.data(), 2);
    }
    // A drawing command the keypad took.
    bool Shown(const std::string& command) {
        Bytes all;
        for (const Bytes& message : Messages()) all.insert(all.end(), message.begin(), message.end());
        const Bytes pending = Drawing();
        all.insert(all.end(), pending.begin(), pending.end());
        const std::vector<std::string> commands = qmtest::DrawingCommands(all);
        return std::find(commands.begin(), commands.end(), command) != commands.end();
    }
    bool Logged(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }

    std::vector<std::string> log;
    CUKOQM* keypad = nullptr;
};

constexpr const char* kAmplifier = R"({ "name": "Amp", "type": 10121, "link": "Bus", "sources": [{"name": "Source 1"}] })";

TEST_F(KeypadComponent, TheReportBringsTheCheckingScreenAndExactlyTheChangedBlocks) {
    Start();
    // The screen command first, then the checking screen: black over the whole screen.
    EXPECT_EQ(Messages().front(), (Bytes{11, 1}));
    const qmtest::KeypadFlash flash = Flash();
    EXPECT_TRUE(Traced("Firmware OK")) << TraceLog();
    ASSERT_FALSE(flash.written.empty()) << TraceLog();
    EXPECT_EQ(flash.written, flash.verified);
    EXPECT_TRUE(sim.WaitUntil([&] { return sim.keypads.back().flash.reboots == 1; }));
    // The blocks now held are found right by the next check, which writes nothing.
    bus->ForwardKeypadReport(40, 220, 176, 3);
    ASSERT_TRUE(keypad->ProcedurePending());
    ASSERT_TRUE(PassUntil([&] { return !keypad->ProcedurePending(); }));
    EXPECT_EQ(Flash().written.size(), flash.written.size());
    EXPECT_TRUE(Traced("Block OK"));
    // The home page is drawn once the check is over and the redraw guard has passed.
    Advance(1001);
    Passes(3);
    EXPECT_TRUE(Logged("draw 9"));
}

// The keypad hears its zone's volume and source, and takes them on its idle pass; set to another
// zone it no longer hears the first, and when the system stops it hears neither and has no page.
TEST_F(KeypadComponent, ItFollowsItsOwnZoneUntilTheSystemStops) {
    Start(kAmplifier);
    auto* amp = Component<CAudioZoneCtlr>("Amp");
    ASSERT_NE(amp, nullptr);
    ASSERT_GE(amp->NZones(), 2);
    CAudioZone* first = amp->Zone(0);
    CAudioZone* second = amp->Zone(1);
    const auto setZone = [&](CAudioZone* zone) {
        CQMMSG config(0, 0);
        for (int value : {0x7fff, zone->ID(), 0x7fff, 0x7fff, 0x7fff, 0x7fff, 10000, 7}) config.PutInt(value);
        config.ResetRead();
        keypad->SetUIConfig(&config);
        ASSERT_TRUE(PassUntil([&] { return !keypad->ProcedurePending(); }));
    };
    ASSERT_NO_FATAL_FAILURE(setZone(first));
    keypad->SetUIConfig(nullptr);
    EXPECT_EQ(first->NotifyObjectSinks(first->ID(), 0), 1);
    first->RegisterVolume(37);
    first->RegisterSourceIsOn(amp->Source(0)->ID());
    log.clear();
    keypad->OnComponentIdle();
    EXPECT_EQ(keypad->DisplayVolume(), amp->DisplayVolume(first->GetUIVolume()));
    EXPECT_TRUE(Logged("source " + std::to_string(amp->Source(0)->ID())));
    // Told once: the next pass has nothing new.
    log.clear();
    keypad->OnComponentIdle();
    EXPECT_FALSE(Logged("source " + std::to_string(amp->Source(0)->ID())));

    ASSERT_NO_FATAL_FAILURE(setZone(second));
    EXPECT_EQ(first->NotifyObjectSinks(first->ID(), 0), 0);
    EXPECT_EQ(second->NotifyObjectSinks(second->ID(), 0), 1);
    keypad->OnSystemStop();
    EXPECT_EQ(keypad->Page(), nullptr);
    EXPECT_EQ(second->NotifyObjectSinks(second->ID(), 0), 0);
}

TEST_F(KeypadComponent, TouchZonesAreKeys) {
    Start(kAmplifier);
    auto* amp = Component<CAudioZoneCtlr>("Amp");
    ASSERT_NE(amp, nullptr);
    CAudioZone* zone = amp->Zone(0);
    zone->RegisterIsOn(1, 0);
    CQMMSG config(0, 0);
    for (int value : {0x7fff, zone->ID(), 0x7fff, 0x7fff, 0x7fff, 0x7fff, 10000, 7}) config.PutInt(value);
    config.ResetRead();
    keypad->SetUIConfig(&config);
    // A new zone: its own icon sets are checked, and nothing is drawn meanwhile.
    EXPECT_TRUE(keypad->ProcedurePending());
    log.clear();
    Advance(1001);
    keypad->OnComponentIdle();
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(PassUntil([&] { return !keypad->ProcedurePending(); }));
    // The checks' waits ran the clock on: a dark screen is lit first.
    if (!keypad->ScreenOn()) Touch(0, 0);
    log.clear();
    Touch(100, 100);
    EXPECT_TRUE(Logged("key 0"));
    Touch(800, 900);
    EXPECT_TRUE(Logged("key 8"));
    // The home key on the home page is the page's; from another page it shows home.
    Touch(300, 650, 40, 170);
    EXPECT_TRUE(Logged("key 9"));
    EXPECT_TRUE(Logged("pen 40 170"));
    log.clear();
    Touch(500, 900);  // security: no partition, nothing
    EXPECT_TRUE(log.empty());
    // Volume down held and released, mute pressed and released.
    Touch(800, 100);
    EXPECT_TRUE(CCallLog::Contains("ProcessIRCode(" + std::to_string(zone->ID()) + ", 1400, 16384)"));
    // While it is held the page shows the zone's volume: the empty strip over the title.
    ASSERT_TRUE(PassUntil([&] { return Shown("shade 10,11-209,22 000000 5 5 255 255"); }));
    Release();
    EXPECT_TRUE(CCallLog::Contains("ProcessIRCode(" + std::to_string(zone->ID()) + ", 1401, 32768)"));
    Touch(800, 500);
    EXPECT_EQ(CCallLog::Count("ProcessIRCode(" + std::to_string(zone->ID()) + ", 1402, 16384)"), 1);
    EXPECT_EQ(CCallLog::Count("ProcessIRCode(" + std::to_string(zone->ID()) + ", 1402, 32768)"), 1);
    Release();
    // Zone 3 released at once turns the zone off and shows the media page; held 600 ms it shows
    // the all-zones-off page with the id of the page it replaced.
    log.clear();
    Touch(100, 700);
    Release();
    EXPECT_TRUE(CCallLog::Contains("ProcessIRCode(" + std::to_string(zone->ID()) + ", 1002, 16384)"));
    EXPECT_TRUE(Logged("page 1 1"));
    Touch(100, 700);
    Advance(600);
    Passes(2);
    EXPECT_TRUE(Logged("page 6 10"));
    // Zone 10 held a second: the zone page.
    Release();
    Touch(600, 650);
    Advance(1001);
    Passes(2);
    EXPECT_TRUE(Logged("page 5 0"));
    Release();
    // A posted key is handled on the idle pass; a negative one is home.
    log.clear();
    keypad->PostKey(-1);
    Passes(2);
    EXPECT_TRUE(Logged("page 0 0"));
    EXPECT_EQ(keypad->Page()->ID(), 9);
}

TEST_F(KeypadComponent, TheScreenGoesDarkAndTheFirstTouchOnlyLightsIt) {
    Start();
    Advance(10001);
    ASSERT_TRUE(PassUntil([&] { return !keypad->ScreenOn(); }));
    // The screen command off ends what was drawn last.
    ASSERT_TRUE(PassUntil([&] {
        const Bytes drawing = Drawing();
        return drawing.size() >= 2 && Bytes(drawing.end() - 2, drawing.end()) == (Bytes{11, 0});
    }));
    log.clear();
    Touch(100, 100, 10, 10);
    EXPECT_TRUE(keypad->ScreenOn());
    EXPECT_TRUE(log.empty());
    ASSERT_TRUE(PassUntil([&] {
        const std::vector<Bytes> messages = Messages();
        const Bytes& last = messages.back();
        return last.size() >= 2 && Bytes(last.end() - 2, last.end()) == (Bytes{11, 1});
    }));
}

TEST_F(KeypadComponent, BeforeItsReportATouchStartsTheBus) {
    Load({41});
    auto* early = Component<CUKOQM>("Keypad 41");
    ASSERT_NE(early, nullptr);
    keypad = early;
    Touch(100, 100);
    EXPECT_TRUE(Traced("WARNING: RV5 Not Initialized"));
    EXPECT_EQ(bus->QueuedProcedures(), 1);
    // Short messages are traced and ignored.
    const Bytes cut{0, CUKOQM::kMouseDown, 1, 2};
    EXPECT_EQ(early->ProcessMessage(cut.data(), 4), 1);
    EXPECT_EQ(early->ProcessMessage(cut.data(), 1), 1);
}

TEST_F(KeypadComponent, ATimeoutChangeQueuesNoCheck) {
    Start();
    CQMMSG config(0, 0);
    for (int value : {0x7fff, 0x7fff, 0x7fff, 0x7fff, 0x7fff, 0x7fff, 25000, 3}) config.PutInt(value);
    config.ResetRead();
    keypad->SetUIConfig(&config);
    EXPECT_FALSE(keypad->ProcedurePending());
    CQMMSG read(0, 0);
    keypad->GetUIConfig(&read);
    read.ResetRead();
    std::int32_t values[8] = {};
    for (std::int32_t& value : values) ASSERT_TRUE(read.GetInt(&value));
    EXPECT_EQ(values[6], 25000);
    EXPECT_EQ(values[7], 3);
}

TEST_F(KeypadComponent, AKeypadThatStopsAnsweringIsRebootedAndLosesItsPage) {
    {
        auto lock = sim.Lock();
        sim.keypads.back().answersMemory = false;
    }
    Load({40});
    ASSERT_TRUE(StartBus());
    keypad = Component<CUKOQM>("Keypad 40");
    ASSERT_TRUE(PassUntil([&] { return keypad->IsConfigured() && !keypad->ProcedurePending(); }));
    EXPECT_TRUE(Traced("No Response"));
    EXPECT_TRUE(sim.WaitUntil([&] { return sim.keypads.back().flash.reboots == 1; }));
    EXPECT_EQ(keypad->Page(), nullptr);
}

TEST_F(KeypadComponent, AnOlderKeypadGetsTheNewestFirmwareInsteadOfTheBlocks) {
    std::string image(3000, '\0');
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i * 7);
    root.WriteFile("QUILLMONT/TABLET/UKO/RV5_CODE_01_00_00_01.BIN", image);
    Start();
    const qmtest::KeypadFlash flash = Flash();
    EXPECT_TRUE(Traced("Firmware Download OK")) << TraceLog();
    EXPECT_EQ(flash.written, (std::vector<std::uint32_t>{CBQ2CheckFlashProc::kFirmwareBase}));
    EXPECT_EQ(flash.verified, flash.written);
    // Padded to 3072 bytes, the CRC in the last two.
    EXPECT_EQ(flash.At(CBQ2CheckFlashProc::kFirmwareBase + 2999), static_cast<std::uint8_t>(2999 * 7));
    EXPECT_EQ(flash.At(CBQ2CheckFlashProc::kFirmwareBase + 3000), 0);
    EXPECT_NE(flash.memory.count(CBQ2CheckFlashProc::kFirmwareBase + 3071), 0u);
    EXPECT_EQ(flash.memory.count(CBQ2CheckFlashProc::kFirmwareBase + 3072), 0u);
}

TEST_F(KeypadComponent, AKeypadOfTheNewestFirmwareGetsTheBlockCheck) {
    root.WriteFile("QUILLMONT/TABLET/UKO/RV5_CODE_01_00_00_00.BIN", std::string(100, 'x'));
    Start();
    EXPECT_FALSE(Traced("Firmware Mismatch Downloading"));
    EXPECT_TRUE(Traced("Checking Block at"));
}

TEST_F(KeypadComponent, AnImageTooLargeIsRefusedBeforeAnythingIsErased) {
    root.WriteFile("QUILLMONT/TABLET/UKO/RV5_CODE_01_00_00_01.BIN", std::string(0x36000, 'x'));
    Start();
    EXPECT_TRUE(Traced("too large")) << TraceLog();
    EXPECT_TRUE(Traced("WARNING: Firmware Download Failed"));
    // The blocks are checked as if the firmware were current.
    const qmtest::KeypadFlash flash = Flash();
    EXPECT_EQ(std::count(flash.erased.begin(), flash.erased.end(), CBQ2CheckFlashProc::kFirmwareBase), 0);
    EXPECT_FALSE(flash.written.empty());
}

TEST_F(KeypadComponent, BusyUnlocksAreTriedAgain) {
    {
        auto lock = sim.Lock();
        sim.keypads.back().flash.busyUnlocks = 3;
    }
    Start();
    EXPECT_FALSE(Flash().written.empty());
    EXPECT_EQ(Flash().written, Flash().verified);
}

// End to end: a new keypad gets an address, reports its screen, has its changed blocks written
// and verified, and its touch on zone 4 reaches its zone as IR code 1400.
class NewKeypad : public qmtest::BQ2Test {
protected:
    // A dark screen's first touch only lights it: the keypad touches its volume-down zone until
    // its zone hears the key.
    bool TouchUntilTheZoneHears(int zoneId) {
        const std::string pressed = "ProcessIRCode(" + std::to_string(zoneId) + ", 1400, 16384)";
        int touches = 0;
        return PassUntil([&] {
            if (touches++ % 100 == 0) {
                sim.Touch(0, 800, 100, 0xFFFF, 0xFFFF);
                sim.Release(0);
            }
            return CCallLog::Contains(pressed);
        });
    }
};

TEST_F(NewKeypad, GetsItsAddressItsBlocksAndSendsItsZoneTheVolumeKey) {
    root.WriteFile("QUILLMONT/TABLET/UKO/ENG/FONT16.BIN", qmtest::EightBitKeypadFont(128, 7, "gg"));
    sim.Remote("keypad");
    Load({}, kAmplifier);
    ASSERT_TRUE(StartBus());
    sim.Announce(0);
    CUKOQM* keypad = nullptr;
    ASSERT_TRUE(PassUntil([&] {
        keypad = bus->FindKeypad(82);
        return keypad && keypad->IsConfigured() && !keypad->ProcedurePending();
    })) << TraceLog();
    {
        auto lock = sim.Lock();
        ASSERT_FALSE(sim.keypads[0].flash.written.empty());
        EXPECT_EQ(sim.keypads[0].flash.written, sim.keypads[0].flash.verified);
    }
    CAudioZone* zone = Component<CAudioZoneCtlr>("Amp")->Zone(0);
    zone->RegisterIsOn(1, 0);
    CQMMSG config(0, 0);
    for (int value : {0x7fff, zone->ID(), 0x7fff, 0x7fff, 0x7fff, 0x7fff, 600000, 7}) config.PutInt(value);
    config.ResetRead();
    keypad->SetUIConfig(&config);
    ASSERT_TRUE(PassUntil([&] { return !keypad->ProcedurePending(); }));
    EXPECT_TRUE(TouchUntilTheZoneHears(zone->ID()));
}

// The house file stands in for the configuration client: the keypad that enrols as "RV5 Korbix 82"
// takes the record the house gives that name, the amplifier's zone by its name; a partition of a
// component the house lacks is traced and left at none, and a keypad of another name takes nothing.
TEST_F(NewKeypad, TakesTheRecordTheHouseGivesItsNameWithTheObjectsItNames) {
    root.WriteFile("QUILLMONT/TABLET/UKO/ENG/FONT16.BIN", qmtest::EightBitKeypadFont(128, 7, "gg"));
    sim.Remote("keypad");
    Load({}, kAmplifier, R"("enrolled": [
  { "name": "RV5 Korbix 82", "config": [ { "component": "Alarm", "partition": "Main Floor" }, { "component": "Amp", "zone": "Zone 2" },
                                         { "component": "Amp", "keypad": "Hall" }, 32767, { "component": "Amp", "zone": "Kitchen" }, 32767,
                                         600000, 3 ] },
  { "name": "RV5 Korbix 81", "config": [ 1, 2, 3, 4, 5, 6, 7, 8 ] } ])");
    // A lighting keypad of the amplifier's, as a lighting controller's discovery would add one.
    auto* hall = new CLightingKeypad(0, 0, CQMString("Hall"));
    hall->SetID(CIDServer::NewID());
    hall->SetSysCompID(Component<CAudioZoneCtlr>("Amp")->ID());
    CLightingServer::AddKeypad(hall, 0);
    ASSERT_TRUE(StartBus());
    sim.Announce(0);
    CUKOQM* keypad = nullptr;
    ASSERT_TRUE(PassUntil([&] {
        keypad = bus->FindKeypad(82);
        return keypad && keypad->IsConfigured() && !keypad->ProcedurePending();
    })) << TraceLog();
    EXPECT_TRUE(Traced("component \"RV5 Korbix 82\" takes its configuration")) << TraceLog();
    CQMMSG record(0, 0);
    keypad->GetUIConfig(&record);
    record.ResetRead();
    std::vector<int> values;
    for (std::int32_t value = 0; record.GetInt(&value);) values.push_back(value);
    const int zone = Component<CAudioZoneCtlr>("Amp")->Zone(1)->ID();
    EXPECT_EQ(values, (std::vector<int>{0x7fff, zone, hall->ID(), 0x7fff, 0x7fff, 0x7fff, 600000, 3}));
    EXPECT_TRUE(Traced("the configuration of \"RV5 Korbix 82\" names no component \"Alarm\"; it is left out"));
    EXPECT_TRUE(Traced("the configuration of \"RV5 Korbix 82\" names no zone \"Kitchen\" of \"Amp\"; it is left out"));
    EXPECT_FALSE(Traced("RV5 Korbix 81"));
    // The zone it names is the one its keys act on.
    Component<CAudioZoneCtlr>("Amp")->Zone(1)->RegisterIsOn(1, 0);
    EXPECT_TRUE(TouchUntilTheZoneHears(zone));
}

TEST(KeypadCheckWaits, EraseAndVerifyWaitsGrowWithTheRegion) {
    const CBQ2CheckFlashProc::Waits erase = CBQ2CheckFlashProc::EraseWaits(51200);
    EXPECT_EQ(erase.perReceiveMs, 15120u);
    EXPECT_EQ(erase.totalMs, 20120u);
    const CBQ2CheckFlashProc::Waits verify = CBQ2CheckFlashProc::VerifyWaits(51200);
    EXPECT_EQ(verify.perReceiveMs, 15120u);
    EXPECT_EQ(verify.totalMs, 30000u);
}

// The converter's firmware through its boot loader: a 510-byte file takes two pages of 256, the
// CRC in the last two bytes, and the converter restarts with it.
class ConverterFirmware : public qmtest::BQ2Test {};

TEST_F(ConverterFirmware, TheNewerFileGoesInPagesAndTheConverterRestarts) {
    std::string image(510, '\0');
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<char>(i);
    root.WriteFile("QUILLMONT/TABLET/UKO/JD6_CODE_01_00_02_05.BIN", image);
    Load();
    ASSERT_TRUE(PassUntil([&] { return bus->Initialised() && bus->ConverterVersion() == 0x01000205; })) << TraceLog();
    auto lock = sim.Lock();
    ASSERT_EQ(sim.bootImage.size(), 512u);
    EXPECT_EQ(sim.bootImage[509], static_cast<std::uint8_t>(509));
    EXPECT_EQ(sim.bootImage[510] << 8 | sim.bootImage[511], qmtest::KeypadFlash::Crc16(sim.bootImage.data(), 510));
    EXPECT_EQ(sim.version, (std::array<std::uint8_t, 4>{1, 0, 2, 5}));
    EXPECT_NE(sim.raw.find("EPVR"), std::string::npos);
}

}  // namespace
