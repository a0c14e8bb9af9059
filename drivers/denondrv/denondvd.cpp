#include "drivers/denondrv/denondvd.h"

#include <cstdio>
#include <cstring>

#include "varkel/runtime/assertwrap.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr const char* kSource = "denondvd";
constexpr std::uint8_t kStx = 0x02;
constexpr std::uint8_t kEtx = 0x03;
constexpr int kPortDataVersion = 120;  // later files hold the port's own settings
constexpr int kStatusByte = 9;         // where a status frame carries the play status

constexpr std::uint8_t kPlay = 0x40;
constexpr std::uint8_t kPause = 0x42;
constexpr std::uint8_t kScan = 0x44;

char HexDigit(int value) { return "0123456789ABCDEF"[value & 0xF]; }

// The frames of the commands that are one fixed frame: command byte and first parameter.
struct CPlayerCommand {
    int id;
    std::uint8_t command;
    std::uint8_t parameter;
};
constexpr CPlayerCommand kCommands[] = {
    {1850, 0x20, 0},   {1851, 0x21, 0},   {1852, kPlay, 0},  {1853, 0x41, 0},   {1854, 0x43, '+'},
    {1855, 0x43, '-'}, {1858, kPause, 0}, {1860, 0x4A, '+'}, {1861, 0x45, 0},   {1862, 0x46, 0},
    {1863, 0x47, 0},   {1864, 0x4D, '2'}, {1865, 0x4D, '4'}, {1866, 0x4D, '1'}, {1867, 0x4D, '3'},
    {1868, 0x4E, 0},   {1869, 0x48, 0},   {1870, 0x49, '+'}, {1873, 0x4B, '+'}, {1885, kScan, '+'},
    {1896, kScan, '-'},
};

// Scanning and slow play start from play or pause: the player is put there first unless its
// status is one of the two given.
struct CModeCommand {
    int id;
    std::uint8_t first;
    char status1, status2;
    std::uint8_t parameter;
};
constexpr CModeCommand kModeCommands[] = {
    {1856, kPlay, 'C', 'E', '+'},
    {1857, kPlay, 'C', 'E', '-'},
    {1890, kPause, 'D', 'F', '+'},
    {1891, kPause, 'D', 'F', '-'},
};

constexpr int kFirstDigit = 1874, kLastDigit = 1883, kPlusTen = 1884;

}  // namespace

CDenonDVDFrame::CDenonDVDFrame(const std::uint8_t* data, int n) {
    if (n < 0 || n > kMaxBytes) return;
    std::memcpy(bytes.data(), data, static_cast<std::size_t>(n));
    length = n;
}

std::unique_ptr<CDenonDVDFrame> CDenonDVDFrame::Make(std::uint8_t command, const std::uint8_t (&parameters)[4]) {
    std::uint8_t frame[9] = {kStx, command, parameters[0], parameters[1], parameters[2], parameters[3], kEtx};
    int sum = 0;
    for (int i = 1; i <= 6; ++i) sum += frame[i];
    frame[7] = static_cast<std::uint8_t>(HexDigit(sum >> 4 & 0xF));
    frame[8] = static_cast<std::uint8_t>(HexDigit(sum & 0xF));
    return std::make_unique<CDenonDVDFrame>(frame, 9);
}

CDenon5900::CDenon5900(CSystemComponentDef* def)
    : CDVDPlayer(def, 1), CDeviceInterface(512, 500, def->TypeName()), m_queue(*this, "Command timed out") {
    const int evenParity = def->TypeID() == 18002 ? 2 : 0;
    SetDefaultSerial(0, 9600, 0, evenParity, 8, 1);
}

CDenon5900::~CDenon5900() { m_queue.Clear(); }

int CDenon5900::ReadData(CQMFile* file, int version) {
    if (!CSystemComponent::ReadData(file, version)) return 0;
    const int port = version > kPortDataVersion ? CDeviceInterface::ReadClientData(file, version)
                                                : CBridgeClient::ReadClientData(file, version);
    if (!port) return 0;
    RegisterEventServer();
    return 1;
}

int CDenon5900::WriteData(CQMFile* file, int version) {
    if (!CSystemComponent::WriteData(file, version)) return 0;
    return version > kPortDataVersion ? CDeviceInterface::WriteClientData(file, version)
                                      : CBridgeClient::WriteClientData(file, version);
}

int CDenon5900::CommandValid(int command) {
    for (const CPlayerCommand& row : kCommands)
        if (row.id == command) return 1;
    for (const CModeCommand& row : kModeCommands)
        if (row.id == command) return 1;
    return command >= kFirstDigit && command <= kPlusTen ? 1 : 0;
}

