#include "brevant/frame/remoteloginpage.h"

#include "brevant/core/connectiongatewaymgr.h"
#include "brevant/core/discoveryservicemgr.h"
#include "brevant/core/loginserveraddress.h"
#include "brevant/frame/topbar.h"
#include "brevant/ui/entryfieldwnd.h"
#include "brevant/ui/keyboardwnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/textlistwnd.h"
#include "common/networkutilities.h"
#include "common/qmserver.h"
#include "common/servicehost.h"
#include "platform/clock.h"

namespace {

constexpr int kFieldBoxWidth = 400;
constexpr int kFieldBoxHeight = 100;
constexpr int kRowHeight = 40;
constexpr int kLabelWidth = 200;
constexpr int kButtonWidth = 150;
constexpr int kButtonHeight = 60;
constexpr int kStatusListOption = 0x7FFF;
constexpr char kDefaultDiscoveryHost[] = "discovery.quillmont.com";

// While it is set, nothing else of the panel asks the controller connection for anything.
class RemoteLoginScope {
public:
    explicit RemoteLoginScope(CQMServer* server) : m_pServer(server) { m_pServer->SetRemoteLogin(1); }
    ~RemoteLoginScope() { m_pServer->SetRemoteLogin(0); }
    RemoteLoginScope(const RemoteLoginScope&) = delete;
    RemoteLoginScope& operator=(const RemoteLoginScope&) = delete;

private:
    CQMServer* m_pServer;
};

}  // namespace

CRemoteLoginPage::CRemoteLoginPage(CQMWindow* parent, const CQMRect& rect) : CPageWnd(parent, rect, nullptr) {
    CQMRect area = GetClientRect();
    CreateLabel(area.BreakOffTop(CTopBar::Height(), 0), CQMString("Remote System Login"), kTitleFontSize);
    m_pStatusList = new CTextListWnd(this, area, kStatusListOption);
    m_pStatusList->SetFaceColor(0);
    m_pStatusList->Show(0, 0);
    m_pKeyboard = new CKeyboardWnd(this, area.BreakOffBottom(kKeyboardHeight, 0), nullptr, CQMString("Enter"));
    AddChildFirst(m_pKeyboard);
    CQMRect buttonStrip = area.BreakOffRight(kButtonStrip, 0);
    buttonStrip.CenterDownTo(kButtonWidth, kButtonHeight);
    m_pConnectButton = AddTextButton(buttonStrip, kCommandConnect, CQMString("Connect Now"));
    area.CenterDownTo(kFieldBoxWidth, kFieldBoxHeight);
    CQMServer* server = GetServer();
    const CQMString user = server ? server->CommandLineUser() : CQMString("");
    const CQMString password = server ? server->CommandLinePassword() : CQMString("");
    auto addRow = [&](const char* label, const CQMString& text, int touchCommand) {
        CQMRect row = area.BreakOffTop(kRowHeight, 0);
        CreateLabel(row.BreakOffLeft(kLabelWidth, 0), CQMString(label), kFieldFontSize);
        auto* field = new CEntryFieldWnd(this, row, text, kCommandFieldDone, kNoCommand, -1);
        field->SetFontSize(kFieldFontSize);
        field->SetBackColor(kFieldBackground);
        field->SetOwnCommand(touchCommand);
        AddChild(field);
        return field;
    };
    m_pNameField = addRow("System Name", user, kCommandNameField);
    m_pPasswordField = addRow("Password", password, kCommandPasswordField);
    m_pPasswordField->SetMasked(true);
}

CRemoteLoginPage::~CRemoteLoginPage() {
    if (m_pStatusList->GetParent() == this) RemoveChild(m_pStatusList);
    delete m_pStatusList;
}

CQMWindow* CRemoteLoginPage::SendCommand(int id) {
    m_pConnectButton->Enable(0, 1);
    m_bBusy = 1;
    if (id == kCommandNameField) m_pKeyboard->SetTarget(m_pNameField);
    if (id == kCommandPasswordField) m_pKeyboard->SetTarget(m_pPasswordField);
    if (id == kCommandConnect) Connect();
    m_bBusy = 0;
    m_pConnectButton->Enable(1, 1);
    return this;
}

