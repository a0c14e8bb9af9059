#include "drivers/x10drv/lynx10.h"

#include <algorithm>
#include <cstring>

#include "common/qmfile.h"
#include "drivers/x10drv/x10text.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/links/bridge.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr std::uint8_t kConnectPoll = 0x52;
constexpr int kHeaderBytes = 4;
constexpr int kMinFrame = kHeaderBytes + 1;
constexpr std::uint8_t kEnd = 0xFF;

std::uint8_t HouseByte(char house) { return static_cast<std::uint8_t>(house - 'A'); }
std::uint8_t UnitByte(int unit) { return static_cast<std::uint8_t>(unit - 1); }

std::uint8_t Sum(const std::uint8_t* bytes, int n) {
    std::uint8_t sum = 0;
    for (int i = 0; i < n; ++i) sum = static_cast<std::uint8_t>(sum + bytes[i]);
    return sum;
}

}  // namespace

CLynx10Controller::CLynx10Controller(CSystemComponentDef* def)
    : CX10Controller(def), CDeviceInterface(1000, 500, def ? def->TypeName() : CQMString("LynX-10")) {
    SetDefaultSerial(0, 1200, 0, 0, 8, 1);
}

CLynx10Controller::~CLynx10Controller() {
    while (!m_queue.IsEmpty()) delete static_cast<CLynx10Command*>(m_queue.RemoveHead());
}

void CLynx10Controller::Queue(std::initializer_list<std::uint8_t> payload, int deviceId) {
    auto* command = new CLynx10Command;
    for (std::uint8_t byte : payload) command->Append(byte);
    command->deviceId = deviceId;
    CQMCriticalLock lock(*this, "lynx10.cpp", 706);
    m_queue.AddTail(command);
}

void CLynx10Controller::QueueUnit(std::uint8_t code, char house, int unit) {
    Queue({code, HouseByte(house), UnitByte(unit), kEnd});
}

void CLynx10Controller::X10AllLightsOn(char house) { Queue({0x11, HouseByte(house), kEnd}); }
void CLynx10Controller::X10AllLightsOff(char house) { Queue({0x10, HouseByte(house), kEnd}); }
void CLynx10Controller::X10On(char house, int unit) { QueueUnit(0x12, house, unit); }
void CLynx10Controller::X10Off(char house, int unit) { QueueUnit(0x13, house, unit); }
void CLynx10Controller::X10StatusRequest(char house, int unit) { QueueUnit(0x1F, house, unit); }

void CLynx10Controller::X10Dim(char house, int unit) { Queue({0x14, HouseByte(house), UnitByte(unit), kEnd, 0x01}); }
void CLynx10Controller::X10Bright(char house, int unit) {
    Queue({0x15, HouseByte(house), UnitByte(unit), kEnd, 0x01});
}

// The address goes out first; the preset then names only its level, in one of two halves.
void CLynx10Controller::X10PresetDim(char house, int unit, int level) {
    QueueUnit(0x08, house, unit);
    if (level < 16) Queue({0x1A, static_cast<std::uint8_t>(level), kEnd});
    else Queue({0x1B, static_cast<std::uint8_t>(level - 16), kEnd});
}

void CLynx10Controller::X10DimToLevel(char house, int unit, int level) {
    Queue({0x29, HouseByte(house), UnitByte(unit), kEnd, static_cast<std::uint8_t>(level)});
}

void CLynx10Controller::QueryDimmerLevel(char house, int unit) {
    Queue({0xB7, HouseByte(house), UnitByte(unit), kEnd, 0x00});
}

void CLynx10Controller::X10ExtendedDim(CX10Device* device, int percent, int) {
    Queue({0xB1, HouseByte(device->House()), UnitByte(device->Unit()), kEnd,
           static_cast<std::uint8_t>(std::clamp(percent * 63 / 100, 0, 63))},
          device->ID());
}

void CLynx10Controller::Connected(int connected) {
    CDeviceInterface::Connected(connected);
    if (Bridge() && connected) Write(&kConnectPoll, 1);
}

int CLynx10Controller::NQueued() {
    CQMCriticalLock lock(*this, "lynx10.cpp", 694);
    return m_queue.GetCount();
}

