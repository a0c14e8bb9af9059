#include "brevant/frame/sidecontrols/keypadlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "brevant/frame/sidecontrols/tests/sidecontrolfixture.h"

namespace {

using sidetest::Ints;
using sidetest::WireRecord;

constexpr int kKeypad = 912;

// The list with its row buttons in view.
class ProbeList : public CKeypadList {
public:
    using CKeypadList::CKeypadList;
    const std::vector<std::unique_ptr<CListRowButton>>& RowButtons() const { return m_rowButtons; }
    int ItemHeight() const { return m_nItemHeight; }
};

std::string Text(const CKeypadList& list, int row) {
    auto* item = static_cast<CListTextItem*>(list.GetItemAt(row));
    if (!item) return "<none>";
    CQMString text = item->GetText();
    text.ConvertTochar();
    return static_cast<const char*>(text);
}

class KeypadListTest : public sidetest::SideControlTest {
protected:
    ProbeList* Make(int rows = 4, int fontSize = 0) {
        list = Place(new ProbeList(owner, {100, 20, 300, 200}, kKeypad, fontSize, rows));
        return list;
    }
    // A page as the controller sends it, to the list's sink unless told.
    WireRecord Page(std::int32_t count, std::int32_t first, std::vector<std::string> names, std::int16_t sink = -1) {
        CQMMSG record(sink < 0 ? list->ID() : sink, CKeypadList::kMsgPage);
        record.PutInt(count);
        record.PutInt(first);
        record.PutInt(0);
        for (const std::string& name : names) record.PutString(CQMString(name.c_str()));
        return WireRecord::From(record);
    }
    bool Send(const WireRecord& page, const std::function<bool()>& done) {
        controller.SendNow(qmtest::Frame({page}));
        return PumpUntil(done);
    }

