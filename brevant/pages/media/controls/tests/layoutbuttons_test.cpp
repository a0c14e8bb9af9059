// The layout controls that mirror or command one controller object: the toggle, the command
// buttons and the direction keypad.
#include "brevant/pages/media/controls/layoutcommandbutton.h"
#include "brevant/pages/media/controls/layouttogglebutton.h"
#include "brevant/pages/media/controls/mediakeypadwnd.h"
#include "brevant/pages/media/controls/tests/layoutfixture.h"
#include "brevant/ui/switch8way.h"

namespace {

using layouttest::Ints;

constexpr int kControl = 21;
// Passed to each control as its context, which must come back in the records it sends.
constexpr int kZone = 3;
const CQMRect kPlace{100, 100, 160, 60};

class ToggleTest : public layouttest::LayoutTest {
protected:
    // The symbol is style byte 7 of the definition; 0 stands for none and leaves the caption
    // showing.
    CLayoutToggleButton* MakeToggle(std::int8_t symbol = 0) {
        layouttest::Definition d;
        d.type = 125;
        d.id = kControl;
        d.caption = "Loudness";
        d.style[0] = layouttest::kFontSize;
        d.style[7] = symbol;
        return Make<CLayoutToggleButton>(d, kPlace, kZone);
    }
};

TEST_F(ToggleTest, AsksForItsStateAndShowsIt) {
    // The state must be set first, since the button asks for it as soon as it is made.
    SetToggle(kControl, 1);
    const std::size_t from = Mark();
    CLayoutToggleButton* b = MakeToggle();
    const std::vector<qmtest::WireRecord> asked = Sent(CLayoutToggleButton::kMsgStateRequest, from);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].senderId, b->ID());
    EXPECT_EQ(layouttest::IntsOf(asked[0]), (Ints{kControl}));
    // The answer comes in later through the message pump, so the test waits for it and does not
    // look straight away.
    ASSERT_TRUE(PumpUntil([&] { return b->IsSelected() != 0; }));
    EXPECT_EQ(Str(b->GetText()), "Loudness");
}

// A sink that reads the first int of every 119 from where the record stands.
class FirstIntSink : public CMessageSink {
public:
    void OnMessage(CQMMSG* record) override {
        // The read starts where the sink before this one stopped, so a button that left the record
        // half read would be noticed.
        std::int32_t value = -1;
        if (record->MessageID() == 119 && record->GetInt(&value)) firstInts.push_back(value);
    }
    std::vector<std::int32_t> firstInts;
};

TEST_F(ToggleTest, StateRecordsOfItsObjectSetItAndLeaveTheRecordWholeForOthers) {
    CLayoutToggleButton* b = MakeToggle();
    Fence();
    FirstIntSink other;  // registered after the button, so it reads what the button left
    other.NewID();
    server.AddSink(&other);
    // The cases build on each other: a record for another object, or one without a state value,
    // must keep what the case before it set. Both 119 and 4625 carry the object and then the
    // state.
    struct Case {
        std::int16_t messageId;
        Ints values;
        int selected;
    } cases[] = {
        {119, {kControl, 1}, 1},  {119, {kControl + 1, 0}, 1}, {4625, {kControl, 0}, 0},
        {4625, {kControl, 1}, 1}, {119, {kControl}, 1},        {119, {kControl, 0}, 0},
    };
    for (const Case& c : cases) {
        Push(zonerecords::Ints(0x7FFF, c.messageId, c.values));
        EXPECT_EQ(b->IsSelected(), c.selected) << c.messageId << " " << ::testing::PrintToString(c.values);
    }
    server.RemoveSink(&other);
    // Four of the six records are 119, and each must still begin with its object number, even the
    // three the button had read for itself.
    EXPECT_EQ(other.firstInts, (std::vector<std::int32_t>{kControl, kControl + 1, kControl, kControl}));
}

