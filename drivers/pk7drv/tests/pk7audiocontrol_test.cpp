// Controller layouts on the remote: definitions in their wire order, read by the core's control
// definition and turned into windows by the control factory; the buttons, text views, sliders,
// listen-mode controls and keypad keys as the zone and the core's answerers see them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/pk7drv/pk7audiobutton.h"
#include "drivers/pk7drv/pk7audiocontrol.h"
#include "drivers/pk7drv/pk7audiokeypaditem.h"
#include "drivers/pk7drv/pk7audiomodewindow.h"
#include "drivers/pk7drv/pk7audiotextview.h"
#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7batterywnd.h"
#include "drivers/pk7drv/pk7clockwnd.h"
#include "drivers/pk7drv/pk7popupcontainer.h"
#include "drivers/pk7drv/pk7progress.h"
#include "drivers/pk7drv/pk7regionwnd.h"
#include "drivers/pk7drv/pk7serverclient.h"
#include "drivers/pk7drv/pk7sourceiconwnd.h"
#include "drivers/pk7drv/pk7variablewnd.h"
#include "drivers/pk7drv/tests/pk7layoutkit.h"
#include "drivers/pk7drv/tests/pk7windowfixture.h"
#include "tests/support/layoutrecords.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/tunerserver.h"
#include "varkel/house/controldef.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/serverhost.h"

namespace {

using layoutrecords::Definition;
using pk7test::Def;
using pk7test::Lines;
using pk7test::Read;
using pk7test::ScriptedCore;

// A popup container with one window to fill.
class Popups : public CPK7PopupContainer {
public:
    // The window lies on the given page at 0,40 and is 240x200; the mode list opened in it is
    // later expected to fill exactly that rectangle.
    explicit Popups(CPK7BaseWindow* page) : window(page, CQMRect(0, 40, 240, 200)) {}
    // Hands out the same member window on each call and notes the title. The window belongs to
    // this object, so the container must outlive whatever uses the pointer.
    CPK7Window* ShowPopup(const CQMString& title) override {
        titles.push_back(title);
        return &window;
    }
    CPK7Window window;
    std::vector<CQMString> titles;
};

// A controller with one zone and a 240x320 page to put windows on. Tests build a definition, pass
// it to Make, then drive the window directly with pen, command and Tick calls, and compare the
// calls, records and drawings that result.
class PK7LayoutControls : public pk7test::WindowFixture {
protected:
    // Set in the constructor because googletest runs SetUp after it, and the base SetUp comes
    // first there.
    PK7LayoutControls() { zones = 1; }
    void SetUp() override {
        WindowFixture::SetUp();
        ASSERT_TRUE(Reconfigure(0, ZoneID(0), {{}, {ZoneID(0)}}));
        zone = controller->Zone(0);
        page = std::make_unique<CPK7BaseWindow>(device, CQMRect(0, 0, 240, 320), 1, -1, CQMString(), CQMString());
        // The log is switched on and cleared after the zone and page exist, so the counts in a
        // test start from nothing; Forget does the same for the drawings.
        CCallLog::Enable(true);
        CCallLog::Clear();
        Forget();
    }
    void TearDown() override {
        // The page was built on the fixture's device, so it goes before the base class takes its
        // own things down. The interfaces and TV stations are static state and would otherwise
        // reach the next test.
        page.reset();
        CCallLog::Enable(false);
        CAudioServer::Instance()->ClearInterfaces();
        CTunerServer::Clear();
        WindowFixture::TearDown();
    }
    // Made over the area (0, 22, 240, 255) and kept by the page.
    template <typename T = CPK7Window>
    T* Make(const Definition& d, CPK7PopupContainer* popups = nullptr) {
        // The area is 255 high, so vertical coordinates of a definition are pixels as they stand,
        // while horizontal ones shrink by 240/255: x 128 becomes 120.
        std::unique_ptr<CPK7Window> window = CreateAudioControl(page.get(), &client, popups, CQMRect(0, 22, 240, 255), 12, Read(d));
        // A type without a window returns null here, before the cast, so a test can expect null
        // without the class check below failing.
        if (!window) return nullptr;
        // The plain pointer is taken before the window moves into the page. It stays valid as long
        // as the page keeps its children, and windows made earlier in the test stay on the page as
        // well.
        T* made = dynamic_cast<T*>(window.get());
        EXPECT_NE(made, nullptr) << d.type;
        page->AddChild(std::move(window));
        return made;
    }
    // A category of listen modes of the zone's controller, with n options.
    int AddModes(int n) {
        // Options are named "Mode 0", "Mode 1" and so on, each with its own index as its value.
        CModeCategory* modes = controller->AddModeCategory(CQMString("Surround"));
        for (int i = 0; i < n; ++i) modes->AddOption(CQMString(("Mode " + std::to_string(i)).c_str()), static_cast<std::uint8_t>(i));
        // The index of the category just added. The zone keeps the chosen option as sound
        // attribute index + 2, so category 0 is attribute 2 and category 1 is attribute 3.
        return controller->NModeCategories() - 1;
    }

