/*
 * Turns X10 requests into short commands on a queue and carries them over USB from its own comm
 * loop. The X10 calls only append under the lock; ThreadProcedure opens the port and then, pass by
 * pass, sends one command or reads one input report. A command that cannot go out returns to the
 * head of the queue, which keeps the sending order. A failed read or write closes the port, and
 * the loop's next pass opens it again. Input reports bring either a house and key pair or raw
 * bits, which are gathered until the last piece arrives.
 */
#include "drivers/x10drv/powerlincusb.h"

#include <algorithm>
#include <cstring>

#include "common/qmfile.h"
#include "common/qmtime.h"
#include "drivers/x10drv/x10rawframe.h"
#include "drivers/x10drv/x10text.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/lighting/lightingserver.h"

namespace {

constexpr std::uint8_t kReadyAsk[2] = {0x20, 0x08};
constexpr std::uint8_t kReadyBusy = 0x04;
constexpr std::uint8_t kRawCommand = 0x18;
constexpr int kRawCommandBytes = 7;
constexpr std::uint8_t kRawBits = 0x40;
constexpr std::uint8_t kRawBitsEnd = 0x41;
constexpr std::uint8_t kLastX10Report = 63;
constexpr int kRawReportFirst = 3;
constexpr int kRawReportBytes = 6;

// The send-side level letter of preset level 0..15.
std::uint8_t LevelLetter(int level) {
    if (level >= 0 && level <= 3) return static_cast<std::uint8_t>('M' + level);
    if (level >= 4 && level <= 15) return static_cast<std::uint8_t>(63 + level);
    AssertWrap("powerlincusb", 984);
    return 0;
}

// The level a received level letter stands for.
int ReceivedLevel(std::uint8_t letter) {
    if (letter >= 'M' && letter <= 'P') return letter - 'M';
    if (letter >= 'C' && letter <= 'J') return letter - 'C' + 4;
    AssertWrap("powerlincusb", 999);
    return 0;
}

// The keypad reading of a level heard on USB: the upper half's 0 and 1 read as the lower's.
int UsbKeypadLevel(int level) {
    if (level == 16) return 28;
    if (level == 17) return 29;
    return CX10Controller::KeypadButtonLevel(level);
}

}  // namespace

CPowerLincUSBController::CPowerLincUSBController(CSystemComponentDef* def) : CX10Controller(def) {}

CPowerLincUSBController::~CPowerLincUSBController() {
    // Commands still queued belong to the controller and are freed here; one already taken is
    // freed by SendQueuedCommand after its write.
    m_port.CloseDevice();
    while (!m_queue.IsEmpty()) delete static_cast<CPowerLincUSBCommand*>(m_queue.RemoveHead());
}

// The bytes are copied, so callers may pass a local array. More than 8 bytes are cut off, and the
// lock is held only while the finished command is appended.
void CPowerLincUSBController::Queue(const std::uint8_t* bytes, int n, int readyCheck) {
    auto* command = new CPowerLincUSBCommand;
    command->nBytes = std::clamp(n, 0, CPowerLincUSBCommand::kMaxBytes);
    std::memcpy(command->bytes, bytes, static_cast<std::size_t>(command->nBytes));
    command->bReadyCheck = readyCheck;
    CQMCriticalLock lock(*this, "powerlincusb.cpp", 797);
    m_queue.AddTail(command);
}

void CPowerLincUSBController::Queue(std::uint8_t first, std::uint8_t second) {
    // WriteReport puts a report number of 0 in front, so house 'C' with unit 5 goes out as 00 00
    // 43 45, padded with zeros.
    const std::uint8_t command[3] = {0x00, first, second};
    Queue(command, 3, 1);
}

// The address must be queued before the function, because the function byte names no unit. Units
// 1..16 become the letters 'A'..'P' by adding 64.
void CPowerLincUSBController::QueueUnitFunction(char house, int unit, char function) {
    Queue(static_cast<std::uint8_t>(house), static_cast<std::uint8_t>(64 + unit));
    Queue(static_cast<std::uint8_t>(house), static_cast<std::uint8_t>(function));
}

