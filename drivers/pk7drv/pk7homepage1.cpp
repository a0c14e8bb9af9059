#include "drivers/pk7drv/pk7homepage1.h"

#include <algorithm>

#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7iconwindow.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "drivers/pk7drv/pk7weathertexts.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/climate/weatherserver.h"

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
    const CQMRect left = block.CreateSplitLeft(std::max(block.width / 2, kMinPictureWidth));
    m_pPicture = AddChild(std::make_unique<CPK7IconWindow>(owner, left, kWeatherFile, CQMString()));
    CQMRect caption = left.CreateSplitBottom(kSmallFont);
    caption.Translate(0, -10);
    m_pCaption = AddTextWindow(caption, kSmallFont, kWhite, CQMString(), CPK7TextWindow::kShorten);

    CQMRect right = block.BreakOffRight(block.width / 2, 0);
    right.Inset(0, 10);
    CQMRect slash = right.BreakOffBottom(kSmallFont, 0);
    const int w0 = TemperatureWidth(Device(), kSmallFont);
    const int ws = SlashWidth(Device(), kSmallFont);
    slash.x += slash.width / 2 - (ws + 2 * w0) / 2;
    slash.width = ws + 2 * w0;
    const CQMRect low = slash.BreakOffLeft(w0, 0);
    const CQMRect high = slash.BreakOffRight(w0, 0);
    m_pOutside = AddChild(std::make_unique<CPK7TextWindow>(owner, right, right.height, kWhite, kCentred, CPK7TextWindow::kShorten));
    m_pSlash = AddTextWindow(slash, kSmallFont, kWhite, CQMString("/"), CPK7TextWindow::kShorten);
    m_pLow = AddTextWindow(low, kSmallFont, kLowColor, CQMString(), CPK7TextWindow::kShorten);
    m_pHigh = AddTextWindow(high, kSmallFont, kHighColor, CQMString(), CPK7TextWindow::kShorten);
}

void CPK7HomePage1::Tick() {
    CPK7Device* device = Device();
    if (!device || !device->IsAwake()) return;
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
    const CTemp outside = CHVACServer::LastOutsideTemp();
    int size = ShowsDecimals() ? 70 : 80;
    if (outside.T(CHVACServer::Scale(), 0) >= 100) size -= 20;
    if (size != m_pOutside->FontSize()) {
        m_pOutside->SetFontSize(size);
        changed = true;
    }
    changed |= m_pOutside->SetTemperature(outside, false);

    CWeatherServer* weather = CWeatherServer::Instance();
    const std::optional<CForecast> forecast = weather->CurrentForecast();
    CTemp low, high;
    if (const CDayForecast* today = forecast ? forecast->DayForecast(0) : nullptr) {
        low = WeatherTemp(today->Low());
        high = WeatherTemp(today->High());
    }
    if (low.IsValid()) changed |= m_pLow->SetTemperature(low, false);
    if (high.IsValid()) changed |= m_pHigh->SetTemperature(high, false);
    if (forecast) changed |= m_pCaption->SetText(forecast->Text(), false);
    changed |= m_pCaption->SetVisible(forecast.has_value(), false);
    changed |= m_pSlash->SetVisible(low.IsValid() && high.IsValid(), true);
    changed |= m_pLow->SetVisible(low.IsValid(), true);
    changed |= m_pHigh->SetVisible(high.IsValid(), true);
    changed |= m_pPicture->SetPicture(weather->CurrentConditionsPNG(), false);
    if (changed) Device()->RequestDrawing(CPK7Device::kRedraw);
}