    ScriptedCore core;
    CPK7ServerClient client;
    CAudioZone* zone = nullptr;
    std::unique_ptr<CPK7BaseWindow> page;
};

// One string per rectangle, as "x,y WxH", so that a failed comparison shows all four numbers.
std::string RectText(const CQMRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" + std::to_string(r.height);
}

TEST(PK7ControlDef, ReadTakesTheRemotesLaneAndAShortRecordKeepsWhatItLacks) {
    Definition d = Def(124, 128, 10, 64, 255);
    d.caption = "Play";
    d.textColor = 0x00FF00;
    d.faceColor = 0x0000FF;
    // Byte 0 is the font size, 1 the text format, 4 the corner radius and 7 the style byte; the
    // four different values show up a mix-up between them.
    d.style = {30, 2, 0, 0, 7, 0, 0, 22};
    d.value = 1234;
    d.text2 = "ROKU";
    d.flags = 0x10;
    const CControlDef def = Read(d);
    EXPECT_EQ(def.m_type, 124);
    EXPECT_EQ(def.m_caption, CQMString("Play"));
    EXPECT_EQ((std::vector<int>{def.X(9), def.Y(9), def.DX(9), def.DY(9)}), (std::vector<int>{128, 10, 64, 255}));
    EXPECT_EQ(def.m_textColor, 0x00FF00u);
    EXPECT_EQ(def.m_faceColor, 0x0000FFu);
    EXPECT_EQ((std::vector<int>{def.m_fontSize, def.m_textFormat, def.m_cornerRadius, def.StyleByte(), def.Value()}),
              (std::vector<int>{30, 2, 7, 22, 1234}));
    EXPECT_EQ(def.m_text2, CQMString("ROKU"));
    EXPECT_EQ(def.m_flags, 0x10);

    // The record ends after its first coordinate.
    CQMMSG cut(0, 1);
    cut.PutInt(124);
    cut.PutInt(40);
    cut.PutString(CQMString("Play"));
    cut.PutInt(128);
    // Reading starts again at the type, so the definition meets the end of the record right after
    // the x coordinate. Read then returns 0, yet the type and caption already read stay and the
    // flags keep their default of 0.
    cut.ResetRead();
    CControlDef partial;
    EXPECT_EQ(partial.Read(&cut), 0);
    EXPECT_EQ(partial.m_type, 124);
    EXPECT_EQ(partial.m_flags, 0);
    EXPECT_EQ(partial.m_caption, CQMString("Play"));
}

TEST_F(PK7LayoutControls, TheFactoryScalesByTheAreaAnd255AndLimitsTheFont) {
    struct Place {
        int x, y, width, height;
        const char* rect;
    };
    // Worked for the second place: 128 * 240 / 255 is 120 and 64 * 240 / 255 is 60, both rounded
    // down, and 22 + 10 gives 32. The third starts just past the area's corner, at 240 and 22 +
    // 255 = 277, with no size.
    for (const Place& p : {Place{0, 0, 255, 255, "0,22 240x255"}, Place{128, 10, 64, 20, "120,32 60x20"}, Place{255, 255, 0, 0, "240,277 0x0"}})
        EXPECT_EQ(RectText(Make(Def(100, p.x, p.y, p.width, p.height))->Rect()), p.rect);
    struct Font {
        int type;
        int size;
        int flags;
        int made;
    };
    // Sizes are held between 12 and 40, so 8 becomes 12 and 45 becomes 40. Flag 0x100 sets the
    // definition's size aside for a default that depends on the type: 24 for a text, 21 for a
    // keypad key.
    for (const Font& f : {Font{100, 8, 0, 12}, Font{100, 45, 0, 40}, Font{100, 8, 0x100, 24}, Font{185, 30, 0, 30}, Font{185, 8, 0x100, 21}}) {
        Definition d = Def(f.type, 0, 0, 100, 50);
        d.style[0] = static_cast<std::int8_t>(f.size);
        d.flags = f.flags;
        // Asking for a text window also works for type 185, because a keypad key is one by
        // inheritance.
        EXPECT_EQ(Make<CPK7TextWindow>(d)->FontSize(), f.made) << f.type << " " << f.size;
    }
}

// Make casts to the class asked for, so each line checks the class of the window and not just that
// there is one.
TEST_F(PK7LayoutControls, EachTypeMakesItsWindowAndOthersNone) {
    EXPECT_NE(Make<CPK7AudioButton>(Def(124, 0, 0, 50, 50)), nullptr);
    EXPECT_NE(Make<CPK7AudioButton>(Def(125, 0, 0, 50, 50)), nullptr);
    EXPECT_NE(Make<CPK7AudioButton>(Def(192, 0, 0, 50, 50)), nullptr);
    EXPECT_NE(Make<CPK7VariableWnd>(Def(151, 0, 0, 50, 50)), nullptr);
    EXPECT_NE(Make<CPK7AudioModeWindow>(Def(152, 0, 0, 50, 50)), nullptr);
    EXPECT_NE(Make<CPK7AudioTextView>(Def(161, 0, 0, 50, 50)), nullptr);
    EXPECT_NE(Make<CPK7AudioKeypadItem>(Def(185, 0, 0, 50, 50)), nullptr);
    EXPECT_NE(Make<CPK7BatteryWnd>(Def(196, 0, 0, 50, 50)), nullptr);
    EXPECT_NE(Make<CPK7SourceIconWnd>(Def(197, 0, 0, 50, 50)), nullptr);
    EXPECT_NE(Make<CPK7ClockWnd>(Def(198, 0, 0, 50, 50)), nullptr);
    for (int type : {0, 101, 126, 199}) EXPECT_EQ(Make(Def(type, 0, 0, 50, 50)), nullptr) << type;

    // A text of style 0 is the text alone; another style frames it, 4 pixels in.
    Definition text = Def(100, 0, 0, 255, 30);
    text.caption = "Now";
    text.style[1] = 2;
    auto* plain = Make<CPK7TextWindow>(text);
    EXPECT_EQ(plain->Text(), CQMString("Now"));
    // Only the style byte changes between the two windows; it decides between a bare text and a
    // region with the text as its child.
    text.style[7] = 1;
    auto* region = Make<CPK7RegionWnd>(text);
    ASSERT_EQ(region->Children().size(), 1u);
    // The inset is sideways only: 240 - 2 * 4 leaves 232, while the top at 22 and the height of 30
    // stay those of the region.
    EXPECT_EQ(RectText(region->Children()[0]->Rect()), "4,22 232x30");
}

TEST_F(PK7LayoutControls, TextIsPlacedByItsAlignmentAndAnEmptyRectangleDrawsNothing) {
    Definition d = Def(100, 0, 0, 255, 40);
    d.caption = "Hi";
    d.flags = 0x8 | 0x100;
    d.style[1] = 0;
    CPK7Window* left = Make(d);
    Forget();
    // The fill names its last pixel, not its size: 240 wide ends at 239, and 40 high from 22 ends
    // at 61.
    left->Redraw();
    // Alignment byte 0 with vertical centring: at the left, 22 + 20 - 12 down.
    EXPECT_EQ(Drawn(), (Lines{"begin", "fill 0,22-239,61 FF000000", "text 0,30 FFFFFF Hi", "end"}));
    // Style 1 takes the framed kind, so the empty rectangles are tried on a region with a child
    // inside it.
    d.style[7] = 1;
    for (auto [w, h] : {std::pair{0, 40}, std::pair{100, 0}}) {
        d.width = w;
        d.height = h;
        CPK7Window* empty = Make(d);
        Forget();
        // Painting goes through the page, limited to the empty rectangle. Not even the begin and
        // end of a drawing may come out.
        page->PaintInside(*device->CommandStream(true), empty->Rect());
        EXPECT_TRUE(Drawn().empty()) << w << "x" << h;
    }
}

TEST_F(PK7LayoutControls, ButtonsNameTheirPicturesFromTheStyleByteTheSecondTextOrTheTVStation) {
    // Station 7 has a name and station 8 has none, which separates the two channel buttons below.
    CTunerServer::SetTVStation(7, CQMString("CNN"));
    struct Case {
        int type;
        int id;
        int style;
        const char* caption;
        int set;
        const char* picture;
    };
    // Style 0 shows the caption, 5 a picture named by its number, and 22 one named by the second
    // text. A channel button looks up its id as a station and falls back to the plain caption when
    // there is none. The "_64_40" is the definition's size, not the 60x40 that the button has on
    // the page.
    for (const Case& c : {Case{124, 1, 0, "Play", 2, ""}, Case{124, 1, 5, "", 2, "5"}, Case{124, 1, 22, "", 8, "ROKU_64_40"},
                          Case{192, 7, 0, "Play", 8, "CNN_64_40"}, Case{192, 8, 0, "Play", 2, ""}}) {
        Definition d = Def(c.type, 0, 0, 64, 40);
        d.id = c.id;
        // Each button gets the same caption and second text; the caption in the table is the label
        // expected, which is empty where a picture takes its place.
        d.caption = "Play";
        d.text2 = "ROKU";
        d.style[7] = static_cast<std::int8_t>(c.style);
        auto* button = Make<CPK7AudioButton>(d);
        EXPECT_EQ(button->Label(), CQMString(c.caption)) << c.type << " " << c.style;
        EXPECT_EQ(button->PictureSet(), c.set) << c.type << " " << c.style;
        EXPECT_EQ(button->Picture(), CQMString(c.picture)) << c.type << " " << c.style;
    }
}

TEST_F(PK7LayoutControls, ButtonsTakeTheDefinitionsLookUnlessTheirFlagsKeepTheDefaults) {
    Definition d = Def(124, 0, 0, 64, 20);
    d.textColor = 0x00FF00;
    d.faceColor = 0x0000FF;
    // Both values are beyond their limits: the font comes down from 50 to 40, the corner from 30
    // to 20 / 2 - 1 = 9.
    d.style[0] = 50;
    d.style[4] = 30;
    auto* styled = Make<CPK7AudioButton>(d);
    EXPECT_EQ(styled->Background(), 0x0000FFu);
    EXPECT_EQ(styled->TextColor(), 0x00FF00u);
    EXPECT_EQ(styled->FontSize(), 40);
    // The corner at most half the height less one (the button is 60 x 20).
    EXPECT_EQ(styled->CornerSize(), 9);
    // The same definition again, now with its colours and font set aside: black, white and 24. The
    // corner comes out as 9 here too.
    d.flags = 0x4 | 0x8 | 0x20 | 0x100;
    auto* themed = Make<CPK7AudioButton>(d);
    EXPECT_EQ(themed->Background(), 0u);
    EXPECT_EQ(themed->TextColor(), 0xFFFFFFu);
    EXPECT_EQ(themed->FontSize(), 24);
    EXPECT_EQ(themed->CornerSize(), 9);
}

TEST_F(PK7LayoutControls, AToggleFollowsTheCoresStateAndAReleaseSetsItForTheZone) {
    CWndLayout& layout = CAudioServer::Instance()->AddInterface(60, CQMString("Player")).LayoutByFormat(9)->AddPage();
    // The core's own control with the same type and id as the definition below; the button finds
    // its state through id 55. The layout holds this very object, so the test can go on reading
    // and changing the state through the pointer.
    auto* kept = new CControlDef(CQ8WRect(0, 0, 64, 40), 125, 55, CQMString("Loud"), 0, 9);
    kept->m_nToggleState = 1;
    layout.AddControl(kept);
    Definition d = Def(125, 0, 0, 64, 40);
    d.id = 55;
    auto* toggle = Make<CPK7AudioButton>(d);
    EXPECT_TRUE(toggle->IsLatched());
    // The press leaves the state alone; the release turns it from 1 to 0, on the button and in the
    // core's control together.
    toggle->OnPress(true);
    EXPECT_TRUE(toggle->IsLatched());
    toggle->OnPress(false);
    EXPECT_FALSE(toggle->IsLatched());
    EXPECT_EQ(kept->m_nToggleState, 0);
    EXPECT_FALSE(Drawn().empty());
    // Switched elsewhere, the button follows within half a second.
    kept->m_nToggleState = 1;
    // The state is looked at from Tick, and at 499 ms it is not yet due; the one millisecond more
    // makes the 500.
    Advance(499);
    toggle->Tick();
    EXPECT_FALSE(toggle->IsLatched());
    Advance(1);
    toggle->Tick();
    EXPECT_TRUE(toggle->IsLatched());
    // The toggle changed the core's control directly, without sending a record.
    EXPECT_TRUE(core.records.empty());
}

TEST_F(PK7LayoutControls, PressesBecomeAChannelRecordUniversalCodesOrTheZonesButtonEvent) {
    Definition channel = Def(192, 0, 0, 64, 40);
    channel.id = 7;
    auto* tv = Make<CPK7AudioButton>(channel);
    tv->OnPress(true);
    EXPECT_TRUE(core.records.empty());
    // The channel goes out on the release; its last field is the definition's id.
    tv->OnPress(false);
    EXPECT_EQ(core.records, (std::vector<std::string>{"16018 0: 12 7"}));

    Definition universal = Def(124, 0, 0, 64, 40);
    // With flag 0x10 the definition's value is the code. It is sent twice, with 16384 at the press
    // and 32768 at the release.
    universal.flags = 0x10;
    universal.value = 1234;
    auto* code = Make<CPK7AudioButton>(universal);
    code->OnPress(true);
    code->OnPress(false);
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"universal 1234 16384", "universal 1234 32768"}));

    Definition plain = Def(124, 0, 0, 64, 40);
    plain.id = 41;
    auto* button = Make<CPK7AudioButton>(plain);
    button->OnPress(true);
    button->OnPress(false);
    const std::string event = "RegisterEvent(41, 2268, " + std::to_string(ZoneID(0)) + ")";
    // Press and release together register one event, not two. The single record is still the
    // channel's from above, so a plain button sends none.
    EXPECT_EQ(CCallLog::Count(event), 1);
    EXPECT_EQ(core.records.size(), 1u);

    // Without a zone nothing happens.
    ASSERT_TRUE(Reconfigure(0, CPK7Device::kNone, {}));
    // Both windows were made while the zone existed and are still on the page, so the zone has to
    // be checked at the time of the press. Both counts stay at their earlier 1.
    button->OnPress(true);
    tv->OnPress(false);
    EXPECT_EQ(CCallLog::Count(event), 1);
    EXPECT_EQ(core.records.size(), 1u);
}