// A house-wide function needs no unit address first, so this is a single command.
void CPowerLincUSBController::X10AllLightsOn(char house) { Queue(static_cast<std::uint8_t>(house), 'e'); }
void CPowerLincUSBController::X10AllLightsOff(char house) { Queue(static_cast<std::uint8_t>(house), 'm'); }
void CPowerLincUSBController::X10On(char house, int unit) { QueueUnitFunction(house, unit, 'c'); }
void CPowerLincUSBController::X10Off(char house, int unit) { QueueUnitFunction(house, unit, 'k'); }
void CPowerLincUSBController::X10Dim(char house, int unit) { QueueUnitFunction(house, unit, 'o'); }
void CPowerLincUSBController::X10Bright(char house, int unit) { QueueUnitFunction(house, unit, 'g'); }
void CPowerLincUSBController::X10StatusRequest(char house, int unit) { QueueUnitFunction(house, unit, 'j'); }

// The address, then the level letter with the function naming its half of 0..31.
void CPowerLincUSBController::X10PresetDim(char house, int unit, int level) {
    Queue(static_cast<std::uint8_t>(house), static_cast<std::uint8_t>(64 + unit));
    // The level letter takes the place of the house byte. Level 20 is sent as LevelLetter(4),
    // which is 'C', with 'l'; ProcessX10Report reads that pair back as 4 + 16 = 20.
    if (level >= 0 && level < 16) Queue(LevelLetter(level), 'd');
    else if (level >= 16 && level <= 31) Queue(LevelLetter(level - 16), 'l');
    else Queue(0, 'd');
}

// The extended dim goes as raw bits, 7 frame bytes to a command; only the first asks for ready.
void CPowerLincUSBController::X10ExtendedDim(CX10Device* device, int, int steps) {
    // The percent argument is not used; the level sent is the step count doubled, so 31 steps give
    // 62.
    const CX10RawFrame bits = CX10RawFrame::ExtendedDim(device->House(), device->Unit(),
                                                        static_cast<std::uint8_t>(steps * 2));
    if (bits.Overflowed()) AssertWrap("powerlincusb", 123);
    const int n = bits.NBytes();
    Trace("RAWDATA: %s", x10::HexJoined(bits.Bytes(), n).c_str());
    // A frame of 10 bytes takes two commands, since 10 / 7 is 1 and the loop includes that index.
    for (int i = 0; i <= n / kRawCommandBytes; ++i) {
        std::uint8_t command[CPowerLincUSBCommand::kMaxBytes] = {kRawCommand};
        const int from = i * kRawCommandBytes;
        // The clamp stops the copy at the end of the frame's buffer and gives 0 once from lies
        // beyond it; command bytes that are not reached stay zero.
        const int take = std::clamp(CX10RawFrame::kMaxBytes - from, 0, kRawCommandBytes);
        std::memcpy(command + 1, bits.Bytes() + from, static_cast<std::size_t>(take));
        Queue(command, CPowerLincUSBCommand::kMaxBytes, i == 0 ? 1 : 0);
    }
}

// Pausing only makes HasQueuedCommand answer 0. A command already being sent is finished, new ones
// still queue up, and the loop goes on reading reports.
void CPowerLincUSBController::PauseProcessing() {
    CQMCriticalLock lock(*this, "powerlincusb.cpp", 533);
    m_bPaused = 1;
}

void CPowerLincUSBController::ResumeProcessing() {
    CQMCriticalLock lock(*this, "powerlincusb.cpp", 543);
    m_bPaused = 0;
}

// A command being sent has already left the queue, so the count can be 0 while its write is still
// under way.
int CPowerLincUSBController::NQueued() {
    CQMCriticalLock lock(*this, "powerlincusb.cpp", 771);
    return m_queue.GetCount();
}

int CPowerLincUSBController::HasQueuedCommand() {
    CQMCriticalLock lock(*this, "powerlincusb.cpp", 771);
    return !m_bPaused && !m_queue.IsEmpty() ? 1 : 0;
}

// Ownership passes to the caller, who must delete the command or hand it to PutBack.
CPowerLincUSBCommand* CPowerLincUSBController::TakeCommand() {
    CQMCriticalLock lock(*this, "powerlincusb.cpp", 821);
    return m_queue.IsEmpty() ? nullptr : static_cast<CPowerLincUSBCommand*>(m_queue.RemoveHead());
}

// It goes to the head, not the tail; otherwise a function could overtake the address it depends
// on.
void CPowerLincUSBController::PutBack(CPowerLincUSBCommand* command) {
    CQMCriticalLock lock(*this, "powerlincusb.cpp", 808);
    m_queue.AddHead(command);
}

