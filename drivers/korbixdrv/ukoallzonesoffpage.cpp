/*
 * Runs a countdown with two ways out, both of which post m_nKeyToPost to the keypad. Tick turns
 * elapsed time into bar percent and, when it finds the bar already full, switches the zones off;
 * OnPenUp posts the key alone. The bar's own percent decides which half of Tick runs, so no
 * separate flag records that the time is up.
 */
#include "drivers/korbixdrv/ukoallzonesoffpage.h"

#include <algorithm>

#include "common/localstring.h"
#include "drivers/korbixdrv/ukoprogress.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "varkel/audio/audioserver.h"

namespace {

constexpr int kProgressHeight = 12;
constexpr std::uint32_t kRed = 255;
constexpr std::uint32_t kWhite = 0xFFFFFF;

}  // namespace

CUKOAllZonesOffPage::CUKOAllZonesOffPage(CUKOQM& keypad, int keyToPost) : CUKOQMPage(keypad, kNoId), m_nKeyToPost(keyToPost) {
    CQMRect area = PageRect();
    area.BreakOffTop(TitleBarRect().height, 0);
    const int height = area.height / 4 + kProgressHeight;
    CQMRect band(area.x, area.y + area.height / 2 - height / 2, area.width, height);
    m_pProgress = AddChild(std::make_unique<CUKOProgress>(&keypad, band.CreateSplitBottom(kProgressHeight)));
    m_pProgress->SetBarColour(kRed);
    AddTextWindow(band, LoadLocalString("All Zones Off", "Media", 1), keypad.TextSize(), kWhite, CUKOTextWindow::kCentred, false);
}

void CUKOAllZonesOffPage::Tick() {
    // At 20 ms a percent, 1000 ms gives 50 and 2000 ms gives 100; the zones go off on the tick
    // after that.
    if (m_pProgress->Percent() < 100) {
        CUKOQMPage::Tick();
        // A busy bus holds the bar back: the keypad shows every step of it.
        if (!Keypad().IsBusy())
            m_pProgress->SetPercent(std::min<int>(100, static_cast<int>(m_timer.Elapsed() / kMsPerPercent)), true);
        return;
    }
    if (CAudioServer* audio = CAudioServer::Instance()) audio->TurnOffAllZones();
    Keypad().PostKey(m_nKeyToPost);
}

bool CUKOAllZonesOffPage::OnPenUp() {
    Keypad().PostKey(m_nKeyToPost);
    return true;
}
