/*
 * Shows a caption above a red bar and fills the bar with the time its timer has run. While the bar
 * is short of 100, a tick does no more than advance it. The first tick that finds it full turns
 * the zones off and then puts the replaced page back, so filling and acting fall in separate
 * ticks.
 */
#include "drivers/pk7drv/pk7allzonesoffpage.h"

#include <algorithm>

#include "common/localstring.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7progress.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "varkel/audio/audioserver.h"

namespace {

constexpr int kProgressHeight = 12;
constexpr int kBandInset = 10;
constexpr int kTextFont = 24;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

}  // namespace

CPK7AllZonesOffPage::CPK7AllZonesOffPage(CPK7Device* device, const CQMRect& rect, int previousPageId)
    : CPK7BaseWindow(device, rect, CPK7Device::kAllZonesOffPage, previousPageId, CQMString(), CQMString("MEDIA")) {
    const CQMString text = LoadLocalString("All Zones Off", "Media", 1);
    SetTitleText(text);
    CQMRect area = ClientRect();
    area.BreakOffTop(TopBarRect().height, 0);
    // A quarter of the area plus 12 for the bar, centred: an area 200 high gives 62, starting 69
    // below its top.
    const int height = area.height / 4 + kProgressHeight;
    CQMRect band(area.x, area.y + area.height / 2 - height / 2, area.width, height);
    band.Inset(kBandInset, 0);
    // The bar takes its strip first; the caption gets what is left of the band.
    m_pProgress = AddChild(std::make_unique<CPK7Progress>(this, band.BreakOffBottom(kProgressHeight, 0)));
    m_pProgress->SetBarColor(kRed);
    AddTextWindow(band, kTextFont, kWhite, text, CPK7TextWindow::kShorten);
}

void CPK7AllZonesOffPage::Tick() {
    CPK7Device* device = PageDevice();
    if (m_pProgress->Percent() < 100) {
        CPK7BaseWindow::Tick();
        // A busy link holds the bar back: the remote sees every step of it.
        const CPK7Stream* stream = device ? device->CommandStream(false) : nullptr;
        // One percent lasts 2000 / 100 = 20 ms, so 1000 ms show 50, and min holds a late tick at
        // 100. Steps missed on a busy link are caught up at once, as the value comes from the
        // elapsed time.
        if (stream && stream->QueuedPackets() == 0)
            m_pProgress->SetPercent(std::min<int>(100, static_cast<int>(m_timer.Elapsed() / (kFillMs / 100))), true);
        return;
    }
    if (CAudioServer* audio = CAudioServer::Instance()) audio->TurnOffAllZones();
    // The zones go off even without a device; the page change needs one.
    if (!device) return;
    // The key's release must not act again; the page goes with ShowPage.
    device->SetHeldKey(-1);
    device->ShowPage(ReplacedID());
}
