#include "brevant/frame/sidecontrols/zbutton.h"

#include "brevant/core/controldef.h"
#include "brevant/ui/textentrypopup.h"
#include "brevant/ui/textlistwnd.h"
#include "brevant/ui/windowhost.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/serversend.h"

namespace {

// The report the system's logs know an already open entry popup by.
constexpr int kPopupOpenReport = 155;

// The text the popup edits, kept to the length the controller takes.
class CShortTextItem : public CListTextItem {
public:
    CShortTextItem() : CListTextItem(0, u"", 0, nullptr) {}
    void SetText(const CQMString& text) override {
        CQMString kept = text;
        if (kept.GetLength() > CZButton::kMaxTextLength) kept = kept.Left(CZButton::kMaxTextLength);
        CListTextItem::SetText(kept);
    }
};

}  // namespace

CZButton::CZButton(CQMWindow* parent, const CQMRect& rect, const CControlDef& def)
    : CQMPushButton(parent, rect, kOwnCommand), m_nType(def.m_type), m_nId(def.m_id), m_nValue(def.m_variant) {
    // The selection shows the controller's state; taps do not change it.
    SetSelectionMode(kTapNeverSelects | kTapNeverDeselects);
    if (m_nType == kTypeText)
        m_strPopupTitle = def.m_caption;
    else
        SetIcon(def.m_text2, static_cast<std::uint8_t>(def.m_style2));
    if (!(def.m_flags & CControlDef::kThemeFontSize)) SetFontSize(def.m_fontSize);
    SetText(def.m_caption, 0, 0);
    if (def.m_value) SetSelected(1, 0, 0);
}

CZButton::~CZButton() {
    // The popup edits this button's text item and reports to it: it cannot outlive the button.
    // Closed without the closing notice, which would walk a tree that may be going.
    if (m_pPopup && g_pMainWnd && g_pMainWnd->GetPopupContent() == m_pPopup)
        g_pMainWnd->OpenPopupWindow(nullptr);
}

CQMRect CZButton::PopupRect(const CQMRect& button, int mainWidth, int mainHeight) {
    CQMRect place{0, button.y - kPopupAbove, mainWidth, button.height + kPopupAbove + kPopupBelow};
    if (place.y + place.height > mainHeight) place.y = mainHeight - place.height;
    return place;
}

CQMWindow* CZButton::SendCommand(int id) {
    if (id == kOwnCommand) {
        if (m_nType == kTypeText)
            OpenTextEntry();
        else
            SendInts(0, kMsgPress, {m_nId, m_nValue});
        return this;
    }
    if (id == kCommandTextDone) SendText();
    if (id == kCommandPopupClosed) m_pPopup = nullptr;
    return CQMPushButton::SendCommand(id);
}

void CZButton::SendText() {
    CQMMSG record(0, kMsgText);
    record.PutInt(m_nId);
    record.PutInt(m_nValue);
    record.PutString(m_pTextItem ? m_pTextItem->GetText() : CQMString(u""));
    SendToServer(record);
    m_pTextItem.reset();
}

void CZButton::OpenTextEntry() {
    if (!g_pMainWnd) return;
    if (m_pPopup) {
        QMAssert("zbutton", kPopupOpenReport, 1);
        // Another popup may have replaced ours without telling: only a live one stays.
        if (g_pMainWnd->GetPopupContent() == m_pPopup) return;
        m_pPopup = nullptr;
    }
    const CQMRect start = GetScreenRect();
    const CQMRect place = PopupRect(start, g_pMainWnd->GetWidth(), g_pMainWnd->GetHeight());
    m_pTextItem = std::make_unique<CShortTextItem>();
    m_pPopup = new CTextEntryPopup(g_pMainWnd, place, m_strPopupTitle, m_pTextItem.get(), kCommandTextDone, this);
    m_pPopup->SetTimeout(kPopupTimeoutMs);
    g_pMainWnd->OpenPopup(m_pPopup, place, start, 1);
    m_pPopup->BeginEdit();
}