TEST_F(ToggleTest, APenLiftedInsideFlipsAndReportsWithTheContextOutsideNothing) {
    CLayoutToggleButton* b = MakeToggle();
    Fence();
    const std::size_t from = Mark();
    Tap(b);
    EXPECT_TRUE(b->IsSelected());
    Tap(b);
    EXPECT_FALSE(b->IsSelected());
    // Lifting the pen 20 pixels left of and above the button ends the press without a flip. The
    // second lift inside then has no press to complete and returns 0.
    PenDown(b);
    b->OnPenUp(kPlace.x - 20, kPlace.y - 20, 0);
    EXPECT_FALSE(b->IsSelected());
    EXPECT_EQ(b->OnPenUp(CentreX(b), CentreY(b), 0), 0) << "no press is pending";
    const std::vector<qmtest::WireRecord> sent = Sent(CLayoutToggleButton::kMsgToggle, from);
    // Two taps inside make two records; the press that ended outside adds none.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].senderId, b->ID());
    EXPECT_EQ(layouttest::IntsOf(sent[0]), (Ints{kControl, kZone, 1}));
    EXPECT_EQ(layouttest::IntsOf(sent[1]), (Ints{kControl, kZone, 0}));
    // A controller refusing the change sets the old state back.
    Tap(b);
    // The tap has already selected the button on its own, without waiting for the controller, so
    // this record has something to undo.
    Push(zonerecords::Ints(0x7FFF, 119, {kControl, 0}));
    EXPECT_FALSE(b->IsSelected());
}

TEST_F(ToggleTest, ASymbolShowsInsteadOfTheCaption) {
    // A caption is given here as well, so the empty text shows that the symbol displaces it.
    CLayoutToggleButton* withSymbol = MakeToggle(4);
    EXPECT_TRUE(Str(withSymbol->GetText()).empty());
    EXPECT_FALSE(withSymbol->GetIconName().IsEmpty());
    PaintAll();
    const std::vector<std::uint16_t> symbolPixels = Pixels(kPlace);
    // Both buttons take the same rectangle, so the first must go before the second is painted and
    // compared.
    Drop(withSymbol);
    MakeToggle();
    PaintAll();
    EXPECT_NE(Pixels(kPlace), symbolPixels);
}

class CommandTest : public layouttest::LayoutTest {
protected:
    // The value is the key code that the button sends in press and release mode; a plain click
    // does not use it.
    static layouttest::Definition Button(int flags, std::int16_t value = 0) {
        layouttest::Definition d;
        d.type = 124;
        d.id = kControl;
        d.caption = "Menu";
        d.style[0] = layouttest::kFontSize;
        d.flags = flags;
        d.value = value;
        return d;
    }
    // Position and size matter where the definition is searched for overlaps. Tests that make the
    // pad itself pass a larger rectangle of their own. The object is 22, one above the button's,
    // so their records cannot be mixed up.
    static layouttest::Definition Keypad(int variant, int flags, int x = 100, int y = 100) {
        layouttest::Definition d;
        d.type = 153;
        d.id = kControl + 1;
        d.style[0] = layouttest::kFontSize;
        d.style[5] = 2;
        d.style[6] = 2;
        d.style[7] = static_cast<std::int8_t>(variant);
        d.faceColor = RGB(0, 0, 200);
        d.textColor = RGB(255, 255, 255);
        d.flags = flags;
        d.x = x;
        d.y = y;
        d.width = 40;
        d.height = 40;
        return d;
    }
    // The bytes of a record of ints with sender 0, as the controller must get them.
    static std::vector<std::uint8_t> Bytes(std::int16_t id, Ints values) {
        // Whole records are compared as bytes, so a wrong sender fails as surely as a wrong value.
        return zonerecords::Ints(0, id, values).Bytes();
    }
};

