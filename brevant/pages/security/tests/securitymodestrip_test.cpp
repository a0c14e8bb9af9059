/*
 * Drives the mode strip and the code keypad of a partition with pen touches and status records,
 * then checks the commands that reach the controller and the command ids that reach the owner
 * window. Holding a code-free mode sends its command straight from the strip, while a mode that
 * takes a code blinks and is passed to the owner. The keypad, which the tests open themselves,
 * collects the digits, sends them with the mode and asks the owner to close it. Strip and keypad
 * both work on a partition they do not own, so the fixtures take them down before it.
 */
#include "brevant/pages/security/securitymodestrip.h"

#include "brevant/pages/security/securitycodeentry.h"
#include "brevant/pages/security/tests/securityfixture.h"
#include "brevant/ui/buttonstrip.h"
#include "brevant/ui/pressglow.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/theme.h"

namespace {

using namespace securitytest;
using Commands = std::vector<Command>;

constexpr int kStripMargin = 12;  // theme metric 40

// Holds one partition and one strip at a time, both made by Make rather than SetUp, so that a test
// can choose the flags and modes.
class ModeStripTest : public SecurityTest {
protected:
    void SetUp() override {
        SecurityTest::SetUp();
        theme.SetMetric(40, kStripMargin);
    }
    void TearDown() override {
        // Strip and partition have to go while the base fixture's owner window still stands, since
        // Drop calls owner->RemoveChild.
        Drop();
        SecurityTest::TearDown();
    }
    // Call Drop before making a second strip: the pointer is overwritten without a delete, and the
    // old strip would stay a child of the owner with its partition gone.
    CSecurityModeStrip* Make(int flags = 0, const std::vector<Mode>& modes = kModes) {
        partition = MakePartition(flags, modes);
        partition->AddSink(&listener);
        strip = new CSecurityModeStrip(owner, {0, 100, 320, 60}, partition.get());
        owner->AddChild(strip);
        return strip;
    }
    // The strip goes first because its destructor still unsubscribes the partition. Clearing both
    // pointers makes a second call harmless, as when a test has dropped them before TearDown.
    void Drop() {
        if (strip) {
            owner->RemoveChild(strip);
            delete strip;
            strip = nullptr;
        }
        if (partition) partition->RemoveSink(&listener);
        partition.reset();
    }
    // Needs Make first, which adds the listener to the partition. The qualified name is required,
    // because this member hides the free function of the same name.
    void Status(int status) { Deliver(securitytest::Status(partition->ID(), {}, {}, status), listener); }
    // No time runs between down and up, so this is a tap and does not set off a button that must
    // be held.
    void Touch(CQMWindow* window) {
        host->OnPenDown(X(window), Y(window), 0);
        host->OnPenUp(X(window), Y(window), 0);
    }
    // The numbers are button positions in the strip, not mode numbers.
    std::vector<int> Enabled() {
        return Indices(strip->GetButtonCount(), [this](int i) { return strip->GetButton(i)->IsEnabled() != 0; });
    }
    std::vector<int> Selected() {
        return Indices(strip->GetButtonCount(), [this](int i) { return strip->GetButton(i)->IsSelected() != 0; });
    }
    std::vector<int> Blinking() {
        return Indices(strip->GetButtonCount(), [this](int i) { return strip->GetButton(i)->IsBlinking() != 0; });
    }
    // The list grows over the whole test unless onCommand is cleared, so expectations name all the
    // ids so far, in order.
    std::vector<int> PassedOn() {
        std::vector<int> ids;
        for (const auto& call : owner->onCommand) ids.push_back(call.id);
        return ids;
    }

