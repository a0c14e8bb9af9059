#include "drivers/bkdrv/bkdipinterface.h"

#include <algorithm>
#include <cstring>

#include "drivers/bkdrv/bkdipclient.h"
#include "drivers/bkdrv/bktypes.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/plugins/deviceinterfacedef.h"

namespace {
constexpr const char* kSource = "bkct610i";
constexpr std::size_t kMaxField = 4;
constexpr std::size_t kMaxBody = 127;
}  // namespace

CBKDIPInterface::CBKDIPInterface(CDeviceInterfaceDef* def)
    : CDeviceNetwork(def, 1024, 30000),
      m_queue(*this, "Command timed out") {
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
}

CBKDIPInterface::~CBKDIPInterface() { m_queue.Clear(); }

void CBKDIPInterface::QueueCommand(std::unique_ptr<CBKDIPMessage> message) { m_queue.Add(std::move(message)); }

void CBKDIPInterface::QueueQuery(std::unique_ptr<CBKDIPMessage> message) { m_queue.AddSecond(std::move(message)); }

int CBKDIPInterface::PendingCommands() { return m_queue.CountFirst(); }

void CBKDIPInterface::RemoveQueuedByKey(int key) {
    m_queue.RemoveIf([key](const CBKDIPMessage& queued) { return queued.m_nKey == key; });
}

void CBKDIPInterface::ReplaceCommand(std::unique_ptr<CBKDIPMessage> message) {
    if (!message) return;
    const int key = message->m_nKey;
    m_queue.Replace([key](const CBKDIPMessage& queued) { return queued.m_nKey == key; }, std::move(message));
}

int CBKDIPInterface::CanAccept(int typeId) {
    return typeId == bk::kCT610Type || typeId == bk::kAVRType || typeId == bk::kCT610TunerType ||
                   typeId == bk::kAVRTunerType
               ? 1
               : 0;
}

// What was queued while the line was down is stale; the link's ids are asked first.
void CBKDIPInterface::Connected(int state) {
    if (state == 1) {
        m_queue.Clear();
        QueueCommand(std::make_unique<CBKDIPMessage>("(FF,G,O,02;)"));
        QueueCommand(std::make_unique<CBKDIPMessage>("(FF,G,O,03;)"));
    }
    CDeviceNetwork::Connected(state);
}

void CBKDIPInterface::ConnectionError() {
    if (PendingCommands() > 0) Trace("ConnectionError, commands not sent");
    m_queue.Clear();
    CDeviceNetwork::ConnectionError();
}

void CBKDIPInterface::OnInterfaceInit() {
    CDeviceNetwork::OnInterfaceInit();
    CQMString name;
    name.Format("B&K Interface %d", BridgeID());
    SetProducerName(name);
}

int CBKDIPInterface::HasCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    if (m_queue.PollSendState() == CPacedQueue<CBKDIPMessage>::kHolding) return 0;
    return m_queue.IsEmpty() ? 0 : 1;
}

int CBKDIPInterface::ProcessCommand() {
    std::unique_ptr<CBKDIPMessage> message;
    {
        CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
        message = m_queue.Take();
        if (!message) return 1;
        // The wait ends as the reply wait is reached, not a tick after it.
        m_queue.NoteSent(static_cast<std::uint32_t>(std::max(message->m_nGap, 0)),
                         static_cast<std::uint32_t>(std::max(message->m_nReplyTimeout - 1, 0)));
        if (!CommThread()) {
            AssertWrap(kSource, 454);
            return 1;
        }
        Trace("send BK_DIP MSG:  %.*s", static_cast<int>(std::min(message->Text().size(), kMaxTraced)),
              message->Text().c_str());
    }
    return Write(message->Text().data(), message->Length());
}

int CBKDIPInterface::ProcessIncomingData(const std::uint8_t* bytes, int count) {
    if (!bytes || count <= 0) return 1;
    if (count >= kBufferSize) {
        AssertWrap(kSource, 471);
        return 0;
    }
    if (m_buffer.Size() + count >= kBufferSize) {
        AssertWrap(kSource, 477);
        m_buffer.Clear();
    }
    m_buffer.Append(bytes, count);
    for (;;) {
        const auto* data = m_buffer.Data();
        const auto* open = static_cast<const std::uint8_t*>(std::memchr(data, '(', m_buffer.Size()));
        if (!open) {
            m_buffer.Clear();
            return 1;
        }
        m_buffer.DropFront(static_cast<int>(open - data));
        const auto* close = static_cast<const std::uint8_t*>(std::memchr(m_buffer.Data(), ')', m_buffer.Size()));
        if (!close) return 1;
        const int length = static_cast<int>(close - m_buffer.Data()) + 1;
        m_queue.EndWait();
        const std::string message = m_buffer.Text(0, length);
        m_buffer.DropFront(length);
        ParseMessage(message);
        if (m_buffer.Size() <= 3) return 1;
    }
}

// "(" address "," command "," body ";" [checksum] ")"; every field is cut at the message's end.
void CBKDIPInterface::ParseMessage(std::string_view message) {
    if (message.empty() || message.front() != '(') {
        AssertWrap(kSource, 817);
        return;
    }
    const std::string_view inner = message.substr(1, message.size() - 2);  // without "(" and ")"
    const std::size_t semicolon = inner.find(';');
    const std::size_t summed = semicolon == std::string_view::npos ? inner.size() : semicolon + 1;
    unsigned sum = 0;
    for (std::size_t i = 0; i < summed; ++i) sum += static_cast<unsigned char>(inner[i]);

    const std::string_view head = semicolon == std::string_view::npos ? inner : inner.substr(0, semicolon);
    const std::size_t comma1 = head.find(',');
    const std::string_view address = head.substr(0, std::min(comma1, kMaxField));
    const std::size_t commandStart = comma1 == std::string_view::npos ? head.size() : comma1 + 1;
    const std::size_t comma2 = head.find(',', commandStart);
    const std::string_view command =
        head.substr(commandStart, std::min((comma2 == std::string_view::npos ? head.size() : comma2) - commandStart, kMaxField));
    if (command.size() > 1) AssertWrap(kSource, 852);
    const std::size_t bodyStart = comma2 == std::string_view::npos ? head.size() : comma2 + 1;
    const std::string_view body = head.substr(bodyStart, kMaxBody);
    const std::string_view checksum =
        semicolon == std::string_view::npos ? std::string_view() : inner.substr(semicolon + 1, kMaxField);
    if (!checksum.empty() && static_cast<unsigned>(bkdip::ReadHex(checksum)) != sum) {
        AssertWrap(kSource, 876);
        return;
    }
    Trace("receive BK_DIP MSG:  %.*s", static_cast<int>(std::min(message.size(), kMaxTraced)), message.data());
    const int clients = NClients();
    if (clients == 0) Trace(". No Clients");
    const char letter = command.empty() ? '\0' : command.front();
    for (int i = 0; i < clients; ++i)
        if (auto* client = dynamic_cast<CBKDIPClient*>(Client(i))) client->HandleDIPReply(bkdip::ReadHex(address), letter, body);
}