TEST_F(PK7LayoutControls, TheTextViewAsksForItsComponentsTextAndShowsTheFourLinesOfAZeroKind) {
    Definition d = Def(161, 0, 0, 255, 82);
    d.id = 300;
    d.flags = 0x8 | 0x100;
    auto* view = Make<CPK7AudioTextView>(d);
    const std::string sink = std::to_string(view->SinkID());
    // Both requests go out while the window is being made. The first carries the view's sink id as
    // a field as well, and the answers below are addressed to that id.
    EXPECT_EQ(core.records, (std::vector<std::string>{"4720 " + sink + ": 300 " + sink, "4724 " + sink + ": 300"}));
    // Rows of a height that is a multiple of 4: 80 of the 82, one pixel down.
    EXPECT_EQ(RectText(view->Children()[0]->Rect()), "0,23 240x20");
    EXPECT_EQ(RectText(view->Children()[3]->Rect()), "0,83 240x20");

    // Builds the core's answer: the kind, then the lines, then optionally a number and a string
    // that the view has no use for and must put up with.
    auto text = [&](std::int32_t kind, const std::vector<const char*>& lines, bool tail) {
        CQMMSG record(static_cast<std::int16_t>(view->SinkID()), 4725);
        record.PutInt(kind);
        for (const char* line : lines) record.PutString(CQMString(line));
        if (tail) {
            record.PutInt(0);
            record.PutString(CQMString("unused"));
        }
        return record;
    };
    // Drawn once and forgotten, so that the drawing checked next is the one the record caused.
    view->Redraw();
    Forget();
    // Receive finds the view by the sink id in the record, without the test naming the window.
    client.Receive(text(0, {"Artist", "Album", "Song", "1:05"}, true));
    EXPECT_EQ((std::vector<CQMString>{view->Line(0), view->Line(1), view->Line(2), view->Line(3)}),
              (std::vector<CQMString>{"Artist", "Album", "Song", "1:05"}));
    // The first row is 20 high from 23 and the font is 24, so the text starts at 23 + 10 - 12 =
    // 21, above its own row.
    const Lines drawn = Drawn();
    ASSERT_FALSE(drawn.empty());
    // The first row from the left, the others centred.
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "text 0,21 FFFFFF Artist"), drawn.end());
    // A text that ends early changes only the lines it holds.
    client.Receive(text(0, {"Other", "Disc"}, false));
    EXPECT_EQ((std::vector<CQMString>{view->Line(0), view->Line(1), view->Line(2), view->Line(3)}),
              (std::vector<CQMString>{"Other", "Disc", "Song", "1:05"}));
    // Another kind is the keypad view's: left unread.
    CQMMSG keypad = text(1, {"Key", "Pad", "", ""}, true);
    // Handed to the view directly, so that the same record can be examined afterwards. The kind
    // must still be the next number to read, or another reader of the record would miss it.
    view->OnRecord(&keypad);
    EXPECT_EQ(view->Line(0), CQMString("Other"));
    std::int32_t kind = 0;
    EXPECT_TRUE(keypad.GetInt(&kind));
    EXPECT_EQ(kind, 1);
    // The same text again draws nothing.
    Forget();
    client.Receive(text(0, {"Other", "Disc", "Song", "1:05"}, true));
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(PK7LayoutControls, ASliderRampsAStepPer40MsSendingEachValueOnceTheRemoteTookTheLast) {
    // The definition's style byte is 0, which picks sound attribute 0, and the slider starts from
    // the zone's value.
    zone->SoundAttrib(0, 30);
    Definition d = Def(151, 0, 0, 255, 60);
    d.caption = "Bass";
    auto* slider = Make<CPK7VariableWnd>(d);
    EXPECT_EQ(slider->Value(), 30);
    // Held on the right half for two seconds.
    ASSERT_TRUE(slider->OnPenDown(200, 40));
    // 50 turns of 40 ms at one step each: 30 + 50 = 80, with one call per step. Calling Drawn
    // stands for the remote taking the drawing; without it the ramp would stall after the first
    // step.
    for (int i = 0; i < 50; ++i) {
        Advance(40);
        slider->Tick();
        Drawn();
    }
    EXPECT_EQ(slider->Value(), 80);
    EXPECT_EQ(controller->calls.size(), 50u);
    EXPECT_EQ(controller->calls.back(), "sound 0 80");
    EXPECT_EQ(zone->SoundAttrib(0), 80);
    EXPECT_EQ(controller->m_bSoundAttribsChanged, 1);
    EXPECT_TRUE(CCallLog::Contains("BroadcastZoneSoundAttribs(" + std::to_string(ZoneID(0)) + ", 0)"));
    // While the remote has not taken the last drawing, the next value waits.
    controller->calls.clear();
    // The first step sends 81 and draws. The second is due but has to wait, since nobody took that
    // drawing; once Drawn is called, a Tick with no more time passed sends 82.
    Advance(40);
    slider->Tick();
    Advance(40);
    slider->Tick();
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"sound 0 81"}));
    Drawn();
    slider->Tick();
    EXPECT_EQ(controller->calls.back(), "sound 0 82");
    // It stops at 100, and a release ends the ramp.
    for (int i = 0; i < 30; ++i) {
        Advance(40);
        // From 82 it needs 18 steps to 100, so the last 12 turns press against the limit.
        slider->Tick();
        Drawn();
    }
    EXPECT_EQ(slider->Value(), 100);
    // The first release ends the hold and is taken; the second finds nothing held and is not.
    EXPECT_TRUE(slider->OnPenUp());
    EXPECT_FALSE(slider->OnPenUp());
    // Held on the left half it goes down to 0.
    ASSERT_TRUE(slider->OnPenDown(20, 40));
    // 100 steps would do from 100 down to 0; the ten more show that it does not go below.
    for (int i = 0; i < 110; ++i) {
        Advance(40);
        slider->Tick();
        Drawn();
    }
    EXPECT_EQ(slider->Value(), 0);
    slider->OnPenUp();
    // Idle, it shows the zone's value every 250 ms.
    zone->SoundAttrib(0, 45);
    // With the pen up the slider takes over a value set elsewhere, which it would otherwise
    // overwrite while ramping.
    Advance(250);
    slider->Tick();
    EXPECT_EQ(slider->Value(), 45);
}

