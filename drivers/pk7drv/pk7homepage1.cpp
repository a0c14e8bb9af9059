/*
 * Builds its picture and text windows once, then polls today's weather from Tick and writes it
 * into them. Tick decides when a reading is due and Update takes it. A redraw is requested only
 * when a font size or a shown value has changed, so a steady reading costs no drawing.
 */
#include "drivers/pk7drv/pk7homepage1.h"

#include <algorithm>

#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7iconwindow.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "drivers/pk7drv/pk7weathertexts.h"

namespace {

using namespace pk7weather;

constexpr int kWeatherFile = 0;
constexpr int kBlockHeight = 152;
constexpr int kMinPictureWidth = 120;
constexpr int kSmallFont = 24;
constexpr int kCentred = 18;
constexpr std::uint32_t kUpdateMs = 1000;

}  // namespace

CPK7HomePage1::CPK7HomePage1(CPK7BaseWindow* owner, const CQMRect& rect) : CPK7Window(owner, rect) {
    CQMRect block = rect;
    block.CenterDownTo(rect.width, kBlockHeight);
    // The picture gets half the width but at least 120: a block 320 wide gives 160, one 220 wide
    // gives 120 instead of 110.
    const CQMRect left = block.CreateSplitLeft(std::max(block.width / 2, kMinPictureWidth));
    m_pPicture = AddChild(std::make_unique<CPK7IconWindow>(owner, left, kWeatherFile, CQMString()));
    CQMRect caption = left.CreateSplitBottom(kSmallFont);
    caption.Translate(0, -10);
    m_pCaption = AddTextWindow(caption, kSmallFont, kWhite, CQMString(), CPK7TextWindow::kShorten);

    CQMRect right = block.BreakOffRight(block.width / 2, 0);
    right.Inset(0, 10);
    // The line for low and high is cut off the bottom first, so the outside temperature below gets
    // the height that remains.
    const CLowHighPlaces places =
        PlaceLowHigh(right.BreakOffBottom(kSmallFont, 0), TemperatureWidth(Device(), kSmallFont), SlashWidth(Device(), kSmallFont));
    m_pOutside = AddChild(std::make_unique<CPK7TextWindow>(owner, right, right.height, kWhite, kCentred, CPK7TextWindow::kShorten));
    m_pSlash = AddTextWindow(places.slash, kSmallFont, kWhite, CQMString("/"), CPK7TextWindow::kShorten);
    m_pLow = AddTextWindow(places.low, kSmallFont, kLowColour, CQMString(), CPK7TextWindow::kShorten);
    m_pHigh = AddTextWindow(places.high, kSmallFont, kHighColour, CQMString(), CPK7TextWindow::kShorten);
}

void CPK7HomePage1::Tick() {
    CPK7Device* device = Device();
    if (!device || !device->IsAwake()) return;
    // The flag lets the first tick while awake read the weather at once instead of waiting for the
    // timer's first second.
    if (m_timer.Elapsed() < kUpdateMs && m_bUpdated) {
        CPK7Window::Tick();
        return;
    }
    m_bUpdated = true;
    m_timer.Restart();
    Update();
}

void CPK7HomePage1::Update() {
    bool changed = false;
    const CTodayWeather today = ReadTodayWeather();
    if (const int size = LargeTemperatureSize(today.outside); size != m_pOutside->FontSize()) {
        m_pOutside->SetFontSize(size);
        changed = true;
    }
    // The |= runs the call even when the font size has already set the flag; a || would skip it
    // and leave the old texts standing.
    changed |= ShowTodayWeather(today, *m_pOutside, *m_pCaption, *m_pLow, *m_pSlash, *m_pHigh, *m_pPicture, true);
    if (changed) Device()->RequestDrawing(CPK7Device::kRedraw);
}
