#include "brevant/pages/media/controls/audiotextview.h"

#include "brevant/ui/textlabel.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/serversend.h"
#include "platform/clock.h"

namespace {
constexpr std::int32_t kTextKind = 0;
}  // namespace

bool CAudioTextView::ReadText(CQMMSG* record, Text& text) {
    record->ResetRead();
    std::int32_t kind = -1;
    if (!record->GetInt(&kind) || kind != kTextKind) {
        record->ResetRead();
        return false;
    }
    for (CQMString& line : text.lines) record->GetString(line);
    record->GetInt(&text.transientFlag);
    record->GetString(text.transient);
    return true;
}

CAudioTextView::CAudioTextView(CQMWindow* parent, int controlID, const CQMRect& rect, int fontSize)
    : CQMWindow(parent, rect, kKindPlain), m_nControlID(controlID) {
    const int labelFontSize = fontSize ? fontSize : -1;
    const CQMRect client = GetClientRect();
    const CQMRect first = client.CreateYSection(0, kLines, 0);
    m_pTransient = CreateLabel(first.CreateSplitRight(m_width / 4), CQMString(""), labelFontSize);
    for (int i = 0; i < kLines; ++i)
        m_pLines[static_cast<std::size_t>(i)] =
            CreateLabel(client.CreateYSection(i, kLines, 0), CQMString(""), labelFontSize);
    if (parent) SetFaceColor(parent->GetFaceColor());
    m_pTransient->SetFaceColor(m_faceColor);
    for (CTextLabel* line : m_pLines) line->SetFaceColor(m_faceColor);
    if (CQMServer* server = GetServer()) server->AddSink(this);
    Subscribe();
}

CAudioTextView::~CAudioTextView() {
    SendInts(ID(), kMsgUnsubscribe, {m_nControlID, ID()});
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CAudioTextView::Subscribe() {
    SendInts(ID(), kMsgSubscribe, {m_nControlID, ID()});
    SendInts(ID(), kMsgTextRequest, {m_nControlID});
}

void CAudioTextView::OnConnectionChanged(int connected) {
    if (connected) Subscribe();
}

void CAudioTextView::OnMessage(CQMMSG* record) {
    Text text;
    if (record->MessageID() != kMsgText || !ReadText(record, text)) return;
    const int repaint = IsOnScreen();
    if (text.transientFlag) {
        m_pTransient->SetText(text.transient, 0, repaint);
        SetTimer(kTransientMs);
        m_dwTimerTick = platform::TickCount();
    }
    for (int i = 0; i < kLines; ++i)
        m_pLines[static_cast<std::size_t>(i)]->SetText(text.lines[static_cast<std::size_t>(i)], 0, repaint);
}

void CAudioTextView::OnTimer() {
    m_pTransient->SetText(CQMString(""), 0, IsOnScreen());
    KillTimer();
}
