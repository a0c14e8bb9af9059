// The security page on the simulated remote: the arming grid, the code pad with each kind of code
// length, what reaches the panel's component, the status and latch, and the keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drivers/pk7drv/pk7button.h"
#include "drivers/pk7drv/pk7securitypage.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "drivers/pk7drv/tests/pk7pagefixture.h"
#include "tests/support/recordingsecuritypanel.h"
#include "varkel/security/secpartition.h"
#include "varkel/security/securitysystem.h"

namespace {

using pk7test::Sim;

constexpr int kSecurity = 3;

using Panel = qmtest::RecordingSecurityPanel;
using Mode = Panel::Mode;

class PK7SecurityPage : public pk7test::PageFixture {
protected:
    // A panel with these arming modes and partitions named "Area 1" ...
    CPK7SecurityPage* Security(const std::vector<Mode>& modes, int partitions = 1) {
        panel = new Panel;
        system->AddComponent(panel, 0);
        panel->AddModes(modes);
        std::vector<int> ids;
        for (int i = 0; i < partitions; ++i) {
            CSecPartition* p = panel->AddNewPartition();
            p->Name(CQMString(("Area " + std::to_string(i + 1)).c_str()));
            ids.push_back(p->ID());
        }
        EXPECT_TRUE(Reconfigure(0, CPK7Device::kNone, {{}, {}, {}, ids, {}}));
        return Show<CPK7SecurityPage>(kSecurity);
    }
    static std::vector<CPK7Button*> Buttons(CPK7SecurityPage* page) {
        std::vector<CPK7Button*> buttons;
        for (const auto& child : page->Children())
            if (auto* button = dynamic_cast<CPK7Button*>(child.get())) buttons.push_back(button);
        return buttons;
    }
    static CPK7Button* ByLabel(CPK7SecurityPage* page, const char* label) {
        for (CPK7Button* b : Buttons(page))
            if (b->Label() == CQMString(label)) return b;
        return nullptr;
    }
    // Types the digits on the pad, each touched and lifted.
    void Type(CPK7SecurityPage* page, const std::string& digits) {
        for (char d : digits) {
            CPK7Button* key = ByLabel(page, std::string(1, d).c_str());
            ASSERT_NE(key, nullptr) << d;
            ASSERT_TRUE(Tap(key->Rect()));
        }
    }
    Panel* panel = nullptr;
};

TEST_F(PK7SecurityPage, TheGridFollowsTheNumberOfListedModesFillingAColumnFirst) {
    struct Case {
        int listed;
        int rows;
        int columns;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{3, 3, 1}, Case{4, 4, 1}, Case{5, 4, 2}, Case{6, 4, 2}, Case{7, 3, 3}, Case{10, 3, 3}}) {
        SCOPED_TRACE(c.listed);
        // An unlisted mode first: the buttons keep the system's indexes.
        std::vector<Mode> modes{{"Hidden", 0, 0}};
        for (int i = 0; i < c.listed; ++i) modes.push_back({"M", -1, 1});
        CPK7SecurityPage* page = Security(modes);
        ASSERT_NE(page, nullptr);
        const std::vector<CPK7Button*>& buttons = page->ArmingButtons();
        ASSERT_EQ(static_cast<int>(buttons.size()), std::min(c.listed, 9));
        EXPECT_EQ(buttons[0]->CommandID(), 1001);
        // The client area less 4 is (4, 26, 232, 268), less the status strip (4, 74, 232, 220).
        CQMRect grid(4, 74, 232, 220);
        grid.CenterDownTo(c.columns * 200, c.rows * 70);
        EXPECT_EQ(buttons[0]->Rect(), grid.CreateYSection(0, c.rows, 2).CreateXSection(0, c.columns, 2));
        if (c.listed == 5) {
            EXPECT_EQ(buttons[4]->Rect(), grid.CreateYSection(0, 4, 2).CreateXSection(1, 2, 2));
        }
        if (c.listed == 10) {
            EXPECT_TRUE(Traced("arming mode 10 has no room"));
        }
    }
}

TEST_F(PK7SecurityPage, EachCodeLengthSendsItsWayAndTheFirstModeDisarms) {
    CPK7SecurityPage* page = Security({{"Disarm", 4, 1}, {"Away", 4, 1}, {"Stay", 0, 1}, {"Instant", -1, 1}});
    const int area = page->PageDevice()->CurrentPartition()->ID();
    const std::string id = std::to_string(area);
    // No code: armed at the touch, the list stays.
    ASSERT_TRUE(Tap(page->ArmingButtons()[3]->Rect()));
    EXPECT_EQ(panel->asks, std::vector<std::string>{"autoarm " + id + " 3"});
    EXPECT_EQ(page->PadState(), 0);
    // A fixed length: the fourth digit sends at once and the list comes back.
    ASSERT_TRUE(Tap(page->ArmingButtons()[1]->Rect()));
    EXPECT_EQ(page->PadState(), 2);
    EXPECT_EQ(Buttons(page).size(), 12u);
    Type(page, "1234");
    EXPECT_EQ(panel->asks.back(), "arm " + id + " 1 1234");
    EXPECT_EQ(page->PadState(), 0);
    // Enter before the length is reached sends what there is; mode 0 disarms.
    ASSERT_TRUE(Tap(page->ArmingButtons()[0]->Rect()));
    Type(page, "90");
    ASSERT_TRUE(Tap(ByLabel(page, "Enter")->Rect()));
    EXPECT_EQ(panel->asks.back(), "disarm " + id + " 90");
    // Length 0 collects until Enter.
    ASSERT_TRUE(Tap(page->ArmingButtons()[2]->Rect()));
    Type(page, "123456");
    EXPECT_EQ(page->PadState(), 3);
    ASSERT_TRUE(Tap(ByLabel(page, "Enter")->Rect()));
    EXPECT_EQ(panel->asks.back(), "arm " + id + " 2 123456");
    // 32 digits at most are kept, and a code no panel takes never reaches the panel.
    ASSERT_TRUE(Tap(page->ArmingButtons()[2]->Rect()));
    Type(page, std::string(34, '7'));
    EXPECT_EQ(page->PadState(), 3);
    ASSERT_TRUE(Tap(ByLabel(page, "Enter")->Rect()));
    EXPECT_EQ(panel->asks.size(), 4u);
    EXPECT_TRUE(Traced("the code typed is not one a panel takes"));
    EXPECT_EQ(page->PadState(), 0);
    // Cancel sends nothing.
    ASSERT_TRUE(Tap(page->ArmingButtons()[2]->Rect()));
    Type(page, "5");
    ASSERT_TRUE(Tap(ByLabel(page, "Cancel")->Rect()));
    EXPECT_EQ(panel->asks.size(), 4u);
    EXPECT_EQ(page->PadState(), 0);
}

