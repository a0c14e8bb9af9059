#include "drivers/pk7drv/pk7zqpage.h"

#include <algorithm>

#include "common/localstring.h"
#include "drivers/pk7drv/pk7button.h"
#include "drivers/pk7drv/pk7clockwnd.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7highlightwindow.h"
#include "drivers/pk7drv/pk7iconwindow.h"
#include "drivers/pk7drv/pk7stream.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "varkel/audio/audiozone.h"
#include "varkel/system/tabletserver.h"

namespace {

constexpr int kMainMenuPage = 10;
constexpr int kFirstOverview = 100;
constexpr int kSystemFile = 3;
constexpr int kLargeSystemFile = 9;
constexpr int kBarFont = 21;
constexpr int kClockFont = 20;
constexpr int kClockWidth = 80;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kActiveText = 0xA0A0A0;
constexpr std::uint32_t kLitBar = 0x320000;
constexpr std::uint32_t kModeMs = 500;

struct MainTab {
    const char* caption;
    const char* picture;
};
constexpr MainTab kMainTabs[] = {{"Home", "HOME"}, {"Media", "MEDIA"}, {"Climate", "HVAC"}, {"Security", "SECURITY"}, {"Lighting", "LIGHTING"}};

}  // namespace

CPK7_ZQ_Page::CPK7_ZQ_Page(CPK7Device* device, const CQMRect& rect, int previousId)
    : CPK7BaseWindow(device, rect, kMainMenuPage, previousId, LoadLocalString("Main Menu", "", 0), CQMString("ZQ")),
      m_nFromTab(previousId >= kFirstOverview && previousId < kFirstOverview + kTabs ? previousId - kFirstOverview : previousId) {
    BuildOwnTopBar();
    SetBarMode(kPlainBar);
    BuildLayout();
}

void CPK7_ZQ_Page::BuildOwnTopBar() {
    CQMRect page = Rect();
    const CQMRect strip = page.BreakOffTop(kTopHeight, 0);
    auto bar = std::make_unique<CPK7HighlightWindow>(this, strip, false, 0);
    bar->AddTextWindow(strip, kBarFont, kWhite, LoadLocalString("Main Menu", "", 1), CPK7TextWindow::kShorten);
    CQMRect clock = strip.CreateSplitRight(kClockWidth);
    clock.BreakOffRight(4, 0);
    auto* time = bar->AddChild(std::make_unique<CPK7ClockWnd>(this, clock, nullptr));
    time->SetFontSize(kClockFont);
    time->SetRedrawThroughOwner(true);
    AddBatteryTo(bar.get());
    ReplaceTopBar(std::move(bar));
}

void CPK7_ZQ_Page::BuildLayout() {
    DeleteContent();
    m_tabButtons.clear();
    m_pDisplayBar = nullptr;
    CPK7Device* device = PageDevice();
    m_nDisplayMode = device ? device->OSDMode() : 0;
    std::vector<int> tabs;
    for (int kind = kHomeTab; kind < kTabs; ++kind)
        if (device && device->HasTabs(kind)) tabs.push_back(kind);
    CQMRect work = Rect();
    work.BreakOffTop(kTopHeight, 0);
    if (m_nDisplayMode != 0) {
        const CQMRect strip = work.BreakOffBottom(kBarHeight, 0);
        m_pDisplayBar = AddChild(std::make_unique<CPK7HighlightWindow>(this, strip, m_nDisplayMode == 2, 0));
        if (m_nDisplayMode == 2) m_pDisplayBar->SetLitColor(kLitBar);
        AddChild(std::make_unique<CPK7HighlightWindow>(this, strip.CreateSplitLeft(strip.width / 4), false, 0));
        AddChild(std::make_unique<CPK7HighlightWindow>(this, strip.CreateSplitRight(strip.width / 4), false, 0));
        AddTextWindow(strip, kBarFont, kWhite, LoadLocalString("OSD", "PK7 UI", 0), CPK7TextWindow::kShorten);
    }
    if (m_nDisplayMode == 2) ShowDisplayActive(work);
    else BuildGrid(work, tabs);
}

