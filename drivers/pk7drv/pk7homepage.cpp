/*
 * Shows a date line above one child window, chosen by the tab ID at the current place in the
 * device's overview tabs. The constructor and the side keys both go through ShowSubPage, which
 * deletes the present child, stores the new index and builds the next one. Tick rewrites the date
 * about once a second. The tab count is asked from the device at every step and is not kept here.
 */
#include "drivers/pk7drv/pk7homepage.h"

#include "common/localstring.h"
#include "common/qmtime.h"
#include "drivers/devicepages/homesubpages.h"
#include "drivers/devicepages/pageindex.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7highlightwindow.h"
#include "drivers/pk7drv/pk7homepage1.h"
#include "drivers/pk7drv/pk7homepage2.h"
#include "drivers/pk7drv/pk7homepage3.h"
#include "drivers/pk7drv/pk7textwindow.h"

namespace {

constexpr int kDateFont = 21;
constexpr int kCentred = 18;
constexpr std::uint32_t kClockMs = 1000;
constexpr int kHomeListPage = 100;

}  // namespace

CPK7HomePage::CPK7HomePage(CPK7Device* device, const CQMRect& rect, int previousId, int startIndex)
    : CPK7BaseWindow(device, rect, kHome, previousId, LoadLocalString("Home", "Main Tab", 0), CQMString("HOME")) {
    SetPageCountMode(device ? device->TabCount(CPK7Device::kOverviewTabs) : 0);
    ShowSubPage(startIndex, false);
    CQMRect client = ClientRect();
    m_pDate = AddText(client.BreakOffTop(kDateHeight, 0), kDateFont, kCentred, CPK7TextWindow::kShorten);
    UpdateDate(false);
}

int CPK7HomePage::Entries() const { return PageDevice() ? PageDevice()->TabCount(CPK7Device::kOverviewTabs) : 0; }

void CPK7HomePage::ShowSubPage(int index, bool redraw) {
    const int n = Entries();
    // Callers may pass an index one past either end: with three tabs, the right key on index 2
    // asks for 3 and gets 0, and the left key on 0 asks for -1 and gets 2.
    index = WrappedIndex(index, n);
    if (m_pSubPage) DeleteChild(m_pSubPage);
    // Cleared at once because the switch below may build nothing, which would leave a pointer to
    // the deleted child.
    m_pSubPage = nullptr;
    m_nIndex = index;
    CQMRect area = ClientRect();
    area.BreakOffTop(kDateHeight, 0);
    // Without a device or tabs the kind is -1, which matches no case: the title is still set, but
    // the area under the date stays empty.
    const int kind = PageDevice() && n > 0 ? PageDevice()->Tabs(CPK7Device::kOverviewTabs).TabID(index) : -1;
    std::unique_ptr<CPK7Window> page;
    switch (kind) {
        case kConditionsSubPage: page = std::make_unique<CPK7HomePage1>(this, area); break;
        case kForecastSubPage: page = std::make_unique<CPK7HomePage2>(this, area); break;
        case kHouseModeSubPage: page = std::make_unique<CPK7HomePage3>(this, area); break;
        default: break;
    }
    SetTopTitle(HomeSubPageTitle(kind));
    if (page) m_pSubPage = AddChild(std::move(page));
    if (redraw && PageDevice()) PageDevice()->RequestDrawing(CPK7Device::kRedraw);
}

void CPK7HomePage::UpdateDate(bool redraw) {
    CQMTime now;
    now.GetPresentTime(1);
    CQMString day = now.DayOfWeekText();
    CQMString month = now.MonthText();
    day.MakeUpper();
    month.MakeUpper();
    CQMString text;
    text.Format(u"%s %s %d", static_cast<const char16_t*>(day), static_cast<const char16_t*>(month), now.Day());
    m_pDate->SetText(text, redraw);
}

void CPK7HomePage::Tick() {
    if (m_clock.Elapsed() >= kClockMs) {
        UpdateDate(true);
        m_clock.Restart();
    }
    CPK7BaseWindow::Tick();
}

bool CPK7HomePage::OnKeyDown(int code) {
    const int n = Entries();
    switch (code) {
        case CPK7Device::kLeft:
            if (n > 2) FlashSoftKey(CPK7HighlightWindow::kLeftPart);
            ShowSubPage(m_nIndex - 1, true);
            return true;
        case CPK7Device::kRight:
            if (n > 2) FlashSoftKey(CPK7HighlightWindow::kRightPart);
            ShowSubPage(m_nIndex + 1, true);
            return true;
        case CPK7Device::kSelect:
            // More than two tabs also means that there is a device, since Entries gives 0 without
            // one. The key counts as handled either way.
            if (n > 2) {
                FlashSoftKey(CPK7HighlightWindow::kMiddlePart);
                PageDevice()->ShowPage(kHomeListPage);
            }
            return true;
        default: return false;
    }
}
