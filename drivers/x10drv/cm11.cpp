/*
 * Drives the CM11 serial interface as a small state machine over a queue of transmissions. The X10
 * calls build commands and append them; HasCommand says when the head may go out, ProcessCommand
 * writes it, and ProcessIncomingData moves the state on from what comes back. The head stays
 * queued until its checksum echo matches, so a bad echo or a timeout sends the same command again.
 * Uploads of heard traffic are gathered across chunks in m_buffer and turned into X10 events,
 * using an address kept in two file-level variables from one upload to the next.
 */
#include "drivers/x10drv/cm11.h"

#include <algorithm>

#include "common/qmfile.h"
#include "drivers/x10drv/x10codes.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/traceserver.h"

namespace {

constexpr std::uint8_t kConnectPoll = 0x52;
constexpr std::uint8_t kChecksumOk = 0x00;
constexpr std::uint8_t kComplete = 0x55;
constexpr std::uint8_t kDataWaiting = 0x5A;
constexpr std::uint8_t kUploadRequest = 0xC3;
constexpr std::uint8_t kPowerFail = 0xA5;
// A clock setting with every time field 0, which answers the power-fail poll.
constexpr std::uint8_t kClockAnswer[7] = {0x9B, 0, 0, 0, 0, 0, 0};

constexpr std::uint8_t kFunctionCode = 7;  // the key code of an extended transmission
// Levels 0..15 go out under the first function, 16..31 under the second.
constexpr std::uint8_t kPresetDim1 = 10;
constexpr std::uint8_t kPresetDim2 = 11;
constexpr std::uint8_t kExtendedDim = 0x31;

// The address last uploaded, which the functions after it apply to; one for every CM11.
char g_cLastHouse = 'A';
int g_nLastUnit = 1;

std::string Hex(const std::uint8_t* bytes, int n) { return NarrowText(CTraceServer::HEXString(bytes, n)); }

}  // namespace

CCM11::CCM11(CSystemComponentDef* def)
    : CX10Controller(def), CDeviceInterface(1000, 500, def ? def->TypeName() : CQMString("CM11")) {
    SetDefaultSerial(0, 4800, 0, 0, 8, 1);
}

// The queue holds raw pointers it owns: Queue allocates each command, and DropHead or this
// destructor deletes it.
CCM11::~CCM11() {
    while (!m_queue.IsEmpty()) delete static_cast<CCM11Command*>(m_queue.RemoveHead());
}

void CCM11::Queue(const CCM11Command& command) { m_queue.AddTail(new CCM11Command(command)); }

// The device at the address, when there is one, so that its echo is recognised.
void CCM11::QueueAddress(char house, int unit) {
    CCM11Command command;
    command.kind = CCM11Command::kAddress;
    command.houseCode = x10::HouseCode(house);
    command.keyCode = x10::UnitCode(unit);
    if (CX10Device* device = X10DeviceAt(house, unit)) command.deviceId = device->ID();
    Queue(command);
}

void CCM11::QueueFunction(char house, int function) {
    CCM11Command command;
    command.kind = CCM11Command::kFunction;
    command.houseCode = x10::HouseCode(house);
    command.keyCode = static_cast<std::uint8_t>(function);
    Queue(command);
}

// A house-wide function needs no unit address first, so one transmission does.
void CCM11::X10AllLightsOn(char house) { QueueFunction(house, 1); }
void CCM11::X10AllLightsOff(char house) { QueueFunction(house, 6); }

// The address must be queued before the function, because a function transmission names no unit
// and acts on what was addressed before it.
void CCM11::QueueUnitFunction(char house, int unit, int function) {
    QueueAddress(house, unit);
    QueueFunction(house, function);
}

void CCM11::X10On(char house, int unit) { QueueUnitFunction(house, unit, 2); }
void CCM11::X10Off(char house, int unit) { QueueUnitFunction(house, unit, 3); }
void CCM11::X10Dim(char house, int unit) { QueueUnitFunction(house, unit, 4); }
void CCM11::X10Bright(char house, int unit) { QueueUnitFunction(house, unit, 5); }