int CLynx10Controller::CommandStackEmpty() { return NQueued() == 0 ? 1 : 0; }

int CLynx10Controller::HasCommand() {
    if (NQueued() == 0) return 0;
    if (!m_bWaitingForAck) return 1;
    if (m_ackTimer.Elapsed() < kAckTimeoutMs) return 0;
    Tracer().Trace("WARNING: Timeout Waiting for ACK");
    m_bWaitingForAck = 0;
    return 1;
}

int CLynx10Controller::ProcessCommand() {
    CLynx10Command* command;
    {
        CQMCriticalLock lock(*this, "lynx10.cpp", 719);
        if (m_queue.IsEmpty()) return 1;
        command = static_cast<CLynx10Command*>(m_queue.RemoveHead());
    }
    const int sent = SendFrame(*command);
    if (command->deviceId >= 0)
        if (CX10Device* device = X10DeviceByID(command->deviceId)) device->CommandTimer().Restart();
    delete command;
    ++m_nSent;
    return sent;
}

int CLynx10Controller::SendFrame(const CLynx10Command& command) {
    std::uint8_t frame[kMinFrame + CLynx10Command::kMaxBytes];
    frame[0] = kPacket;
    frame[1] = static_cast<std::uint8_t>(m_nAddress & 0xFF);
    frame[2] = m_nSequence;
    frame[3] = static_cast<std::uint8_t>(command.nBytes);
    std::memcpy(frame + kHeaderBytes, command.bytes, static_cast<std::size_t>(command.nBytes));
    const int n = kMinFrame + command.nBytes;
    frame[n - 1] = Sum(frame, n - 1);
    const int written = Write(frame, n);
    Tracer().Trace("SENDING: %d BYTES %s", n, x10::HexJoined(frame, n).c_str());
    m_nSequence = m_nSequence >= kMaxSequence ? 0 : static_cast<std::uint8_t>(m_nSequence + 1);
    if (written > 0) {
        m_bWaitingForAck = 1;
        m_ackTimer.Restart();
    } else {
        Tracer().Trace("WARNING: LynX10 Send Failed");
    }
    return written;
}

// A frame starts wherever the bytes behind it make a whole one with a matching sum; bytes in
// front of it are noise and go with it.
int CLynx10Controller::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (!bytes || n <= 0) return 0;
    if (m_nCount + n > kBufferSize) {
        AssertWrap("lynx10", 209);
        m_nCount = 0;
    }
    if (n > kBufferSize) {
        AssertWrap("lynx10", 216);
        return 0;
    }
    std::memcpy(m_buffer + m_nCount, bytes, static_cast<std::size_t>(n));
    m_nCount += n;
    for (int at = 0; m_nCount - at >= kMinFrame;) {
        const int length = m_buffer[at + 3] + kMinFrame;
        if (at + length > m_nCount || Sum(m_buffer + at, length - 1) != m_buffer[at + length - 1]) {
            ++at;
            continue;
        }
        HandleFrame(m_buffer + at, length);
        m_nCount -= at + length;
        std::memmove(m_buffer, m_buffer + at + length, static_cast<std::size_t>(m_nCount));
        at = 0;
    }
    return 1;
}

void CLynx10Controller::HandleFrame(const std::uint8_t* frame, int n) {
    if (n < kMinFrame) return;
    switch (frame[0]) {
        case kNak:
            Tracer().Trace("Packet NAK");
            if (CBridge* bridge = CommThread()) bridge->AddNReceiveErrors(1);
            return;
        case kAck:
            Tracer().Trace("Packet ACK");
            m_bWaitingForAck = 0;
            return;
        case kPacket:
            if (frame[3] > n - kMinFrame) {
                Tracer().Trace("Invalid X10 Packet");
                return;
            }
            DecodePayload(frame + kHeaderBytes, frame[3]);
            CLightingServer::UpdateScenes(1);
            return;
        default: return;
    }
}

int CLynx10Controller::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CLightDeviceCtlr::ReadData(file, version) && file->ReadInt(m_nAddress)
               ? 1
               : 0;
}

int CLynx10Controller::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CLightDeviceCtlr::WriteData(file, version) &&
                   file->WriteInt(m_nAddress)
               ? 1
               : 0;
}