TEST_F(CommandTest, ANormalButtonSendsOneClickRecordPerClickAndPassesOtherCommandsUp) {
    // Stands between the button and the host, so that a command passed up has a level to travel
    // through before the host returns itself.
    auto* holder = new hosttest::Probe(host.get(), {0, 0, 400, 400}, hosttest::kGrey, log, "holder");
    host->AddChild(holder);
    const CControlDef def = Read(Button(0));
    // No list of definitions is given, so there is no keypad to overlap and the plain kind is
    // expected.
    auto* b = dynamic_cast<CLayoutCommandButton*>(CreateControl(nullptr, holder, kPlace, def, kZone, nullptr, 0));
    ASSERT_NE(b, nullptr);
    holder->AddChild(b);
    const std::size_t from = Mark();
    Tap(b);
    Tap(b);
    EXPECT_EQ(b->SendCommand(777), host.get()) << "another command travels up the tree";
    const std::vector<qmtest::WireRecord> sent = Sent(CLayoutKeyCommand::kMsgClick, from);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Bytes(), Bytes(4626, {kControl, kZone}));
    EXPECT_TRUE(Sent(CLayoutKeyCommand::kMsgKey, from).empty());
}

TEST_F(CommandTest, APressAndReleaseButtonSendsTheKeyDownThenUpAndNoClick) {
    auto* b = Make<CLayoutCommandButton>(Button(CControlDef::kPressReleaseMode, 1234), kPlace, kZone);
    const std::size_t from = Mark();
    // One tap gives both records: the pen going down sends 16384 and the lift sends 32768, with
    // the context and the code in front.
    Tap(b);
    const std::vector<qmtest::WireRecord> sent = Sent(CLayoutKeyCommand::kMsgKey, from);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Bytes(), Bytes(4640, {kZone, 1234, 16384}));
    EXPECT_EQ(sent[1].Bytes(), Bytes(4640, {kZone, 1234, 32768}));
    EXPECT_TRUE(Sent(CLayoutKeyCommand::kMsgClick, from).empty());
}

// The kind follows from the layout's keypads: a button touching one is drawn on it.
TEST_F(CommandTest, AButtonOverlappingAKeypadTakesTheOverlayKind) {
    struct Case {
        int keypadX, keypadY;
        bool overlay;
    } cases[] = {{100, 100, true}, {20, 20, true}, {45, 45, true}, {160, 160, false}, {100, 200, false}};
    // The button covers 60 to 100 on both axes. A keypad at 100 covers 100 to 140 and at 20 covers
    // 20 to 60, so each merely meets a corner, and that counts. At (100, 200) the sides meet in x,
    // but y begins 100 pixels below the button, so touching on one axis is not enough.
    for (const Case& c : cases) {
        CControlDefList defs{Read(Keypad(0, 0, c.keypadX, c.keypadY))};
        layouttest::Definition d = Button(0);
        d.x = 60;  // 60..100 x 60..100, only part of it inside a keypad at 20..60 or 45..85
        d.y = 60;
        d.width = 40;
        d.height = 40;
        defs.push_back(Read(d));
        // The window's rectangle is kPlace in every case and has no say in the kind; that comes
        // from the positions in the definitions.
        CQMWindow* made = CreateControl(nullptr, host.get(), kPlace, defs.back(), kZone, &defs, 0);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(dynamic_cast<CLayoutOverlayButton*>(made) != nullptr, c.overlay) << c.keypadX << "," << c.keypadY;
        EXPECT_EQ(dynamic_cast<CLayoutCommandButton*>(made) != nullptr, !c.overlay);
        EXPECT_EQ(Str(made->GetText()), "Menu");
        // The control was not added to the host, so the test still owns it.
        delete made;
    }
}

TEST_F(CommandTest, AnOverlayButtonSendsAsThePlainOneDoes) {
    layouttest::Definition d = Button(CControlDef::kPressReleaseMode, 55);
    // The corner (110, 110) lies within the keypad's 100 to 140, which makes this an overlay
    // button.
    d.x = 110;
    d.y = 110;
    CControlDefList defs{Read(Keypad(0, 0)), Read(d)};
    CQMWindow* made = CreateControl(nullptr, host.get(), kPlace, defs.back(), kZone, &defs, 0);
    auto* b = dynamic_cast<CLayoutOverlayButton*>(made);
    ASSERT_NE(b, nullptr);
    host->AddChild(b);
    const std::size_t from = Mark();
    Tap(b);
    EXPECT_EQ(SentInts(CLayoutKeyCommand::kMsgKey, from), (std::vector<Ints>{{kZone, 55, 16384}, {kZone, 55, 32768}}));
}

