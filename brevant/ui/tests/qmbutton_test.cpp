#include "brevant/ui/qmbutton.h"

#include <gtest/gtest.h>

#include <array>

#include "brevant/ui/streamwavdevice.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/tests/buttonfixture.h"
#include "brevant/ui/themesound.h"
#include "common/widetext.h"
#include "tests/support/waituntil.h"

namespace {

using buttontest::ButtonTest;
using Ids = std::vector<int>;

constexpr int kClick = 100, kPress = 101, kRelease = 102, kNone = CQMWindow::kNoCommand;

class Buttons : public ButtonTest {
protected:
    template <class Button = CQMButton>
    Button* Make(CQMRect rect = {10, 20, 100, 40}, int id = kClick) {
        auto* button = new Button(owner, rect, id);
        owner->AddChild(button);
        return button;
    }
};

TEST_F(Buttons, ThePressProtocol) {
    const struct {
        const char* name;
        bool shaded;
        std::uint32_t flags;
        int press, release;
        bool liftInside;
        Ids atTouch, atLift;
    } cases[] = {
        {"tap", false, 0, kNone, kNone, true, {}, {kClick}},
        {"slide off", false, 0, kNone, kNone, false, {}, {}},
        {"press command", false, 0, kPress, kNone, true, {kPress}, {kPress, kClick}},
        {"press command, off", false, 0, kPress, kNone, false, {kPress}, {kPress}},
        {"release command", false, 0, kNone, kRelease, true, {}, {kRelease}},
        {"release command, off", false, 0, kNone, kRelease, false, {}, {kRelease}},
        {"act on press", false, CQMButton::kActOnPress, kNone, kNone, true, {}, {}},
        {"act on press, shaded", true, CQMButton::kActOnPress, kNone, kNone, true, {kClick}, {kClick}},
        // a press command clears act-on-press: the click goes at the release again
        {"act on press with a press command", false, CQMButton::kActOnPress, kPress, kNone, true, {kPress},
         {kPress, kClick}},
        {"shaded tap", true, 0, kNone, kNone, true, {}, {kClick}},
        {"shaded release command, off", true, 0, kNone, kRelease, false, {}, {kRelease}},
    };
    for (const auto& c : cases) {
        owner->sent.clear();
        CQMButton* button = c.shaded ? Make<CQM3DButton>() : Make();
        button->SetFlags(c.flags);
        button->SetCommands(c.press, c.release);
        EXPECT_EQ(button->OnPenDown(60, 40, 0), 1) << c.name;
        EXPECT_EQ(owner->sent, c.atTouch) << c.name;
        if (!c.shaded) button->OnPenMove(300, 200, 0);  // the base button ignores moves
        const int lifted = c.liftInside ? button->OnPenUp(60, 40, 0) : button->OnPenUp(300, 200, 0);
        EXPECT_EQ(owner->sent, c.atLift) << c.name;
        // the shaded act-on-press button has ended its press at the touch
        const bool pressEnded = c.shaded && (c.flags & CQMButton::kActOnPress);
        EXPECT_EQ(lifted, !pressEnded && (c.liftInside || c.release != kNone) ? 1 : 0) << c.name;
        EXPECT_EQ(button->IsPressed(), 0) << c.name;
        delete button;
    }
}

TEST_F(Buttons, APressIsTakenOnceAndOnlyWhereTheButtonIsShown) {
    CQMButton* button = Make();
    EXPECT_EQ(button->OnPenDown(5, 5, 0), 0);
    EXPECT_EQ(button->OnPenDown(60, 40, 0), 1);
    EXPECT_EQ(button->OnPenDown(60, 40, 0), 0);  // already pressed
    button->OnPenUp(60, 40, 0);
    EXPECT_EQ(owner->sent, (Ids{kClick}));
    owner->sent.clear();
    button->Show(0, 1);
    EXPECT_EQ(button->OnPenDown(60, 40, 0), 0);
    EXPECT_EQ(button->OnPenUp(60, 40, 0), 0);  // not pressed
    EXPECT_TRUE(owner->sent.empty());
}

TEST_F(Buttons, ADisabledButtonHandsThePenToItsChildren) {
    CQMButton* button = Make();
    auto* child = new hosttest::Probe(button, {10, 10, 20, 20}, hosttest::kRed, log, "child");
    button->AddChild(child);
    button->Enable(0, 0);
    EXPECT_EQ(button->OnPenDown(25, 35, 0), 1);
    EXPECT_EQ(button->OnPenUp(25, 35, 0), 1);
    EXPECT_EQ(log, (hosttest::Log{"child down", "child up"}));
    EXPECT_EQ(button->IsPressed(), 0);
    EXPECT_TRUE(owner->sent.empty());
}

TEST_F(Buttons, TheHitTestTakesOneMoreColumnAndRowAndFindsNoChildren) {
    CQMButton* button = Make({10, 20, 50, 30});
    button->AddChild(new hosttest::Probe(button, {0, 0, 10, 10}, hosttest::kRed, log, "child"));
    EXPECT_EQ(button->HitTest(10, 20), 1);
    EXPECT_EQ(button->HitTest(60, 50), 1);  // x0 + width, y0 + height
    EXPECT_EQ(button->HitTest(61, 50), 0);
    EXPECT_EQ(button->HitTest(60, 51), 0);
    EXPECT_EQ(button->HitTest(9, 20), 0);
    EXPECT_EQ(button->FindWindowAt(12, 22), button);
    EXPECT_EQ(button->FindWindowAt(0, 0), nullptr);
    EXPECT_EQ(button->OnPenMove(12, 22, 0), 0);
}

TEST_F(Buttons, TheOwnerGetsBothCommandPaths) {
    CQMButton* button = Make();
    owner->answer = 1;
    EXPECT_EQ(button->OnCommand(7, 3), 1);
    ASSERT_EQ(owner->onCommand.size(), 1u);
    EXPECT_EQ(owner->onCommand[0].id, 7);
    EXPECT_EQ(owner->onCommand[0].count, 3);
    EXPECT_EQ(button->SendCommand(8), owner);
    EXPECT_EQ(owner->sent, (Ids{8}));
}

// The ids that came through the repeat path, with the ms since the press.
struct Repeat {
    std::uint32_t at;
    int count;
};

class AutoRepeat : public Buttons {
protected:
    std::vector<Repeat> Hold(CQMButton* button, int ms) {
        std::vector<Repeat> repeats;
        const std::uint32_t start = platform::TickCount();
        button->OnPenDown(X(button), Y(button), 0);
        for (int t = 0; t < ms; t += 10) {
            const std::size_t before = owner->onCommand.size();
            clock.Advance(10);
            host->OnIdle(0);
            for (std::size_t i = before; i < owner->onCommand.size(); ++i)
                repeats.push_back({platform::TickCount() - start, owner->onCommand[i].count});
        }
        return repeats;
    }
};

TEST_F(AutoRepeat, WithTheDefaultsTheCommandRepeatsEveryHalfSecond) {
    CQMButton* plain = Make();
    plain->SetAutoRepeat(1);
    const std::vector<Repeat> repeats = Hold(plain, 1200);
    ASSERT_EQ(repeats.size(), 2u);
    EXPECT_NEAR(repeats[0].at, 500, 20);
    EXPECT_NEAR(repeats[1].at, 1000, 30);
    EXPECT_EQ(repeats[0].count, 1);
    plain->OnPenUp(60, 40, 0);
    // The owner left the repeats unanswered, so each went on as a sent command; the release adds none.
    EXPECT_EQ(owner->sent, (Ids{kClick, kClick}));

    owner->sent.clear();
    owner->onCommand.clear();
    auto* shaded = Make<CQM3DButton>({10, 100, 100, 40});
    shaded->SetAutoRepeat(1);
    shaded->OnPenDown(60, 120, 0);
    EXPECT_EQ(owner->sent, (Ids{kClick}));  // at once
    shaded->OnPenUp(60, 120, 0);
    owner->answer = 1;  // a taken repeat is not sent again
    EXPECT_EQ(Hold(shaded, 1200).size(), 2u);
    EXPECT_EQ(owner->sent, (Ids{kClick, kClick}));
}

TEST_F(AutoRepeat, TheIntervalShrinksAndLateTicksCatchUp) {
    CQMButton* button = Make();
    button->SetAutoRepeat(1);
    button->SetRepeatRate(100, 10, 500, 2500);
    std::vector<Repeat> repeats = Hold(button, 3500);
    ASSERT_GT(repeats.size(), 10u);
    EXPECT_GE(repeats[0].at, 500u);  // nothing before the speed-up delay
    auto gapNear = [&](std::uint32_t at) {
        for (std::size_t i = 1; i < repeats.size(); ++i)
            if (repeats[i].at >= at) return repeats[i].at - repeats[i - 1].at;
        return 0u;
    };
    EXPECT_GE(gapNear(700), 80u);
    EXPECT_LE(gapNear(1750), 70u);
    EXPECT_GE(gapNear(1750), 40u);
    EXPECT_LE(gapNear(3200), 20u);
    // Ticks that come late deliver the repeats they missed, at most 100.
    owner->onCommand.clear();
    clock.Advance(600);
    host->OnIdle(0);
    ASSERT_EQ(owner->onCommand.size(), 1u);
    EXPECT_EQ(owner->onCommand[0].count, 60);
    clock.Advance(5000);
    host->OnIdle(0);
    EXPECT_EQ(owner->onCommand.back().count, 100);
}

TEST_F(AutoRepeat, ADisabledHeldButtonStopsAndTakesTheNextPressWhenEnabledAgain) {
    CQMButton* button = Make();
    button->SetAutoRepeat(1);
    EXPECT_EQ(Hold(button, 700).size(), 1u);
    button->Enable(0, 0);
    EXPECT_TRUE(Hold(button, 1500).empty());
    EXPECT_EQ(button->IsPressed(), 0);
    button->Enable(1, 0);
    EXPECT_EQ(button->OnPenDown(60, 40, 0), 1);
    EXPECT_EQ(button->IsPressed(), 1);
}

TEST_F(AutoRepeat, RatesOfZeroRepeatWithoutDividingByZero) {
    for (const auto& rate : {std::array{0, 0, 0, 0}, std::array{0, 0, 0, 100}, std::array{0, 0, 100, 100}}) {
        owner->onCommand.clear();
        CQMButton* button = Make();
        button->SetAutoRepeat(1);
        button->SetRepeatRate(rate[0], rate[1], rate[2], rate[3]);
        EXPECT_FALSE(Hold(button, 400).empty());
        delete button;
    }
}

TEST_F(Buttons, TheHighlightFadesAndBlinks) {
    CQMButton* button = Make();
    Tap(button);
    EXPECT_EQ(button->GetHighlightLevel(), 16);
    host->invalidated.clear();
    Run(100);
    EXPECT_NEAR(button->GetHighlightLevel(), 8, 1);
    EXPECT_FALSE(host->invalidated.empty());
    Run(110);
    EXPECT_EQ(button->GetHighlightLevel(), 0);

    button->SetBlinking(1);
    host->OnIdle(0);
    std::vector<int> levels;
    for (int i = 0; i < 5; ++i) {
        Run(150);
        levels.push_back(button->GetHighlightLevel());
    }
    // 16 -> 0 -> 16 -> 0 in half cycles of 300 ms (each new half cycle starts on the next pass)
    const int expected[] = {8, 0, 8, 16, 8};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(levels[i], expected[i], 2) << i;
    button->StopAnimation();
    EXPECT_EQ(button->GetHighlightLevel(), 0);
    Run(300);
    EXPECT_EQ(button->GetHighlightLevel(), 0);
}

TEST_F(Buttons, NoHighlightRunsWhileTheButtonIsBlocked) {
    CQMButton* button = Make();
    host->blocked = 1;
    Tap(button);
    Run(300);
    EXPECT_EQ(button->GetHighlightLevel(), 16);
    EXPECT_EQ(button->DeferPaint(), 1);
    host->blocked = 0;
    EXPECT_EQ(button->DeferPaint(), 0);
}

TEST_F(Buttons, ACancelNoticeEndsThePressWithoutACommand) {
    CQMButton* button = Make();
    button->SetAutoRepeat(1);
    button->OnPenDown(60, 40, 0);
    host->NotifyChildren();
    EXPECT_EQ(button->IsPressed(), 0);
    Run(1000);
    EXPECT_EQ(button->OnPenUp(60, 40, 0), 0);
    EXPECT_TRUE(owner->sent.empty());
}

TEST_F(Buttons, ReleaseQuietlyAndClick) {
    CQMButton* button = Make();
    button->OnPenDown(60, 40, 0);
    button->ReleaseQuietly();
    EXPECT_EQ(button->IsPressed(), 0);
    EXPECT_TRUE(owner->sent.empty());
    button->Click();
    EXPECT_EQ(owner->sent, (Ids{kClick}));
}

TEST_F(Buttons, LayoutCodes) {
    theme.SetMetric(44, 32);
    const struct {
        int code;
        CQMRect icon, text;
    } cases[] = {
        // 200 x 60, edge 2, no bevel: the inner rectangle is (1, 1, 198, 58)
        {4, {157, 10, 42, 41}, {1, 1, 157, 58}},
        {5, {1, 10, 41, 41}, {41, 1, 158, 58}},
        {2, {178, 20, 21, 20}, {1, 1, 178, 58}},
        {1, {84, 14, 32, 32}, {1, 1, 198, 58}},
        {7, {141, 1, 58, 58}, {1, 1, 141, 58}},
        {0x10, {1, 21, 198, 38}, {1, 1, 198, 21}},
        {0x14, {1, 1, 198, 29}, {1, 29, 198, 30}},
        {0x22, {79, 9, 43, 43}, {1, 1, 198, 58}},
        {0x23, {1, 10, 198, 20}, {1, 29, 198, 30}},
        {0x28, {1, 20, 198, 39}, {1, 1, 198, 20}},
        {0x33, {1, 1, 198, 58}, {0, 0, 0, 0}},
        {0x37, {90, 20, 20, 20}, {1, 1, 198, 58}},
        {0x40, {1, 1, 198, 58}, {1, 1, 198, 58}},  // not in the table
    };
    CQMButton* button = Make({0, 0, 200, 60});
    button->SetShape(0, 2, 0);
    button->SetFontSize(20);
    for (const auto& c : cases) {
        button->SetIcon(CQMString(""), c.code);
        EXPECT_EQ(button->GetIconRect(), c.icon) << std::hex << c.code;
        EXPECT_EQ(button->GetInnerRect(), c.text) << std::hex << c.code;
    }
    // 0x22 moves its square by percentages of the inner size.
    button->SetIconOffset(10, -10);
    button->SetIcon(CQMString(""), 0x22);
    EXPECT_EQ(button->GetIconRect(), (CQMRect{98, 4, 43, 43}));
}

TEST_F(Buttons, TheFrameInsetFollowsEdgeAndBevel) {
    const struct {
        int edge, bevel, height;
        CQMRect inner;
    } cases[] = {
        {2, 0, 60, {1, 1, 98, 58}},  // no bevel: half the edge
        {1, 0, 60, {2, 0, 96, 60}},  // a thin edge keeps 2 pixels sideways
        {4, 6, 60, {7, 7, 86, 46}},  // edge + bevel / 2
        {8, 2, 20, {3, 3, 94, 14}},  // a low button: bevel + (height - 2 bevel) / 16
    };
    for (const auto& c : cases) {
        CQMButton* button = Make({0, 0, 100, c.height});
        button->SetShape(0, c.edge, c.bevel);
        EXPECT_EQ(button->GetFrameInnerRect(), c.inner) << c.edge << "/" << c.bevel;
        delete button;
    }
}

TEST_F(Buttons, ANarrowButtonKeepsTheLeftColumnInside) {
    CQMButton* button = Make({0, 0, 30, 60});
    button->SetShape(0, 2, 0);
    button->SetFontSize(20);
    button->SetIcon(CQMString(""), 5);
    EXPECT_EQ(button->GetIconRect().width, 28);
}

TEST_F(Buttons, SymbolsNameTransportIcons) {
    CQMButton* button = Make();
    const struct {
        int n;
        const char16_t* name;
    } cases[] = {{1, u"MAIN\\96PT\\TRANSPORT\\PLAY"}, {10, u"MAIN\\96PT\\TRANSPORT\\TRACK_FORWARD"},
                 {27, u"MAIN\\96PT\\TRANSPORT\\ADVANCE"}, {0, u""}, {22, u""}, {28, u""}};
    for (const auto& c : cases) {
        button->SetSymbol(1);
        button->SetSymbol(c.n);
        EXPECT_EQ(WideText(button->GetIconName()), c.name) << c.n;
        EXPECT_EQ(button->GetIcon() != nullptr, c.name[0] != 0) << c.n;
    }
    button->SetSymbolOrIcon(22, CQMString("ROOMS\\KITCHEN"));
    EXPECT_EQ(WideText(button->GetIconName()), u"ROOMS\\KITCHEN");
    button->SetSymbolOrIcon(2, CQMString("ROOMS\\KITCHEN"));
    EXPECT_EQ(WideText(button->GetIconName()), u"MAIN\\96PT\\TRANSPORT\\STOP");
}

TEST_F(Buttons, IconsAreSharedThroughTheCacheAndFetchedAgainAfterAFlush) {
    CQMButton* a = Make();
    CQMButton* b = Make();
    a->SetIcon(CQMString("ROOMS\\KITCHEN"), 4);
    b->SetIcon(CQMString("ROOMS\\KITCHEN"), -1);
    EXPECT_EQ(a->GetIcon(), b->GetIcon());
    EXPECT_EQ(a->GetLayoutCode(), 4);
    EXPECT_EQ(b->GetLayoutCode(), 1);
    icons.FlushIcons();
    CIcon* again = a->GetIcon();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(icons.Contains(again));
    EXPECT_EQ(WideText(again->GetName()), u"ROOMS\\KITCHEN");
    // The variant bits pick the recoloured icon.
    theme.SetMetric(27, 0x10);
    b->SetFlags(CQMButton::kIconTinted);
    b->SetIcon(CQMString("ROOMS\\KITCHEN"), -1);
    EXPECT_NE(b->GetIcon(), a->GetIcon());
    EXPECT_EQ(b->GetIcon()->GetVariant(), CIcon::kVariantTinted);
}

class Sounds : public Buttons {
protected:
    void SetUp() override {
        Buttons::SetUp();
        g_pWaveDevice = &device;
    }
    void TearDown() override {
        g_pWaveDevice = nullptr;
        Buttons::TearDown();
    }
    CStreamWavDevice device{platform::WaveBackEnd::Null};
};

TEST_F(Sounds, APressPlaysTheLoadedSoundAndAMissingOneNothing) {
    std::vector<std::uint8_t> wave = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                      1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 8, 0,
                                      'd', 'a', 't', 'a', 80, 0, 0, 0};
    wave.resize(wave.size() + 80, 0x80);
    controller.OnRequest(CThemeSound::kMsgSoundRequest, [wave](const qmtest::WireRecord& request) {
        // The controller has no "missing.wav".
        const std::string asked(request.data.begin(), request.data.end());
        if (asked.find("missing") != std::string::npos || asked.find(std::string("m\0i\0s", 5)) != std::string::npos)
            return std::vector<qmtest::WireRecord>{};
        return std::vector<qmtest::WireRecord>{{request.senderId, CThemeSound::kMsgSound, wave}};
    });
    LogInToController();
    CQMButton* button = Make();
    EXPECT_EQ(theme.FindSound(CQMString("")), nullptr);  // the theme names no sounds: none made
    button->SetPressSound(CQMString("press.wav"));
    button->SetReleaseSound(CQMString("missing.wav"));
    CThemeSound* press = theme.FindSound(CQMString("press.wav"));
    ASSERT_NE(press, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return press->IsLoaded() != 0; }));
    Tap(button);  // the release sound is not there: it plays nothing
    clock.Advance(100);
    EXPECT_TRUE(qmtest::WaitUntil([&] { device.OnIdle();
        return static_cast<std::size_t>(device.GetBytesPlayed()) == 80; }));
    EXPECT_EQ(owner->sent, (Ids{kClick}));
}

}  // namespace
