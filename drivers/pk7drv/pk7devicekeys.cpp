// The remote's hard keys: its key numbers mapped to the core's remote key codes, the navigation
// keys that move between pages, the identification screen, and the key events handed to the
// core's on-screen-display remote keys on the idle pass.
#include <algorithm>
#include <iterator>

#include "drivers/pk7drv/pk7device.h"

#include "drivers/pk7drv/pk7highlightwindow.h"
#include "varkel/audio/audiozone.h"
#include "varkel/system/tabletserver.h"

namespace {

struct KeyCode {
    int key;
    int code;
};
constexpr KeyCode kKeys[] = {
    {0, 2130},  {1, 2132},  {2, 2131},  {10, 2120}, {11, 2127}, {12, 2124}, {13, 2123}, {14, 2108}, {15, 2126},
    {126, 3006}, {20, 2142}, {21, 2101}, {22, 2119}, {23, 2117}, {24, 2116}, {25, 2115}, {30, 2103}, {31, 2104},
    {32, 2102}, {33, 2114}, {34, 2113}, {35, 2112}, {40, 2141}, {41, 2100}, {42, 2118}, {43, 2111}, {44, 2110},
    {45, 2109}, {50, 2129}, {51, 2122}, {52, 2121}, {53, 2140}, {54, 2139}, {55, 2128}, {60, 3005}, {61, 3003},
    {62, 3004}, {63, 2138}, {64, 2136}, {65, 2137}, {70, 3002}, {71, 3001}, {72, 3000}, {73, 2135}, {74, 2106},
    {75, 2134},
};

constexpr int kIdentifyKeyA = 50;  // with 52 held
constexpr int kIdentifyKeyB = 52;  // with 50 held
constexpr int kPowerCode = 2125;
constexpr int kIdentityFontSize = 18;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr QMT_RAMP_OPTIONS kRamp{0, 60};

int CodeOfKey(int key) {
    const auto at = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const KeyCode& k) { return k.key == key; });
    return at == std::end(kKeys) ? -1 : at->code;
}

bool IsNavigation(int code) { return code >= CPK7Device::kLeft && code <= CPK7Device::kPowerKey; }

}  // namespace

void CPK7Device::HandleKey(int key) {
    if (OSDMode() == 2) {
        if (key == 62) key = 1;
        else if (key == 60) key = kIdentifyKeyB;
    }
    if ((key == kIdentifyKeyA && m_nHeldKey == CodeOfKey(kIdentifyKeyB)) || (key == kIdentifyKeyB && m_nHeldKey == CodeOfKey(kIdentifyKeyA))) {
        ShowIdentification();
        return;
    }
    if (m_nHeldKey != -1) {
        const int held = m_nHeldKey;
        if (IsNavigation(held)) OnNavigationKey(held, false);
        else QueueKeyEvent(held, false);
        m_nHeldKey = -1;
    }
    const int code = CodeOfKey(key);
    if (IsNavigation(code)) {
        OnNavigationKey(code, true);
        m_nHeldKey = code;
        return;
    }
    const bool consumed = m_page && m_page->OnButton(code, true);
    if (!consumed && code != -1) QueueKeyEvent(code, true);
    m_nHeldKey = code;
}

void CPK7Device::ShowIdentification() {
    CPK7Stream* stream = CommandStream(false);
    if (!stream) return;
    const CQMRect screen(0, 0, kScreenWidth, kScreenHeight);
    stream->BeginDirect();
    stream->FillRect(screen.x, screen.y, screen.width, screen.height, kBlack);
    stream->DrawText(Name(), kIdentityFontSize, kWhite, screen, CPK7Stream::kCentre | CPK7Stream::kMiddle);
    stream->FlushTexts();
}

bool CPK7Device::OnNavigationKey(int code, bool pressed) {
    m_idleReturnTimer.Restart();
    if (pressed && code >= kLeft && code <= kRight && !m_highlights.empty()) FlashHighlights(code);
    if (code == kHomeKey && pressed) {
        if ((m_page && m_page->OnKeyDown(code)) || (m_page && m_page->PageID() == kMainMenuPage)) return true;
        ReplacePage(kMainMenuPage);
        return true;
    }
    if (code == kMenuKey && !pressed && HasTabs(kZoneTabs)) ReplacePage(kSourcePage);
    if (code == kPowerKey && !pressed) OnPowerKeyReleased();
    if (code == kMediaKey && pressed && HasTabs(kZoneTabs)) ReplacePage(kMediaPage);
    if (!m_page) return false;
    return pressed ? m_page->OnKeyDown(code) : m_page->OnKeyUp(code);
}

// The bars under the three keys below the screen show them pressed.
void CPK7Device::FlashHighlights(int code) {
    CPK7Stream* stream = CommandStream(false);
    if (!stream) return;
    const int part = code == kLeft ? CPK7HighlightWindow::kLeftPart : code == kSelect ? CPK7HighlightWindow::kMiddlePart : CPK7HighlightWindow::kRightPart;
    stream->BeginDrawing();
    for (CPK7HighlightWindow* window : m_highlights) window->FlashPart(part, *stream, false);
    stream->EndDrawing();
}

void CPK7Device::OnPowerKeyReleased() {
    if (m_page && m_page->PageID() == kAllZonesOffPage) {
        const int back = m_page->ReplacedID();
        m_page.reset();
        CreatePage(back, back);
        SetState(kRedraw);
        return;
    }
    CAudioZone* zone = CurrentZone();
    if ((m_nOptions & kPowerAlwaysKey) || !zone || zone->IsOn()) {
        QueueKeyEvent(kPowerCode, true);
        QueueKeyEvent(kPowerCode, false);
        return;
    }
    ReplacePage(kSourcePage);
}

void CPK7Device::QueueKeyEvent(int code, bool pressed) {
    std::lock_guard lock(m_queueLock);
    m_keyEvents.emplace_back(code, pressed);
}

void CPK7Device::DeliverKeyEvents() {
    std::vector<std::pair<int, bool>> events;
    {
        std::lock_guard lock(m_queueLock);
        events.swap(m_keyEvents);
    }
    if (events.empty()) return;
    int zoneId = kNone;
    {
        std::lock_guard lock(m_lock);
        if (const CAudioZone* zone = CurrentZone()) zoneId = zone->ID();
    }
    for (const auto& [code, pressed] : events) CTabletServer::NotifyOSDIR(code, pressed ? 1 : 0, zoneId, kRamp);
}
