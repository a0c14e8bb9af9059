#include "drivers/pk7drv/pk7zonepage.h"

#include "common/localstring.h"
#include "drivers/pk7drv/pk7audiocontrol.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7highlightwindow.h"
#include "drivers/pk7drv/pk7serverclient.h"
#include "varkel/audio/audiointerface.h"

CPK7ZonePage::CPK7ZonePage(CPK7Device* device, const CQMRect& rect, int previousPageId)
    : CPK7BaseWindow(device, rect, CPK7Device::kZonePage, previousPageId, CQMString("CONFIG"), CQMString("SETTINGS")),
      m_client(std::make_unique<CPK7ServerClient>()) {
    BuildPage();
}

// The controls before the client their text views are registered with.
CPK7ZonePage::~CPK7ZonePage() { DeleteContent(); }

CFormatLayout* CPK7ZonePage::ZoneLayout() {
    CAudioInterface* audioInterface = PageDevice() ? PageDevice()->CurrentAudioInterface() : nullptr;
    CFormatLayout* layout = audioInterface ? audioInterface->LayoutByFormat(CPK7Device::kRemoteLayoutFormat) : nullptr;
    return layout && layout->NPages() > 0 ? layout : nullptr;
}

bool CPK7ZonePage::CreateLayoutControls() {
    CFormatLayout* layout = ZoneLayout();
    const CWndLayout* page = layout ? layout->Page(m_nLayoutPage) : nullptr;
    if (!page) return false;
    const CQMRect area = ClipToClient(Rect());
    for (int i = 0; i < page->NControls(); ++i)
        if (std::unique_ptr<CPK7Window> control = CreateAudioControl(this, m_client.get(), this, area, CPK7Device::kNone, page->Control(i)))
            AddChild(std::move(control));
    return true;
}

void CPK7ZonePage::BuildPage() {
    DeleteContent();
    CreateLayoutControls();
    SetTitleText(LoadLocalString("Settings", "Media", 1));
    CFormatLayout* layout = ZoneLayout();
    if (!layout || layout->NPages() < 2) {
        SetBarMode(kTitleBar);
        return;
    }
    SetBarMode(kTwoPages);
    SetTitle(layout->Page(m_nLayoutPage) ? layout->Page(m_nLayoutPage)->Name() : CQMString(), false);
}

// The page's controls take no keys: the left and right keys turn its pages.
bool CPK7ZonePage::OnKeyDown(int code) {
    if (m_bPopupShown) {
        if (code == CPK7Device::kLeft) {
            m_bPopupShown = false;
            BuildPage();
            RedrawPage();
        }
        return true;
    }
    CFormatLayout* layout = ZoneLayout();
    if (!layout || layout->NPages() < 2) return false;
    const int last = layout->NPages() - 1;
    if (code == CPK7Device::kLeft) {
        FlashSoftKey(CPK7HighlightWindow::kLeftPart);
        m_nLayoutPage = m_nLayoutPage <= 0 ? last : m_nLayoutPage - 1;
    } else if (code == CPK7Device::kRight) {
        FlashSoftKey(CPK7HighlightWindow::kRightPart);
        m_nLayoutPage = m_nLayoutPage >= last ? 0 : m_nLayoutPage + 1;
    } else {
        return false;
    }
    BuildPage();
    RedrawPage();
    return true;
}

CPK7Window* CPK7ZonePage::ShowPopup(const CQMString& title) {
    CQMString upper = title;
    upper.MakeUpper();
    SetBarMode(kSoftKeys);
    DeleteContent();
    CPK7Window* popup = AddPopupWindow(this, this, ClientRect(), upper);
    RedrawPage();
    m_bPopupShown = true;
    return popup;
}
