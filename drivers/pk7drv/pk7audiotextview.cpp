/*
 * Stacks four text windows in the given area and fills them from the records that reach its sink.
 * The constructor creates the lines before it asks for the text, so OnRecord finds each pointer in
 * m_lines set. After that a readable record replaces the lines, with at most one redraw for the
 * whole view.
 */
#include "drivers/pk7drv/pk7audiotextview.h"

#include "common/qmmsg.h"
#include "drivers/devicepages/nowplayingtext.h"
#include "drivers/pk7drv/pk7textwindow.h"

namespace {

constexpr int kCentred = 18;
constexpr int kLeftMiddle = 17;

}  // namespace

CPK7AudioTextView::CPK7AudioTextView(CPK7BaseWindow* owner, const CQMRect& rect, int fontSize, std::uint32_t color, int componentId,
                                     CPK7ServerClient* client)
    : CPK7RegionWnd(owner, rect), CPK7SocketSink(client), m_nComponentID(componentId) {
    CQMRect area = rect;
    // The height is rounded down to a multiple of kLines so the sections come out equal: 90
    // becomes 88, or 22 a line.
    area.CenterDownTo(area.width, area.height / kLines * kLines);
    for (int i = 0; i < kLines; ++i)
        m_lines[static_cast<std::size_t>(i)] = AddChild(std::make_unique<CPK7TextWindow>(
            owner, area.CreateYSection(i, kLines, 0), fontSize, color, i == 0 ? kLeftMiddle : kCentred, CPK7TextWindow::kShorten));
    if (client) WatchText(*client, SinkID(), m_nComponentID);
}

void CPK7AudioTextView::WatchText(CPK7ServerClient& client, std::uint16_t sinkId, int componentId) {
    WatchNowPlayingText(client, sinkId, componentId);
}

// A text whose first int is not 0 is a keypad's, left for the keypad view to read.
void CPK7AudioTextView::OnRecord(CQMMSG* record) {
    const std::optional<NowPlayingText> text = record ? ReadNowPlayingText(*record) : std::nullopt;
    if (!text) return;
    bool changed = false;
    // SetText stands left of the || so that it runs for each line; the other way round, the first
    // change would keep the later lines from being set.
    for (std::size_t i = 0; i < text->lines.size(); ++i) changed = m_lines[i]->SetText(text->lines[i], false) || changed;
    if (changed && WasPainted()) Redraw();
}

CQMString CPK7AudioTextView::Line(int i) const { return m_lines[static_cast<std::size_t>(i)]->Text(); }
