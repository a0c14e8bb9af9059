/*
 * Splits its area into stacked text lines with a status field cut from the first, then fills them
 * from the records that the constructor asks for. OnRecord updates the lines and starts the status
 * timer; Tick clears the status once its time has run out. The two share m_bStatusShown, which
 * keeps Tick from clearing the field over and over.
 */
#include "drivers/korbixdrv/ukoaudiotextview.h"

#include "drivers/devicepages/nowplayingtext.h"
#include "drivers/korbixdrv/ukotextwindow.h"

namespace {

constexpr int kLeftMiddle = 17;

}  // namespace

CUKOAudioTextView::CUKOAudioTextView(CUKOQM* keypad, const CQMRect& rect, int fontSize, std::uint32_t colour, int componentId,
                                     CUKOServerClient* client)
    : CUKOWindow(keypad, rect), CUKOSocketSink(client) {
    CQMRect first = rect.CreateYSection(0, kNowPlayingLines, 0);
    const CQMRect status = first.BreakOffRight(first.width / 4, 0);
    m_lines[0] = AddChild(std::make_unique<CUKOTextWindow>(keypad, first, fontSize, colour, kLeftMiddle));
    for (int i = 1; i < kNowPlayingLines; ++i)
        m_lines[static_cast<std::size_t>(i)] = AddChild(
            std::make_unique<CUKOTextWindow>(keypad, rect.CreateYSection(i, kNowPlayingLines, 0), fontSize, colour, CUKOTextWindow::kCentred));
    m_pStatus = AddChild(std::make_unique<CUKOTextWindow>(keypad, status, fontSize, colour, CUKOTextWindow::kCentred));
    if (client) WatchNowPlayingText(*client, SinkID(), componentId);
}

void CUKOAudioTextView::OnRecord(CQMMSG* record) {
    const std::optional<NowPlayingText> text = record ? ReadNowPlayingText(*record) : std::nullopt;
    if (!text) return;
    bool changed = false;
    // SetText stands before the ||, so it still runs for the later lines after one has changed.
    for (std::size_t i = 0; i < text->lines.size(); ++i) changed = m_lines[i]->SetText(text->lines[i], false) || changed;
    if (changed && WasPainted()) Redraw();
    if (!text->status) return;
    m_pStatus->SetText(*text->status, true);
    m_bStatusShown = true;
    // A status arriving while another shows gets its own full second.
    m_statusTimer.Restart();
}

void CUKOAudioTextView::Tick() {
    if (m_bStatusShown && m_statusTimer.Elapsed() > kStatusMs) {
        m_pStatus->SetText(CQMString(), true);
        m_bStatusShown = false;
    }
    CUKOWindow::Tick();
}

CQMString CUKOAudioTextView::Line(int i) const { return m_lines[static_cast<std::size_t>(i)]->Text(); }

CQMString CUKOAudioTextView::Status() const { return m_pStatus->Text(); }
