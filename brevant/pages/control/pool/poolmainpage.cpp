/*
 * Chooses the equipment tabs from the model and builds the page behind each one. GetTabEntries
 * turns circuit groups, option bits and equipment flags into labelled commands, the constructor
 * hands them to the tabbed base, and MakeView turns a command back into its page. A new tab
 * therefore needs an entry in the first and a branch in the last, with a command inside the range
 * given to the base.
 */
#include "brevant/pages/control/pool/poolmainpage.h"

#include "brevant/pages/control/pool/poolalertspage.h"
#include "brevant/pages/control/pool/poolbodypage.h"
#include "brevant/pages/control/pool/poolfeaturespage.h"
#include "brevant/pages/control/pool/poollightspage.h"
#include "brevant/pages/control/pool/poolchempage.h"
#include "brevant/pages/control/pool/poolchlorinatorpage.h"
#include "brevant/pages/control/pool/poolpumppage.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/pages/control/pool/pooltextformat.h"
#include "brevant/ui/choiceitem.h"
#include "common/qmoblist.h"

namespace {

constexpr int kGroupPool = 0;
constexpr int kGroupSpa = 1;
constexpr int kGroupFeatures = 2;

bool HasGroup(const CPoolModel& model, int group) {
    PoolCircuitList circuits;
    model.CollectGroup(circuits, group);
    return !circuits.empty();
}

}  // namespace

CPoolMainPage::CPoolMainPage(CQMWindow* parent, const CQMRect& rect, CPoolModel* model)
    : CPoolTabbedView(parent, rect, model, kCmdBodies, kCmdLastPump, kSnapshotKind) {
    CQMObList entries;
    GetTabEntries(*model, entries);
    SetTabs(entries);
}

void CPoolMainPage::GetTabEntries(const CPoolModel& model, CQMObList& entries) {
    const auto add = [&](const CQMString& text, int command) { entries.AddTail(new CChoiceItem(text, command, 0)); };
    const bool pool = HasGroup(model, kGroupPool);
    const bool spa = HasGroup(model, kGroupSpa);
    // Both bodies share one tab, labelled with the two names and a slash; with one body the tab
    // carries that name, and with neither there is no bodies tab.
    if (pool && spa) add(FormatPoolText(CQMString("%s/%s"), model.PoolBodyName(), model.SpaBodyName()), kCmdBodies);
    else if (pool || spa) add(pool ? model.PoolBodyName() : model.SpaBodyName(), kCmdBodies);
    if (HasGroup(model, kGroupFeatures)) add(CQMString("Features", "Pool"), kCmdFeatures);
    add(CQMString("Lights", "Pool"), kCmdLights);
    // Without the extended option the tabs end with the lights, whatever the equipment flags say.
    if (!(model.m_nOptions & kExtendedEquipment)) return;
    const std::uint32_t flags = model.m_dwEquipment;
    add(CQMString("Delays &\nAlerts", "Pool"), kCmdAlerts);
    if (flags & CPoolModel::kChemistryController) add(CQMString("IntelliChem"), kCmdChemistry);
    if (flags & kChlorinator) add(CQMString("Chlorinator"), kCmdChlorinator);
    // One pump, in the first slot; more are reached through the pumps view.
    if ((flags & CPoolModel::kPumpBits) == kFirstPump)
        add(FormatPoolText(CQMString("IntelliFlo\n%s"), model.PumpLabel(0)), kCmdPump);
}

// The other tabs' views come with their own windows.
CPoolViewWnd* CPoolMainPage::MakeView(int command, CQMWindow* content, const CQMRect& rect) {
    if (command == kCmdBodies) return new CPoolBodyPage(content, rect, m_pModel);
    if (command == kCmdFeatures) return new CPoolFeaturesPage(content, rect, m_pModel);
    if (command == kCmdLights) return new CPoolLightsPage(content, rect, m_pModel);
    if (command == kCmdAlerts) return new CPoolAlertsPage(content, rect, m_pModel);
    if (command == kCmdChemistry) return new CPoolChemPage(content, rect, m_pModel);
    if (command == kCmdChlorinator) return new CPoolChlorinatorPage(content, rect, m_pModel);
    // This test comes last because it takes every command from kCmdPump up: 1006 is pump 0 and
    // 1009 is pump 3.
    if (command >= kCmdPump) return new CPoolPumpPage(content, rect, command - kCmdPump, m_pModel);
    return nullptr;
}

// The bodies' view moves its set points into place as it appears: it is repainted whole.
void CPoolMainPage::OnSlid(int command, int oldIndex) {
    // oldIndex is a position among the tabs, not a command; 0 is the bodies tab when there is one,
    // so the page repaints both on reaching that tab and on leaving it.
    if (command == kCmdBodies || oldIndex == 0) PaintNow(0);
}
