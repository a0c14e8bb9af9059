#include "brevant/pages/control/pool/poolhistorypage.h"

#include <algorithm>

#include "brevant/pages/control/pool/poolchemhistory.h"
#include "brevant/pages/control/pool/poolheaterhistory.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/ui/choiceitem.h"
#include "common/qmoblist.h"

CPoolHistoryPage::CPoolHistoryPage(CQMWindow* parent, const CQMRect& rect, CPoolModel* model)
    : CPoolTabbedView(parent, rect, model, kCmdTemperature, kCmdChemistry, kSnapshotKind) {
    CQMObList entries;
    entries.AddTail(new CChoiceItem(CQMString("Temperature", "Pool"), kCmdTemperature, 0));
    entries.AddTail(new CChoiceItem(CQMString("pH & ORP"), kCmdChemistry, 0));
    SetTabs(entries);
}

CPoolViewWnd* CPoolHistoryPage::Make(CQMWindow* parent, const CQMRect& rect, CPoolModel* model) {
    if (model->m_dwEquipment & CPoolModel::kChemistryController) return new CPoolHistoryPage(parent, rect, model);
    return MakeHolder(parent, rect, model, kCmdTemperature, 0);
}

CPoolViewWnd* CPoolHistoryPage::MakeHolder(CQMWindow* parent, const CQMRect& rect, CPoolModel* model, int command,
                                           int bottomGap) {
    auto* holder = new CPoolViewWnd(parent, rect, model);
    if (parent) holder->SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    CQMRect area = holder->GetClientRect();
    area.height = std::max(0, area.height - bottomGap);
    CQMWindow* history = nullptr;
    if (command == kCmdChemistry) history = new CPoolChemHistory(holder, area, model);
    else history = new CPoolHeaterHistory(holder, area, model);
    holder->AddChild(history);
    return holder;
}

CPoolViewWnd* CPoolHistoryPage::MakeView(int command, CQMWindow* content, const CQMRect& rect) {
    return MakeHolder(content, rect, m_pModel, command, kBottomGap);
}
