#include "drivers/x10drv/powerlinc.h"

#include <cstring>

#include "common/qmfile.h"
#include "drivers/x10drv/x10codes.h"
#include "drivers/x10drv/x10rawframe.h"
#include "drivers/x10drv/x10text.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr std::uint8_t kConnectPoll = 0x52;
constexpr std::uint8_t kReadyRequest = 0x02;
constexpr std::uint8_t kReady = 0x06;
constexpr std::uint8_t kBusy = 0x15;
constexpr std::uint8_t kCommand = 0x63;  // 'c'
constexpr std::uint8_t kEnd = 0x41;      // 'A'
constexpr std::uint8_t kRawHeader = 0x80;
constexpr std::uint8_t kLetter = 64;

// X10 functions as the PowerLinc spells them: 64 + function · 2 + 1.
constexpr std::uint8_t kAllUnitsOff = 'A';
constexpr std::uint8_t kAllLightsOn = 'C';
constexpr std::uint8_t kOn = 'E';
constexpr std::uint8_t kOff = 'G';
constexpr std::uint8_t kDim = 'I';
constexpr std::uint8_t kBright = 'K';
constexpr std::uint8_t kAllLightsOff = 'M';
constexpr std::uint8_t kPresetDim1 = 'U';
constexpr std::uint8_t kPresetDim2 = 'W';
constexpr std::uint8_t kStatusOn = '[';
constexpr std::uint8_t kStatusOff = ']';
constexpr std::uint8_t kStatusRequest = '_';

std::uint8_t HouseLetter(char house) { return static_cast<std::uint8_t>(kLetter + x10::HouseCode(house)); }
std::uint8_t LevelLetter(int level) { return static_cast<std::uint8_t>(kLetter + x10::kBitReversal[level & 15]); }

}  // namespace

CPowerLincController::CPowerLincController(CSystemComponentDef* def)
    : CX10Controller(def), CDeviceInterface(1000, 500, def ? def->TypeName() : CQMString("PowerLinc")) {
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
}

CPowerLincController::~CPowerLincController() {
    while (!m_queue.IsEmpty()) delete static_cast<CPowerLincCommand*>(m_queue.RemoveHead());
}

void CPowerLincController::Queue(const std::uint8_t* bytes, int n) {
    auto* command = new CPowerLincCommand;
    command->nBytes = std::min(n, CPowerLincCommand::kMaxBytes);
    std::memcpy(command->bytes, bytes, static_cast<std::size_t>(command->nBytes));
    CQMCriticalLock lock(*this, "powerlinc.cpp", 764);
    m_queue.AddTail(command);
}

void CPowerLincController::QueueFrame(std::uint8_t house, std::uint8_t key, std::uint8_t command) {
    const std::uint8_t frame[5] = {kCommand, house, key, command, kEnd};
    Queue(frame, 5);
}

void CPowerLincController::QueueUnitFunction(char house, int unit, int function) {
    QueueFrame(HouseLetter(house), static_cast<std::uint8_t>(kLetter + x10::RawUnitCode(unit)),
               static_cast<std::uint8_t>(function));
}

void CPowerLincController::X10AllLightsOn(char house) { QueueFrame(HouseLetter(house), kAllLightsOn, 0); }
void CPowerLincController::X10AllLightsOff(char house) { QueueFrame(HouseLetter(house), kAllUnitsOff, 0); }
void CPowerLincController::X10On(char house, int unit) { QueueUnitFunction(house, unit, kOn); }
void CPowerLincController::X10Off(char house, int unit) { QueueUnitFunction(house, unit, kOff); }
void CPowerLincController::X10Dim(char house, int unit) { QueueUnitFunction(house, unit, kDim); }
void CPowerLincController::X10Bright(char house, int unit) { QueueUnitFunction(house, unit, kBright); }
void CPowerLincController::X10StatusRequest(char house, int unit) { QueueUnitFunction(house, unit, kStatusRequest); }

// The address first; then the level rides in the house byte, the key naming its half of 0..31.
void CPowerLincController::X10PresetDim(char house, int unit, int level) {
    if (level < 0 || level > 31) {
        AssertWrap("powerlinc", 653);
        return;
    }
    QueueUnitFunction(house, unit, 0);
    QueueFrame(LevelLetter(level), level < 16 ? kPresetDim1 : kPresetDim2, 0);
}

void CPowerLincController::X10ExtendedDim(CX10Device* device, int, int steps) {
    const CX10RawFrame bits = CX10RawFrame::ExtendedDim(device->House(), device->Unit(),
                                                        static_cast<std::uint8_t>(steps * 2));
    Tracer().Trace("BIN232 : %s", bits.LowFirstBits().c_str());
    std::uint8_t frame[CX10RawFrame::kMaxBytes + 4] = {kRawHeader,
                                                       static_cast<std::uint8_t>(2 + bits.NCompleteBytes())};
    std::memcpy(frame + 2, bits.Bytes(), static_cast<std::size_t>(bits.NBytes()));
    Queue(frame, bits.NCompleteBytes() + 4);
}

void CPowerLincController::PauseProcessing() {
    CQMCriticalLock lock(*this, "powerlinc.cpp", 453);
    m_bPaused = 1;
}

void CPowerLincController::ResumeProcessing() {
    CQMCriticalLock lock(*this, "powerlinc.cpp", 463);
    m_bPaused = 0;
}

int CPowerLincController::NQueued() {
    CQMCriticalLock lock(*this, "powerlinc.cpp", 753);
    return m_queue.GetCount();
}

