#include "drivers/sonydrv/sonyvw100net.h"

#include <algorithm>

#include "common/qmfile.h"
#include "common/qmtime.h"
#include "platform/tcpsocket.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/links/networkbridge.h"

namespace {
constexpr const char* kSource = "sonyVW100net";
}  // namespace

CSonyVW100net::CSonyVW100net(CSystemComponentDef* def)
    : CSonyVW100(def),
      CNetworkCommThread(128, 1000, TypeName(), kDefaultPort),
      m_queue(*static_cast<CNetworkCommThread*>(this), "Command timed out") {}

CSonyVW100net::~CSonyVW100net() { m_queue.Clear(); }

int CSonyVW100net::ReadData(CQMFile* file, int version) {
    CQMString community;
    if (!ReadNetData(file, version) || !CDisplay::ReadData(file, version) || !file->ReadString(community)) return 0;
    ResetFlags();
    if (IsCommunity(NarrowText(community))) m_community = NarrowText(community);
    return 1;
}

int CSonyVW100net::WriteData(CQMFile* file, int version) {
    return WriteNetData(file, version) && CDisplay::WriteData(file, version) &&
                   file->WriteString(CQMString(m_community.c_str()))
               ? 1
               : 0;
}

bool CSonyVW100net::IsCommunity(const std::string& text) {
    return text.size() == SonyVW100NetCommand::kCommunityLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

int CSonyVW100net::SetSetting(const std::string& name, const std::string& value) {
    if (name != "community" || !IsCommunity(value)) return 0;
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    m_community = value;
    return 1;
}

void CSonyVW100net::QueueSet(std::uint16_t item, std::uint8_t value) {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    m_queue.Add(std::make_unique<SonyVW100NetCommand>(m_community, SonyVW100NetCommand::kSet, item, value));
}

void CSonyVW100net::QueueGet(std::uint16_t item) {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    m_queue.Add(std::make_unique<SonyVW100NetCommand>(m_community, SonyVW100NetCommand::kGet, item, 0));
}

int CSonyVW100net::Run() {
    int socket = -1;
    bool up = false;
    bool firstPass = true;
    while (!ShutDownFlag()) {
        if (socket < 0) {
            if (up) Trace("Sony VW100, socket Disconnected");
            up = false;
            m_queue.Clear();
            m_reader.Clear();
            SetPort(kDefaultPort);
            socket = ConnectTCP();
            if (socket < 0) {
                QMSleep(kRetryMs);
                continue;
            }
            Trace("Sony VW100, socket Connected");
            up = true;
        }
        if (firstPass) {
            QueueGet(kTextItem);
            QueueGet(kPowerItem);
            m_pollTimer.Restart();
            firstPass = false;
        } else if (m_pollTimer.Elapsed() > kPollMs) {
            QueueGet(kPowerItem);
            m_pollTimer.Restart();
        }
        if (!Serve(socket)) {
            EndConnection(socket);
            socket = -1;
        }
        QMSleep(kPassMs);
    }
    if (socket >= 0) platform::SocketClose(socket);
    return 0;
}

int CSonyVW100net::Serve(int socket) {
    CNetworkBridge* bridge = NetworkBridge();
    const int waiting = platform::SocketBytesWaiting(socket);
    if (waiting < 0) return 0;
    if (waiting == 0) {
        std::uint8_t peek;
        if (platform::SocketPeek(socket, &peek, 1) == 0) return 0;  // the projector closed it
        if (HasCommand()) return SendNextCommand(socket) >= 0 ? 1 : 0;
        QMSleep(kIdleMs);
        return 1;
    }
    std::uint8_t bytes[kBufferSize];
    const int room = kBufferSize - m_reader.Buffered();
    if (room <= 0) return 1;
    const int n = platform::SocketRecv(socket, bytes, std::min(waiting, room));
    if (n == 0) return 0;
    if (n < 0) return 1;
    bridge->AddNReceives();
    bridge->AddNBytesReceived(n);
    for (const std::vector<std::uint8_t>& frame : m_reader.Take(bytes, n))
        ProcessMessage(frame.data(), static_cast<int>(frame.size()));
    if (m_reader.Buffered() > kBufferLimit) {
        AssertWrap(kSource, 534);
        m_reader.Clear();
    }
    return 1;
}

int CSonyVW100net::HasCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    if (m_queue.PollSendState() == CPacedQueue<SonyVW100NetCommand>::kHolding) return 0;
    return m_queue.IsEmpty() ? 0 : 1;
}

int CSonyVW100net::SendNextCommand(int socket) {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    std::unique_ptr<SonyVW100NetCommand> command = m_queue.Take();
    if (!command) return 0;
    const std::uint16_t item = command->Item();
    m_queue.NoteSent(0, command->replyTimeoutMs, item);
    m_queue.SetTimeoutTrace("Command timed out " + std::to_string(item));
    Trace(command->bytes[6] == SonyVW100NetCommand::kSet ? "\nsend Sony MSG:  set %02x %02x"
                                                         : "\nsend Sony MSG:  get %02x %02x",
          command->bytes[7], command->bytes[8]);
    const int sent = platform::SocketSend(socket, command->bytes.data(), command->Length());
    CNetworkBridge* bridge = NetworkBridge();
    if (sent == command->Length()) {
        bridge->AddNSends();
        bridge->AddNBytesSent(sent);
        return sent;
    }
    bridge->AddNSendErrors();
    m_queue.EndWait();
    if (sent < 0) Trace(". send failed, SocketError");
    return sent;
}

int CSonyVW100net::ProcessMessage(const std::uint8_t* frame, int length) {
    if (length < SonyVW100NetCommand::kHeader) return 0;
    const std::uint16_t item = static_cast<std::uint16_t>(frame[7] << 8 | frame[8]);
    Trace("receive Sony MSG: %02x %02x", frame[7], frame[8]);
    {
        CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
        if (m_queue.Release(item)) Trace(" CTS");
    }
    const int dataLength = length - SonyVW100NetCommand::kHeader;
    const std::uint8_t* data = frame + SonyVW100NetCommand::kHeader;
    if (frame[6] == SonyVW100NetCommand::kError) {
        if (dataLength >= 2)
            Trace(". Error: %02X %02X", data[0], data[1]);
        else
            Trace(". Error");
        return 0;
    }
    if (item == kTextItem) {
        std::string text(reinterpret_cast<const char*>(data), static_cast<std::size_t>(dataLength));
        std::replace_if(text.begin(), text.end(), [](char c) { return c < ' ' || c == 0x7F; }, '.');
        Trace(". %s", text.c_str());
    } else if (dataLength >= 2) {
        const std::string meaning = ReplyText(item, data[1]);
        if (!meaning.empty()) Trace("%s", meaning.c_str());
    }
    return 1;
}
