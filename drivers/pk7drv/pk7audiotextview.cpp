#include "drivers/pk7drv/pk7audiotextview.h"

#include "common/qmmsg.h"
#include "drivers/pk7drv/pk7textwindow.h"

namespace {

constexpr std::int16_t kWatchText = 4720;
constexpr std::int16_t kAskText = 4724;
constexpr int kCentred = 18;
constexpr int kLeftMiddle = 17;

}  // namespace

CPK7AudioTextView::CPK7AudioTextView(CPK7BaseWindow* owner, const CQMRect& rect, int fontSize, std::uint32_t color, int componentId,
                                     CPK7ServerClient* client)
    : CPK7RegionWnd(owner, rect), CPK7SocketSink(client), m_nComponentID(componentId) {
    CQMRect area = rect;
    area.CenterDownTo(area.width, area.height / kLines * kLines);
    for (int i = 0; i < kLines; ++i)
        m_lines[static_cast<std::size_t>(i)] = AddChild(std::make_unique<CPK7TextWindow>(
            owner, area.CreateYSection(i, kLines, 0), fontSize, color, i == 0 ? kLeftMiddle : kCentred, CPK7TextWindow::kShorten));
    if (client) WatchText(*client, SinkID(), m_nComponentID);
}

void CPK7AudioTextView::WatchText(CPK7ServerClient& client, std::uint16_t sinkId, int componentId) {
    const auto sink = static_cast<std::int16_t>(sinkId);
    CQMMSG watch(sink, kWatchText);
    watch.PutInt(componentId);
    watch.PutInt(sink);
    client.DeliverRecord(&watch);
    CQMMSG ask(sink, kAskText);
    ask.PutInt(componentId);
    client.DeliverRecord(&ask);
}

// A text whose first int is not 0 is a keypad's, left for the keypad view to read.
void CPK7AudioTextView::OnRecord(CQMMSG* record) {
    if (record->MessageID() != kMsgText) return;
    std::int32_t kind = 0;
    if (!record->GetInt(&kind) || kind != 0) {
        record->ResetRead();
        return;
    }
    bool changed = false;
    for (CPK7TextWindow* line : m_lines) {
        CQMString text;
        if (!record->GetString(text)) break;
        changed = line->SetText(text, false) || changed;
    }
    if (changed && WasPainted()) Redraw();
}

CQMString CPK7AudioTextView::Line(int i) const { return m_lines[static_cast<std::size_t>(i)]->Text(); }