void CDenon5900::Queue(std::uint8_t command, std::uint8_t parameter) {
    m_queue.Add(CDenonDVDFrame::Make(command, {parameter, 0, 0, 0}));
}

int CDenon5900::ExecuteCommand(int command, int) {
    for (const CPlayerCommand& row : kCommands) {
        if (row.id != command) continue;
        Queue(row.command, row.parameter);
        return 1;
    }
    for (const CModeCommand& row : kModeCommands) {
        if (row.id != command) continue;
        if (m_nPlayStatus != row.status1 && m_nPlayStatus != row.status2) Queue(row.first);
        Queue(kScan, row.parameter);
        return 1;
    }
    if (command >= kFirstDigit && command <= kLastDigit) return DigitKey(command - kFirstDigit);
    if (command == kPlusTen) return DigitKey(10);
    return 0;
}

// "+10" adds to the number the next digit key sends; a pause of 4 s starts a new number.
int CDenon5900::DigitKey(int value) {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    if (m_digitTimer.Elapsed() > kDigitMs) m_nDigitValue = 0;
    m_nDigitValue += value;
    m_digitTimer.Restart();
    if (value == 10) return 0;
    const int number = m_nDigitValue % 1000;
    m_queue.Add(CDenonDVDFrame::Make('L', {'2', static_cast<std::uint8_t>('0' + number / 100),
                                           static_cast<std::uint8_t>('0' + number / 10 % 10),
                                           static_cast<std::uint8_t>('0' + number % 10)}));
    m_nDigitValue = 0;
    return 1;
}

int CDenon5900::HasCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    if (m_queue.Awaiting() && m_sendTimer.Elapsed() < kHoldMs) return 0;
    return m_queue.IsEmpty() ? 0 : 1;
}

int CDenon5900::ProcessCommand() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    switch (m_queue.PollSendState()) {
        case CPacedQueue<CDenonDVDFrame>::kHolding: return 1;
        case CPacedQueue<CDenonDVDFrame>::kTimedOut: m_nPendingCommand = 0; break;
        case CPacedQueue<CDenonDVDFrame>::kReady: break;
    }
    std::unique_ptr<CDenonDVDFrame> frame = m_queue.Take();
    if (!frame) return 1;
    m_sendTimer.Restart();
    if (!CommThread() || frame->length < 2) return 1;
    const std::uint8_t command = frame->bytes[1];
    Trace("send Denon MSG: %x %c", command, command);
    m_nPendingCommand = command;
    char timeout[32];
    std::snprintf(timeout, sizeof timeout, "Command timed out %x", command);
    m_queue.SetTimeoutTrace(timeout);
    m_queue.NoteSent(0, kGiveUpMs, command);
    return Write(frame->bytes.data(), frame->length);
}

int CDenon5900::ProcessIncomingData(const std::uint8_t* bytes, int n) {
    if (!bytes || n <= 0) return 1;
    if (n >= kBufferSize) {
        AssertWrap(kSource, 429);
        return 0;
    }
    if (m_buffer.Size() + n >= kBufferSize) {
        AssertWrap(kSource, 435);
        m_buffer.Clear();
    }
    m_buffer.Append(bytes, n);
    for (;;) {
        int start = 0;
        while (start < m_buffer.Size() && m_buffer[start] != kStx) ++start;
        if (start == m_buffer.Size()) {
            m_buffer.Clear();
            return 1;
        }
        m_buffer.DropFront(start);
        int etx = 1;
        while (etx < m_buffer.Size() && m_buffer[etx] != kEtx) ++etx;
        if (etx == m_buffer.Size()) return 1;  // the rest of the frame is still on its way
        const int length = etx + 2 < m_buffer.Size() ? etx + 3 : etx + 1;
        HandleFrame(m_buffer.Data(), length);
        m_buffer.DropFront(length);
        if (m_buffer.Size() <= 3) return 1;
    }
}

void CDenon5900::HandleFrame(const std::uint8_t* frame, int length) {
    const std::uint8_t command = frame[1];
    if (length < 3) Trace("receive Denon MSG: %x", command);
    else Trace("receive Denon MSG: RC %x, P0 %x", command, frame[2]);
    {
        CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
        if (command == m_nPendingCommand) {
            m_nPendingCommand = 0;
            m_queue.Release(command);
        }
    }
    if (length >= 3 && frame[2] != ' ') return;
    if (command == '0') {
        // Only a frame long enough to carry it reports the status.
        if (length > kStatusByte) m_nPlayStatus = frame[kStatusByte];
    } else if (command == 'D') {
        Trace(". Scan");
        if (length >= 3) Trace(" . Speed  %x", frame[2]);
    }
}
