#include "brevant/pages/lighting/sceneeditor.h"

#include <algorithm>

#include "brevant/pages/lighting/scenedevicerow.h"
#include "brevant/ui/dividerwnd.h"
#include "brevant/ui/flatlistwnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/textlistwnd.h"
#include "brevant/ui/theme.h"
#include "common/localstring.h"
#include "common/qmserver.h"
#include "common/serversend.h"

namespace {

constexpr int kBandHeight = 40;
constexpr int kDividerHeight = 3;
constexpr int kAvailableTextHeight = 32;
constexpr int kAvailableRowHeight = 45;
constexpr int kHeaderButtonSize = 40;
constexpr int kRowsTop = 2;
constexpr int kScrollBarRoom = 20;
constexpr int kSwitchList = 1;

}  // namespace

CSceneEditor::CSceneEditor(CQMWindow* parent, const CQMRect& rect, const CQMString& title, std::int32_t sceneId)
    : CPopupWnd(parent, rect, title), m_nSceneId(sceneId) {
    Build();
    if (CQMServer* server = GetServer()) server->AddSink(this);
    SendInts(ID(), kMsgSwitchesRequest, {kSwitchList});
    AskDevices();
}

CSceneEditor::~CSceneEditor() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CSceneEditor::Build() {
    CQMRect client;
    CQMWindow* panel = BuildTitleBar(&client);
    CQMRect band = client.BreakOffTop(kBandHeight, 0);
    panel->AddChild(new CDividerWnd(panel, client.BreakOffTop(kDividerHeight, 0), 1));
    const int font = CTheme::CurrentMetric(2);
    panel->CreateLabelAligned(band.BreakOffLeft(kAvailableWidth, 0), LoadLocalString("Available Devices", "Lighting", 1),
                              font, 1);
    panel->CreateLabelAligned(band, LoadLocalString("Devices in Scene", "Lighting", 1), font, 1);

    CQMRect available = client.BreakOffLeft(kAvailableWidth, 0);
    // The add button heads the available list.
    CQMRect head = available.BreakOffTop(kHeaderButtonSize, 0);
    m_pAdd = new CQM3DButton(this, head.BreakOffRight(kHeaderButtonSize, 0), kCmdAdd);
    m_pAdd->SetIcon(CQMString("MAIN\\96PT\\TRANSPORT\\LIST_PLUS"), -1);
    AddChild(m_pAdd);
    m_pAvailable = new CTextListWnd(this, available, kNoCommand);
    m_pAvailable->SetTextHeight(kAvailableTextHeight);
    m_pAvailable->SetRowHeight(kAvailableRowHeight);
    AddChild(m_pAvailable);
    m_pPanel = new CFlatListWnd(this, client);
    m_pPanel->SetFaceColor(CTheme::CurrentColour(2));
    m_pPanel->SetTextHeight(kRowHeight);
    m_pPanel->SetRowHeight(kRowHeight);
    AddChild(m_pPanel);
}

void CSceneEditor::AskDevices() { SendInts(ID(), kMsgDevicesRequest, {m_nSceneId}); }

int CSceneEditor::OnCommand(int id, int) { return Handle(id) ? 1 : 0; }

CQMWindow* CSceneEditor::SendCommand(int id) {
    if (Handle(id)) return this;
    return CPopupWnd::SendCommand(id);
}

bool CSceneEditor::Handle(int id) {
    if (id == kCmdRefresh) {
        AskDevices();
        return true;
    }
    if (id != kCmdAdd) return false;
    const int row = m_pAvailable->GetSelectedIndex();
    if (row < 0 || row >= static_cast<int>(m_available.size())) return true;
    SendInts(ID(), kMsgAddDevice, {m_nSceneId, m_available[static_cast<std::size_t>(row)]->id, 1});
    AskDevices();
    return true;
}

void CSceneEditor::OnMessage(CQMMSG* record) {
    if (record->MessageID() == kMsgSwitches) {
        // Asked once: what arrives adds to the list.
        std::vector<CLightingNamedId> switches;
        lighting::ReadNamedIds(record, switches);
        m_switches.insert(m_switches.end(), switches.begin(), switches.end());
    } else if (record->MessageID() == kMsgDevices) {
        m_devices.clear();
        lighting::ReadSceneDevices(record, m_devices);
        MakeRows();
    } else {
        return;
    }
    FillAvailable();
}

void CSceneEditor::MakeRows() {
    m_pPanel->RemoveAllChildren();
    m_rows.clear();
    const int rowHeight = m_pPanel->GetItemHeightPlain();
    const CQMRect area = m_pPanel->GetClientRect();
    const int count = static_cast<int>(m_devices.size());
    // Rows that do not fit leave room for the panel's scroll bar.
    const int room = count * rowHeight > area.height - kRowsTop ? kScrollBarRoom : 0;
    int y = area.y + kRowsTop;
    for (const CSceneDeviceRecord& device : m_devices) {
        const CQMRect place{area.x + kRowInset, y, area.width - 2 * kRowInset - room, rowHeight};
        auto* row = new CSceneDeviceRow(m_pPanel, place, device.name, m_nSceneId, device);
        m_pPanel->AddChild(row);
        m_rows.push_back(row);
        y += rowHeight;
    }
    if (m_pPanel->IsOnScreen()) m_pPanel->Invalidate();
}

void CSceneEditor::FillAvailable() {
    m_pAvailable->RemoveAll(0);
    m_available.clear();
    for (const CLightingNamedId& entry : m_switches) {
        const bool inScene = std::any_of(m_devices.begin(), m_devices.end(),
                                         [&](const CSceneDeviceRecord& d) { return d.id == entry.id; });
        if (inScene) continue;
        m_pAvailable->AddTextItem(entry.name, nullptr);
        m_available.push_back(&entry);
    }
    if (m_pAvailable->IsOnScreen()) m_pAvailable->Invalidate();
}
