#include "drivers/korbixdrv/ukowindow.h"

#include <algorithm>

#include "drivers/korbixdrv/broadcastmessageset.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukotextwindow.h"

namespace {
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0;
}  // namespace

void CUKOWindow::Tick() {
    for (const auto& child : m_children) child->Tick();
}

void CUKOWindow::Paint(CBroadcastMessageSet& set) {
    if (m_bVisible) {
        Draw(set);
        for (const auto& child : m_children) child->Paint(set);
    }
    m_bPainted = true;
}

void CUKOWindow::PaintFrame(CBroadcastMessageSet& set) {
    if (m_bFrame) Draw(set);
    for (const auto& child : m_children) child->PaintFrame(set);
}

bool CUKOWindow::OnPenDown(int x, int y) {
    return std::any_of(m_children.begin(), m_children.end(), [&](const auto& child) { return child->OnPenDown(x, y); });
}

bool CUKOWindow::OnPenUp() {
    bool taken = false;
    for (const auto& child : m_children) taken = child->OnPenUp() || taken;
    return taken;
}

int CUKOWindow::OnKey(int key) {
    for (const auto& child : m_children)
        if (int result = child->OnKey(key)) return result;
    return 0;
}

void CUKOWindow::Redraw() {
    if (!m_pKeypad) return;
    std::unique_ptr<CBroadcastMessageSet> set = m_pKeypad->NewMessageSet();
    set->Begin(kBlack, m_rect);
    Paint(*set);
    set->End();
    m_pKeypad->Send(*set);
}

bool CUKOWindow::SetVisible(bool visible, bool redraw) {
    if (visible == m_bVisible) return false;
    m_bVisible = visible;
    if (redraw) Redraw();
    return true;
}

std::unique_ptr<CUKOWindow> CUKOWindow::RemoveChild(CUKOWindow* child) {
    const auto at = std::find_if(m_children.begin(), m_children.end(), [&](const auto& owned) { return owned.get() == child; });
    if (at == m_children.end()) return nullptr;
    std::unique_ptr<CUKOWindow> removed = std::move(*at);
    m_children.erase(at);
    return removed;
}

CUKOTextWindow* CUKOWindow::AddText(const CQMRect& rect, int fontSize, int alignment) {
    return AddChild(std::make_unique<CUKOTextWindow>(m_pKeypad, rect, fontSize, kWhite, alignment));
}

CUKOTextWindow* CUKOWindow::AddTextWindow(const CQMRect& rect, int fontSize, std::uint32_t colour, const CQMString& text) {
    CUKOTextWindow* window = AddChild(std::make_unique<CUKOTextWindow>(m_pKeypad, rect, fontSize, colour, CUKOTextWindow::kCentred));
    window->SetText(text, false);
    return window;
}

CQMString CUKOWindow::NumberText(int n) {
    CQMString text;
    text.Format("%d", n);
    return text;
}