TEST_F(CommandTest, TheKeypadSendsKeyCodesOnPressesInNormalModeAndPressAndReleaseOtherwise) {
    // In the order of the pad's positions, with the centre key at index 4 and Enter as its code
    // for variant 0.
    const int codes[CMediaKeypadWnd::kPositions] = {1864, 1865, 1866, 1867, 1868, 1857, 1856, 1855, 1854};
    auto* pad = Make<CMediaKeypadWnd>(Keypad(0, 0), {100, 100, 150, 150}, kZone);
    for (int i = 0; i < CMediaKeypadWnd::kPositions; ++i) EXPECT_EQ(pad->GetKeyCode(i), codes[i]);
    std::size_t from = Mark();
    for (int i = 0; i < CMediaKeypadWnd::kPositions; ++i) {
        pad->SendCommand(i);
        // Nine presses and nine releases go in, but in normal mode the releases are silent, so
        // nine records come out.
        pad->SendCommand(i + CSwitch8Way::kReleaseOffset);
    }
    // 9 is the first id past the positions. Neither it nor 246 belongs to a key, so the count
    // below must stay at 9.
    pad->SendCommand(9);
    pad->SendCommand(246);
    std::vector<qmtest::WireRecord> sent = Sent(CMediaKeypadWnd::kMsgKey, from);
    ASSERT_EQ(sent.size(), 9u);
    // The plain record names the keypad's own object first and the context last.
    for (int i = 0; i < CMediaKeypadWnd::kPositions; ++i)
        EXPECT_EQ(sent[static_cast<std::size_t>(i)].Bytes(), Bytes(4632, {kControl + 1, codes[i], kZone}));
    EXPECT_TRUE(Sent(CMediaKeypadWnd::kMsgKeyPressRelease, from).empty());
    Drop(pad);

    // The flag changes the message as well as the number of records: the context now leads, the
    // object is left out and the state closes the record.
    pad = Make<CMediaKeypadWnd>(Keypad(0, CControlDef::kPressReleaseMode), {100, 100, 150, 150}, kZone);
    from = Mark();
    pad->SendCommand(CSwitch8Way::kUp);
    pad->SendCommand(CSwitch8Way::kUp + CSwitch8Way::kReleaseOffset);
    sent = Sent(CMediaKeypadWnd::kMsgKeyPressRelease, from);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Bytes(), Bytes(4642, {kZone, 1864, 16384}));
    EXPECT_EQ(sent[1].Bytes(), Bytes(4642, {kZone, 1864, 32768}));
    EXPECT_TRUE(Sent(CMediaKeypadWnd::kMsgKey, from).empty());
}

// The pad's real centre key, pressed with the pen, reads "Select" and sends 1899 with byte 1.
TEST_F(CommandTest, TheCentreKeyReadsSelectAndSends1899WithTheEighthStyleByteOne) {
    // The label and the code have to switch together, so both are checked for each variant.
    for (int variant : {0, 1}) {
        auto* pad = Make<CMediaKeypadWnd>(Keypad(variant, 0), {100, 100, 240, 240}, kZone);
        PaintAll();  // the pad makes its keys at its first paint
        // Finds the key under the middle of the pad. Tapping it covers the whole way from the key
        // through the pad to SendCommand, which the test above calls directly.
        CQMWindow* centre = pad->GetPad()->FindWindowAt(CentreX(pad), CentreY(pad));
        ASSERT_NE(centre, nullptr);
        EXPECT_EQ(Str(centre->GetText()), variant ? "Select" : "Enter");
        const std::size_t from = Mark();
        Tap(centre);
        // A tap is a press and a release, yet one record is expected, since the pad is in normal
        // mode.
        EXPECT_EQ(SentInts(CMediaKeypadWnd::kMsgKey, from),
                  (std::vector<Ints>{{kControl + 1, variant ? 1899 : 1868, kZone}}));
        Drop(pad);
    }
}

}  // namespace
