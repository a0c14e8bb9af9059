/*
 * Queues text commands for a serial line, writes them one at a time and cuts the answering bytes
 * into lines. A sent command puts the queue on hold; DispatchReply ends the hold before it passes
 * the line to the CMatrixS clients, so what they queue in response does not wait for the time-out.
 * An unfinished last line stays in the buffer until later bytes bring its LF.
 */
#include "drivers/matrixdrv/matrixSi.h"

#include <algorithm>

#include "drivers/matrixdrv/matrixS.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/links/bridge.h"

namespace {

constexpr const char* kSource = "matrixSi";

// The tuner's type, 11006, is refused here, so it cannot be attached to the line itself and
// reaches it through its controller.
bool IsControllerType(int typeId) { return typeId == 10006 || (typeId >= 10022 && typeId <= 10025); }

}  // namespace

CMatrixSInterface::CMatrixSInterface(CDeviceInterfaceDef* def)
    : CDeviceNetwork(def, 512, 512), m_queue(*this, "") {
    SetDefaultSerial(0, 4800, 0, 0, 8, 1);
}

CMatrixSInterface::~CMatrixSInterface() { m_queue.Clear(); }

void CMatrixSInterface::QueueMain(std::unique_ptr<CMatrixCommand> command) { m_queue.Add(std::move(command)); }
void CMatrixSInterface::QueueStatus(std::unique_ptr<CMatrixCommand> command) { m_queue.AddSecond(std::move(command)); }

void CMatrixSInterface::RemoveQueuedForZone(int key) {
    // Despite the method's name the key stands for one kind of command of one zone: the volume of
    // zone 3 is 3 * 4 + 1 = 13, so its bass (14) stays queued. Key 0 would match the commands
    // queued without a key.
    m_queue.RemoveIf([key](const CMatrixCommand& command) { return command.Key() == key; });
}

void CMatrixSInterface::EmptyMain() { m_queue.ClearFirst(); }
void CMatrixSInterface::EmptyStatus() { m_queue.ClearSecond(); }
int CMatrixSInterface::MainQueueEmpty() { return m_queue.CountFirst() == 0 ? 1 : 0; }

int CMatrixSInterface::CanAccept(int typeId) { return IsControllerType(typeId) ? 1 : 0; }

// What was queued while the line was down is stale once it comes up.
void CMatrixSInterface::Connected(int state) {
    if (state) m_queue.Clear();
    CDeviceNetwork::Connected(state);
}

int CMatrixSInterface::HasCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    // A held queue counts as having no command, so a waiting one shows up only after the reply or
    // the time-out.
    return m_queue.PollSendState() != CPacedQueue<CMatrixCommand>::kHolding && !m_queue.IsEmpty() ? 1 : 0;
}

int CMatrixSInterface::ProcessCommand() {
    std::unique_ptr<CMatrixCommand> command;
    {
        CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
        if (m_queue.PollSendState() == CPacedQueue<CMatrixCommand>::kHolding) return 1;
        // Taking the command and noting it as sent happen under one lock, so no other thread can
        // take a second command in between. The hold is set before the write, so even a quick
        // reply finds a wait to end. The write itself runs outside the lock.
        command = m_queue.Take();
        if (!command) return 1;
        // The wait ends on a reply or once kReplyWaitMs have passed (the queue holds while the
        // time shown is at most the time-out).
        m_queue.NoteSent(static_cast<std::uint32_t>(command->Delay()), kReplyWaitMs - 1);
    }
    if (TraceOn()) Trace("send MatrixS MSG:  %s", command->Text().substr(0, kSendTraceChars).c_str());
    if (!CommThread()) return 1;
    return Write(command->Bytes(), command->Count());
}

int CMatrixSInterface::ProcessIncomingData(const std::uint8_t* bytes, int count) {
    if (count >= kBufferSize) {
        AssertWrap(kSource, 250);
        return 0;
    }
    if (!bytes || count <= 0) return 1;
    // An unfinished line that leaves no room is given up in favour of the new bytes: with 500 held
    // and 20 arriving, 520 >= 512, so the 500 go and the 20 stay.
    if (m_buffer.Size() + count >= kBufferSize) {
        AssertWrap(kSource, 256);
        m_buffer.Clear();
    }
    m_buffer.Append(bytes, count);
    // One read may bring several lines or only part of one, so lines are taken off the front until
    // no LF is left.
    for (;;) {
        const std::uint8_t* data = m_buffer.Data();
        const std::uint8_t* lf = std::find(data, data + m_buffer.Size(), '\n');
        if (lf == data + m_buffer.Size()) break;
        const int length = static_cast<int>(lf - data) + 1;
        DispatchReply(m_buffer.Text(0, length));
        m_buffer.DropFront(length);
    }
    return 1;
}

void CMatrixSInterface::DispatchReply(const std::string& line) {
    const std::string text = line.substr(0, line.size() - (!line.empty() && line.back() == '\n' ? 1 : 0));
    if (TraceOn()) Trace("receive MatrixS MSG:  %s", text.substr(0, kReceiveTraceChars).c_str());
    // "ACK" leaves the wait running, as the real answer is still to come; it is passed on to the
    // clients like other lines.
    if (text.rfind("ACK", 0) != 0) m_queue.EndWait();
    for (int i = 0, n = NClients(); i < n; ++i)
        if (auto* controller = dynamic_cast<CMatrixS*>(Client(i))) controller->OnReply(text);
}

CMatrixSInterface* MatrixPortOf(const CBridgeClient* client) {
    CBridge* bridge = client ? client->Bridge() : nullptr;
    return bridge ? dynamic_cast<CMatrixSInterface*>(bridge->DeviceInterface()) : nullptr;
}