void CPK7_ZQ_Page::ShowDisplayActive(const CQMRect& work) {
    auto* view = AddChild(std::make_unique<CPK7Window>(this, work));
    CQMRect picture = work;
    picture.BreakOffBottom(21, 0);
    view->AddChild(std::make_unique<CPK7IconWindow>(this, picture, kSystemFile, CQMString("ZQ_LARGE")));
    view->AddTextWindow(work.CreateSplitBottom(100), kBarFont, kActiveText, LoadLocalString("ON SCREEN DISPLAY ACTIVE", "PK7 UI", 0),
                        CPK7TextWindow::kWrap);
}

// One row of up to three (two rows of two for four), each row's buttons spread over it.
void CPK7_ZQ_Page::BuildGrid(CQMRect work, const std::vector<int>& tabs) {
    const int n = static_cast<int>(tabs.size());
    if (n == 0) return;
    const int columns = n <= 3 ? n : n == 4 ? 2 : 3;
    const int rows = (n + columns - 1) / columns;
    const bool big = n <= 2;
    const int size = big ? 90 : 70, label = big ? 21 : 14, pitch = big ? 120 : 100;
    if (columns <= 2) work.Inset(20, 0);
    CQMRect block = work;
    block.CenterDownTo(work.width, pitch * rows);
    for (int i = 0; i < n; ++i) {
        const int row = i / columns, column = i % columns;
        const int inRow = std::min(columns, n - row * columns);
        const CQMRect cell = block.CreateYSection(row, rows, 0).CreateXSection(column, inRow, 0);
        CQMRect button = cell;
        button.CenterDownTo(size, size);
        const int kind = tabs[static_cast<std::size_t>(i)];
        const MainTab& tab = kMainTabs[kind];
        CQMString base(tab.picture);
        CQMString picture;
        picture.Format(u"%s%d", static_cast<const char16_t*>(base), big ? 2 : 1);
        m_tabButtons.push_back(AddChild(std::make_unique<CPK7Button>(this, button, kLargeSystemFile, picture, kind, this, 0, 0)));
        const CQMRect strip(cell.x, button.y + size + 10, cell.width, label + 8);
        AddTextWindow(strip, label, kWhite, LoadLocalString(tab.caption, "Main Tab", 1), CPK7TextWindow::kShorten);
    }
}

void CPK7_ZQ_Page::SetDisplayLock(bool on) {
    CAudioZone* zone = PageDevice() ? PageDevice()->CurrentZone() : nullptr;
    CTablet* tablet = zone ? CTabletServer::FindOSDForZone(zone->ID()) : nullptr;
    if (tablet && tablet->IsDisplayLocked() != on) tablet->ToggleDisplayLock();
}

void CPK7_ZQ_Page::Tick() {
    CPK7Device* device = PageDevice();
    if (!device) return;
    if (m_nHeld >= 0 && m_holdTimer.Elapsed() > kHoldMs) {
        const int held = m_nHeld;
        // The page goes with the switch: nothing of it may run after.
        device->ShowPage(device->TabCount(held) > 1 ? kFirstOverview + held : held);
        return;
    }
    if (m_modeTimer.Elapsed() >= kModeMs) {
        m_modeTimer.Restart();
        if (device->OSDMode() != m_nDisplayMode) {
            BuildLayout();
            device->RequestDrawing(CPK7Device::kRedraw);
        }
    }
    CPK7BaseWindow::Tick();
}

bool CPK7_ZQ_Page::OnKeyDown(int code) {
    if (m_nDisplayMode == 0) return false;
    if (code != CPK7Device::kSelect) return true;
    CPK7Device* device = PageDevice();
    if (CPK7Stream* stream = m_pDisplayBar && device ? device->CommandStream(false) : nullptr) {
        stream->BeginDrawing();
        m_pDisplayBar->FlashPart(CPK7HighlightWindow::kMiddlePart, *stream, false);
        stream->EndDrawing();
        m_pDisplayBar->Redraw();
    }
    SetDisplayLock(m_nDisplayMode != 2);
    BuildLayout();
    if (device) device->RequestDrawing(CPK7Device::kRedraw);
    return true;
}

bool CPK7_ZQ_Page::OnCommand(int id, int down) {
    if (down) {
        m_holdTimer.Restart();
        m_nHeld = id;
        return false;
    }
    m_nHeld = -1;
    if (id < kHomeTab || id >= kTabs) return false;
    CPK7Device* device = PageDevice();
    if (!device) return false;
    if (id != m_nFromTab) device->SelectTabFromZone(id);
    device->ShowPage(id);
    return true;
}
