/*
 * Stacks the light list over the command area and chooses the form of the commands from the
 * equipment flags. CommandAreaHeight reserves the space; the constructor then leaves the commands
 * out, puts five buttons straight on the page, or adds CPoolLightTabs, whose MakeView supplies the
 * panel for each tab command. Status goes down to the list and notices go to the tabs, so a page
 * without tabs ignores notices.
 */
#include "brevant/pages/control/pool/poollightspage.h"

#include "brevant/pages/control/pool/poollightlistwnd.h"
#include "brevant/pages/control/pool/poollightpanels.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/ui/choiceitem.h"
#include "brevant/ui/dividerwnd.h"
#include "brevant/ui/theme.h"
#include "common/qmoblist.h"

namespace {

constexpr int kGapMetric = 39;

}  // namespace

int CPoolLightsPage::CommandAreaHeight(std::uint32_t equipment) {
    if (equipment & kNoLightCommands) return 0;
    const int m = CTheme::CurrentMetric(kGapMetric);
    // With a gap metric of 10, IntelliBrite needs 70 + 88 = 158, MagicStream alone 80 + 63 = 143
    // and plain lights 80 + 5 = 85. IntelliBrite is tested first, so its height also holds when
    // both flags are set.
    int height = 2 * (m + CPoolLightPanel::kBarHeight);
    if (equipment & kIntelliBrite) return height + kIntelliBriteHeight;
    height += m;
    return height + ((equipment & kMagicStream) ? kMagicStreamHeight : kPlainHeight);
}

CPoolLightsPage::CPoolLightsPage(CQMWindow* parent, const CQMRect& rect, CPoolModel* model)
    : CPoolViewWnd(parent, rect, model) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    const std::uint32_t equipment = model->m_dwEquipment;
    const int m = CTheme::CurrentMetric(kGapMetric);
    CQMRect list = GetClientRect();
    const CQMRect commands = list.BreakOffBottom(CommandAreaHeight(equipment), 0);
    list.Inset(m, 0);
    m_pList = new CPoolLightListWnd(this, list, model);
    AddChild(m_pList);
    // kNoLightCommands gives a height of 0 and ends here, with no buttons added and m_pTabs still
    // null.
    if (commands.height <= 0) return;

    CQMRect area = commands;
    AddChild(new CDividerWnd(this, area.BreakOffTop(kDividerHeight, 0), 1));
    if (!(equipment & (kIntelliBrite | kMagicStream))) {
        area.Inset(m, m);
        m_buttons.AddRow(this, area, 0, kPageCodes);
        return;
    }
    m_pTabs = new CPoolLightTabs(this, area, model);
    AddChild(m_pTabs);
}

CQMWindow* CPoolLightsPage::SendCommand(int id) {
    if (m_buttons.OnCommand(id, *m_pModel)) return this;
    return CPoolViewWnd::SendCommand(id);
}

void CPoolLightsPage::OnPoolStatus() { m_pList->OnPoolStatus(); }

void CPoolLightsPage::OnPoolNotice(const CQMString& text, int a, int b, int n) {
    if (m_pTabs) m_pTabs->OnPoolNotice(text, a, b, n);
}

CPoolLightTabs::CPoolLightTabs(CQMWindow* parent, const CQMRect& rect, CPoolModel* model)
    : CPoolTabbedView(parent, rect, model, kCmdColor, kCmdStream, kSnapshotKind, 0) {
    CQMObList entries;
    entries.AddTail(new CChoiceItem(CQMString("Color Lights", "Pool"), kCmdColor, 0));
    if (model->m_dwEquipment & CPoolLightsPage::kIntelliBrite) entries.AddTail(new CChoiceItem(CQMString("IntelliBrite"), kCmdShow, 0));
    if (model->m_dwEquipment & CPoolLightsPage::kMagicStream) entries.AddTail(new CChoiceItem(CQMString("MagicStream"), kCmdStream, 0));
    // Called from this constructor's body, where a virtual call already reaches this class's
    // MakeView; from the base's constructor it would not.
    SetTabs(entries);
}

CPoolViewWnd* CPoolLightTabs::MakeView(int command, CQMWindow* content, const CQMRect& rect) {
    switch (command) {
        case kCmdColor: return new CPoolColorPanel(content, rect, m_pModel);
        case kCmdShow: return new CPoolShowPanel(content, rect, m_pModel);
        case kCmdStream: return new CPoolStreamPanel(content, rect, m_pModel);
        default: return nullptr;
    }
}