    ProbeList* list = nullptr;
};

TEST_F(KeypadListTest, AsksForItsKeypadAndFitsExactlyItsRows) {
    Make(4, 30);
    const WireRecord open = NextRecord(CKeypadList::kMsgOpen);
    EXPECT_EQ(open.senderId, list->ID());
    EXPECT_EQ(open.data, Ints({kKeypad, list->ID()}));
    EXPECT_EQ(Next(CKeypadList::kMsgAskList), Ints({kKeypad}));
    const int border = list->GetEdgeWidth();
    const int line = (200 - 2 * border) / 4;
    EXPECT_EQ(list->ItemHeight(), line);
    EXPECT_EQ(list->GetHeight(), 4 * line + 2 * border);
    EXPECT_EQ(list->GetFontSize(), 30);

    list->OnConnectionChanged(1);
    EXPECT_EQ(Next(CKeypadList::kMsgOpen), Ints({kKeypad, list->ID()}));
    EXPECT_EQ(Next(CKeypadList::kMsgAskList), Ints({kKeypad}));

    SentSinceFence();
    const std::int16_t id = list->ID();
    Remove(list);
    EXPECT_EQ(SentSinceFence(), std::vector<std::int16_t>{CKeypadList::kMsgClose});
    EXPECT_EQ(Next(CKeypadList::kMsgClose), Ints({kKeypad, id}));
}

TEST_F(KeypadListTest, APageFillsItsRowsAndANewCountRebuildsTheListAndItsGoButton) {
    Make();
    ASSERT_TRUE(Send(Page(20, 0, {"Power", "Input", "Menu", "Up", "Down", "Enter"}), [&] { return list->GetCount() == 20; }));
    EXPECT_EQ(Text(*list, 0), "Power");
    EXPECT_EQ(Text(*list, 5), "Enter");
    EXPECT_EQ(Text(*list, 6), "");
    ASSERT_EQ(list->RowButtons().size(), 1u);
    const CListRowButton* go = list->RowButtons()[0].get();
    EXPECT_EQ(go->commandId, CKeypadList::kCmdGo);
    EXPECT_EQ(go->iconOption, 0x35);
    CQMString icon = go->iconName;
    icon.ConvertTochar();
    EXPECT_STREQ(static_cast<const char*>(icon), "TRANSPORT\\ICON32RIGHT");
    EXPECT_EQ(list->GetTopRow(), 0);

    // The same count: texts only, scrolled to the page's first row; fewer names leave the rest empty.
    ASSERT_TRUE(Send(Page(20, 6, {"Left", "Right"}), [&] { return Text(*list, 6) == "Left"; }));
    EXPECT_EQ(Text(*list, 0), "Power");
    EXPECT_EQ(Text(*list, 7), "Right");
    EXPECT_EQ(Text(*list, 8), "");
    EXPECT_EQ(list->RowButtons()[0].get(), go);
    EXPECT_EQ(list->GetTopRow(), 6);
    EXPECT_EQ(list->GetScrollPos(), 6 * list->ItemHeight());

    // Past the end only the rows there are take names.
    ASSERT_TRUE(Send(Page(20, 18, {"A", "B", "C"}), [&] { return Text(*list, 18) == "A"; }));
    EXPECT_EQ(Text(*list, 19), "B");

    ASSERT_TRUE(Send(Page(3, 0, {"x", "y", "z"}), [&] { return list->GetCount() == 3; }));
    EXPECT_EQ(Text(*list, 2), "z");
    EXPECT_EQ(list->RowButtons().size(), 1u);
    ASSERT_TRUE(Send(Page(0, 0, {}), [&] { return list->GetCount() == 0; }));
}

TEST_F(KeypadListTest, CountsOutOfRangeAndPagesForOtherListsLeaveTheListAsItIs) {
    Make();
    ASSERT_TRUE(Send(Page(5, 0, {"a"}), [&] { return list->GetCount() == 5; }));
    for (std::int32_t count : {-1, 32768, 1 << 30}) {
        controller.SendNow(qmtest::Frame({Page(count, 0, {"bad"})}));
        Settle();
        EXPECT_EQ(list->GetCount(), 5) << count;
        EXPECT_EQ(Text(*list, 0), "a");
    }
    EXPECT_TRUE(debug.Contains(u"keypadlist"));
    // A first row far past the end names no row and scrolls to the end.
    ASSERT_TRUE(Send(Page(5, 0x7FFFFFFF, {"far"}), [&] { return list->GetScrollPos() == list->MaxDragPos(); }));
    EXPECT_EQ(Text(*list, 4), "");
    // Sent to every sink, a page names no keypad: not this list's.
    controller.SendNow(qmtest::Frame({Page(9, 0, {"b"}, kBroadcastSender)}));
    Settle();
    EXPECT_EQ(list->GetCount(), 5);
    // Too short for its three ints.
    controller.SendNow(qmtest::Frame({{list->ID(), CKeypadList::kMsgPage, Ints({7, 0})}}));
    Settle();
    EXPECT_EQ(list->GetCount(), 5);
    ASSERT_TRUE(Send(Page(32767, 0, {}), [&] { return list->GetCount() == 32767; }));
}

TEST_F(KeypadListTest, TheRowAndGoCommandsPressTheSelectedButton) {
    Make();
    ASSERT_TRUE(Send(Page(10, 0, {"a", "b", "c", "d"}), [&] { return list->GetCount() == 10; }));
    list->SelectIndex(2, 0);
    list->SendCommand(CKeypadList::kCmdRow);
    EXPECT_EQ(Next(CKeypadList::kMsgPress), Ints({kKeypad, 2, 0}));
    list->OnKeyUp('A');  // the Go button's key
    EXPECT_EQ(Next(CKeypadList::kMsgPress), Ints({kKeypad, 2, 1}));

    // A tap on a row chooses it; a tap on Go presses it.
    const CQMRect row = list->GetItemRectAt(1);
    const int y = list->ToScreenY(row.y + row.height / 2);
    wnd->OnPenInput(platform::kWmPenDown, list->ToScreenX(20), y, 1);
    wnd->OnPenInput(platform::kWmPenUp, list->ToScreenX(20), y, 0);
    Run(100);  // the list chooses once the pen rests
    EXPECT_EQ(Next(CKeypadList::kMsgPress), Ints({kKeypad, 1, 0}));
    const CQMRect place = list->PlaceRowButton(0, list->GetItemRectAt(1), 0xFF);
    const int gx = list->ToScreenX(place.x + place.width / 2);
    const int gy = list->ToScreenY(place.y + place.height / 2);
    wnd->OnPenInput(platform::kWmPenDown, gx, gy, 1);
    wnd->OnPenInput(platform::kWmPenUp, gx, gy, 0);
    EXPECT_EQ(Next(CKeypadList::kMsgPress), Ints({kKeypad, 1, 1}));

    SentSinceFence();
    list->SendCommand(1002);
    EXPECT_TRUE(SentSinceFence().empty());
    EXPECT_TRUE(owner->commands.empty());
}

TEST_F(KeypadListTest, TheTopRowsPageIsAskedForOnceTheScrollingRestsNeverDuringADrag) {
    Make();
    ASSERT_TRUE(Send(Page(30, 0, {"a"}), [&] { return list->GetCount() == 30; }));
    PaintScreen();
    SentSinceFence();
    const int x = list->ToScreenX(20);
    int y = list->ToScreenY(150);
    wnd->OnPenInput(platform::kWmPenDown, x, y, 1);
    for (int i = 0; i < 12; ++i) {
        y -= 8;
        wnd->OnPenInput(platform::kWmPenMove, x, y, 1);
        Run(20);
    }
    Run(600);  // held still: still a drag
    EXPECT_GT(list->GetScrollPos(), 0);
    // The main window reports the touch itself: only the page requests count here.
    const auto asked = [&] {
        const std::vector<std::int16_t> ids = SentSinceFence();
        return std::count(ids.begin(), ids.end(), CKeypadList::kMsgAskPage);
    };
    EXPECT_EQ(asked(), 0);
    // Let go after resting: the page is asked for at the next pass.
    wnd->OnPenInput(platform::kWmPenUp, x, y, 0);
    Run(10);
    EXPECT_EQ(asked(), 1);
    EXPECT_EQ(Next(CKeypadList::kMsgAskPage), Ints({kKeypad, list->GetTopRow()}));
    Run(1000);
    EXPECT_EQ(asked(), 0);  // once

    // A scroll (the bar's, say) waits until the list has rested for more than 250 ms.
    {
        CQMDC dc(list);
        list->ScrollTo(&dc, 10 * list->ItemHeight());
    }
    Run(250);
    EXPECT_EQ(asked(), 0);
    Run(10);
    EXPECT_EQ(asked(), 1);
    EXPECT_EQ(Next(CKeypadList::kMsgAskPage), Ints({kKeypad, 10}));
}

}  // namespace