// The level rides in the house nibble, bit-reversed; the key code says which half of 0..31.
void CCM11::X10PresetDim(char house, int unit, int level) {
    QueueAddress(house, unit);
    CCM11Command command;
    command.kind = CCM11Command::kFunction;
    // Level 20 gives table index 4 and function 11; level 4 gives the same nibble with function
    // 10. A level outside 0..31 does not index the table and goes out as nibble 0 with function
    // 10.
    const bool upper = level >= 16 && level <= 31;
    command.houseCode = level >= 0 && level <= 31 ? x10::kBitReversal[upper ? level - 16 : level] : 0;
    command.keyCode = upper ? kPresetDim2 : kPresetDim1;
    Queue(command);
}

// The level is 0..31 as for a preset, not a percentage.
void CCM11::X10DimToLevel(char house, int unit, int level) { X10PresetDim(house, unit, level); }

// The unit travels inside the extended transmission, so no address is queued ahead of it. The
// device must not be null.
void CCM11::X10ExtendedDim(CX10Device* device, int percent, int) {
    CCM11Command command;
    command.kind = CCM11Command::kFunction;
    command.extended = 1;
    command.houseCode = x10::HouseCode(device->House());
    command.keyCode = kFunctionCode;
    command.extendedUnit = x10::UnitCode(device->Unit());
    // Scales 0..100 percent to 0..63, rounding down: 50 gives 31 and 100 gives 63.
    command.extendedData = static_cast<std::uint8_t>(percent * 63 / 100);
    command.extendedCommand = kExtendedDim;
    command.deviceId = device->ID();
    Queue(command);
}

void CCM11::Connected(int connected) {
    CDeviceInterface::Connected(connected);
    // This byte bypasses the queue and leaves m_nState alone, so no checksum is awaited for it.
    if (Bridge() && connected) WriteByte(kConnectPoll);
}

void CCM11::WriteByte(std::uint8_t byte) { Write(&byte, 1); }

CCM11Command* CCM11::Head() { return m_queue.IsEmpty() ? nullptr : static_cast<CCM11Command*>(m_queue.GetHead()); }

void CCM11::DropHead() {
    if (!m_queue.IsEmpty()) delete static_cast<CCM11Command*>(m_queue.RemoveHead());
}

// Six retries after the first attempt mean up to seven sends; the seventh failure drops the
// command.
void CCM11::RetryHead() {
    CCM11Command* head = Head();
    if (!head) return;
    if (head->retries < kMaxRetries) ++head->retries;
    else DropHead();
}

// Also does the timeout work: with a command queued, a wait is given up once 2001 ms have passed
// since the transaction timer was restarted.
int CCM11::HasCommand() {
    if (m_queue.IsEmpty()) return 0;
    if (m_nState == kIdle) return 1;
    if (m_transactionTimer.Elapsed() < kTransactionTimeoutMs) return 0;
    if (m_nState == kWaitChecksum) {
        Tracer().Trace("WARNING: Timeout Waiting for CheckSum");
        RetryHead();
    } else if (m_nState == kWaitComplete) {
        // No retry here: ReceiveChecksum has already removed the confirmed command, so the head is
        // the next one.
        Tracer().Trace("WARNING: Timeout Waiting for X10 Trans");
    }
    m_nState = kIdle;
    return 1;
}

int CCM11::ProcessCommand() {
    CCM11Command* head = Head();
    // HasCommand can return 1 just after its retry dropped the last command, so an empty queue is
    // normal here.
    if (!head) return 1;
    std::uint8_t bytes[CCM11Command::kMaxBytes];
    const int n = head->Build(bytes);
    const int written = Write(bytes, n);
    Tracer().Trace("SEND: %s", Hex(bytes, n).c_str());
    // Commands without a device keep deviceId -1 and skip this.
    if (head->deviceId >= 0)
        if (CX10Device* device = X10DeviceByID(head->deviceId)) device->CommandTimer().Restart();
    ++m_nSent;
    m_nState = kWaitChecksum;
    m_transactionTimer.Restart();
    return written;
}

