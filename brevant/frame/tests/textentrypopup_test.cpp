/*
 * Drives a text entry popup on a main window with a fake clock and checks what reaches its target
 * row and its command sink. The fixture's Open puts the popup up and starts the edit; the tests
 * then feed characters to its entry field and run an idle pass, after which the popup must be gone
 * from the window. RecordingItem and CommandSink keep what they are given, so a test can tell an
 * accepted edit from a cancelled or timed-out one. The last test opens the popup through a list's
 * selected row instead.
 */
#include "brevant/ui/textentrypopup.h"

#include <gtest/gtest.h>


#include "brevant/frame/tests/mainwndfixture.h"
#include "brevant/ui/entryfieldwnd.h"
#include "brevant/ui/textlistwnd.h"
#include "platform/clock.h"

namespace mainwndtest {
namespace {

constexpr int kRenamed = 4242;

// The window the popup's command goes to.
class CommandSink : public CQMWindow {
public:
    using CQMWindow::CQMWindow;
    // The popup-closed notice is left out so that the tests can compare the whole list with the
    // rename command alone.
    CQMWindow* SendCommand(int id) override {
        if (id != CMainWnd::kCommandPopupClosed) commands.push_back(id);
        return this;
    }
    std::vector<int> commands;
};

// A row that notes what it is given.
class RecordingItem : public CListTextItem {
public:
    RecordingItem() : CListTextItem(0, u"Old", 3, nullptr) {}
    void SetText(const CQMString& text) override {
        written.push_back(text);
        CListTextItem::SetText(text);
    }
    std::vector<CQMString> written;
};

class TextEntry : public MainWndTest {
protected:
    void SetUp() override {
        MainWndTest::SetUp();
        wnd = MakeMainWnd(800, 480);
        page = new Probe(wnd, {0, 30, 800, 450}, kRed, log, "page");
        wnd->SetPage(page);
        sink = new CommandSink(page, {0, 0, 10, 10}, 0);
        page->AddChild(sink);
    }

    CTextEntryPopup* Open(CListTextItem* target) {
        auto* popup = new CTextEntryPopup(wnd, {0, 100, 800, 380}, u"Rename", target, kRenamed, sink);
        // Opening plays a zoom from the 40-pixel strip to the full rectangle, so it runs inside
        // Animated; the edit begins once that is over.
        Animated([&] { wnd->OpenPopup(popup, {0, 100, 800, 380}, {0, 100, 800, 40}, 1); });
        popup->BeginEdit();
        return popup;
    }
    void IdlePass() {
        Animated([&] { wnd->OnIdle(0); });
    }

    TestMainWnd* wnd = nullptr;
    Probe* page = nullptr;
    CommandSink* sink = nullptr;
};

TEST_F(TextEntry, AnAcceptedEditWritesTheTargetAndSendsTheCommand) {
    struct Case {
        const char16_t* typed;
    };
    for (const Case& c : {Case{u"New"}, Case{u""}}) {
        sink->commands.clear();
        RecordingItem item;
        CTextEntryPopup* popup = Open(&item);
        CEntryFieldWnd* field = popup->GetEntryField();
        EXPECT_EQ(field->GetText(), CQMString(u"Old"));
        field->OnChar(CEntryFieldWnd::kCharBackspace);  // the whole text is selected
        for (const char16_t* p = c.typed; *p; ++p) field->OnChar(*p);
        field->OnChar(CEntryFieldWnd::kCharEnter);
        EXPECT_EQ(popup->GetResult(), CTextEntryPopup::kAccepted);
        // Enter has set the result, which is read before the idle pass that takes the popup off
        // the window.
        IdlePass();
        EXPECT_EQ(wnd->GetPopupContent(), nullptr);
        ASSERT_EQ(item.written.size(), 1u);
        EXPECT_EQ(item.written[0], CQMString(c.typed));
        EXPECT_EQ(sink->commands, std::vector<int>{kRenamed});
    }
}

TEST_F(TextEntry, EscapeTheCancelButtonAndTheTimeOutCloseWithoutWritingOrCommand) {
    RecordingItem item;
    CTextEntryPopup* popup = Open(&item);
    popup->GetEntryField()->OnChar(CEntryFieldWnd::kCharEscape);
    IdlePass();
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);

    popup = Open(&item);
    Animated([&] { popup->SendCommand(CTextEntryPopup::kCommandCancel); });
    EXPECT_EQ(wnd->GetPopupContent(), nullptr) << "the cancel button closes at once";

    // Shown without the zoom, whose frames move the fake clock on by an unknown amount.
    CTextEntryPopup timed(wnd, {0, 100, 800, 380}, u"Rename", &item, kRenamed, sink);
    timed.SetTimeout(20000);
    wnd->OpenPopupWindow(&timed);
    // 19990 ms is 10 short of the timeout, so the idle pass must leave the popup open; the next 20
    // bring it to 20010, past the limit.
    clock.Advance(19990);
    wnd->OnIdle(0);
    EXPECT_EQ(wnd->GetPopupContent(), &timed);
    clock.Advance(20);
    IdlePass();
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);

    popup = Open(nullptr);
    popup->GetEntryField()->OnChar('x');
    popup->GetEntryField()->OnChar(CEntryFieldWnd::kCharEnter);
    IdlePass();
    EXPECT_EQ(wnd->GetPopupContent(), nullptr) << "without a target only the command goes";
    // The sink is not cleared in this test, so one command in the list also proves that Escape,
    // the cancel button and the timeout sent none.
    EXPECT_EQ(sink->commands, std::vector<int>{kRenamed});
    EXPECT_TRUE(item.written.empty());
}

TEST_F(TextEntry, RenameNeedsASelectionAndKeepsThePopupOnTheScreen) {
    // Its first row lies near the bottom of the screen.
    auto* list = new CTextListWnd(page, {0, 380, 800, 70}, 700);
    page->AddChild(list);
    // An empty list has no selected row to rename, so nothing is opened.
    EXPECT_FALSE(OpenRenamePopup(list, kRenamed, sink));
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    for (int i = 0; i < 3; ++i) list->AddItem(new CListTextItem(i, u"Playlist", 8, nullptr));
    list->SelectIndex(0, 0);
    bool opened = false;
    Animated([&] { opened = OpenRenamePopup(list, kRenamed, sink); });
    ASSERT_TRUE(opened);
    CPopupWnd* popup = wnd->GetPopupContent();
    ASSERT_NE(popup, nullptr);
    const CQMRect place = popup->GetScreenRect();
    EXPECT_EQ(place.x, 0);
    EXPECT_EQ(place.width, 800);
    EXPECT_EQ(place.y + place.height - 1, 480);
}

}  // namespace
}  // namespace mainwndtest
