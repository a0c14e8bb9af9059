// The keypad's control factory: coordinate type 0, the keypad's text size for the theme's font,
// the types that give no window, texts, the audio buttons and the source keypad's highlighted
// keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/korbixdrv/tests/keypadpagesfixture.h"
#include "drivers/korbixdrv/ukoaudiobutton.h"
#include "drivers/korbixdrv/ukoaudiocontrol.h"
#include "drivers/korbixdrv/ukoaudiokeypaditem.h"
#include "drivers/korbixdrv/ukoaudiokeypadview.h"
#include "drivers/korbixdrv/ukoaudiotextview.h"
#include "drivers/korbixdrv/ukoserverclient.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "tests/support/controldefreadback.h"
#include "tests/support/recordingzones.h"
#include "tests/support/scriptedcore.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/tunerserver.h"
#include "varkel/house/controldef.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {

// Checks what CreateUKOAudioControl makes of a control definition on the large and the small
// keypad. A test fills a layoutrecords::Definition, which is written out and read back as a
// CControlDef before the factory gets it, so the record's form is tested along with the window.
// The window is then judged by its fields, by what it draws, or by what it sends when pressed,
// touched or ticked. ScriptedCore gathers the sent records and is set up before the views that
// send while they are made.
class KeypadLayoutControls : public qmtest::KeypadPagesTest {
protected:
    // The definition as the controller sends it for the keypads' class, read back by the core.
    static CControlDef Read(const layoutrecords::Definition& d) {
        CControlDef def;
        EXPECT_TRUE(layoutrecords::ReadBack(d, kKeypadCoordinates, def));
        return def;
    }
    // Position and size are in 255ths of the area Make passes: x 51 is a fifth of 220, so 44; y
    // 102 is two fifths of 141, cut to 56 and added to the top of 35, so 91. The width of 102
    // gives 88 and the height of 51 gives 28, which is the 44, 91, 88, 28 the tests expect.
    static layoutrecords::Definition Def(int type) {
        layoutrecords::Definition d;
        d.type = type;
        d.id = 40;
        d.caption = "Play";
        d.x = 51;
        d.y = 102;
        d.width = 102;
        d.height = 51;
        return d;
    }
    // No server client is passed, so the tests of views that ask the core for their content call
    // the factory themselves with one. The result is null for a type without a window.
    std::unique_ptr<CUKOWindow> Make(CUKOQM* keypad, const layoutrecords::Definition& d) {
        return CreateUKOAudioControl(keypad, nullptr, CQMRect(0, 35, 220, 141), 0x7FFF, Read(d));
    }
};

TEST_F(KeypadLayoutControls, TextsArePlacedByTypeZeroInTheKeypadsTextSizeOrTheirOwn) {
    layoutrecords::Definition d = Def(100);
    d.flags = CControlDef::kThemeFontSize;
    d.style[1] = 2;
    for (CUKOQM* keypad : {large, small}) {
        std::unique_ptr<CUKOWindow> made = Make(keypad, d);
        auto* text = dynamic_cast<CUKOTextWindow*>(made.get());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Rect(), CQMRect(44, 91, 88, 28));
        EXPECT_EQ(text->FontSize(), keypad->TextSize());
        EXPECT_EQ(NarrowText(text->Text()), "Play");
    }
    // Its own size, held to 12..40.
    for (auto [own, shown] : {std::pair{30, 30}, std::pair{8, 12}, std::pair{60, 40}}) {
        d.flags = 0;
        d.style[0] = static_cast<std::int8_t>(own);
        std::unique_ptr<CUKOWindow> made = Make(large, d);
        EXPECT_EQ(dynamic_cast<CUKOTextWindow&>(*made).FontSize(), shown) << own;
    }
}

TEST_F(KeypadLayoutControls, TogglesSlidersModesBatteryIconAndClockGiveNoWindow) {
    for (int type : {125, 151, 152, 196, 197, 198}) EXPECT_EQ(Make(large, Def(type)), nullptr) << type;
}

