#include "drivers/sonydrv/sonyvlp.h"

#include <algorithm>

#include "drivers/sonydrv/sonyhex.h"
#include "varkel/house/eventserver.h"

namespace {

constexpr const char* kSource = "sonyvlp";
constexpr const char* kModeNames[] = {"Picture Mode Dynamic", "Picture Mode Standard", "Picture Mode Cinema1",
                                      "Picture Mode Cinema2", "Picture Mode Cinema3", "Picture Mode User"};
constexpr const char* kInputNames[] = {"S Video", "Video", "Input-A", "Component", "HDMI 1", "HDMI 2"};
constexpr int kModes = 6;

}  // namespace

CSonyVLP::CSonyVLP(CSystemComponentDef* def) : CDisplay(def), CDeviceInterface(256, 5000, TypeName()) {
    SetDefaultSerial(0, 38400, 0, 2, 8, 1);
    m_nFlag1 = m_nFlag2 = 2;
    m_nModes = kModes;
    m_nFeatures = 16;
}

CSonyVLP::~CSonyVLP() = default;

int CSonyVLP::ReadData(CQMFile* file, int version) {
    if (!ReadClientData(file, version) || !CDisplay::ReadData(file, version)) return 0;
    m_nFlag1 = m_nFlag2 = 2;
    return 1;
}

int CSonyVLP::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CDisplay::WriteData(file, version) ? 1 : 0;
}

void CSonyVLP::Install() {
    CEventServer::CheckCommand(ID(), 1956, 19, 1);
    CEventServer::CheckCommand(ID(), 1957, 19, 1);
    CEventServer::CheckEvent(ID(), kEventPoweredOn, 19, 0);
    CEventServer::CheckEvent(ID(), kEventStandby, 19, 0);
    CEventServer::AddMediaMap(ID(), kEventPoweredOn);
    CEventServer::AddMediaMap(ID(), kEventStandby);
    CDisplay::Install();
    for (const char* name : kInputNames) AddNewSource(CQMString(name));
}

CQMString CSonyVLP::ModeName(int n) { return CQMString(n >= 0 && n < kModes ? kModeNames[n] : "Error"); }

int CSonyVLP::SetMode(int n) {
    if (n < 0 || n >= kModes) return 0;
    Queue(static_cast<std::uint16_t>(0x1951 + n), 0, kReplyMode + n);
    return 1;
}

int CSonyVLP::SetPictureMute(int state) {
    if (state != 0 && state != 1) return 0;
    Queue(0x0030, static_cast<std::uint16_t>(state), state ? kReplyMuteOn : kReplyMuteOff);
    return 1;
}

int CSonyVLP::SetDisplaySourceActive(int n) {
    if (n < 0 || n >= kInputs) return 0;
    Queue(0x0001, static_cast<std::uint16_t>(n), kReplyInput + n);
    return 1;
}

int CSonyVLP::SetDisplayActive(int state) {
    if (state == State()) return 1;
    if (state) {
        m_bTurnPowerOn = 0;
        m_bPoweringOn = 1;
        CEventServer::RegisterEvent(ID(), kEventPowerOnRequest, 0);
    } else {
        ClearCommands();
        Queue(0x172F, 0, kReplyStandby);
        m_bPoweringOn = 0;
        m_bTurnPowerOn = 0;
        CEventServer::RegisterEvent(ID(), kEventPowerOffRequest, 0);
    }
    SetState(state);
    return 1;
}

void CSonyVLP::Queue(std::uint16_t item, std::uint16_t data, int expectedReply) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    m_commands.push_back(std::make_unique<SonyVLPFrame>(item, SonyVLPFrame::kSet, data));
    m_nExpectedReply = expectedReply;
}

void CSonyVLP::SendNow(std::uint16_t item, std::uint8_t type, int expectedReply) {
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        m_nExpectedReply = expectedReply;
    }
    SendFrame(std::make_unique<SonyVLPFrame>(item, type, 0));
}

void CSonyVLP::ClearCommands() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    m_commands.clear();
}

void CSonyVLP::OnComponentIdle() {
    if (m_bTurnPowerOn && m_bPoweringOn && m_powerOnTimer.Elapsed() > kWaitMs) {
        SendPowerOn();
        m_powerOnTimer.Restart();
    } else if (m_bPoweringOn) {
        // Queued commands wait until the projector is on.
        if (m_powerQueryTimer.Elapsed() > kWaitMs) {
            QueryPower();
            m_powerQueryTimer.Restart();
        }
    } else {
        std::unique_ptr<SonyVLPFrame> next;
        {
            CQMCriticalLock lock(m_lock, kSource, __LINE__);
            if (!m_bAwaitingAck || m_ackTimer.Elapsed() > kWaitMs || m_bReplyMatched) {
                m_bReplyMatched = 0;
                if (!m_commands.empty()) {
                    next = std::move(m_commands.front());
                    m_commands.pop_front();
                }
            }
        }
        if (next) SendFrame(std::move(next));
    }
    ProcessReply();
    CDisplay::OnComponentIdle();
}

