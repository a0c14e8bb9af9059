#include "brevant/pages/media/controls/layouttogglebutton.h"

#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/serversend.h"

namespace {
constexpr int kTextFormat = 18;
}  // namespace

CLayoutToggleButton::CLayoutToggleButton(CQMWindow* parent, const CQMRect& rect, int symbol, const CQMString& caption,
                                         int fontSize, COLORREF, COLORREF faceColor, int controlID, int context)
    : CQMPushButton(parent, rect, kNoCommand), m_nContext(context), m_nControlID(controlID) {
    SetTextFormat(kTextFormat);
    if (CQMServer* server = GetServer()) server->AddSink(this);
    if (faceColor != 0) SetFaceColor(faceColor);
    if (fontSize != 0) SetFontSize(fontSize);
    if (symbol)
        SetSymbol(symbol);
    else
        SetText(caption, 0, 0);
    SendInts(ID(), kMsgStateRequest, {m_nControlID});
}

CLayoutToggleButton::~CLayoutToggleButton() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CLayoutToggleButton::ShowState(int on) {
    SetSelected(on, 0, 0);
    Invalidate();
}

int CLayoutToggleButton::OnPenUp(int x, int y, int) {
    if (!IsEnabled() || !m_bPressed) {
        m_bPressed = 0;
        return 0;
    }
    m_bPressed = 0;
    if (HitTest(x, y)) {
        const int state = IsSelected() ? 0 : 1;
        ShowState(state);
        SendInts(ID(), kMsgToggle, {m_nControlID, m_nContext, state});
    }
    FadeHighlight();
    Invalidate();
    return 1;
}

void CLayoutToggleButton::OnMessage(CQMMSG* record) {
    if (record->MessageID() != kMsgToggle && record->MessageID() != kMsgState) return;
    record->ResetRead();
    std::int32_t object = 0, state = 0;
    const bool whole = record->GetInt(&object) && record->GetInt(&state);
    record->ResetRead();  // other sinks read the whole record
    if (whole && object == m_nControlID) ShowState(state != 0);
}
