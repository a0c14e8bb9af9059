/*
 * Shows a camera's numbered preset buttons and turns a press into a preset message to the server.
 * Pressing a button moves the highlight through the pad at once; its command then reaches the
 * pad's SendCommand, which sends the zero-based index. The camera's own reports move the same
 * highlight.
 */
#include "brevant/pages/video/presetpad.h"

#include "common/serversend.h"

namespace {

constexpr std::uint32_t kSelectionMode = 2;
constexpr int kGap = 2;

}  // namespace

CPresetButton::CPresetButton(CPresetPad* pad, const CQMRect& rect, int index)
    : CQMPushButton(pad, rect, CPresetPad::kCommandBase + index), m_pPad(pad), m_nIndex(index) {
    CQMString label;
    label.Format(u"%d", index + 1);
    SetText(label, 0, 0);
    SetSelectionMode(kSelectionMode);
}

int CPresetButton::OnPenDown(int x, int y, int keyState) {
    if (!IsShown() || !HitTest(x, y)) return CQMPushButton::OnPenDown(x, y, keyState);
    SetSelected(1, 0, 0);
    m_pPad->HighlightPreset(m_nIndex);
    SetCommandId(CPresetPad::kCommandBase + m_nIndex);
    return CQMPushButton::OnPenDown(x, y, keyState);
}

CPresetPad::CPresetPad(CQMWindow* parent, int cameraId, const CQMRect& rect, int mode)
    : CQMWindow(parent, rect, kKindPlain), CCameraListener(cameraId), m_nMode(mode) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    // A pad at most twice as wide as high takes 4 rows of 2, a wider one 1 row of 8.
    const bool grid = m_width <= 2 * m_height;
    // A pad of 200 by 100 is a grid with cells of 99 by 23; index 5 falls in row 2, column 1, at x
    // 101, y 50. Pixels left over by the division stay unused at the right and bottom.
    const int columns = grid ? 2 : 8, rows = grid ? 4 : 1, gap = grid ? kGap : 0;
    const int cellWidth = (m_width - gap * (columns - 1)) / columns;
    const int cellHeight = (m_height - gap * (rows - 1)) / rows;
    for (int i = 0; i < kPresets; ++i) {
        const int row = i / columns, column = i % columns;
        const CQMRect cell{column * (cellWidth + gap), row * (cellHeight + gap), cellWidth, cellHeight};
        m_buttons[i] = new CPresetButton(this, cell, i);
        AddChild(m_buttons[i]);
    }
}

CPresetButton* CPresetPad::GetButton(int index) const { return index >= 0 && index < kPresets ? m_buttons[index] : nullptr; }

// An index outside the pad's range matches no button, so it clears the whole highlight.
void CPresetPad::HighlightPreset(int index) {
    for (int i = 0; i < kPresets; ++i) m_buttons[i]->SetSelected(i == index ? 1 : 0, 0, 1);
}

void CPresetPad::OnCameraState(int, int, int, int d) { HighlightPreset(d); }

CQMWindow* CPresetPad::SendCommand(int id) {
    const int n = id - kCommandBase;
    if (n < 0 || n > 100) return this;
    const int save = m_nMode == kModeSave ? 1 : 0;
    SendInts(0, kMsgPreset, {GetCameraId(), save, n});
    HighlightPreset(n);
    // This goes to the base class, because the pad's own override would take 3103 for number 1103
    // and drop it.
    if (save) CQMWindow::SendCommand(kCommandDone);
    return this;
}
