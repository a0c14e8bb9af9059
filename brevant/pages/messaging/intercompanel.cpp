/*
 * Puts the station list next to a right-hand strip holding the volume bar, and ties that bar to
 * the wave device shared by the program. The bar starts at the device's own volume, and its
 * changes come back through SendCommand. Showing or hiding the panel also sets a global flag,
 * which must not stay set once the panel is gone.
 */
#include "brevant/pages/messaging/intercompanel.h"

#include "brevant/frame/sidecontrols/volumebar.h"
#include "brevant/pages/messaging/intercomlist.h"
#include "brevant/pages/messaging/messagingaudio.h"
#include "brevant/ui/intercomlink.h"
#include "brevant/ui/streamwavdevice.h"
#include "brevant/ui/theme.h"

CIntercomPanel::CIntercomPanel(CQMWindow* parent, const CQMRect& rect) : CQMWindow(parent, rect, kKindPlain) {
    const int gap = CTheme::CurrentMetric(kGapMetric);
    CQMRect rest = GetClientRect();
    const CQMRect strip = rest.BreakOffRight(kStripWidth, gap);
    m_pVolumeBar = new CVolumeBar(this, strip.CreateSplitBottom(kBarHeight), kCmdVolume, 0);
    m_pVolumeBar->SetLevel(WaveDeviceVolume(), 0, 0);
    AddChild(m_pVolumeBar);
    rest.BreakOffRight(gap, 0);
    m_pList = new CIntercomList(this, rest);
    AddChild(m_pList);
}

// A panel that goes while shown leaves incoming speech at the panel settings' level again.
CIntercomPanel::~CIntercomPanel() {
    if (IsShown()) g_bIntercomPanelShown = 0;
}

CQMWindow* CIntercomPanel::SendCommand(int id) {
    // Without a device the bar still moves but sets nothing.
    if (id == kCmdVolume && g_pWaveDevice) g_pWaveDevice->SetVolume(m_pVolumeBar->GetLevel());
    return this;
}

void CIntercomPanel::OnShow(int show, int force) {
    CQMWindow::OnShow(show, force);
    g_bIntercomPanelShown = show;
}
