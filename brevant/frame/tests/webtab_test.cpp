#include "brevant/frame/webtab.h"

#include <gtest/gtest.h>

#include <string>

#include "brevant/frame/tabclasses.h"
#include "brevant/frame/tabitem.h"
#include "brevant/frame/topbar.h"
#include "brevant/frame/tests/calendarfixture.h"
#include "tests/support/pagefixture.h"

namespace {

std::u16string Of(CQMString text) { return std::u16string(static_cast<const char16_t*>(text)); }

// One start page for the program: the text cut to 2048 characters and always terminated.
TEST(WebTabStartTest, TheStartPageKeepsAtMost2048CharactersAndItsFlags) {
    struct Case {
        std::size_t length;
        std::size_t kept;
    };
    for (const Case& c : {Case{10, 10}, Case{2047, 2047}, Case{2048, 2048}, Case{3000, 2048}}) {
        SCOPED_TRACE(c.length);
        std::u16string text(c.length, u'a');
        text[0] = u'h';
        CWebTab::SetStartPage(3, CQMString(text.c_str()));
        EXPECT_EQ(Of(CWebTab::GetStartPage()), text.substr(0, c.kept));
        EXPECT_EQ(CWebTab::GetStartFlags(), 3);
    }
    // A shorter page replaces a longer one whole.
    CWebTab::SetStartPage(1, CQMString("b"));
    EXPECT_EQ(Of(CWebTab::GetStartPage()), u"b");
    EXPECT_EQ(CWebTab::GetStartFlags(), 1);
}

TEST(WebTabStartTest, TheTabHasOneWebItemAndMakesNoPageForOthers) {
    CWebTab tab;
    EXPECT_EQ(tab.GetType(), CWebTab::kType);
    ASSERT_EQ(tab.GetItemCount(), 1);
    EXPECT_EQ(Of(tab.GetItem(0)->GetName()), u"Web");
    EXPECT_EQ(tab.CreateItemPage(1, 0, nullptr, nullptr, {0, 0, 10, 10}), nullptr);
}

class WebTabFrameTest : public pagetest::PageTest {};

// Kind 12 of the list makes a web tab there; finding the web type always gives the bar's own.
TEST_F(WebTabFrameTest, TheListHasAWebTabButFindingTheTypeGivesTheBarsOwn) {
    MakePageWnd({{0, "Home"}, {12, "Web"}});
    CMainTab* listed = bar->GetTabAt(1);
    ASSERT_NE(dynamic_cast<CWebTab*>(listed), nullptr);
    CMainTab* found = bar->FindTab(CTopBar::kTypeWeb);
    EXPECT_EQ(found, bar->GetWebTab());
    EXPECT_NE(found, listed);
    EXPECT_EQ(bar->IndexOfTab(found), -1);
}

class GoToTabTest : public calendartest::CalendarTest {
protected:
    qmtest::WireRecord GoTo(std::int32_t kind, const char* address, std::int32_t flag) {
        CQMMSG record(wnd->ID(), 5490);
        record.PutInt(kind);
        record.PutInt(0);
        if (address) {
            record.PutString(CQMString(address));
            record.PutInt(flag);
        }
        return qmtest::WireRecord::From(record);
    }
};

// The controller's go-to-tab record names the web tab's start page: flags 3 with its flag set,
// else 1. Another kind, or a record without the kind's item, leaves the page as it was.
TEST_F(GoToTabTest, TheWebKindSetsTheStartPage) {
    MakeWindow();
    Deliver(GoTo(12, "http://go.test/", 1));
    EXPECT_EQ(Of(CWebTab::GetStartPage()), u"http://go.test/");
    EXPECT_EQ(CWebTab::GetStartFlags(), 3);
    Deliver(GoTo(12, "http://again.test/", 0));
    EXPECT_EQ(Of(CWebTab::GetStartPage()), u"http://again.test/");
    EXPECT_EQ(CWebTab::GetStartFlags(), 1);
    Deliver(GoTo(5, "http://other.test/", 1));
    qmtest::WireRecord cut{wnd->ID(), 5490, {}};
    qmtest::AppendInt32(cut.data, 12);
    Deliver(cut);
    EXPECT_EQ(Of(CWebTab::GetStartPage()), u"http://again.test/");
    CWebTab::SetStartPage(0, CQMString(""));
}

}  // namespace
