/*
 * Turns controller commands into packets for the Blu-ray changer and hands them to the queue of
 * CSony400, which does the sending, waiting and repeating. ExecuteCommand deals with power, disc
 * selection, stop and scanning itself and looks up the rest through ChangerCode. Discs are chosen
 * by their place in m_discList, read under m_listLock. Scans are steered through m_bScanning and
 * m_bScanAll.
 */
#include "drivers/sonydrv/sony7000.h"

#include "common/qmmsg.h"
#include "varkel/house/eventserver.h"

namespace {

constexpr std::uint8_t kPower = 0x60;
constexpr std::uint8_t kSetup = 0x62;
constexpr std::uint8_t kStatus = 0x82;
constexpr std::uint8_t kLoadedDiscs = 0x8C;
constexpr std::uint8_t kSelect = 0x4A;
constexpr std::uint8_t kStop = 0x14;

constexpr int kPlayDisc = 1849;
constexpr int kPowerOn = 1850;
constexpr int kPowerOff = 1851;
constexpr int kStopCommand = 1853;
constexpr int kScanAll = 1944;
constexpr int kScanStop = 1945;
constexpr int kScanUnsorted = 1946;
// Keeps the low 11 bits of the parameter: 2049 becomes position 1.
constexpr int kPositionMask = 0x7FF;

struct CCodeEntry {
    int commandId;
    std::uint8_t code;
};

// The Blu-ray changer's own codes; the others it shares with the DVD changer.
constexpr CCodeEntry kOwnCodes[] = {
    {1899, 0x17}, {1900, 0x3A}, {1914, 0x31}, {1934, 0x2D}, {1935, 0x2E}, {1936, 0x2F}, {1937, 0x30},
    {1938, 0x32}, {1939, 0x33}, {1940, 0x34}, {1941, 0x35}, {1942, 0x36}, {1943, 0x37},
};

bool SharedCode(int id) {
    return (id >= 1845 && id <= 1848) || id == 1852 || (id >= 1854 && id <= 1858) || id == 1860 ||
           (id >= 1862 && id <= 1870) || (id >= 1873 && id <= 1883) || id == 1886 || id == 1949 || id == 1950;
}

// Ids in neither set get -1, even if the DVD changer has a code for them, as with 1947.
int ChangerCode(int id) {
    if (SharedCode(id)) return CSony400::CommandCode(id);
    for (const CCodeEntry& entry : kOwnCodes)
        if (entry.commandId == id) return entry.code;
    return -1;
}

}  // namespace

CSony7000::CSony7000(CSystemComponentDef* def) : CSony400(def) {
    m_nClientSetting1 = 1;
    m_nClientSetting2 = 3;
    // Here the name means this class's 1000 ms, which hides the 250 ms of CSony400. ProcessCommand
    // reads the member, so the longer wait takes effect there.
    m_nAckTimeoutMs = kAckTimeoutMs;
}

std::uint8_t CSony7000::CategoryByte(int device) {
    switch (device) {
        case 2: return 0x81;
        case 3: return 0x82;
        default: return 0x80;
    }
}

void CSony7000::Send(std::uint8_t code, std::uint8_t parameter) {
    Queue(std::make_unique<CSonyCommand>(CategoryByte(ID()), code, parameter));
}

void CSony7000::SendBytes(std::initializer_list<std::uint8_t> afterCategory) {
    std::uint8_t bytes[CSonyCommand::kMaxBytes] = {CSonyCommand::kStart,
                                                   static_cast<std::uint8_t>(afterCategory.size() + 1), CategoryByte(ID())};
    int n = 3;
    for (std::uint8_t byte : afterCategory) bytes[n++] = byte;
    Queue(std::make_unique<CSonyCommand>(bytes, n));
}

void CSony7000::SendSelect(int discNumber) {
    // Disc 345 becomes 03 45. The hundreds are not split into digits, so this matches BCD only up
    // to 999.
    const auto hi = static_cast<std::uint8_t>(discNumber / 100);
    const auto lo = static_cast<std::uint8_t>((discNumber % 100) / 10 * 16 + discNumber % 10);
    SendBytes({kSelect, hi, lo, 0x00, 0x01, 0x00, 0x01, 0x00});
}

void CSony7000::QueryDiscType() { Send(0x8A, 0x00); }
void CSony7000::QueryDiscID(int kind) { SendBytes({0x8E, 0x00, 0x00, static_cast<std::uint8_t>(kind)}); }
void CSony7000::QueryDiscInfo(int kind) { SendBytes({0x8D, 0x00, 0x00, static_cast<std::uint8_t>(kind), 0x00}); }

void CSony7000::Connected(int connected) {
    // Calls the interface's version and not that of CSony400, which would queue its own opening
    // packets with the DVD changer's category byte.
    CDeviceInterface::Connected(connected);
    if (!connected) return;
    Trace("Connected: Addinng Init()");
    Send(kPower, 0x01);
    Send(kSetup, 0x02);
    Send(kLoadedDiscs, 0x00);
    Send(kStatus, 0x00);
}

int CSony7000::ExecuteCommand(int commandId, int parameter) {
    switch (commandId) {
        case kPlayDisc: {
            CEventServer::RegisterEvent(ID(), kDiscEvent, 0);
            // Held until the packet is queued, because disc points into the list that other
            // threads change.
            CQMCriticalLock lock(m_listLock, "Sony7000", __LINE__);
            // The list position is not the slot: the number sent is the disc's own, stored from 0,
            // plus 1. A position without a disc sends nothing, yet the command still returns 1.
            if (const CDisc* disc = m_discList.DiscAt(parameter & kPositionMask)) SendSelect(disc->m_nNumber + 1);
            return 1;
        }
        case kPowerOn:
        case kPowerOff: Send(kPower, commandId == kPowerOn ? 0x01 : 0x00); return 1;
        case kStopCommand:
            // Stop also ends a scan, so it can't go through the plain code lookup below.
            m_bScanning = 0;
            Queue(std::make_unique<CSonyCommand>(CategoryByte(DeviceNetID()), kStop, 0x00));
            return 1;
        case kScanAll:
        case kScanUnsorted:
            // The mode is stored before StartScanDisc is called, so it is in place when the scan
            // begins.
            m_bScanAll = commandId == kScanAll ? 1 : 0;
            StartScanDisc();
            return 1;
        // Only the flag is cleared; no packet goes to the changer.
        case kScanStop: m_bScanning = 0; return 1;
        default: break;
    }
    const int code = ChangerCode(commandId);
    if (code < 0) return 0;
    Queue(std::make_unique<CSonyCommand>(CategoryByte(DeviceNetID()), static_cast<std::uint8_t>(code), 0x00));
    return 1;
}

// Lists the accepted ids, the reverse of CSony400, so an unknown id gets 0. The scan commands
// 1944-1946 are in the range though they have no changer code.
int CSony7000::CommandValid(int id) {
    const bool valid = (id >= 1845 && id <= 1858) || id == 1860 || (id >= 1862 && id <= 1870) ||
                       (id >= 1873 && id <= 1883) || id == 1886 || id == 1899 || id == 1900 || id == 1914 ||
                       (id >= 1934 && id <= 1946) || id == 1949 || id == 1950;
    return valid ? 1 : 0;
}

// Replaces the idle pass of CSony400 entirely, so the regular poll for loaded discs does not run
// for this changer.
void CSony7000::OnComponentIdle() {
    if (!m_bStatusChanged) return;
    m_bStatusChanged = 0;
    BroadcastStatus();
}
