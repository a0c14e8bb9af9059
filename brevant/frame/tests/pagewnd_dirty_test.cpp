#include <gtest/gtest.h>

#include "brevant/frame/tests/mainwndfixture.h"
#include "brevant/ui/pagewnd.h"

namespace mainwndtest {
namespace {

TEST_F(MainWndTest, ABufferedPageKeepsItsChildrensChangesOffTheDirtyList) {
    TestMainWnd* wnd = MakeMainWnd();
    auto* page = new CPageWnd(wnd, {0, 60, 320, 180}, nullptr);
    wnd->SetPage(page);
    auto* child = new Probe(page, {10, 10, 20, 20}, kRed, log, "child");
    page->AddChild(child);
    clock.Advance(20);
    wnd->UpdateScreen();
    ASSERT_FALSE(wnd->HasDirtyRegion());
    page->SetBuffered(1);
    child->Invalidate();
    EXPECT_FALSE(wnd->HasDirtyRegion());
    page->Invalidate();
    EXPECT_TRUE(wnd->HasDirtyRegion());
    clock.Advance(20);
    wnd->UpdateScreen();
    // Without its buffer the page's children reach the screen as any window's.
    page->SetBuffered(0);
    child->Invalidate();
    EXPECT_TRUE(wnd->HasDirtyRegion());
}

}  // namespace
}  // namespace mainwndtest