    Listener listener;
    std::unique_ptr<CSecurityPartition> partition;
    CSecurityModeStrip* strip = nullptr;
};

TEST_F(ModeStripTest, OneButtonPerShownModeAndHoldToConfirmForCodeFreeArming) {
    // The second value says whether a mode is shown, so Instant gets no button and four modes make
    // three. The third marks a mode as code-free and the fourth is the code's length, 4 for Away.
    Make(0, {{0, 1, 1, 0, "Off"}, {1, 1, 0, 4, "Away"}, {2, 1, 1, 0, "Stay"}, {3, 0, 1, 0, "Instant"}});
    ASSERT_EQ(strip->GetButtonCount(), 3);
    EXPECT_EQ(strip->GetStrip()->GetHeight(), 60 - kStripMargin);
    for (int i = 0; i < 3; ++i) {
        CQMPushButton* button = strip->GetButton(i);
        EXPECT_EQ(button->GetCommandId(), 2000 + i);
        // Disarming takes a code even where the definition calls the first mode code-free.
        const bool hold = i == 2;
        EXPECT_EQ((button->GetFlags() & CQMButton::kHoldToActivate) != 0, hold) << i;
        EXPECT_TRUE(button->m_strGlowText == (hold ? "Hold to Confirm" : "")) << i;
    }
    EXPECT_TRUE(strip->GetButton(1)->GetText() == "Away");
    EXPECT_EQ(Selected(), (std::vector<int>{0}));
    EXPECT_EQ(Enabled(), (std::vector<int>{0, 1, 2}));
}

TEST_F(ModeStripTest, ACodeFreeModeArmsOnlyWhenHeld) {
    Make();
    const std::size_t mark = Mark();
    CQMPushButton* stay = strip->GetButton(2);
    Touch(stay);  // a tap is not enough
    // Gives a late command time to show before the check that there is none.
    Run(600);
    EXPECT_TRUE(CommandsSince(mark).empty());
    host->OnPenDown(X(stay), Y(stay), 0);
    ASSERT_NE(stay->GetPressGlow(), nullptr);
    Run(1300);
    host->OnPenUp(X(stay), Y(stay), 0);
    // The command names the partition and mode 2, with an empty code. The mark was set before the
    // tap, so this also shows that the tap sent nothing.
    EXPECT_EQ(CommandsSince(mark), (Commands{{1062, 0, {kPartition, 2}, ""}}));
    EXPECT_TRUE(PassedOn().empty());
}

TEST_F(ModeStripTest, AModeThatTakesACodeBlinksAndGoesToTheParent) {
    Make();
    const std::size_t mark = Mark();
    Touch(strip->GetButton(1));
    EXPECT_EQ(Blinking(), (std::vector<int>{1}));
    EXPECT_EQ(PassedOn(), (std::vector<int>{2001}));
    Touch(strip->GetButton(0));  // disarming too, and only one button blinks
    EXPECT_EQ(Blinking(), (std::vector<int>{0}));
    EXPECT_EQ(PassedOn(), (std::vector<int>{2001, 2000}));
    strip->Reset();
    EXPECT_TRUE(Blinking().empty());
    // Touches do not move the selection; it follows the partition's status, which is still
    // disarmed.
    EXPECT_EQ(Selected(), (std::vector<int>{0}));
    EXPECT_TRUE(CommandsSince(mark).empty());
}

TEST_F(ModeStripTest, ArmedTheStripIsLockedUnlessTheFlagAllowsChanges) {
    for (int flags : {0, 0x8}) {
        Make(flags);
        // Taken before arming, as the picture of an open button: equal pixels afterwards mean it
        // was not greyed.
        const auto stayOpen = Pixels(strip->GetButton(2));
        // Bit 0x1 means armed and the upper 16 bits hold the mode: 0x10001 is mode 1, armed.
        Status(0x10001);
        EXPECT_EQ(Pixels(strip->GetButton(2)) == stayOpen, flags != 0) << flags;  // greyed when locked
        EXPECT_EQ(Selected(), (std::vector<int>{1})) << flags;
        EXPECT_EQ(Enabled(), flags ? (std::vector<int>{0, 1, 2, 3}) : (std::vector<int>{0})) << flags;
        Status(0x30001);  // a mode without a button: none selected
        EXPECT_TRUE(Selected().empty()) << flags;
        // With bit 0x1 clear the partition is disarmed, so the mode 1 in the upper half is ignored
        // and the first button is selected.
        Status(0x10004);
        EXPECT_EQ(Selected(), (std::vector<int>{0})) << flags;
        EXPECT_EQ(Enabled(), (std::vector<int>{0, 1, 2, 3})) << flags;
        Drop();
    }
}

TEST_F(ModeStripTest, TheStripWatchesThePartitionWhileItLives) {
    auto p = MakePartition();
    const std::size_t mark = Mark();
    {
        // Not added to the owner, so it can simply go out of scope while the partition lives on.
        CSecurityModeStrip local(owner, {0, 0, 320, 60}, p.get());
        EXPECT_TRUE(p->IsSubscribed());
    }
    EXPECT_FALSE(p->IsSubscribed());
    const Commands sent = CommandsSince(mark);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].id, CSecurityPartition::kMsgUnsubscribe);
}

// Adds a keypad to the strip's fixture and shares its partition member; most tests here make no
// strip.
class CodeEntryTest : public ModeStripTest {
protected:
    void TearDown() override {
        DropEntry();
        ModeStripTest::TearDown();
    }
    // A partition already there is kept, so a test can put in its own modes first or open several
    // keypads on the same one. The mode is given by its index in the partition's list, not by its
    // number.
    CSecurityCodeEntry* Open(int modeIndex) {
        if (!partition) partition = MakePartition();
        entry = new CSecurityCodeEntry(owner, {0, 0, 320, 240}, partition.get(), modeIndex);
        owner->AddChild(entry);
        return entry;
    }
    void DropEntry() {
        if (!entry) return;
        owner->RemoveChild(entry);
        delete entry;
        entry = nullptr;
    }
    void Type(const std::string& digits) {
        // Maps a digit to its key slot: 1 to 9 lie in slots 0 to 8 and 0 in slot 10, so "2580"
        // touches 1, 4, 7 and 10. Slot 9 is cancel and slot 11 enter.
        static constexpr int kSlots[10] = {10, 0, 1, 2, 3, 4, 5, 6, 7, 8};
        for (char d : digits) Touch(entry->GetKey(kSlots[d - '0']));
    }
    std::vector<int> Closes() {
        std::vector<int> ids;
        for (const auto& call : owner->onCommand)
            if (call.id == CSecurityCodeEntry::kCloseCommand) ids.push_back(call.id);
        return ids;
    }
    CSecurityCodeEntry* entry = nullptr;
};