void CRemoteLoginPage::ShowStatusList(int show) {
    const bool child = IsListed(m_pStatusList);
    if (show && !child) AddChild(m_pStatusList);
    if (!show && child) RemoveChild(m_pStatusList);
    m_pStatusList->Show(show, 0);
    Invalidate();
}

void CRemoteLoginPage::Connect() {
    ShowStatusList(1);
    const CQMString name = m_pNameField->GetText();
    const CQMString password = m_pPasswordField->GetText();
    CQMServer* server = GetServer();
    if (server) {
        RemoteLoginScope scope(server);
        const int done = !IsAddressText(name) && ConnectRemote(name, password);
        if (!done && !server->ConnectAs(name, password, this, -1)) {
            server->Disconnect();
            platform::Sleep(kFailureHoldMs);
        }
    }
    ShowStatusList(0);
}

int CRemoteLoginPage::IsAddressText(const CQMString& text) {
    CQMString copy = text;
    copy.ConvertTochar();
    const char* chars = static_cast<const char*>(copy);
    int dots = 0;
    for (const char* c = chars; *c; ++c) {
        if (*c == '.') ++dots;
        if (*c == ':' && dots >= 3) return 1;
    }
    return 0;
}

int CRemoteLoginPage::GetDiscoveryServiceAddress(CQMString& host, std::uint16_t& port) {
    CLoginServerAddress address;
    if (address.Found()) {
        host = address.AddressText();
        port = address.Port();
        return 1;
    }
    host = TextSetting("DiscoveryHost", kDefaultDiscoveryHost);
    port = kDiscoveryPort;
    return 1;
}

int CRemoteLoginPage::ConnectRemote(const CQMString& systemName, const CQMString& password) {
    CQMString host;
    std::uint16_t port = 0;
    GetDiscoveryServiceAddress(host, port);
    CQMString wide = host;
    wide.ToWide();
    CQMString line;
    line.Format(u"Discovery Service: %s:%d", static_cast<const char16_t*>(wide), static_cast<int>(port));
    OnStatus(line);
    CQMString narrow = host;
    narrow.ConvertTochar();
    int a = 0, b = 0, c = 0, d = 0;
    if (!ParseAddressAfterKey(static_cast<const char*>(narrow), CQMString(""), a, b, c, d, nullptr)) return 0;
    const std::uint8_t address[4] = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                                     static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(d)};
    if (!CDiscoveryServiceMgr::RequestRemoteConnection(systemName, systemName, address, port, this)) {
        CDiscoveryServiceMgr::DeleteInstance();
        return 0;
    }
    CQMString found("");
    int foundPort = -1;
    int relay = 0;
    if (CDiscoveryServiceMgr* answer = CDiscoveryServiceMgr::Instance()) {
        found = answer->Address();
        foundPort = answer->Port();
        relay = answer->RelayMode();
    }
    CDiscoveryServiceMgr::DeleteInstance();
    CQMServer* server = GetServer();
    if (!CConnectionGatewayMgr::Connect(systemName, password, found, static_cast<std::uint16_t>(foundPort), relay,
                                        kRemoteClientType, server->IdentityText(1), server->IdentityText(2), this)) {
        CConnectionGatewayMgr::DeleteInstance(1);
        return 0;
    }
    server->Socket()->Attach(CConnectionGatewayMgr::SocketHandle());
    server->SetNotifyPending();
    CConnectionGatewayMgr::DeleteInstance(0);
    return 1;
}

void CRemoteLoginPage::OnStatus(const CQMString& text) {
    m_pStatusList->AddTextItem(text, nullptr);
    const int last = m_pStatusList->GetCount() - 1;
    m_pStatusList->EnsureVisible(last, 0);
    m_pStatusList->SelectIndex(last, 0);
    Invalidate();
    PaintNow(0);
}
