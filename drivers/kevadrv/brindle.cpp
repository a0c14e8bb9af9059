#include "drivers/kevadrv/brindle.h"

#include <algorithm>

#include "common/qmmsg.h"
#include "drivers/kevadrv/kevatext.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/house/eventserver.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr const char* kSource = "brindle";
constexpr std::size_t kMessageCapacity = 22;
constexpr int kKeypadFamily = 13;
constexpr int kLineUp = 0x3A7A;
constexpr int kLineDown = 0x497A;
constexpr int kSelectCommand = 1348;

struct CKeyCode {
    int command;
    int code;
};

constexpr CKeyCode kKeyCodes[] = {
    {1302, 0x604F}, {1303, 0x904F}, {1344, kLineUp}, {1345, kLineDown}, {1346, 0x587A}, {1347, 0x677A},
    {1348, 0xC04F}, {1349, 0x058F}, {1370, 0xA04F}, {1371, 0x857A}, {1372, 0x767A}, {1373, 0x068F},
    {1374, 0x078F}, {1375, 0x947A}, {1376, 0xA37A}, {1377, 0x048F}, {1378, 0x038F}, {1380, 0x088F},
    {1381, 0x098F}, {1382, 0xC17A}, {1420, 0x587A},
};

constexpr int kKeypadCommands[] = {1300, 1290, 1302, 1303, 1344, 1345, 1346, 1347, 1348, 1349, 1370, 1371, 1372,
                                   1373, 1374, 1375, 1376, 1377, 1378, 1380, 1381, 1382, 1383, 1384};

}  // namespace

CBrindle::CBrindle(CSystemComponentDef* def) : CAudioKeypad(def), CDeviceInterface(1024, 2000, def->TypeName()) {
    SetDefaultSerial(0, 19200, 0, 0, 8, 1);
}

void CBrindle::SinkAdded() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    m_bLayoutChanged = 1;
    m_bStateChanged = 1;
}

int CBrindle::ReadData(CQMFile* file, int version) {
    if (!CSystemComponent::ReadData(file, version) || !CDeviceInterface::ReadClientData(file, version)) return 0;
    RegisterKeypadCommands();
    return 1;
}

int CBrindle::WriteData(CQMFile* file, int version) {
    return CSystemComponent::WriteData(file, version) && CDeviceInterface::WriteClientData(file, version) ? 1 : 0;
}

void CBrindle::Install() {
    CAudioKeypad::Install();
    RegisterKeypadCommands();
}

void CBrindle::UnInstall() {
    CAudioKeypad::UnInstall();
    CEventServer::DeleteAllByOwner(ID());
}

void CBrindle::RegisterKeypadCommands() {
    for (int command : kKeypadCommands) CEventServer::CheckCommand(ID(), command, kKeypadFamily, 1);
}

void CBrindle::Connected(int connected) {
    CDeviceInterface::Connected(connected);
    if (!connected) return;
    Trace("Brindle Connected ...");
    m_queue.Clear();
    for (const char* text : {"*VQ", "*FB,S=1,D=1,I=1,N=1", "*SQ", "*PQ", "*DQ"}) Queue(text);
}

void CBrindle::Queue(const std::string& text, int waitForMenu) {
    auto* message = new CKevaMessage(text + "\r", kMessageCapacity, kWaitMs);
    message->m_bFlag = waitForMenu;
    m_queue.Add(message);
}

void CBrindle::SendIRCode(int code, int times) {
    for (int i = 0; i < times; ++i) Queue(KevaBytes(KevaFormat("*IR,%04X", code)), 1);
}

int CBrindle::HasCommand() {
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        if (m_bReplyWait || m_bUpdateWait) {
            if (m_waitTimer.Elapsed() < m_nWaitMs) return 0;
            Trace("Command timed out");
            m_bReplyWait = 0;
            m_bUpdateWait = 0;
        }
    }
    return m_queue.IsEmpty() ? 0 : 1;
}

int CBrindle::ProcessCommand() {
    std::unique_ptr<CKevaMessage> message = m_queue.TakeHead();
    if (!message) return 1;
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    m_nWaitMs = message->m_nTimeoutMs;
    m_waitTimer.Restart();
    if (!PortOpen()) return 1;
    Trace("send Brindle MSG:  %s", message->Text().c_str());
    m_bReplyWait = 1;
    const int written = Write(message->Bytes(), message->Length());
    if (written && message->m_bFlag) m_bUpdateWait = 1;
    return written;
}

int CBrindle::ExecuteCommand(int command) {
    int selected, lines, state;
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        selected = m_nSelectedLine;
        lines = m_nMenuLines;
        state = m_nPlayState;
    }
    switch (command) {
    case 1290:
        if (state == kPlaying) SendIRCode(0xA04F);
        return 1;
    case 1300:
        if (state != kPlaying) SendIRCode(0xA04F);
        return 1;
    // To the top or the bottom of the menu, one line at a time.
    case 1383:
        SendIRCode(kLineUp, selected > 0 ? selected : std::max(lines - 1, 1));
        return 1;
    case 1384:
        SendIRCode(kLineDown, selected < lines - 1 ? lines - selected - 1 : std::max(lines - 1, 1));
        return 1;
    }
    for (const CKeyCode& key : kKeyCodes)
        if (key.command == command) {
            SendIRCode(key.code);
            return 1;
        }
    return 0;
}

int CBrindle::SelectMenuLine(int line) {
    if (line < 0 || line > 10) return 0;
    const int selected = SelectedLine();
    if (line > selected) SendIRCode(kLineDown, line - selected);
    if (line < selected) SendIRCode(kLineUp, selected - line);
    return ExecuteCommand(kSelectCommand);
}

int CBrindle::GetStatus(CServerClient* client, CQMMSG* msg) {
    if (!msg) return 0;
    LoadLayout(msg, client ? client->m_nLayoutParam : 0);
    return 1;
}

void CBrindle::LoadLayout(CQMMSG* msg, int layoutParam) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    msg->PutInt(1);
    m_layout.LoadControls(msg, layoutParam);
}

// The page goes to each watcher in its own layout; the now-playing message is the same for all.
void CBrindle::OnComponentIdle() {
    CAudioKeypad::OnComponentIdle();
    int layoutChanged, stateChanged;
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        layoutChanged = m_bLayoutChanged;
        stateChanged = m_bStateChanged;
        m_bLayoutChanged = 0;
        m_bStateChanged = 0;
    }
    for (int i = 0, n = layoutChanged ? NSinks() : 0; i < n; ++i) {
        const CSink sink = Sink(i);
        CQMMSG msg(sink.nSinkID, kStatusMessage);
        LoadLayout(&msg, CServerHost::IsExistingClient(sink.pClient) ? sink.pClient->m_nLayoutParam : 0);
        CServerHost::SendToClient(sink.pClient, sink.nSinkID, msg);
    }
    if (!stateChanged) return;
    CQMMSG msg(0, kStatusMessage);
    LoadNowPlaying(&msg);
    SendToSinks(msg);
}

std::vector<CControlDef> CBrindle::Controls() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    std::vector<CControlDef> controls;
    for (int i = 0; i < m_layout.NControls(); ++i) controls.push_back(m_layout.Control(i));
    return controls;
}

int CBrindle::Locked(const int& member) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    return member;
}
