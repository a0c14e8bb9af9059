#include "varkel/audio/zonekeypadpage.h"

#include "varkel/audio/audiozone.h"
#include "varkel/house/controldef.h"

CZoneKeypadPage::CZoneKeypadPage(CAudioZone& zone) : m_list(zone.KeypadControlList()) { m_list.RemoveAllControls(); }

CControlDef& CZoneKeypadPage::Add(const CQMRect& rect, int type, int id, const CQMString& caption) {
    auto* control = new CControlDef(CQ8WRect(rect.x, rect.y, rect.width, rect.height), type, id, caption, 0,
                                    kGridCoordinates);
    m_list.AddControl(control);
    return *control;
}

CControlDef& CZoneKeypadPage::AddButton(const CQMRect& rect, int code, const CQMString& caption) {
    return Add(rect, kButton, code, caption);
}

CControlDef& CZoneKeypadPage::AddText(const CQMRect& rect, int id, const CQMString& caption, int size, int style) {
    CControlDef& text = Add(rect, kText, id, caption);
    text.m_textFormat = style;
    text.SetFontSize(size);
    return text;
}

CControlDef& CZoneKeypadPage::AddEntryFrame(const CQMRect& rect) { return Add(rect, kEntryFrame, 0, CQMString()); }

void CZoneKeypadPage::CopyPage(const CWndLayout& page) {
    for (int i = 0; i < page.NControls(); ++i) m_list.AddControl(new CControlDef(page.Control(i)));
}