TEST_F(PK7SecurityPage, TheCodeLeavesNoTraceNotEvenWhereTheLastDigitWasLifted) {
    CPK7SecurityPage* page = Security({{"Disarm", 4, 1}});
    const CQMRect disarm = page->ArmingButtons()[0]->Rect();
    const int x = disarm.x + disarm.width / 2, y = disarm.y + disarm.height / 2;
    ASSERT_TRUE(Touch(Sim::kTouchDown, x, y));
    const std::size_t before = TraceLog().size();
    ASSERT_TRUE(Touch(Sim::kTouchUp, x, y));
    ASSERT_EQ(page->PadState(), 1);
    Type(page, "2580");
    ASSERT_EQ(panel->asks.size(), 1u);
    // From the pad's first touch on, up to the lift of the last digit: no places and no code.
    const std::string pad = TraceLog().substr(before);
    EXPECT_EQ(pad.find("2580"), std::string::npos);
    EXPECT_EQ(pad.find("MOUSE:Down "), std::string::npos);
    EXPECT_EQ(pad.find("MOUSE:Up   "), std::string::npos);
    EXPECT_NE(pad.find("MOUSE:Up  \n"), std::string::npos);
}

TEST_F(PK7SecurityPage, TheStatusAndTheLatchFollowThePartitionAndAReleaseDoesNothing) {
    CPK7SecurityPage* page = Security({{"Disarm", 4, 1}, {"Hidden", 4, 0}, {"Away", 4, 1}});
    CSecPartition* area = page->PageDevice()->CurrentPartition();
    EXPECT_EQ(page->StatusText()->Text(), CQMString("Not Ready"));
    EXPECT_TRUE(page->ArmingButtons()[0]->IsLatched());
    area->ClearState(CSecPartition::kLinkLost);
    area->SetState(CSecPartition::kReady);
    EXPECT_EQ(page->StatusText()->Text(), CQMString("Ready"));
    // The latch counts list positions, as the partition's mode does.
    area->ArmingMode(1);
    area->SetState(CSecPartition::kArmed);
    EXPECT_FALSE(page->ArmingButtons()[0]->IsLatched());
    EXPECT_TRUE(page->ArmingButtons()[1]->IsLatched());
    EXPECT_FALSE(Drawn().empty());
    EXPECT_FALSE(page->OnCommand(1000, 0));
    EXPECT_EQ(page->PadState(), 0);
    EXPECT_TRUE(panel->asks.empty());
}

TEST_F(PK7SecurityPage, TheSideKeysStepThroughThePartitionsAndTheMiddleOneOpensTheirOverview) {
    CPK7SecurityPage* page = Security({{"Disarm", 4, 1}}, 3);
    EXPECT_EQ(page->TopTitle()->Text(), CQMString("AREA 1"));
    Press(kLeftKey);
    EXPECT_EQ(device->CurrentIndex(CPK7Device::kPartitionTabs), 2);
    EXPECT_EQ(page->TopTitle()->Text(), CQMString("AREA 3"));
    CSecPartition* third = device->CurrentPartition();
    EXPECT_EQ(third->NObjectSinks(), 1);
    Press(kRightKey);
    EXPECT_EQ(third->NObjectSinks(), 0);
    EXPECT_EQ(device->CurrentIndex(CPK7Device::kPartitionTabs), 0);
    ASSERT_TRUE(Say(Sim::Button(Sim::kButtonDown, kMiddleKey)));
    ASSERT_NE(device->CurrentPage(), nullptr);
    EXPECT_EQ(device->CurrentPage()->PageID(), 103);
}

TEST_F(PK7SecurityPage, WithOnePartitionTheKeysStayAndWithNoneOnlyTheBarsShow) {
    CPK7SecurityPage* page = Security({{"Disarm", 4, 1}});
    Press(kMiddleKey);
    Press(kLeftKey);
    EXPECT_EQ(device->CurrentPage(), page);
    EXPECT_EQ(device->CurrentIndex(CPK7Device::kPartitionTabs), 0);
    EXPECT_TRUE(Reconfigure(0, CPK7Device::kNone, {{}, {}, {}, {}, {}}));
    auto* empty = Show<CPK7SecurityPage>(kSecurity);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->ArmingButtons().empty());
    EXPECT_EQ(empty->StatusText(), nullptr);
}

}  // namespace