void CPowerLincController::Connected(int connected) {
    CDeviceInterface::Connected(connected);
    if (Bridge() && connected) Write(&kConnectPoll, 1);
}

int CPowerLincController::HasCommand() {
    {
        CQMCriticalLock lock(*this, "powerlinc.cpp", 776);
        if (m_bPaused || m_queue.IsEmpty()) return 0;
    }
    if (m_bWaitingForResponse) {
        if (m_handshakeTimer.Elapsed() < kResponseTimeoutMs) return 0;
        Tracer().Trace("WARNING: Timeout Waiting for Response");
        m_bWaitingForResponse = 0;
        return 1;
    }
    if (m_bWaitingForReady) {
        if (m_handshakeTimer.Elapsed() < kReadyTimeoutMs) return 0;
        Tracer().Trace("WARNING: Timeout Waiting for ACK");
        m_bWaitingForReady = 0;
    }
    return 1;
}

int CPowerLincController::ProcessCommand() {
    if (m_bWaitingForReady) AssertWrap("powerlinc", 338);
    Tracer().Trace("Sending RTS");
    Write(&kReadyRequest, 1);
    m_bWaitingForReady = 1;
    m_handshakeTimer.Restart();
    return 1;
}

int CPowerLincController::SendQueuedCommand() {
    CPowerLincCommand* command;
    {
        CQMCriticalLock lock(*this, "powerlinc.cpp", 787);
        if (m_queue.IsEmpty()) return 1;
        command = static_cast<CPowerLincCommand*>(m_queue.RemoveHead());
    }
    // The serial link counts the send, its bytes or its failure.
    if (Write(command->bytes, command->nBytes) <= 0) {
        CQMCriticalLock lock(*this, "powerlinc.cpp", 800);
        m_queue.AddHead(command);
        return 0;
    }
    delete command;
    return 1;
}

int CPowerLincController::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (!bytes || n <= 0) return 0;
    if (m_nCount + n > kLineSize) {
        AssertWrap("powerlinc", 384);
        m_nCount = 0;
    }
    if (n > kLineSize) {
        AssertWrap("powerlinc", 391);
        return 0;
    }
    std::memcpy(m_line + m_nCount, bytes, static_cast<std::size_t>(n));
    m_nCount += n;
    for (int end = 0; end < m_nCount;) {
        if (m_line[end] != '\r') {
            ++end;
            continue;
        }
        HandleLine(m_line, end);
        m_nCount -= end + 1;
        std::memmove(m_line, m_line + end + 1, static_cast<std::size_t>(m_nCount));
        end = 0;
    }
    return 1;
}

void CPowerLincController::HandleLine(const std::uint8_t* line, int n) {
    Tracer().Trace("RX: %s", x10::HexJoined(line, n, ' ').c_str());
    m_bWaitingForResponse = 0;
    if (n < 1) return;
    // Power-line news may come while the interface is asked to be ready; only its answer ends that.
    if (m_bWaitingForReady && (line[0] == kReady || line[0] == kBusy)) {
        m_bWaitingForReady = 0;
        if (line[0] == kBusy) return;
        SendQueuedCommand();
        m_bWaitingForResponse = 1;
        m_handshakeTimer.Restart();
        return;
    }
    if (line[0] == 'x') {
        HandleX10Line(line, n);
    } else if (line[0] == 'e') {
        Tracer().Trace("RAW X10 Data");
        DecodeRawX10(line + 1, n - 1);
    }
}

void CPowerLincController::HandleX10Line(const std::uint8_t* line, int n) {
    if (n < 3) return;
    const char house = x10::CodeLetter(line[1] - kLetter);
    const std::uint8_t key = line[2];
    const int unit = key >= kLetter ? x10::RawCodeUnit(key - kLetter) : 255;
    if (unit != 255) {
        ForgetLastAddressed();
        RememberAddress(house, unit);
        CLightingServer::UpdateScenes(1);
        Tracer().Trace("Addressed %c %d", house ? house : '?', unit);
        return;
    }
    HandleFunction(house, key, line[1]);
}

void CPowerLincController::HandleFunction(char house, std::uint8_t function, std::uint8_t levelByte) {
    if (function == kAllLightsOn || function == kStatusOn || function == kAllUnitsOff ||
        function == kAllLightsOff || function == kStatusOff) {
        const int state = function == kAllLightsOn || function == kStatusOn ? CLightingDevice::kOn : CLightingDevice::kOff;
        if (NLastUnits()) ApplyToLastAddressed(state);
        else ReportHouseState(house, state);
        CLightingServer::UpdateScenes(1);
        return;
    }
    if (!NLastUnits()) return;
    if (function == kOn) {
        ApplyOnAndQueryDimmers();
    } else if (function == kOff) {
        ApplyToLastAddressed(CLightingDevice::kOff);
    } else if (function == kPresetDim1 || function == kPresetDim2) {
        const int level =
            x10::ReverseLookup(static_cast<std::uint8_t>(levelByte - kLetter)) + (function == kPresetDim2 ? 16 : 0);
        if (!ApplyPresetToLastAddressed(level, KeypadButtonLevel(level))) return;
    }
    CLightingServer::UpdateScenes(1);
}

int CPowerLincController::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CLightDeviceCtlr::ReadData(file, version) && file->ReadInt(m_nAddress)
               ? 1
               : 0;
}

int CPowerLincController::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CLightDeviceCtlr::WriteData(file, version) &&
                   file->WriteInt(m_nAddress)
               ? 1
               : 0;
}