// Returns 1 when the command was written or none was waiting, and 0 when it went back to the queue
// for a later pass.
int CPowerLincUSBController::SendQueuedCommand() {
    CPowerLincUSBCommand* command = TakeCommand();
    if (!command) return 1;
    if (command->bReadyCheck) {
        QMSleep(kReadyDelayMs);
        if (!ReadyCheck()) {
            // Counts failed checks in a row, as a passed one resets it; with a limit of 10 this
            // branch is taken on the eleventh.
            if (++m_nReadyFailures > kMaxReadyFailures) {
                m_nReadyFailures = 0;
                CloseDevice(kWriteFailed);
            }
            PutBack(command);
            return 0;
        }
        m_nReadyFailures = 0;
    }
    AddNSends();
    if (!WriteReport(command->bytes, command->nBytes)) {
        PutBack(command);
        return 0;
    }
    // Counts the whole padded report, not just the command's own bytes, because that is what
    // WriteReport sends.
    AddNBytesSent(OutputLength());
    delete command;
    return 1;
}

// Asks the interface whether it can take a command, up to ten times; after the tenth refusal the
// device is closed, so that the loop opens it anew.
int CPowerLincUSBController::ReadyCheck() {
    // A try that reads nothing counts like a busy answer, so ten tries can last about 3 seconds at
    // 250 ms of reading and 50 ms of pause each. If the read closed the port, the next WriteReport
    // returns 0 and ends the check.
    for (int i = 0; i < kReadyTries; ++i) {
        if (!WriteReport(kReadyAsk, 2)) return 0;
        std::uint8_t report[kMaxReport] = {};
        // More than two bytes are needed before report[2] may be judged: with bit 0x04 set the
        // interface is busy, with it clear it is ready.
        if (ReadReport(report, kReadyReadMs) > 2 && !(report[2] & kReadyBusy)) return 1;
        Trace("Not Ready\r\n");
        QMSleep(kNotReadyPauseMs);
    }
    CloseDevice(kWriteFailed);
    return 0;
}

// At least 1 keeps the length - 1 in WriteReport from going negative; at most kMaxReport keeps the
// report inside its stack buffer.
int CPowerLincUSBController::OutputLength() const { return std::clamp(m_caps.nOutputReportLength, 1, kMaxReport); }

int CPowerLincUSBController::WriteReport(const std::uint8_t* bytes, int n) {
    if (!m_port.IsOpen()) return 0;
    std::uint8_t report[kMaxReport] = {};
    const int length = OutputLength();
    // Byte 0 stays 0 as the report number and the data starts at byte 1. A report length of 9 thus
    // has room for a full 8-byte command; longer data would be cut.
    std::memcpy(report + 1, bytes, static_cast<std::size_t>(std::clamp(n, 0, length - 1)));
    Trace("TX:%s", x10::HexJoined(report, length).c_str());
    if (m_port.SendToDevice(report, length)) return 1;
    AddNSendErrors();
    Trace("WriteFailed");
    CloseDevice(kWriteFailed);
    return 0;
}

// A read that fails means the device is gone (pulled from the bus): it is closed, so that the
// loop opens it again rather than read a dead handle for ever.
int CPowerLincUSBController::ReadReport(std::uint8_t* buffer, std::uint32_t waitMs) {
    if (!m_port.IsOpen()) return 0;
    // The buffer passed in must hold kMaxReport bytes, since the device's own report length is
    // limited only to that.
    const int length = std::clamp(m_caps.nInputReportLength, 0, kMaxReport);
    int error = 0;
    const int n = m_port.ReadFromDevice(buffer, length, waitMs, &error);
    if (n < 0) {
        Trace("ERROR %d\r\n", error);
        CloseDevice(kWriteFailed);
        return 0;
    }
    // Nothing read is no failure: the port stays open and the receive counters are left alone.
    if (n == 0) return 0;
    AddNReceives();
    AddNBytesReceived(n);
    Trace("RX:%s", x10::HexJoined(buffer, n).c_str());
    return n;
}

void CPowerLincUSBController::CloseDevice(int state) {
    m_port.CloseDevice();
    SetConnectionState(state);
}

