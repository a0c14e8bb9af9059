// The resource sets on a running bus: the shared sets 0 to 6 and their chain, fonts by code
// page, folder sets, the resource lock, the language change, and a keypad's own sets 7 and 8
// from its zone's sources and their layouts.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "brevant/graphics/tests/jpegmaker.h"
#include "drivers/korbixdrv/korbixi.h"
#include "drivers/korbixdrv/n4.h"
#include "drivers/korbixdrv/tests/bq2fixture.h"
#include "drivers/korbixdrv/tests/keypadfiles.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/tunerserver.h"
#include "varkel/runtime/narrowtext.h"

namespace {

// The bus layer's resource lock, as a flash check or another keypad would hold it.
struct ResourceLockOf : CKorbixI {
    static constexpr CQMCritical CKorbixI::*kLock = &ResourceLockOf::m_resourceLock;
};

class ResourceSets : public qmtest::BQ2Test {
protected:
    void SetUp() override {
        Load({}, R"({ "name": "Amp", "type": 10122, "link": "Bus" }, { "name": "Hall", "type": 22000, "link": "Bus", "address": 40, "trace": true })");
        keypad = bus->FindKeypad(40);
        ASSERT_NE(keypad, nullptr);
        amp = Component<CN4>("Amp");
        ASSERT_NE(amp, nullptr);
    }
    void TearDown() override {
        CAudioServer::Instance()->ClearInterfaces();
        CTunerServer::Clear();
        BQ2Test::TearDown();
    }
    void Icon(const std::string& relative, int width = 60, int height = 40) { root.WriteFile("QUILLMONT/APPLET/ICONS/" + relative, qmtest::PngFile(width, height)); }
    static std::string Name(const CFlashChunk* chunk) { return chunk ? NarrowText(chunk->Name()) : "(none)"; }