int CSonyVLP::SendFrame(std::unique_ptr<SonyVLPFrame> frame) {
    int sent = 0;
    if (CommThread()) {
        sent = Write(frame->bytes.data(), frame->length);
        Trace("SEND: %s", HexText(frame->bytes.data(), frame->length).c_str());
    }
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    m_bAwaitingAck = 1;
    m_ackTimer.Restart();
    return sent;
}

void CSonyVLP::ProcessReply() {
    std::unique_ptr<SonyVLPFrame> reply;
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        if (m_replies.empty()) return;
        reply = std::move(m_replies.front());
        m_replies.pop_front();
    }
    const int id = DecodeReply(reply->bytes.data());
    switch (id) {
        case kReplyStandby:
            CEventServer::RegisterEvent(ID(), kEventStandby, 0);
            m_bTurnPowerOn = m_bPoweringOn.load();  // the power-on command goes again
            break;
        case kReplyStartup:
        case kReplyStartupLamp: m_bTurnPowerOn = 0; break;
        case kReplyPowerOn:
            CEventServer::RegisterEvent(ID(), kEventPoweredOn, 0);
            m_bPoweringOn = 0;
            m_bTurnPowerOn = 0;
            break;
        default: break;
    }
    if (SonyVLPFrame::Item(reply->bytes.data()) == 0x010A) CEventServer::RegisterEvent(ID(), kEventStandby, 0);
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    if (id == m_nExpectedReply || id == kReplyAck) {
        m_bAwaitingAck = 0;
        m_bReplyMatched = 1;
    }
}

int CSonyVLP::DecodeReply(const std::uint8_t* frame) {
    const std::uint16_t item = SonyVLPFrame::Item(frame);
    const std::uint16_t data = SonyVLPFrame::Data(frame);
    const std::uint8_t low = static_cast<std::uint8_t>(item);
    switch (item) {
        case 0x0000: return kReplyAck;
        case 0x0101:
        case 0x0104:
        case 0x0105:
        case 0x0106:
        case 0x010A: return kReplyStatus;
        case 0x0001: return data <= 5 ? kReplyInput + data : 0;
        case 0x0102:
            switch (data) {
                case 0: return kReplyStandby;
                case 1: return kReplyStartup;
                case 2: return kReplyStartupLamp;
                case 3: return kReplyPowerOn;
                case 4:
                case 6: return kReplyCooling1;
                case 5:
                case 7:
                case 8: return kReplyCooling2;
                default: return 0;
            }
        case 0x0030: return data == 0 ? kReplyMuteOn : data == 1 ? kReplyMuteOff : 0;
        default: break;
    }
    if (item >= 0x1951 && item <= 0x1956) return kReplyMode + (item - 0x1951);
    if (item >> 8 == 0xF0 && (low == 0x10 || low == 0x20 || low == 0x30 || low == 0x40 || low == 0x50))
        return kReplyStatus;
    return 0;
}

void CSonyVLP::Connected(int connected) {
    CDeviceInterface::Connected(connected);
    if (connected) ClearCommands();
}

int CSonyVLP::CanAccept(int typeId) { return typeId == kTypeVW70 || typeId == kTypeVW85 ? 1 : 0; }

int CSonyVLP::HasCommand() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    if (m_bAwaitingAck) {
        if (m_ackTimer.Elapsed() <= kWaitMs) return 0;
        Trace("WARNING: Timeout waiting for ACK");
        m_bAwaitingAck = 0;
    }
    return m_commands.empty() ? 0 : 1;
}

int CSonyVLP::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (m_buffer.Size() + n > kBufferSize) {
        Trace("WARNING: Buffer Overflow");
        m_buffer.Clear();
    }
    m_buffer.Append(bytes, n);
    int skip = 0;
    while (skip < m_buffer.Size() && m_buffer[skip] != SonyVLPFrame::kStart) ++skip;
    m_buffer.DropFront(skip);
    // One frame per call; what follows waits for the next.
    if (m_buffer.Size() < SonyVLPFrame::kLength) return 1;
    if (SonyVLPFrame::IsValid(m_buffer.Data())) {
        auto reply = std::make_unique<SonyVLPFrame>(0, 0, 0);
        std::copy(m_buffer.Data(), m_buffer.Data() + SonyVLPFrame::kLength, reply->bytes.begin());
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        m_replies.push_back(std::move(reply));
    }
    m_buffer.DropFront(SonyVLPFrame::kLength);
    return 1;
}