TEST_F(PK7LayoutControls, ListenModeSlidersGoThroughTheListenModeAndARefusedAdjustmentIsNotKept) {
    // Two categories are needed because style byte 3 means category 3 - 2 = 1. The slider's step
    // from 0 to 1 then chooses option 1 of it, seen as "mode 1 1" rather than a sound call.
    AddModes(3);
    AddModes(3);
    zone->SoundAttrib(3, 0);
    Definition d = Def(151, 0, 0, 255, 60);
    d.style[7] = 3;
    auto* mode = Make<CPK7VariableWnd>(d);
    mode->OnPenDown(200, 40);
    Advance(40);
    mode->Tick();
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"mode 1 1"}));
    mode->OnPenUp();
    controller->calls.clear();
    // From here the controller turns adjustments down. The call is still made, but the zone's
    // attribute 1 must stay at 0.
    controller->adjusts = 0;
    Definition treble = Def(151, 0, 0, 255, 60);
    treble.style[7] = 1;
    auto* refused = Make<CPK7VariableWnd>(treble);
    refused->OnPenDown(200, 40);
    Advance(40);
    refused->Tick();
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"sound 1 1"}));
    EXPECT_EQ(zone->SoundAttrib(1), 0);
}

TEST_F(PK7LayoutControls, ATwoOptionCategoryIsAToggleAndAThreeOptionOneOpensItsList) {
    const int two = AddModes(2);
    const int three = AddModes(3);
    // The toggle's category stands on its second option and the list's on its third, so both
    // windows must read the zone to start out right.
    zone->SoundAttrib(two + 2, 1);
    zone->SoundAttrib(three + 2, 2);
    Popups popups(page.get());
    Definition d = Def(152, 0, 0, 100, 40);
    d.caption = "Night";
    // Here the style byte is the category's index itself, without the offset of 2 that the slider
    // has.
    d.style[7] = static_cast<std::int8_t>(two);
    auto* toggle = Make<CPK7AudioModeWindow>(d, &popups);
    ASSERT_TRUE(toggle->IsToggle());
    EXPECT_TRUE(toggle->Button()->IsLatched());
    // A command value of 1 is the press: taken, but nothing is sent. The 0 that follows is the
    // release, which goes from option 1 to option 0 of category 0.
    EXPECT_TRUE(toggle->OnCommand(CPK7AudioModeWindow::kCommand, 1));
    EXPECT_TRUE(controller->calls.empty());
    EXPECT_TRUE(toggle->OnCommand(CPK7AudioModeWindow::kCommand, 0));
    EXPECT_FALSE(toggle->Button()->IsLatched());
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"mode 0 0"}));
    // Set elsewhere, it follows within half a second.
    zone->SoundAttrib(two + 2, 1);
    Advance(500);
    toggle->Tick();
    EXPECT_TRUE(toggle->Button()->IsLatched());

    d.style[7] = static_cast<std::int8_t>(three);
    auto* opener = Make<CPK7AudioModeWindow>(d, &popups);
    ASSERT_FALSE(opener->IsToggle());
    // Unlike the toggle, the opener does not take the press, nor a command with another number;
    // the release opens the list, with the caption as its title.
    EXPECT_FALSE(opener->OnCommand(CPK7AudioModeWindow::kCommand, 1));
    EXPECT_FALSE(opener->OnCommand(5006, 0));
    EXPECT_TRUE(opener->OnCommand(CPK7AudioModeWindow::kCommand, 0));
    EXPECT_EQ(popups.titles, std::vector<CQMString>{"Night"});
    ASSERT_EQ(popups.window.Children().size(), 1u);
    auto* list = dynamic_cast<CPK7ModeListWindow*>(popups.window.Children()[0].get());
    ASSERT_NE(list, nullptr);
    // One row per option, with the zone's current option 2 selected at the start.
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->Selected(), 2);
    EXPECT_EQ(RectText(list->Rect()), "0,40 240x200");
    controller->calls.clear();
    // Choosing a row sends the mode and stores the option in the zone at once, as attribute 1 + 2
    // = 3.
    list->Select(1);
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"mode 1 1"}));
    EXPECT_EQ(zone->SoundAttrib(three + 2), 1);
    // Without a container the release is still taken.
    auto* alone = Make<CPK7AudioModeWindow>(d);
    // There is nowhere to open the list, but the command must not pass on to another handler as if
    // it were unknown.
    EXPECT_TRUE(alone->OnCommand(CPK7AudioModeWindow::kCommand, 0));
}

