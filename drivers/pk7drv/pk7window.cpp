// The window tree's node: children in list order, the partial redraw and the erase that spares
// what opaque children cover.
#include "drivers/pk7drv/pk7window.h"

#include <algorithm>

#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7stream.h"
#include "drivers/pk7drv/pk7textwindow.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kCentred = 18;

}  // namespace

void CPK7Window::OnShow(bool visible) {
    for (auto& child : m_children) child->OnShow(visible);
}

void CPK7Window::Tick() {
    for (auto& child : m_children) child->Tick();
}

// Starts with the window's whole rectangle, lets the children take out what they cover, and fills
// only the pieces that remain.
void CPK7Window::Erase(CPK7Stream& stream) {
    CRectList area;
    CQMRect rect = m_rect;
    area.AddRectRef(&rect);
    ExcludeOpaque(&area);
    for (int i = 0; i < area.count; ++i) stream.FillRectOpaque(area.RectAtIndex(i), 0);
}

// Removes nothing for the window itself; it only passes the list down to the children.
void CPK7Window::ExcludeOpaque(CRectList* list) {
    for (auto& child : m_children) child->ExcludeOpaque(list);
}

// A hidden window hides its children too, while one with an empty rectangle still paints them.
// m_bPainted is set in every case.
void CPK7Window::Paint(CPK7Stream& stream) {
    if (m_bVisible) {
        // A window with no area (a layout control scaled to nothing) has nothing to show.
        if (!m_rect.IsEmpty()) Draw(stream);
        for (auto& child : m_children) child->Paint(stream);
    }
    m_bPainted = true;
}

void CPK7Window::Refresh() {
    for (auto& child : m_children) child->Refresh();
}

bool CPK7Window::OnPenDown(int x, int y) {
    if (!m_bVisible) return false;
    // The search stops at the first child that returns true. Children are tried in list order,
    // which is also the painting order, so where two overlap the one painted first is asked first.
    return std::any_of(m_children.begin(), m_children.end(), [&](auto& child) { return child->OnPenDown(x, y); });
}

bool CPK7Window::OnPenUp() {
    // There is no visibility test here, so a window hidden while it was pressed can still get the
    // release. A child that returns true keeps it from those after it.
    return std::any_of(m_children.begin(), m_children.end(), [](auto& child) { return child->OnPenUp(); });
}

bool CPK7Window::OnPenMove(int x, int y) {
    return std::any_of(m_children.begin(), m_children.end(), [&](auto& child) { return child->OnPenMove(x, y); });
}

bool CPK7Window::OnButton(int code, bool down) {
    return std::any_of(m_children.begin(), m_children.end(), [&](auto& child) { return child->OnButton(code, down); });
}

bool CPK7Window::OnKeyDown(int code) {
    return std::any_of(m_children.begin(), m_children.end(), [&](auto& child) { return child->OnKeyDown(code); });
}

bool CPK7Window::OnKeyUp(int code) {
    return std::any_of(m_children.begin(), m_children.end(), [&](auto& child) { return child->OnKeyUp(code); });
}

bool CPK7Window::OnCommand(int id, int value) {
    return std::any_of(m_children.begin(), m_children.end(), [&](auto& child) { return child->OnCommand(id, value); });
}

// Hands ownership to the caller, or returns null when the window is not a direct child. Moving the
// pointer out leaves an empty slot, which the erase then removes.
std::unique_ptr<CPK7Window> CPK7Window::RemoveChild(CPK7Window* child) {
    std::unique_ptr<CPK7Window> removed;
    for (auto& slot : m_children)
        if (slot.get() == child) removed = std::move(slot);
    std::erase(m_children, nullptr);
    return removed;
}

// Null without an owner, or when the owner has no device, so callers test the result.
CPK7Device* CPK7Window::Device() const { return m_pOwner ? m_pOwner->PageDevice() : nullptr; }

CQMRect CPK7Window::TopBarRect() const { return m_pOwner ? m_pOwner->TopBarRect() : CQMRect(); }

CQMRect CPK7Window::BottomBarRect() const { return m_pOwner ? m_pOwner->BottomBarRect() : CQMRect(); }

bool CPK7Window::SetVisible(bool visible, bool redraw) {
    if (visible == m_bVisible) return false;
    // Set before the redraw, because Paint reads it; the children hear of the change last.
    m_bVisible = visible;
    if (redraw) Redraw();
    OnShow(visible);
    return true;
}

void CPK7Window::Redraw() { DrawNow(true); }

void CPK7Window::RedrawNow() { DrawNow(false); }

void CPK7Window::RedrawPage() {
    if (CPK7Device* device = Device()) device->RequestDrawing(CPK7Device::kRedraw);
}

void CPK7Window::DrawNow(bool testReady) {
    // Such a window does not draw itself; it marks the owner's top bar instead.
    if (m_bThroughOwner) {
        if (m_pOwner) m_pOwner->MarkTopBar();
        return;
    }
    CPK7Device* device = Device();
    CPK7Stream* stream = device ? device->CommandStream(false) : nullptr;
    if (!stream) return;
    // Over the volume bar the page is drawn whole once it is gone.
    if (testReady && m_pOwner != this && !m_pOwner->IsReadyToDraw()) {
        device->RequestDrawing(CPK7Device::kRedraw);
        return;
    }
    stream->BeginDrawing();
    // Erasing comes first, or it would wipe out what Paint draws; the texts are flushed before the
    // end marker is requested.
    Erase(*stream);
    Paint(*stream);
    stream->FlushTexts();
    device->RequestDrawing(CPK7Device::kEndMarker);
}

// Light falls on the top and left edges and dark on the bottom and right, which looks raised;
// swapping the two colours makes it look sunken.
void CPK7Window::DrawEdges(CPK7Stream& stream, const CQMRect& rect, std::uint32_t light, std::uint32_t dark) {
    stream.DrawLine(rect.x, rect.y, rect.Right(), rect.y, light);
    stream.DrawLine(rect.x, rect.y, rect.x, rect.Bottom(), light);
    stream.DrawLine(rect.x, rect.Bottom(), rect.Right(), rect.Bottom(), dark);
    stream.DrawLine(rect.Right(), rect.y, rect.Right(), rect.Bottom(), dark);
}

void CPK7Window::PaintInside(CPK7Stream& stream, const CQMRect& area) {
    if (m_bVisible) {
        CQMRect grown = area;
        // Growing the area by one pixel on each side lets in a window that overlaps its edge by a
        // single pixel. A window that reaches further out is not painted itself, but its children
        // are still tried.
        grown.Inset(-1, -1);
        if (m_rect.IsInside(&grown)) Paint(stream);
        for (auto& child : m_children) child->PaintInside(stream, area);
    }
    m_bPainted = true;
}

CPK7TextWindow* CPK7Window::AddText(const CQMRect& rect, int fontSize, int alignment, int overflow) {
    return AddChild(std::make_unique<CPK7TextWindow>(m_pOwner, rect, fontSize, kWhite, alignment, overflow));
}

// The text is set without drawing, so it appears with the next paint. The child list owns the
// window, and the returned pointer is valid only as long as the child is.
CPK7TextWindow* CPK7Window::AddTextWindow(const CQMRect& rect, int fontSize, std::uint32_t color, const CQMString& text, int overflow) {
    CPK7TextWindow* window = AddChild(std::make_unique<CPK7TextWindow>(m_pOwner, rect, fontSize, color, kCentred, overflow));
    window->SetText(text, false);
    return window;
}
