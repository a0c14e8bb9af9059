#include "brevant/pages/security/securitycodepad.h"

#include "brevant/pages/security/securitycontrols.h"
#include "brevant/pages/security/securitykeypadpanel.h"
#include "brevant/pages/security/tests/securityfixture.h"
#include "brevant/ui/controlfactory.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/rregion.h"

namespace {

using namespace securitytest;
using Commands = std::vector<Command>;

constexpr int kDigitKeys[10] = {10, 0, 1, 2, 3, 4, 5, 6, 7, 8};  // key slot of each digit
constexpr int kCancelKey = 9;
constexpr int kEnterKey = 11;

class CodePadTest : public SecurityTest {
protected:
    void SetUp() override {
        SecurityTest::SetUp();
        RegisterSecurityControls();
    }
    void TearDown() override {
        DropPanel();
        SecurityTest::TearDown();
    }

    // The layout control for partition 4, answered with this definition (none: no answer).
    CSecurityKeypadPanel* MakePanel(const std::vector<Mode>& modes = kModes, int flags = 0, bool answer = true) {
        auto answerWith = [modes, flags, answer](const qmtest::WireRecord& request) {
            if (!answer) return std::vector<qmtest::WireRecord>{};
            CQMMSG reply(request.senderId, CSecurityPartition::kMsgDefinition);
            PutDefinition(reply, flags, modes, kZones);
            return std::vector<qmtest::WireRecord>{qmtest::WireRecord::From(reply)};
        };
        controller.OnRequest(CSecurityPartition::kMsgDefinitionRequest, answerWith);
        CControlDef def;
        def.m_type = 122;
        def.m_id = kPartition;
        CQMWindow* made;
        if (answer) {
            made = CreateControl(nullptr, owner, {0, 0, 320, 240}, def, 0, nullptr, 0);
        } else {
            servertest::ClockTicker ticker(clock, 200);  // the query's wait runs out
            made = CreateControl(nullptr, owner, {0, 0, 320, 240}, def, 0, nullptr, 0);
        }
        panel = dynamic_cast<CSecurityKeypadPanel*>(made);
        EXPECT_NE(panel, nullptr);
        owner->AddChild(made);
        pad = panel->GetCodePad();
        if (answer) panel->GetPartition()->AddSink(&listener);
        return panel;
    }
    void DropPanel() {
        if (!panel) return;
        panel->GetPartition()->RemoveSink(&listener);
        owner->RemoveChild(panel);
        delete panel;
        panel = nullptr;
    }
    void Status(int status) { Deliver(securitytest::Status(panel->GetPartition()->ID(), {}, {}, status), listener); }

    // A touch at the window's centre, through the window tree.
    void Touch(CQMWindow* window) {
        host->OnPenDown(X(window), Y(window), 0);
        host->OnPenUp(X(window), Y(window), 0);
    }
    void Type(const char* digits) {
        for (const char* d = digits; *d; ++d) Touch(pad->GetKey(kDigitKeys[*d - '0']));
    }
    int EnabledKeys() {
        int enabled = 0;
        for (int i = 0; i < CQMWindow::kKeypadKeys; ++i) enabled += pad->GetKey(i)->IsEnabled();
        return enabled;
    }
    std::vector<int> Selected() {
        return Indices(pad->GetModeButtonCount(), [this](int i) { return pad->GetModeButton(i)->IsSelected() != 0; });
    }
    static CQMRect RectOf(CQMWindow* w) { return {w->GetLeft(), w->GetTop(), w->GetWidth(), w->GetHeight()}; }