TEST_F(PK7LayoutControls, AKeypadKeyHandsItsIdAndStyleToTheCoreOnPenDown) {
    Definition d = Def(185, 0, 0, 100, 40);
    d.id = 77;
    d.caption = "Menu";
    d.style[7] = 3;
    d.flags = 0x100;
    auto* key = Make<CPK7AudioKeypadItem>(d);
    EXPECT_EQ(key->Text(), CQMString("Menu"));
    // The key is 100 * 240 / 255 = 94 pixels wide, so x 150 misses it and nothing may be sent.
    EXPECT_FALSE(key->OnPenDown(150, 30));
    EXPECT_TRUE(core.records.empty());
    EXPECT_TRUE(key->OnPenDown(50, 30));
    // The record holds the id, then the style byte, and is there before any release.
    EXPECT_EQ(core.records, (std::vector<std::string>{"4728 0: 77 3"}));
    // Drawn on a lit bar, then its text.
    Forget();
    key->Redraw();
    const Lines drawn = Drawn();
    ASSERT_GE(drawn.size(), 4u);
    EXPECT_EQ(drawn[2], "fill 0,22-93,61 FF000000");
    // The text comes last before the closing "end", so the bar cannot cover it. Its top is 22 + 20
    // - 12 = 30, centred with the 24 font of flag 0x100 that the other texts use.
    EXPECT_EQ(drawn[drawn.size() - 2], "text 37,30 FFFFFF Menu");
}

}  // namespace
