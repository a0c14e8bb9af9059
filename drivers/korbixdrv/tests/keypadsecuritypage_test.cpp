// The keypad's security page: the arming grid by the number of listed modes with its buttons
// capped to the screen, the code pad and what reaches the panel, the code never traced and gone
// once used, and no switching between partitions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drivers/korbixdrv/tests/keypadpagesfixture.h"
#include "drivers/korbixdrv/ukobutton.h"
#include "drivers/korbixdrv/ukosecuritypage.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "tests/support/recordingsecuritypanel.h"
#include "varkel/system/system.h"

namespace {

using Panel = qmtest::RecordingSecurityPanel;

class KeypadSecurityPage : public qmtest::KeypadPagesTest {
protected:
    CSecPartition* Partition(CUKOQM* keypad, const std::vector<Panel::Mode>& modes) {
        panel = new Panel;
        system->AddComponent(panel, 0);
        panel->AddModes(modes);
        CSecPartition* partition = panel->AddNewPartition();
        partition->Name(CQMString("Main Floor"));
        Configure(keypad, partition->ID(), CUKOQM::kNone);
        return partition;
    }
    static CUKOButton* ByLabel(const CUKOSecurityPage& page, const char* label) {
        for (CUKOButton* button : Windows<CUKOButton>(page))
            if (button->Label() == CQMString(label)) return button;
        return nullptr;
    }
    void Type(CUKOSecurityPage& page, const std::string& digits) {
        for (char digit : digits) Tap(page, *ByLabel(page, std::string(1, digit).c_str()));
    }
    Panel* panel = nullptr;
};

TEST_F(KeypadSecurityPage, ListedModesFormAGridOfButtonsCappedToTheScreenAndCentredInTheirCells) {
    struct Case {
        int listed;
        int rows, columns;
    };
    for (const Case& c : {Case{3, 1, 3}, Case{4, 2, 2}, Case{5, 2, 3}, Case{7, 3, 3}}) {
        SCOPED_TRACE(c.listed);
        std::vector<Panel::Mode> modes{{"Hidden", 4, 0}};
        for (int i = 0; i < c.listed; ++i) modes.push_back({"Mode", 4, 1});
        Partition(large, modes);
        CUKOSecurityPage page(*large);
        const std::vector<CUKOButton*>& buttons = page.ArmingButtons();
        ASSERT_EQ(static_cast<int>(buttons.size()), c.listed);
        // The area below the bar less 4 all round and the status line's 32: (4, 71, 212, 101).
        const CQMRect area(4, 71, 212, 101);
        for (int i = 0; i < c.listed; ++i) {
            const CQMRect cell = area.CreateYSection(i % c.rows, c.rows, 2).CreateXSection(i / c.rows, c.columns, 2);
            const CQMRect& r = buttons[static_cast<std::size_t>(i)]->Rect();
            // At most 88 by 44 on a 220 by 176 screen, in the middle of its cell.
            EXPECT_EQ(r.width, std::min(cell.width, 88)) << i;
            EXPECT_EQ(r.height, std::min(cell.height, 44)) << i;
            EXPECT_EQ(r.x - cell.x, (cell.width - r.width) / 2) << i;
            EXPECT_EQ(r.y - cell.y, (cell.height - r.height) / 2) << i;
            EXPECT_EQ(buttons[static_cast<std::size_t>(i)]->CommandID(), 1001 + i);
        }
    }
    // The title stays the page's, and keys 0 and 1 are not the page's.
    CUKOSecurityPage page(*large);
    EXPECT_EQ(page.TitleText()->Text(), CQMString("SECURITY"));
    EXPECT_EQ(page.OnKey(0), 0);
    EXPECT_EQ(page.OnKey(1), 0);
}

TEST_F(KeypadSecurityPage, TheCodePadSendsTheCodeToThePanelOnlyAndForgetsIt) {
    CSecPartition* partition = Partition(large, {{"Disarm", 4, 1}, {"Away", 0, 1}, {"Stay", -1, 1}});
    CUKOSecurityPage page(*large);
    page.Tick();
    EXPECT_EQ(page.StatusText()->Text(), CQMString("Not Ready"));
    // An arming mode without code arms at once and the list stays.
    Tap(page, *ByLabel(page, "Stay"));
    EXPECT_EQ(panel->asks, std::vector<std::string>{"autoarm " + std::to_string(partition->ID()) + " 2"});
    EXPECT_EQ(page.PadState(), 0);
    // The first mode's four digits disarm at the fourth.
    Tap(page, *ByLabel(page, "Disarm"));
    EXPECT_EQ(page.PadState(), 1);
    EXPECT_EQ(Windows<CUKOButton>(page).size(), 12u);
    Type(page, "483");
    EXPECT_EQ(page.CodeLength(), 3);
    Type(page, "9");
    EXPECT_EQ(panel->asks.back(), "disarm " + std::to_string(partition->ID()) + " 4839");
    EXPECT_EQ(page.PadState(), 0);
    EXPECT_EQ(page.CodeLength(), 0);
    // A code ended by "Enter" arms with the mode's index; "Cancel" sends nothing.
    Tap(page, *ByLabel(page, "Away"));
    Type(page, "271828");
    Tap(page, *ByLabel(page, "Enter"));
    EXPECT_EQ(panel->asks.back(), "arm " + std::to_string(partition->ID()) + " 1 271828");
    Tap(page, *ByLabel(page, "Away"));
    Type(page, "55");
    Tap(page, *ByLabel(page, "Cancel"));
    EXPECT_EQ(panel->asks.size(), 3u);
    EXPECT_EQ(page.CodeLength(), 0);
    // No code reaches the trace.
    const std::string trace = TraceLog();
    for (const char* code : {"4839", "271828"}) EXPECT_EQ(trace.find(code), std::string::npos) << code;
    // The partition's notice latches its mode on the next tick.
    partition->ArmingMode(1);
    page.NotifyState(0, 0);
    page.Tick();
    EXPECT_TRUE(page.ArmingButtons()[1]->IsLatched());
    EXPECT_FALSE(page.ArmingButtons()[0]->IsLatched());
}

}  // namespace