TEST_F(KeypadLayoutControls, AudioButtonsShowTransportPicturesOfSetThreeAndTheTVStationsOnItsOwnBackground) {
    // Station 7 gets a name and so a picture; station 8 gets none here, and its button falls back
    // to set 3 with an empty picture name.
    CTunerServer::SetTVStation(7, CQMString("CNN"));
    struct Case {
        int type;
        int id;
        int style;
        int flags;
        const char* caption;
        int set;
        const char* picture;
        std::uint32_t background;
    };
    // The definition's face colour is 0x0000FF; flag 0x4 keeps the button's own.
    for (const Case& c : {Case{124, 1, 0, 0, "Play", 3, "", 0x0000FF}, Case{124, 1, 5, 0x4, "", 3, "5", 0},
                          Case{124, 1, 22, 0, "", 8, "ROKU_102_51", 0x0000FF}, Case{192, 7, 0, 0x4, "Play", 8, "CNN_102_51", 0x201818},
                          Case{192, 7, 0, 0, "Play", 8, "CNN_102_51", 0x0000FF}, Case{192, 8, 0, 0x4, "Play", 3, "", 0}}) {
        // The style picks a type 124 button's picture: 0 leaves the caption, 5 names picture 5 of
        // set 3, and 22 builds a name in set 8 from text2 and the definition's own size. That is
        // why the name ends in 102_51 and not in the 88 by 28 pixels the button has on the keypad.
        layoutrecords::Definition d = Def(c.type);
        d.id = c.id;
        d.text2 = "ROKU";
        d.faceColor = 0x0000FF;
        d.flags = c.flags;
        d.style[7] = static_cast<std::int8_t>(c.style);
        std::unique_ptr<CUKOWindow> made = Make(large, d);
        auto* button = dynamic_cast<CUKOAudioButton*>(made.get());
        ASSERT_NE(button, nullptr) << c.type;
        EXPECT_EQ(NarrowText(button->Label()), c.caption) << c.type << " " << c.style;
        EXPECT_EQ(button->PictureSet(), c.set) << c.type << " " << c.style;
        EXPECT_EQ(NarrowText(button->Picture()), c.picture) << c.type << " " << c.style;
        EXPECT_EQ(button->Background(), c.background) << c.type << " " << c.flags;
    }
    // The look as on the remote: the font held to 12..40, the corner to what 88 x 28 can round.
    layoutrecords::Definition d = Def(124);
    // 50 is above the font's limit and comes out as 40. A corner of 30 does not fit a height of
    // 28: half of that is 14, and the corner ends one below it, at 13.
    d.style[0] = 50;
    d.style[4] = 30;
    std::unique_ptr<CUKOWindow> made = Make(large, d);
    auto& styled = dynamic_cast<CUKOAudioButton&>(*made);
    EXPECT_EQ(styled.FontSize(), 40);
    EXPECT_EQ(styled.CornerSize(), 13);
    // The style still holds 50 and 30, but with these two flags neither counts: the small keypad
    // gives a font of 14 and a corner of 5.
    d.flags = CControlDef::kThemeFontSize | 0x20;
    made = Make(small, d);
    EXPECT_EQ(dynamic_cast<CUKOAudioButton&>(*made).FontSize(), 14);
    EXPECT_EQ(dynamic_cast<CUKOAudioButton&>(*made).CornerSize(), 5);
}

