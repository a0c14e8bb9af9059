/*
 * Turns the pump bits of the model's equipment word into tabs and opens a pump page for the chosen
 * one. The slot travels in the tab's command, as kCmdFirstPump plus the slot, and MakeView
 * subtracts the base again to get the pump index.
 */
#include "brevant/pages/control/pool/poolpumpspage.h"

#include <bit>

#include "brevant/pages/control/pool/poolmainpage.h"
#include "brevant/pages/control/pool/poolpumppage.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/pages/control/pool/pooltextformat.h"
#include "brevant/ui/choiceitem.h"
#include "common/qmoblist.h"

namespace {

constexpr int kFirstPumpBit = 4;

}  // namespace

CPoolPumpsPage::CPoolPumpsPage(CQMWindow* parent, const CQMRect& rect, CPoolModel* model)
    : CPoolTabbedView(parent, rect, model, kCmdFirstPump, kCmdLastPump, kSnapshotKind) {
    CQMObList entries;
    GetTabEntries(*model, entries);
    if (!entries.IsEmpty()) SetTabs(entries);
}

void CPoolPumpsPage::GetTabEntries(const CPoolModel& model, CQMObList& entries) {
    if (!(model.m_nOptions & CPoolMainPage::kExtendedEquipment)) return;
    const std::uint32_t pumps = model.m_dwEquipment & CPoolModel::kPumpBits;
    const bool single = std::popcount(pumps) == 1;
    for (int i = 0; i < CPoolModel::kPumpSlots; ++i) {
        // Slot i is bit 4 + i. With bits 4 and 6 set, slots 0 and 2 get tabs with commands 1000
        // and 1002, numbered #1 and #3: the number follows the slot, not the tab's position.
        if (!(pumps & (1u << (kFirstPumpBit + i)))) continue;
        CQMString text;
        if (single) text = FormatPoolText(CQMString("IntelliFlo\n%s"), model.PumpLabel(i));
        else text.Format(u"IntelliFlo #%d\n%s", i + 1, static_cast<const char16_t*>(model.PumpLabel(i)));
        entries.AddTail(new CChoiceItem(text, kCmdFirstPump + i, 0));
    }
}

CPoolViewWnd* CPoolPumpsPage::MakeView(int command, CQMWindow* content, const CQMRect& rect) {
    return new CPoolPumpPage(content, rect, command - kCmdFirstPump, m_pModel);
}