    Listener listener;
    CSecurityKeypadPanel* panel = nullptr;
    CSecurityCodePad* pad = nullptr;
};

TEST_F(CodePadTest, TheControlAsksForItsPartitionAndSubscribesIt) {
    const std::size_t mark = Mark();
    MakePanel();
    CSecurityPartition* p = panel->GetPartition();
    EXPECT_EQ(p->GetModeCount(), 4);
    std::vector<Command> sent = CommandsSince(mark);
    ASSERT_EQ(sent.size(), 3u) << testing::PrintToString(sent);
    EXPECT_EQ(sent[0].id, CSecurityPartition::kMsgDefinitionRequest);
    EXPECT_NE(sent[0].sender, 0);  // a query: the answer comes back to it
    EXPECT_EQ(sent[0].ints, (std::vector<std::int32_t>{kPartition}));
    EXPECT_EQ(sent[1], (Command{1009, 0, {p->ID(), kPartition}, ""}));
    EXPECT_EQ(sent[2], (Command{1013, p->ID(), {kPartition}, ""}));
    EXPECT_EQ(EnabledKeys(), 0);
    EXPECT_EQ(pad->GetPendingMode(), -1);
    EXPECT_EQ(Selected(), (std::vector<int>{0}));  // disarmed: the disarm button
}

TEST_F(CodePadTest, WithoutADefinitionThePadHasNoModesAndItsKeysStayOff) {
    const std::size_t mark = Mark();
    MakePanel(kModes, 0, false);
    EXPECT_EQ(pad->GetModeButtonCount(), 0);
    EXPECT_EQ(RectOf(pad->GetKeypadRegion()), (CQMRect{0, 48, 320, 192}));  // the lower four fifths
    Type("1234");
    Touch(pad->GetKey(kEnterKey));
    EXPECT_EQ(EnabledKeys(), 0);
    std::vector<Command> sent = CommandsSince(mark);
    ASSERT_EQ(sent.size(), 1u) << testing::PrintToString(sent);  // the question only
    EXPECT_EQ(sent[0].id, CSecurityPartition::kMsgDefinitionRequest);
}

TEST_F(CodePadTest, ModeBandAndKeypadGeometry) {
    std::vector<Mode> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back({i, 1, 0, 4, "Mode"});
    const struct {
        std::vector<Mode> modes;
        std::vector<CQMRect> buttons;  // the first, the last of the first row, the last
        CQMRect region;
    } cases[] = {
        {kModes, {{0, 0, 78, 43}, {240, 0, 78, 43}, {240, 0, 78, 43}}, {0, 48, 320, 192}},
        // five: two rows of three and two, the band two sixths of the height
        {{kModes[0], kModes[1], kModes[2], kModes[4], {6, 1, 0, 4, "Fifth"}},
         {{0, 0, 105, 36}, {214, 0, 105, 36}, {107, 38, 105, 36}},
         {0, 80, 320, 160}},
        {twelve, {{0, 0, 78, 31}, {240, 0, 78, 31}, {240, 66, 78, 31}}, {0, 102, 320, 138}},
    };
    for (const auto& c : cases) {
        auto partition = MakePartition(0, c.modes);
        CSecurityCodePad local(owner, {0, 0, 320, 240}, partition.get());
        const int n = local.GetModeButtonCount();
        const int perRow = n > 4 ? (n + (n + 3) / 4 - 1) / ((n + 3) / 4) : n;
        EXPECT_EQ(n, partition->GetModeCount());
        EXPECT_EQ(RectOf(local.GetModeButton(0)), c.buttons[0]) << n;
        EXPECT_EQ(RectOf(local.GetModeButton(perRow - 1)), c.buttons[1]) << n;
        EXPECT_EQ(RectOf(local.GetModeButton(n - 1)), c.buttons[2]) << n;
        EXPECT_EQ(RectOf(local.GetKeypadRegion()), c.region) << n;
        EXPECT_EQ(local.GetModeButton(0)->GetTextFormat() & 0xFF, 18);
        if (n == 12) {
            local.OnCommand(2031, 1);  // the twelfth button's command is beyond the range
            EXPECT_EQ(local.GetPendingMode(), -1);
            local.OnCommand(2030, 1);
            EXPECT_EQ(local.GetPendingMode(), 10);
        }
    }
}

TEST_F(CodePadTest, ACodeOfFourGoesOutAtTheFourthDigit) {
    MakePanel();
    const std::size_t mark = Mark();
    Touch(pad->GetModeButton(1));
    EXPECT_EQ(pad->GetPendingMode(), 1);
    EXPECT_EQ(EnabledKeys(), 12);
    Type("1234");
    EXPECT_EQ(pad->GetPendingMode(), -1);
    EXPECT_EQ(EnabledKeys(), 0);
    EXPECT_EQ(pad->GetDigitCount(), 0);
    Type("5");  // the keys are off again: nothing pends
    EXPECT_EQ(CommandsSince(mark), (Commands{{1062, 0, {kPartition, 1}, "1234"}}));
    EXPECT_TRUE(owner->onCommand.empty());  // the panel keeps the pad's note to itself
}

TEST_F(CodePadTest, ModesWithoutALengthWaitForEnterAndCodeFreeModesGoAtOnce) {
    MakePanel();
    const std::size_t mark = Mark();
    Touch(pad->GetModeButton(3));  // Night: on Enter
    Type("98765");
    EXPECT_EQ(pad->GetPendingMode(), 3);
    Touch(pad->GetKey(kEnterKey));
    Touch(pad->GetModeButton(2));  // Stay: code-free
    EXPECT_EQ(pad->GetPendingMode(), -1);
    EXPECT_EQ(CommandsSince(mark), (Commands{{1062, 0, {kPartition, 5}, "98765"}, {1062, 0, {kPartition, 2}, ""}}));
}

TEST_F(CodePadTest, ThePadTellsItsParentOfEveryCommand) {
    auto partition = MakePartition();
    CSecurityCodePad local(owner, {0, 0, 320, 240}, partition.get());
    local.OnCommand(2022, 1);  // Stay: at once
    local.OnCommand(2021, 1);
    for (int digit : {1, 2, 3, 4}) local.OnCommand(CQMWindow::kKeypadDigitCommand + digit, 1);
    local.OnCommand(2021, 1);
    local.OnCommand(CQMWindow::kKeypadCancelCommand, 1);
    std::vector<int> ids;
    for (const auto& call : owner->onCommand) ids.push_back(call.id);
    EXPECT_EQ(ids, (std::vector<int>{11038, 11038}));
}

TEST_F(CodePadTest, DisarmingAlwaysTakesACode) {
    // The first mode says code-free and has no code length: the pad still waits for digits.
    MakePanel({{0, 1, 1, 0, "Off"}, {1, 1, 0, 4, "Away"}});
    const std::size_t mark = Mark();
    Touch(pad->GetModeButton(0));
    EXPECT_EQ(pad->GetPendingMode(), 0);
    Touch(pad->GetKey(kEnterKey));  // no digits yet: nothing goes, the mode still pends
    EXPECT_EQ(pad->GetPendingMode(), 0);
    Type("42");
    Touch(pad->GetKey(kEnterKey));
    EXPECT_EQ(CommandsSince(mark), (Commands{{1060, 0, {kPartition, 0}, "42"}}));
}

TEST_F(CodePadTest, CancelAnotherModeAndSilenceDropThePendingMode) {
    MakePanel();
    const std::size_t mark = Mark();
    Touch(pad->GetModeButton(1));
    Type("12");
    Touch(pad->GetKey(kCancelKey));
    EXPECT_EQ(pad->GetPendingMode(), -1);
    EXPECT_EQ(pad->GetDigitCount(), 0);
    EXPECT_EQ(EnabledKeys(), 0);

    Touch(pad->GetModeButton(1));
    Type("12");
    Touch(pad->GetModeButton(3));  // a new choice starts a new code
    EXPECT_EQ(pad->GetPendingMode(), 3);
    EXPECT_EQ(pad->GetDigitCount(), 0);

    // Thirty seconds after the last digit, across the wrap of the tick count.
    clock.SetTick(0xFFFFFFFFu - 20000);
    Type("7");
    Run(29990);
    EXPECT_EQ(pad->GetPendingMode(), 3);
    Type("7");  // input starts the wait again
    Run(29990);
    EXPECT_EQ(pad->GetPendingMode(), 3);
    Run(30);
    EXPECT_EQ(pad->GetPendingMode(), -1);
    EXPECT_EQ(pad->GetDigitCount(), 0);
    EXPECT_EQ(EnabledKeys(), 0);
    EXPECT_TRUE(CommandsSince(mark).empty());
}

TEST_F(CodePadTest, TheModeButtonsShowTheCurrentMode) {
    MakePanel();
    const struct {
        int status;
        std::vector<int> selected;
    } cases[] = {
        {0x10001, {1}},
        {0x50001, {3}},
        {0x30001, {}},  // the mode has no button
        {0x00001, {}},  // armed in the disarm position's mode
        {0x50004, {0}},  // disarmed
    };
    for (const auto& c : cases) {
        Status(c.status);
        EXPECT_EQ(Selected(), c.selected) << std::hex << c.status;
    }
    // While a mode pends the buttons are left alone.
    Touch(pad->GetModeButton(2 - 1));
    const std::vector<int> chosen = Selected();
    Status(0x10001);
    EXPECT_EQ(Selected(), chosen);
}

TEST_F(CodePadTest, DisablingThePadLeavesTheKeysToThePendingMode) {
    MakePanel();
    Touch(pad->GetModeButton(1));
    pad->Enable(0, 0);
    EXPECT_EQ(EnabledKeys(), 12);
    EXPECT_EQ(pad->GetKeypadRegion()->IsEnabled(), 0);
    pad->Enable(1, 0);
    Touch(pad->GetKey(kCancelKey));
    pad->Enable(1, 0);
    EXPECT_EQ(EnabledKeys(), 0);
}

TEST_F(CodePadTest, KeysAndModeButtonsShowTheirStateOnScreen) {
    MakePanel();
    CQM3DButton* key = pad->GetKey(4);
    CQMPushButton* away = pad->GetModeButton(1);
    const auto keyOff = Pixels(key);
    const auto awayOff = Pixels(away);
    Touch(away);
    Run(300);  // the selection's fade
    EXPECT_NE(Pixels(key), keyOff);
    EXPECT_NE(Pixels(away), awayOff);
    Touch(pad->GetKey(kCancelKey));
    Run(300);
    EXPECT_EQ(Pixels(key), keyOff);
    EXPECT_EQ(Pixels(away), awayOff);
}

}  // namespace