    CUKOQM* keypad = nullptr;
    CN4* amp = nullptr;
};

TEST_F(ResourceSets, TheFontSetFollowsTheDictionarysCodePage) {
    qmtest::CodePageScope russian(1251);
    EXPECT_TRUE(CKorbixI::FontPath(12) == "C:\\QUILLMONT\\TABLET\\UKO\\RUS\\FONT12.BIN");
    root.WriteFile("QUILLMONT/TABLET/UKO/RUS/FONT12.BIN", qmtest::EightBitKeypadFont(200, 6, "glyphs"));
    root.WriteFile("QUILLMONT/TABLET/UKO/RUS/FONT80.BIN", qmtest::EightBitKeypadFont(200, 40, "glyphs"));
    CRV5ResourceFile* fonts = bus->FontSet(true);
    ASSERT_NE(fonts, nullptr);
    ASSERT_EQ(fonts->NChunks(), 19);
    EXPECT_EQ(Name(fonts->BlockAt(0)->Chunk(0)), "12");
    EXPECT_EQ(Name(fonts->BlockAt(0)->Chunk(15)), "50");
    EXPECT_EQ(Name(fonts->LastBlock()->Chunk(fonts->LastBlock()->NChunks() - 1)), "80");
    EXPECT_EQ(fonts->FindChunk(CQMString("12"))->GlyphCount(), 200);
    EXPECT_EQ(fonts->FindChunk(CQMString("14"))->DataSize(), 0);  // missing files still give their chunk
    EXPECT_EQ(fonts->IsValid(), 1);
    // The keypad measures in the chunk of the size, and in the dictionary's code page.
    EXPECT_EQ(keypad->TextWidth(80, CQMString(u"\u0416\u0416")), (std::pair<int, int>{80, 80}));
    EXPECT_EQ(keypad->TextWidth(13, CQMString("x")), (std::pair<int, int>{0, 0}));
    // Another code page has no keypad fonts.
    qmtest::CodePageScope other(437);
    EXPECT_TRUE(CKorbixI::FontPath(12).IsEmpty());
}

TEST_F(ResourceSets, EachSetIsLaidOutAfterTheOneBeforeIt) {
    Icon("WEATHER/sunny.png", 88, 88);
    Icon("MAIN/96PT/TRANSPORT/PLAY.PNG");
    Icon("MAIN/128PT/SYS/CLIMATE.PNG");
    Icon("CHANNELS/SATRAD/JAZZ.PNG", 64, 32);
    // Set 6 of the large class builds its predecessors first.
    CRV5ResourceFile* channels = bus->ChannelIconSet(true, 1);
    ASSERT_NE(channels, nullptr);
    CRV5ResourceFile* weather = bus->WeatherSet(false);
    CRV5ResourceFile* fonts = bus->FontSet(false);
    CRV5ResourceFile* transport = bus->TransportIconSet(false, 1);
    CRV5ResourceFile* system = bus->SystemIconSet(false, 1);
    CRV5ResourceFile* weatherIcons = bus->WeatherIconSet(false, 1);
    ASSERT_TRUE(weather && fonts && transport && system && weatherIcons);
    EXPECT_EQ(weather->LastBlock()->BaseAddress(), CFlashBlock::kFirstAddress);
    for (auto [set, before] : {std::pair{fonts, weather}, {transport, fonts}, {system, transport}, {weatherIcons, system}, {channels, weatherIcons}})
        EXPECT_EQ(set->BlockAt(0)->BaseAddress(), CFlashBlock(before->LastBlock()).BaseAddress());
    EXPECT_EQ(Name(transport->FindChunk(CQMString("1"))), "1");
    EXPECT_EQ(transport->FindChunk(CQMString("1"))->Width(), 48);
    EXPECT_NE(system->FindChunk(CQMString("hvac")), nullptr);
    EXPECT_EQ(weather->FindChunk(CQMString("SUNNY.PNG"))->Data()[28], 16);
    EXPECT_EQ(weatherIcons->FindChunk(CQMString("sunny.png"))->Width(), 32);
    EXPECT_EQ(channels->FindChunk(CQMString("JAZZ.PNG"))->Data()[28], 32);
    // The small class has its own sets after the same fonts; no other class exists.
    EXPECT_EQ(bus->TransportIconSet(false, 0)->BlockAt(0)->BaseAddress(), transport->BlockAt(0)->BaseAddress());
    EXPECT_EQ(bus->TransportIconSet(false, 0)->FindChunk(CQMString("1"))->Width(), 32);
    EXPECT_EQ(bus->ChannelIconSet(true, 2), nullptr);
    EXPECT_EQ(bus->SystemIconSet(true, -1), nullptr);
    // The keypad (220 x 176) asks for the large class.
    EXPECT_EQ(keypad->ResourceFile(6, false), channels);
    EXPECT_EQ(keypad->ResourceFile(2, false), nullptr);
}

TEST_F(ResourceSets, FolderSetsAreSortedWithoutCase) {
    Icon("WEATHER/rain.PNG", 10, 10);
    Icon("WEATHER/Cloudy.png", 10, 10);
    Icon("WEATHER/.hidden.png", 10, 10);
    Icon("WEATHER/ALPHA.PNG", 10, 10);
    root.WriteFile("QUILLMONT/APPLET/ICONS/WEATHER/folder.png/inside.png", qmtest::PngFile(10, 10));
    root.WriteFile("QUILLMONT/APPLET/ICONS/WEATHER/broken.png", "not a picture");
    CRV5ResourceFile* weather = bus->WeatherSet(true);
    ASSERT_EQ(weather->NChunks(), 3);
    EXPECT_EQ(Name(weather->LastBlock()->Chunk(0)), "ALPHA.PNG");
    EXPECT_EQ(Name(weather->LastBlock()->Chunk(1)), "Cloudy.png");
    EXPECT_EQ(Name(weather->LastBlock()->Chunk(2)), "rain.PNG");
    EXPECT_TRUE(Traced("Adding: C:\\QUILLMONT\\APPLET\\ICONS\\WEATHER\\Cloudy.png"));
    EXPECT_FALSE(Traced(".hidden"));
    // No pictures at all: the set is still valid.
    CRV5ResourceFile* channels = bus->ChannelIconSet(true, 0);
    EXPECT_EQ(channels->NChunks(), 0);
    EXPECT_EQ(channels->IsValid(), 1);
}

TEST_F(ResourceSets, ASetBuiltAgainMovesEverySetBehindIt) {
    qmtest::CodePageScope english(1252);
    CRV5ResourceFile* transport = bus->TransportIconSet(true, 1);
    const std::uint32_t before = transport->BlockAt(0)->BaseAddress();
    EXPECT_EQ(keypad->ResourceFile(7, true), nullptr);  // no zone yet
    // The language changes and the new fonts are larger: what lay behind them must move.
    root.WriteFile("QUILLMONT/TABLET/UKO/ENG/FONT12.BIN", qmtest::FontOfSize(90000));
    bus->ReleaseFonts();
    EXPECT_EQ(transport->IsValid(), 1);
    CRV5ResourceFile* fonts = bus->FontSet(true);
    EXPECT_EQ(transport->IsValid(), 0);
    // A request without rebuild still gets the old set; the flash check's rebuild lays it out again.
    EXPECT_EQ(bus->TransportIconSet(false, 1), transport);
    EXPECT_EQ(transport->BlockAt(0)->BaseAddress(), before);
    EXPECT_EQ(bus->TransportIconSet(true, 1), transport);
    EXPECT_EQ(transport->BlockAt(0)->BaseAddress(), CFlashBlock(fonts->LastBlock()).BaseAddress());
    EXPECT_GT(transport->BlockAt(0)->BaseAddress(), before);
    // A font set with users is only made invalid.
    fonts->AddUser();
    bus->ReleaseFonts();
    EXPECT_EQ(bus->FontSet(false), fonts);
    EXPECT_EQ(fonts->IsValid(), 0);
    fonts->RemoveUser();
}

TEST_F(ResourceSets, ABuilderWaitsForTheResourceLockInFiveSecondSteps) {
    std::atomic<bool> held{false};
    const std::uint32_t start = clock.TickCount();
    std::thread holder([&] {
        CQMCritical& lock = bus->*ResourceLockOf::kLock;
        lock.QMLock("test", __LINE__);
        held = true;
        // Held until the builder slept twice; bounded in real time.
        for (int i = 0; i < 10000 && clock.TickCount() - start < 10000; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        lock.QMUnlock();
    });
    while (!held) std::this_thread::yield();
    CRV5ResourceFile* fonts = bus->FontSet(true);
    holder.join();
    EXPECT_NE(fonts, nullptr);
    const std::uint32_t waited = clock.TickCount() - start;
    EXPECT_GE(waited, 10000u);
    EXPECT_EQ(waited % 5000, 0u);
}

TEST_F(ResourceSets, TheKeypadsOwnSetsHoldItsSourcesAndTheirLayoutIcons) {
    CAudioZone* zone = amp->Zone(0);
    ASSERT_NE(zone, nullptr);
    keypad->SetZoneID(zone->ID());
    amp->Source(0)->SetDisplayName(CQMString("TUNER"));
    amp->Source(1)->SetDisplayName(CQMString("MAIN\\DVD"));
    amp->Source(2)->SetDisplayName(CQMString("..\\..\\house"));
    amp->Source(1)->SetInterfaceID(900);
    Icon("TUNER.PNG");
    Icon("MAIN/DVD.PNG");
    Icon("DISC_PLAY.PNG", 200, 200);
    Icon("CNN.PNG", 30, 30);
    const auto jpeg = MakeJpeg(40, 40, [](int, int) { return Rgb8{10, 20, 30}; });
    root.WriteFile("QUILLMONT/APPLET/ICONS/PHOTO.JPG", std::string(jpeg.begin(), jpeg.end()));
    CTunerServer::SetTVStation(77, CQMString("CNN"));
    CWndLayout& page = CAudioServer::Instance()->AddInterface(900, CQMString("Disc")).LayoutByFormat(7)->AddPage();
    const auto add = [&](int type, int id, const char* icon, int style, int width, int height) {
        auto* control = new CControlDef(CQ8WRect(0, 0, width, height), type, id, CQMString("x"), 0, 1);
        control->m_text2 = CQMString(icon);
        control->m_style2 = style;
        page.AddControl(control);
    };
    add(124, 1, "DISC_PLAY", 22, 51, 51);
    add(124, 2, "DISC_PLAY", 22, 51, 51);  // the same name and size once
    add(125, 3, "PHOTO", 22, 100, 30);
    add(124, 4, "IGNORED", 3, 51, 51);
    add(192, 77, "", 0, 40, 40);
    add(124, 5, "C:\\Windows\\logo", 22, 51, 51);

    CRV5ResourceFile* sources = keypad->ResourceFile(7, true);
    ASSERT_NE(sources, nullptr);
    EXPECT_EQ(sources->BlockAt(0)->BaseAddress(), CFlashBlock(bus->ChannelIconSet(false, 1)->LastBlock()).BaseAddress());
    EXPECT_NE(sources->FindChunk(CQMString("TUNER")), nullptr);
    EXPECT_EQ(sources->FindChunk(CQMString("MAIN\\DVD"))->Width(), 48);
    EXPECT_EQ(sources->FindChunk(CQMString("..\\..\\house")), nullptr);
    EXPECT_TRUE(Traced("Icon name refused: ..\\..\\house"));
    EXPECT_EQ(sources->Users(), 0);

    CRV5ResourceFile* layouts = keypad->ResourceFile(8, true);
    ASSERT_NE(layouts, nullptr);
    EXPECT_EQ(layouts->BlockAt(0)->BaseAddress(), CFlashBlock(sources->LastBlock()).BaseAddress());
    EXPECT_EQ(layouts->NChunks(), 3);
    // 51 x 51 units of 220 x 176 (below a title of a fifth): a box of 44 x 28, given as 40 x 28.
    const CFlashChunk* play = layouts->FindChunk(CQMString("DISC_PLAY_51_51"));
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->Width(), 28);
    EXPECT_EQ(play->Height(), 28);
    // 100 x 30 units give 86 x 16, as 84 x 16; there is only a JPEG.
    const CFlashChunk* photo = layouts->FindChunk(CQMString("PHOTO_100_30"));
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->Height(), 16);
    EXPECT_NE(layouts->FindChunk(CQMString("CNN_40_40")), nullptr);
    EXPECT_TRUE(Traced("Icon name refused: C:\\Windows\\logo"));