TEST_F(KeypadLayoutControls, AudioButtonsActOnlyWhileTheZonePlaysASourceWithAnInterface) {
    qmtest::ScriptedCore core;
    auto* zones = AddKeypadZones(new qmtest::TestZones(1));
    CAudioZone* zone = zones->Zone(0);
    CAudioSource* dvd = zones->Source(0);
    zone->RegisterIsOn(1, 0);
    zone->RegisterCurrentSource(dvd->ID());
    layoutrecords::Definition channel = Def(192);
    channel.id = 7;
    layoutrecords::Definition universal = Def(124);
    universal.flags = 0x10;
    universal.value = 1234;
    layoutrecords::Definition plain = Def(124);
    plain.id = 41;
    // The buttons are made before the source has an interface and are used again after it gets
    // one, so the condition has to be checked at each press and not once at creation.
    std::unique_ptr<CUKOWindow> tv = Make(large, channel), code = Make(large, universal), button = Make(large, plain);
    const auto pressAll = [&] {
        for (CUKOWindow* window : {tv.get(), code.get(), button.get()}) {
            dynamic_cast<CUKOAudioButton&>(*window).OnPress(true);
            dynamic_cast<CUKOAudioButton&>(*window).OnPress(false);
        }
    };
    const std::string event = "RegisterEvent(41, 2268, " + std::to_string(zone->ID()) + ")";
    // The source has no interface: nothing.
    pressAll();
    EXPECT_TRUE(core.records.empty());
    EXPECT_TRUE(zones->calls.empty());
    EXPECT_EQ(CCallLog::Count(event), 0);
    // With one: the channel on press, the universal code on press and release, the event on press.
    dvd->SetInterfaceID(CAudioServer::Instance()->AddInterface(300, CQMString("Disc")).ID());
    pressAll();
    // One record for a press and a release shows that the release sends no channel. Its 32767
    // equals the 0x7FFF that Make hands to the factory, and 7 is the button's id.
    EXPECT_EQ(core.records, std::vector<std::string>{"16018 0: 32767 7"});
    EXPECT_EQ(zones->calls, (std::vector<std::string>{"universal 1234 16384", "universal 1234 32768"}));
    EXPECT_EQ(CCallLog::Count(event), 1);
    // A keypad without a zone does nothing.
    std::unique_ptr<CUKOWindow> elsewhere = Make(small, channel);
    dynamic_cast<CUKOAudioButton&>(*elsewhere).OnPress(true);
    EXPECT_EQ(core.records.size(), 1u);
}

TEST_F(KeypadLayoutControls, AKeypadItemIsLitWhenHighlightedAndHandsItsKeyToTheCore) {
    qmtest::ScriptedCore core;
    layoutrecords::Definition d = Def(185);
    d.style[7] = 3;
    std::unique_ptr<CUKOWindow> plain = Make(large, d);
    auto* item = dynamic_cast<CUKOAudioKeypadItem*>(plain.get());
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->IsHighlighted());
    EXPECT_EQ(item->FontSize(), 20);
    d.value = 1;
    std::unique_ptr<CUKOWindow> lit = Make(large, d);
    ASSERT_TRUE(dynamic_cast<CUKOAudioKeypadItem&>(*lit).IsHighlighted());
    // The lit box: a rounded fill under a shade with corners of 4, then the caption.
    const auto shaded = [&](CUKOWindow& window) {
        const std::vector<std::string> drawn = Drawn(large, [&](CBroadcastMessageSet& set) { window.Paint(set); });
        // The corners are inclusive, so the right edge is 44 + 88 - 1 = 131 and the bottom 91 + 28
        // - 1 = 118. Just the start of the command is compared, which leaves the rest of the
        // shade's values open.
        return std::any_of(drawn.begin(), drawn.end(), [](const std::string& c) { return c.rfind("shade 44,91-131,118", 0) == 0; });
    };
    EXPECT_TRUE(shaded(*lit));
    EXPECT_FALSE(shaded(*plain));
    // A touch outside the item is refused and sends nothing; (50, 100) lies within 44..131 and
    // 91..118, so just that touch reaches the core.
    EXPECT_FALSE(item->OnPenDown(0, 0));
    EXPECT_TRUE(item->OnPenDown(50, 100));
    EXPECT_EQ(core.records, std::vector<std::string>{"4728 0: 40 3"});
}

// The core's now-playing text: the kind, the lines, then (when given) the status flag and text.
CQMMSG NowPlaying(int kind, const std::vector<std::string>& lines, int flag = -1, const char* status = "") {
    CQMMSG record(0, 4725);
    record.PutInt(kind);
    for (const std::string& line : lines) record.PutString(CQMString(line.c_str()));
    // A flag below 0 leaves out both the flag and the status, so the record can end right after
    // its lines.
    if (flag >= 0) {
        record.PutInt(flag);
        record.PutString(CQMString(status));
    }
    record.ResetRead();
    return record;
}