TEST_F(CodeEntryTest, TheKeypadSitsInTheMiddleWithEnterOnlyForCodesWithoutALength) {
    Open(1);
    CQM3DButton* one = entry->GetKey(0);
    EXPECT_EQ((CQMRect{one->GetLeft(), one->GetTop(), one->GetWidth(), one->GetHeight()}), (CQMRect{32, 32, 81, 39}));
    EXPECT_EQ(one->GetFontSize(), 176 / 6);
    EXPECT_NE(entry->GetKey(9), nullptr);
    EXPECT_EQ(entry->GetKey(11), nullptr);
    DropEntry();
    Open(3);
    EXPECT_NE(entry->GetKey(11), nullptr);
    DropEntry();
    // A wide window: the keypad keeps to 350 pixels around the centre.
    entry = new CSecurityCodeEntry(host.get(), {0, 0, 480, 320}, partition.get(), 1);
    host->AddChild(entry);
    // The keypad's left edge is at (480 - 350) / 2 = 65, and the first key starts 35 further in, a
    // tenth of 350 just as 32 is of 320.
    EXPECT_EQ(entry->GetKey(0)->GetLeft(), 65 + 35);
    // DropEntry would take it from the owner, but this one is the host's child, so it is removed
    // by hand.
    host->RemoveChild(entry);
    delete entry;
    entry = nullptr;
}

TEST_F(CodeEntryTest, TheCodeGoesOutAtItsLengthAndTheEntryAsksToClose) {
    Open(1);
    const std::size_t mark = Mark();
    Type("2580");
    // The fourth digit sends the code with no enter key, as mode 1 has a length of 4.
    EXPECT_EQ(CommandsSince(mark), (Commands{{1062, 0, {kPartition, 1}, "2580"}}));
    EXPECT_EQ(Closes().size(), 1u);
    EXPECT_EQ(entry->GetDigitCount(), 0);
    EXPECT_FALSE(debug.Contains(u"2580"));  // no trace carries the code
}

TEST_F(CodeEntryTest, WithoutALengthEnterSendsAtMostThirtyTwoDigits) {
    Open(3);
    const std::size_t mark = Mark();
    const std::string typed = "1234567890123456789012345678901234567890";
    Type(typed);
    EXPECT_TRUE(Closes().empty());
    Touch(entry->GetKey(11));
    // Forty digits are typed and the last eight dropped. Index 3 goes out as mode number 5.
    EXPECT_EQ(CommandsSince(mark), (Commands{{1062, 0, {kPartition, 5}, typed.substr(0, 32)}}));
    EXPECT_EQ(Closes().size(), 1u);
}

TEST_F(CodeEntryTest, DisarmingWithoutDigitsSendsNothing) {
    partition = MakePartition(0, {{0, 1, 1, 0, "Off"}, {1, 1, 0, 4, "Away"}});
    Open(0);
    const std::size_t mark = Mark();
    Touch(entry->GetKey(11));
    EXPECT_TRUE(Closes().empty());
    Type("31");
    Touch(entry->GetKey(11));
    // Disarming goes out as 1060, where arming uses 1062. The single command also shows that the
    // empty enter before it sent nothing.
    EXPECT_EQ(CommandsSince(mark), (Commands{{1060, 0, {kPartition, 0}, "31"}}));
}

TEST_F(CodeEntryTest, CancelAndTenSilentSecondsClose) {
    Open(1);
    const std::size_t mark = Mark();
    Type("12");
    Touch(entry->GetKey(9));
    EXPECT_EQ(Closes().size(), 1u);
    EXPECT_EQ(entry->GetDigitCount(), 0);
    DropEntry();
    // Forgets the first close, so that the counts below belong to the second keypad.
    owner->onCommand.clear();

    Open(1);
    Run(9000);
    Type("1");  // every key starts the wait again
    // The key came at 9000, so 9990 more is 18990 after opening but still short of ten seconds
    // since the key; the next 20 pass them.
    Run(9990);
    EXPECT_TRUE(Closes().empty());
    Run(20);
    EXPECT_EQ(Closes().size(), 1u);
    EXPECT_EQ(entry->GetDigitCount(), 0);
    EXPECT_TRUE(CommandsSince(mark).empty());
}

}  // namespace
