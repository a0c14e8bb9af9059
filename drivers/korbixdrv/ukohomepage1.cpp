#include "drivers/korbixdrv/ukohomepage1.h"

#include <algorithm>

#include "common/qmtime.h"
#include "drivers/devicepages/weatherreadings.h"
#include "drivers/korbixdrv/ukohighlightwindow.h"
#include "drivers/korbixdrv/ukoiconwindow.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukoqmpage.h"
#include "drivers/korbixdrv/ukotextwindow.h"

namespace {

constexpr int kWeatherSet = 0;
constexpr int kMinPictureWidth = 88;
constexpr int kCaptionLift = 10;
constexpr std::uint32_t kWhite = 0xFFFFFF, kClockGrey = 0xC8C8C8, kNameGrey = 0x969696;

}  // namespace

CUKOHomePage1::CUKOHomePage1(CUKOQMPage& owner, const CQMRect& rect) : CUKOWindow(&owner.Keypad(), rect), m_owner(owner) {
    CUKOQM& keypad = owner.Keypad();
    const int s = keypad.TextSize();
    const bool tall = keypad.ScreenClass() == 1;
    CQMRect area = rect;
    // The strip at the bottom is as high as the title bar above.
    const CQMRect strip = area.BreakOffBottom(area.y, 0);
    AddChild(std::make_unique<CUKOHighlightWindow>(&keypad, strip, true));
    m_pClock = AddTextWindow(strip, s, kClockGrey, CQMString());

    const CQMRect left = area.CreateSplitLeft(std::max(area.width / 2, kMinPictureWidth));
    m_picture = std::make_unique<CUKOIconWindow>(&keypad, left, kWeatherSet, CQMString());
    owner.AddBackground(m_picture.get());
    CQMRect caption = left.CreateSplitBottom(s);
    if (tall) caption.Translate(0, -kCaptionLift);
    m_pCaption = AddTextWindow(caption, s, kWhite, CQMString());

    CQMRect right = area.BreakOffRight(area.width / 2, 0);
    if (tall) right.Inset(0, 10);
    const CLowHighPlaces places =
        PlaceLowHigh(right.BreakOffBottom(s, 0), keypad.TextWidth(s, CQMString("000.0")).first, keypad.TextWidth(s, CQMString("/")).first);
    m_pOutside = AddTextWindow(right, right.height, kWhite, CQMString());
    m_pSlash = AddTextWindow(places.slash, s, kWhite, CQMString("/"));
    m_pLow = AddTextWindow(places.low, s, kLowColour, CQMString());
    m_pHigh = AddTextWindow(places.high, s, kHighColour, CQMString());
    if (!keypad.Partition()) {
        CQMString name = keypad.Name();
        name.MakeUpper();
        AddTextWindow(CQMRect(0, 0, keypad.ScreenWidth(), keypad.ScreenHeight() / 5), s, kNameGrey, name);
    }
}

CUKOHomePage1::~CUKOHomePage1() { m_owner.RemoveBackground(m_picture.get()); }

void CUKOHomePage1::Tick() {
    if (m_bUpdated && m_timer.Elapsed() < kUpdateMs) {
        CUKOWindow::Tick();
        return;
    }
    m_bUpdated = true;
    m_timer.Restart();
    Update();
}

void CUKOHomePage1::Update() {
    const CTodayWeather today = ReadTodayWeather();
    bool changed = ShowTodayWeather(today, *m_pOutside, *m_pCaption, *m_pLow, *m_pSlash, *m_pHigh, *m_picture, false);
    CQMTime now;
    now.GetPresentTime(1);
    CQMString ampm = now.AMPMText();
    CQMString clock;
    clock.Format(u"%d:%02d %s", now.Hour12(), now.Minute(), static_cast<const char16_t*>(ampm));
    changed |= m_pClock->SetText(clock, false);
    if (changed) Keypad()->SetRedraw();
}