TEST_F(KeypadLayoutControls, ATextViewAsksForItsTextShowsItAndItsStatusForASecond) {
    qmtest::ScriptedCore core;
    CUKOServerClient client;
    std::unique_ptr<CUKOWindow> made = CreateUKOAudioControl(large, &client, CQMRect(0, 35, 220, 141), 0x7FFF, Read(Def(161)));
    auto* view = dynamic_cast<CUKOAudioTextView*>(made.get());
    ASSERT_NE(view, nullptr);
    const std::string sink = std::to_string(view->SinkID());
    EXPECT_EQ(core.records, (std::vector<std::string>{"4720 " + sink + ": 40 " + sink, "4724 " + sink + ": 40"}));
    // The first row's right quarter holds the status.
    EXPECT_EQ(view->Children()[0]->Rect(), CQMRect(44, 91, 66, 7));
    EXPECT_EQ(view->Children()[4]->Rect(), CQMRect(110, 91, 22, 7));
    CQMMSG text = NowPlaying(0, {"Song", "Artist", "Album", "1:00"}, 1, "Paused");
    view->OnRecord(&text);
    EXPECT_EQ(NarrowText(view->Line(3)), "1:00");
    EXPECT_EQ(NarrowText(view->Status()), "Paused");
    Advance(900);
    view->Tick();
    EXPECT_EQ(NarrowText(view->Status()), "Paused");
    Advance(200);
    view->Tick();
    EXPECT_EQ(NarrowText(view->Status()), "");
    // A record that ends early keeps the lines it lacks; a keypad's text and no flag show nothing.
    CQMMSG early = NowPlaying(0, {"Next"});
    view->OnRecord(&early);
    EXPECT_EQ(NarrowText(view->Line(0)), "Next");
    EXPECT_EQ(NarrowText(view->Line(1)), "Artist");
    CQMMSG keypads = NowPlaying(1, {"Keys"});
    view->OnRecord(&keypads);
    CQMMSG unflagged = NowPlaying(0, {"A", "B", "C", "D"}, 0, "Stopped");
    view->OnRecord(&unflagged);
    EXPECT_EQ(NarrowText(view->Line(0)), "A");
    EXPECT_EQ(NarrowText(view->Status()), "");
}

TEST_F(KeypadLayoutControls, AKeypadViewAsksForItsKeysWithoutTheTextAndLaysThemOut) {
    qmtest::ScriptedCore core;
    CUKOServerClient client;
    std::unique_ptr<CUKOWindow> made = CreateUKOAudioControl(large, &client, CQMRect(0, 35, 220, 141), 0x7FFF, Read(Def(184)));
    auto* view = dynamic_cast<CUKOAudioKeypadView*>(made.get());
    ASSERT_NE(view, nullptr);
    const std::string sink = std::to_string(view->SinkID());
    EXPECT_EQ(core.records, (std::vector<std::string>{"4720 " + sink + ": 40 " + sink, "4634 " + sink + ": 40"}));
    // Two keys announced, one a keypad view, and a third that is not there.
    CQMMSG keys(0, 4725);
    keys.PutInt(1);
    // The count says 3 but two definitions follow, so the view must stop where the record ends. Of
    // the two, the 184 is a keypad view within a keypad view and gets no child, which leaves one.
    keys.PutInt(3);
    for (int type : {185, 184}) {
        layoutrecords::Definition d = Def(type);
        layoutrecords::AppendDefinition(keys, d, kKeypadCoordinates);
    }
    keys.ResetRead();
    view->OnRecord(&keys);
    ASSERT_EQ(view->Children().size(), 1u);
    EXPECT_NE(dynamic_cast<CUKOAudioKeypadItem*>(view->Children()[0].get()), nullptr);
    // The keys are placed in the view.
    EXPECT_EQ(view->Children()[0]->Rect(), CQMRect(44 + 88 * 51 / 255, 91 + 28 * 102 / 255, 88 * 102 / 255, 28 * 51 / 255));
}

}  // namespace
