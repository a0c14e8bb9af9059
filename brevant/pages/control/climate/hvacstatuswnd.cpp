#include "brevant/pages/control/climate/hvacstatuswnd.h"

#include <memory>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/pages/control/climate/hvacstatuslist.h"
#include "brevant/pages/control/climate/hvacstatusrecord.h"
#include "brevant/core/temperaturetext.h"
#include "brevant/pages/control/climate/tstat.h"
#include "brevant/ui/controlfactory.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "common/serversend.h"

namespace {

constexpr int kListFont = 16;
constexpr int kListRowHeight = 26;

struct Column {
    const char* title;
    int width;
    int colour;  // a theme colour, or -1 for the list's text colour
};

constexpr Column kColumns[] = {
    {"Name", 3, -1}, {"Heat", 1, 5},    {"Temp", 1, -1},    {"Cool", 1, 6},
    {"Status", 3, -1}, {"Fan", 1, -1}, {"Program", 2, -1}, {"Schedule", 2, -1},
};

}  // namespace

CHVACStatusWnd::CHVACStatusWnd(CQMWindow* parent, const CQMRect& rect, int controlType, int fontSize)
    : CQMWindow(parent, rect, kKindPlain), m_nControlType(controlType) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    const int columns = controlType == kTypeWithSchedule ? 8 : 7;
    m_pList = new CHVACStatusList(this, GetClientRect(), columns, kCmdChosen);
    m_pList->SetColors(m_pList->GetFaceColor(), ScaleColor(2.0, m_backColor));
    m_pList->SetFontSize(kListFont);
    m_pList->SetTextHeight(kListRowHeight);
    m_pList->SetRowHeight(kListRowHeight);
    for (int i = 0; i < columns; ++i) {
        const Column& c = kColumns[i];
        m_pList->SetColumnTitle(i, CQMString(c.title, "HVAC"));
        m_pList->SetColumnWidth(i, c.width);
        if (c.colour >= 0) m_pList->SetColumnColour(i, CTheme::CurrentColour(c.colour));
    }
    const int size = fontSize < 0 ? m_pList->GetFontSize() : fontSize;
    m_pList->SetTextHeight(size * 120 / 100);
    m_pList->SetRowHeight(size * 120 / 100);
    m_pList->SetFontSize(size);
    AddChild(m_pList);

    LoadRows();
    if (CQMServer* server = GetServer()) {
        if (ID() == kNoID) SetID(server->NextSinkID());
        server->AddSink(this);
    }
    EnsureTemperatureDisplayCode();
    RequestStatus();
    SetTimer(kIntervalMs);
}

CHVACStatusWnd::~CHVACStatusWnd() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

bool CHVACStatusWnd::LoadRows() {
    m_pList->RemoveAll(0);
    CQMQuery query;
    CQMMSG* reply = nullptr;
    if (query.AskReply(&reply, kMsgList, {1}) != 1 || !reply) return false;
    for (const auto& [name, id] : ReadStatusThermostats(*reply))
        m_pList->AddThermostat(name, std::make_unique<CThermostat>(id, name));
    return true;
}

void CHVACStatusWnd::RequestStatus() { SendInts(ID(), kMsgStatus, {}); }

void CHVACStatusWnd::OnTimer() {
    if (g_pMainWnd && g_pMainWnd->IsWindowBlocked(this)) return;
    RequestStatus();
}

int CHVACStatusWnd::OnCommand(int id, int fromChild) {
    if (id == kCmdChosen) return 1;
    return CQMWindow::OnCommand(id, fromChild);
}

void CHVACStatusWnd::OnMessage(CQMMSG* record) {
    if (record->MessageID() == kMsgStatusReply) ShowStatus(*record);
}

void CHVACStatusWnd::ShowStatus(CQMMSG& record) {
    CHVACStatusRecord status;
    if (!status.Read(record)) return;
    if (status.count != m_pList->GetCount() && !LoadRows()) return;
    const int last = m_nControlType == kTypeWithSchedule ? 7 : 6;
    const int rows = std::min(static_cast<int>(status.entries.size()), m_pList->GetCount());
    for (int i = 0; i < rows; ++i) {
        CHVACStatusRow* row = m_pList->GetStatusRow(i);
        const std::array<CQMString, 6> texts = status.entries[static_cast<std::size_t>(i)].Texts();
        for (int c = 1; c <= 6; ++c) row->SetCell(c, texts[static_cast<std::size_t>(c - 1)]);
        if (last == 7) row->SetCell(7, CQMString("Individual", "HVAC"));
    }
    if (m_bFitColumns) {
        m_pList->FitColumns();
        m_bFitColumns = 0;
    }
    if (IsOnScreen()) m_pList->Invalidate();
}

// The table takes its look from its parent, not from the definition.
void RegisterHVACStatusControls() {
    RegisterControlTypes({CHVACStatusWnd::kTypeStatus, CHVACStatusWnd::kTypeWithSchedule},
                         {[](CControlArgs& a) -> CQMWindow* {
                              return new CHVACStatusWnd(a.parent, a.rect, a.def.m_type, a.fontSize);
                          },
                          CControlType::Format::kDefinition, false});
}