    // The small screens' sets built leave them; the fonts built again after a language change
    // have both laid out again on the next rebuild.
    bus->ChannelIconSet(true, 0);
    EXPECT_EQ(sources->IsValid(), 1);
    bus->ReleaseFonts();
    bus->FontSet(true);
    EXPECT_EQ(sources->IsValid(), 0);
    EXPECT_EQ(layouts->IsValid(), 0);
    EXPECT_EQ(keypad->ResourceFile(7, false), sources);
    EXPECT_EQ(keypad->ResourceFile(8, true), layouts);
    EXPECT_EQ(sources->IsValid(), 0);  // set 8 fetched set 7 without rebuild
    EXPECT_EQ(layouts->IsValid(), 1);
    // Without a zone the sets go.
    keypad->SetZoneID(CUKOQM::kNone);
    EXPECT_EQ(keypad->ResourceFile(7, true), nullptr);
}

TEST_F(ResourceSets, IconBoxesAreRoundedForTheLoader) {
    CRV5ResourceFile set(nullptr);
    Icon("WIDE.PNG", 200, 50);
    Icon("TALL.PNG", 10, 100);
    const auto jpeg = MakeJpeg(40, 40, [](int, int) { return Rgb8{10, 20, 30}; });
    root.WriteFile("QUILLMONT/APPLET/ICONS/ONLYJPEG.JPG", std::string(jpeg.begin(), jpeg.end()));
    // 100 x 30: the loader gets 96 x 32.
    ASSERT_TRUE(keypad->AddIconImage(set, CQMString("w"), CQMString("C:\\QUILLMONT\\APPLET\\ICONS\\WIDE"), 100, 30));
    ASSERT_TRUE(keypad->AddIconImage(set, CQMString("t"), CQMString("C:\\QUILLMONT\\APPLET\\ICONS\\TALL"), 100, 30));
    ASSERT_TRUE(keypad->AddIconImage(set, CQMString("j"), CQMString("C:\\QUILLMONT\\APPLET\\ICONS\\ONLYJPEG"), 20, 20));
    EXPECT_FALSE(keypad->AddIconImage(set, CQMString("n"), CQMString("C:\\QUILLMONT\\APPLET\\ICONS\\NONE"), 20, 20));
    EXPECT_EQ(set.FindChunk(CQMString("w"))->Width(), 96);
    EXPECT_EQ(set.FindChunk(CQMString("t"))->Height(), 32);
    EXPECT_EQ(set.FindChunk(CQMString("j"))->Width(), 20);
    EXPECT_EQ(set.NChunks(), 3);
}

}  // namespace
