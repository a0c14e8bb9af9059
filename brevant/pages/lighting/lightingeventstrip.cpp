/*
 * Shows a schedule's events as tabs and keeps one editor, for the chosen event, in the content
 * panel. A tab's command number encodes its index, and Handle turns it back and calls ShowEvent,
 * which replaces the editor. When the editor reports a changed time, Handle rebuilds the tab texts
 * and leaves the editor in place. The event vector is held by reference, so it must outlive the
 * strip.
 */
#include "brevant/pages/lighting/lightingeventstrip.h"

#include "brevant/pages/lighting/lightingeventeditor.h"
#include "brevant/pages/lighting/lightingscheduleevent.h"
#include "brevant/ui/choiceitem.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/scrollstrip.h"
#include "common/qmoblist.h"

CLightingEventStrip::CLightingEventStrip(CQMWindow* parent, const CQMRect& rect,
                                         const std::vector<std::unique_ptr<CLightingScheduleEvent>>& events)
    : CTabStripPanel(parent, rect, -1, -1, 1, 0, 0, 0), m_events(events) {
    MakeTabs();
    if (!m_events.empty()) ShowEvent(0);
}

CQMString CLightingEventStrip::TabText(const CLightingScheduleEvent& event) {
    CQMString text(CQMSTRING_WCHAR);
    CQMString name = event.GetName();
    CQMString time = event.TimeText();
    text.Format(u"%s\r\n%s", static_cast<const char16_t*>(name), static_cast<const char16_t*>(time));
    return text;
}

void CLightingEventStrip::MakeTabs() {
    CScrollStrip* strip = GetStrip();
    if (!strip) return;
    // The tabs are also rebuilt on a redraw command, so the old buttons go first.
    strip->RemoveAllButtons();
    CQMObList tabs;
    for (std::size_t i = 0; i < m_events.size(); ++i)
        tabs.AddTail(new CChoiceItem(TabText(*m_events[i]), kCmdFirstEvent + static_cast<int>(i), 0));
    SetTabs(&tabs, 0, 0, nullptr);
    // TabText puts a line break between name and time, so each tab gets the line break style.
    for (int i = 0; i < strip->GetButtonCount(); ++i)
        if (CQMPushButton* tab = strip->GetButton(i)) tab->SetStyle(kStyleLineBreaks, 1);
    strip->SelectIndex(m_nCurrent, 0, 0);
}

void CLightingEventStrip::ShowEvent(int index) {
    CRRegionWnd* panel = GetContentPanel();
    if (!panel || index < 0 || index >= static_cast<int>(m_events.size())) return;
    std::unique_ptr<CDIBDC> before;
    // The old content must be captured before its editor is deleted. Off screen there is no
    // picture and no animation.
    if (m_pEditor && IsOnScreen()) before = SnapshotContent(CRRegionWnd::kSnapshotClientFirst);
    if (m_pEditor) {
        // Taken out of the panel before the delete, so the panel keeps no pointer to a dead child.
        panel->RemoveChild(m_pEditor);
        delete m_pEditor;
    }
    m_pEditor = new CLightingEventEditor(panel, panel->GetInnerRect(), m_events[static_cast<std::size_t>(index)].get());
    panel->AddChild(m_pEditor);
    if (before) {
        m_pEditor->Show(1, 0);
        std::unique_ptr<CDIBDC> after = SnapshotContent(CRRegionWnd::kSnapshotClientFirst);
        // The direction compares the new index with the old one, so m_nCurrent may change only
        // after this.
        AnimateContent(before.get(), after.get(), index > m_nCurrent ? kSlideForward : kSlideBack, nullptr);
    }
    m_nCurrent = index;
}

int CLightingEventStrip::OnCommand(int id, int count) {
    return Handle(id) ? 1 : CTabStripPanel::OnCommand(id, count);
}

CQMWindow* CLightingEventStrip::SendCommand(int id) {
    if (Handle(id)) return this;
    return CTabStripPanel::SendCommand(id);
}

bool CLightingEventStrip::Handle(int id) {
    if (id == kCmdRedraw) {
        MakeTabs();
        if (IsOnScreen()) Invalidate();
        return true;
    }
    // Undoes the numbering from MakeTabs: 2003 is the event at index 3.
    const int index = id - kCmdFirstEvent;
    if (index < 0 || index >= static_cast<int>(m_events.size())) return false;
    // Choosing the current tab again keeps its editor and the row selected there.
    if (index != m_nCurrent || !m_pEditor) ShowEvent(index);
    return true;
}