int CCM11::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (!bytes || n <= 0) return 0;
    switch (m_nState) {
        case kWaitChecksum: ReceiveChecksum(bytes[0]); break;
        case kWaitComplete:
            if (bytes[0] == kComplete) {
                m_nState = kIdle;
                Tracer().Trace("X10 Complete");
            }
            break;
        case kIdle: ReceiveIdle(bytes, n); break;
        default: {
            const int used = ReceiveUpload(bytes, n);
            // What follows a complete upload in the same chunk is news of its own.
            if (m_nState == kIdle && used < n) ProcessIncomingData(bytes + used, n - used);
            break;
        }
    }
    return 1;
}

void CCM11::ReceiveChecksum(std::uint8_t byte) {
    CCM11Command* head = Head();
    if (!head) {
        AssertWrap("cm11", 297);
        m_nState = kIdle;
        return;
    }
    // The sum is rebuilt from the queued command, which must therefore stay unchanged between send
    // and echo.
    if (byte == head->Checksum()) {
        Tracer().Trace("CheckSum OK, Sending Command");
        WriteByte(kChecksumOk);
        m_nState = kWaitComplete;
        m_transactionTimer.Restart();
        DropHead();
        return;
    }
    RetryHead();
    Tracer().Trace("WARNING: Bad CheckSum");
    // Going idle with the command still at the head makes the next HasCommand offer it again.
    m_nState = kIdle;
}

void CCM11::ReceiveIdle(const std::uint8_t* bytes, int n) {
    if (bytes[0] == kDataWaiting) {
        Tracer().Trace("Incoming X10 Data");
        WriteByte(kUploadRequest);
        m_nState = kReceiving;
        m_nCount = 0;
    } else if (bytes[0] == kPowerFail) {
        Tracer().Trace("Macro Poll, Power Failure?");
        Write(kClockAnswer, sizeof kClockAnswer);
    } else {
        Tracer().Trace("RECV (UNHANDLED): %s", Hex(bytes, n).c_str());
    }
}

// Collects the upload's bytes; the bytes of the chunk it used.
int CCM11::ReceiveUpload(const std::uint8_t* bytes, int n) {
    int used = 0;
    while (used < n) {
        if (m_nCount < kBufferSize) m_buffer[m_nCount++] = bytes[used];
        ++used;
        // The first byte counts the bytes after it: 3 means four in all. The size check ends an
        // upload whose count would overrun the 10-byte buffer.
        if (m_nCount >= kBufferSize || m_nCount >= m_buffer[0] + 1) {
            HandleUpload();
            break;
        }
    }
    return used;
}

void CCM11::HandleUpload() {
    const int n = std::min(m_buffer[0] + 1, kBufferSize);
    Tracer().Trace("RECV: %s", Hex(m_buffer, n).c_str());
    // Only the count and state are reset; the bytes in m_buffer are still read below.
    m_nCount = 0;
    m_nState = kIdle;
    const std::uint8_t mask = n > 1 ? m_buffer[1] : 0;
    for (int i = 2; i < n; ++i) {
        const std::uint8_t byte = m_buffer[i];
        // Bit 0 of the mask belongs to the first byte after it; a set bit marks a function, a
        // clear one an address. An upload of 03 02 66 62 gives 66 as an address, then 62 as a
        // function on it. Ten bytes at most keep the shift within 0..7.
        if (mask & (1u << (i - 2))) {
            OnX10Function(byte, g_cLastHouse, g_nLastUnit);
            CLightingServer::UpdateScenes(1);
            continue;
        }
        g_cLastHouse = x10::CodeLetter(byte >> 4);
        // Subtracting 64 turns the letters 'A'..'P' into units 1..16.
        g_nLastUnit = x10::CodeLetter(byte & 0x0F) - 64;
        Tracer().Trace("ADDRESSING DEVICE %c %d", g_cLastHouse, g_nLastUnit);
    }
}

// Reads the parts in the order WriteData writes them; the first failure stops the chain and
// returns 0.
int CCM11::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CLightDeviceCtlr::ReadData(file, version) && file->ReadInt(m_nReserved)
               ? 1
               : 0;
}

int CCM11::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CLightDeviceCtlr::WriteData(file, version) && file->WriteInt(m_nReserved)
               ? 1
               : 0;
}