// Sending comes before reading, so idle reads wait until the queue is empty or paused. Both
// branches go back through the loop test, which lets a shutdown take effect between commands.
int CPowerLincUSBController::ThreadProcedure() {
    while (!ShutDownFlag()) {
        if (!m_port.IsOpen()) {
            AddNConnectionAttempts();
            // The open call is given m_caps, whose report lengths size the later reads and writes.
            if (m_port.OpenDevice(kVendorId, &m_caps, 0)) {
                SetConnectionState(kConnected);
                Trace("Connected To Device");
            } else {
                SetConnectionState(kOpenFailed);
                AddNConnectionFailures();
                QMSleep(kReopenMs);
            }
            continue;
        }
        if (HasQueuedCommand()) {
            SendQueuedCommand();
            continue;
        }
        std::uint8_t report[kMaxReport] = {};
        if (const int n = ReadReport(report, kIdleReadMs); n > 0) ProcessReport(report, n);
        QMSleep(kIdlePauseMs);
    }
    CloseDevice(kClosed);
    return 0;
}

void CPowerLincUSBController::ProcessReport(const std::uint8_t* report, int n) {
    // The type is in byte 1 and the house and key are in bytes 3 and 4, hence the minimum lengths
    // of 2 here and 5 below.
    if (!report || n < 2) return;
    const std::uint8_t type = report[1];
    if (type <= kLastX10Report) {
        if (n < 5) return;
        if (ProcessX10Report(static_cast<char>(report[3]), report[4])) CLightingServer::UpdateScenes(1);
    } else if (type == kRawBits || type == kRawBitsEnd) {
        CollectRawBits(report, n, type == kRawBitsEnd);
    }
}

// 0 when the report changes no state: an address, or a preset for nobody.
int CPowerLincUSBController::ProcessX10Report(char house, std::uint8_t key) {
    if (key >= 'A' && key <= 'P') {
        // Forgetting first means a new address replaces the one before it, so later functions
        // apply to the latest unit only. Key 'E' is 69 - 64, unit 5.
        ForgetLastAddressed();
        RememberAddress(house, key - 64);
        return 0;
    }
    switch (key) {
        case 'a':
        case 'm': ReportHouseState(house, CLightingDevice::kOff); break;
        case 'e': ReportHouseState(house, CLightingDevice::kOn); break;
        case 'b':
        case 'k': ApplyToLastAddressed(CLightingDevice::kOff); break;
        case 'h': ApplyToLastAddressed(CLightingDevice::kOn); break;
        case 'c': ApplyOnAndQueryDimmers(); break;
        case 'd':
        case 'l': {
            // The level letter rides in the house byte.
            const int level = ReceivedLevel(static_cast<std::uint8_t>(house)) + (key == 'l' ? 16 : 0);
            return ApplyPresetToLastAddressed(level, UsbKeypadLevel(level));
        }
        default: break;
    }
    return 1;
}

// Raw bits come six bytes to a report; the last report of a frame has the type 0x41.
void CPowerLincUSBController::CollectRawBits(const std::uint8_t* report, int n, bool last) {
    const int take = std::clamp(n - kRawReportFirst, 0, kRawReportBytes);
    // Four full reports make 24 bytes and still fit in 25; a fifth full one would not, and then
    // the bytes gathered so far are dropped.
    if (m_nRaw + take > kRawSize) {
        AssertWrap("powerlincusb", 447);
        m_nRaw = 0;
        return;
    }
    std::memcpy(m_raw + m_nRaw, report + kRawReportFirst, static_cast<std::size_t>(take));
    m_nRaw += take;
    if (!last) return;
    // A frame that cannot be decoded closes the port, so the loop starts afresh with a newly
    // opened device.
    if (!DecodeRawX10(m_raw, m_nRaw)) CloseDevice(kWriteFailed);
    m_nRaw = 0;
}

// Returns 0 for a name it does not know. The path is only handed to the port; nothing is reopened
// here.
int CPowerLincUSBController::SetSetting(const std::string& name, const std::string& text) {
    if (name != "device") return 0;
    m_port.SetDevicePath(text);
    return 1;
}

// The base data comes first and the reserved integer after it, in the same order as WriteData.
// Changing one without the other would misread saved files.
int CPowerLincUSBController::ReadData(CQMFile* file, int version) {
    return CLightDeviceCtlr::ReadData(file, version) && file->ReadInt(m_nReserved) ? 1 : 0;
}

int CPowerLincUSBController::WriteData(CQMFile* file, int version) {
    return CLightDeviceCtlr::WriteData(file, version) && file->WriteInt(m_nReserved) ? 1 : 0;
}
