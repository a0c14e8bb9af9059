#include "brevant/ui/housemodebutton.h"

#include "brevant/ui/housemoderecord.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

namespace {
constexpr int kCentred = 18;
}  // namespace

CHouseModeButton::CHouseModeButton(CQMWindow* parent, const CQMRect& rect, const CQMString& text, int fontSize,
                                   COLORREF textColour, COLORREF faceColour, int mode)
    : CQMPushButton(parent, rect, mode), m_nMode(mode) {
    m_nTextFormat = kCentred;
    m_textColor = textColour;
    if (faceColour) SetFaceColor(faceColour);
    if (fontSize) m_nFontSize = fontSize;
    // The selection shows the controller's mode: a tap only asks for it.
    SetSelectionMode(kTapNeverDeselects | kTapNeverSelects);
    SetText(text, 0, 0);
    housemode::AskCurrentMode(this);
}

CHouseModeButton::~CHouseModeButton() { housemode::StopListening(this); }

void CHouseModeButton::OnMessage(CQMMSG* record) {
    std::int32_t mode = 0;
    std::int32_t second = 0;
    if (!housemode::ReadModeRecord(record, &mode, &second)) return;
    if (mode != m_nMode)
        Select(0);
    else if (second)
        SetBlinking(1);
    else
        Select(1);
}

CQMWindow* CHouseModeButton::SendCommand(int command) {
    if (command != m_nMode) return CQMPushButton::SendCommand(command);
    if (CQMServer* server = GetServer()) {
        CQMMSG record(0, housemode::kMsgSetMode);
        record.PutInt(m_nMode);
        server->Send(&record);
    }
    return this;
}
