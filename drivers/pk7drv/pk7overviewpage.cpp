#include "drivers/pk7drv/pk7overviewpage.h"

#include "common/localstring.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7highlightwindow.h"
#include "drivers/pk7drv/pk7listwnd.h"
#include "drivers/pk7drv/pk7overviewitems.h"
#include "drivers/pk7drv/pk7stream.h"
#include "drivers/pk7drv/pk7textwindow.h"

namespace {

constexpr int kListFont = 24;
constexpr int kCaptionFont = 21;
constexpr std::uint32_t kWhite = 0xFFFFFF;

struct Caption {
    const char* key;
    const char* section;
};
constexpr Caption kCaptions[] = {{"Home Pages", "PK7 UI"}, {"All Media", "Media"}, {"All Climate", "HVAC"}, {"All Security", "Security"}, {"All Lighting", "Lighting"}};

}  // namespace

CPK7_Overview_Page::CPK7_Overview_Page(CPK7Device* device, const CQMRect& rect, int previousId, int kind)
    : CPK7BaseWindow(device, rect, kFirstPage + kind, previousId, CQMString(), CQMString()), m_nKind(kind) {
    CQMRect r = rect;
    const CQMRect top = r.BreakOffTop(kBarHeight, 0);
    r.BreakOffBottom(kBarHeight, 0);
    SetBarMode(kPlainBar);
    const Caption& caption = kCaptions[kind >= 0 && kind < 5 ? kind : 0];
    m_pList = AddChild(std::make_unique<CPK7ListWnd>(this, r, kListFont, 0, this));
    if (device) {
        AddOverviewItems(*device, *m_pList, kind);
        m_pList->SetSelection(device->CurrentIndex(kind), false);
    }
    auto header = std::make_unique<CPK7HighlightWindow>(this, top, false, 0);
    header->AddTextWindow(top, kCaptionFont, kWhite, LoadLocalString(caption.key, caption.section, 1), CPK7TextWindow::kShorten);
    ReplaceTopBar(std::move(header));
    SetBarMode(kUpDownArrows);
    UpdateTitle(nullptr);
}

void CPK7_Overview_Page::UpdateTitle(CPK7Stream* stream) {
    const CPK7ListItem* item = m_pList->SelectedItem();
    SetTitle(item ? item->Text() : CQMString(), false);
    if (stream && NavigationBar()) NavigationBar()->Paint(*stream);
}

void CPK7_Overview_Page::Tick() {
    if (m_refresh.Elapsed() > kRefreshMs) {
        if (PageDevice() && PageDevice()->IsAwake()) {
            bool changed = false;
            for (int i = 0; i < m_pList->Count(); ++i)
                if (auto* item = dynamic_cast<CPK7_Overview_Item*>(m_pList->Item(i)); item && item->RefreshState()) changed = true;
            if (changed) m_pList->MarkForRedraw();
        }
        m_refresh.Restart();
    }
    CPK7BaseWindow::Tick();
}

bool CPK7_Overview_Page::OnKeyDown(int code) {
    CPK7Device* device = PageDevice();
    if (!device) return false;
    const int i = m_pList->Selected();
    const int n = m_pList->Count();
    int next;
    switch (code) {
        case CPK7Device::kLeft:
            if (i <= 0) return false;
            FlashSoftKey(CPK7HighlightWindow::kLeftPart);
            next = i - 1;
            break;
        case CPK7Device::kRight:
            if (i >= n - 1) return false;
            FlashSoftKey(CPK7HighlightWindow::kRightPart);
            next = i + 1;
            break;
        case CPK7Device::kSelect:
            FlashSoftKey(CPK7HighlightWindow::kMiddlePart);
            device->ShowPage(m_nKind);
            return true;
        default: return false;
    }
    // The row, the list and the title in one drawing.
    CPK7Stream* stream = device->CommandStream(false);
    if (stream) stream->BeginDrawing();
    m_pList->EnsureVisible(next);
    m_pList->SelectAndDraw(next, stream);
    device->SetCurrentIndex(m_nKind, next);
    UpdateTitle(stream);
    if (stream) stream->EndDrawing();
    return true;
}

bool CPK7_Overview_Page::OnListSelect(CPK7Window*, int index) {
    CPK7Device* device = PageDevice();
    if (!device) return false;
    device->SetCurrentIndex(m_nKind, index);
    device->ShowPage(m_nKind);
    return true;
}

void CPK7_Overview_Page::ShowVolume(int volume) {
    // The zone overview shows the zones' volumes in its rows.
    if (m_nKind != CPK7Device::kZoneTabs) CPK7BaseWindow::ShowVolume(volume);
}
