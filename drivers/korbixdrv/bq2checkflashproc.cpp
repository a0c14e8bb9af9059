#include "drivers/korbixdrv/bq2checkflashproc.h"

#include <algorithm>
#include <memory>

#include "drivers/korbixdrv/firmwareimage.h"
#include "drivers/korbixdrv/flashcrc.h"
#include "drivers/korbixdrv/korbixi.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/qmtimer.h"

namespace {

constexpr std::uint8_t kReadLength = 5;
constexpr std::uint32_t kReadReceiveMs = 5000, kReadTotalMs = 10000;
constexpr CBQ2CheckFlashProc::Waits kPrepareWaits{1000, 10000};
constexpr CBQ2CheckFlashProc::Waits kWriteWaits{10000, 10000};
constexpr std::uint32_t kUnlockMs = 5000, kUnlockReceiveMs = 1000, kUnlockSendMs = 10000;
constexpr std::uint32_t kDrainMs = 50, kDrainGapMs = 10;
constexpr int kVersionReads = 5;
// The block write's length counts the seven header bytes and the CRC after the stream.
constexpr int kHeaderBytes = 7, kCRCBytes = 2;
// The block write's length goes in three bytes.
constexpr std::size_t kStreamRoom = 0xFFFFFF - kHeaderBytes - kCRCBytes;

void PushLE(std::vector<std::uint8_t>& bytes, std::uint32_t value, int n) {
    for (int i = 0; i < n; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t GetLE(const CKorbixMsg& message, int at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | message.Get(at + i);
    return value;
}

}  // namespace

CBQ2CheckFlashProc::Waits CBQ2CheckFlashProc::EraseWaits(int regionLength) {
    const std::uint32_t grown = static_cast<std::uint32_t>(regionLength) / 10;
    return {grown + 10000, grown + 15000};
}

CBQ2CheckFlashProc::Waits CBQ2CheckFlashProc::VerifyWaits(int regionLength) {
    return {static_cast<std::uint32_t>(regionLength) / 10 + 10000, 30000};
}

CBQ2CheckFlashProc::CBQ2CheckFlashProc(CUKOQM* keypad, bool writeAll)
    : m_pKeypad(keypad), m_keypadAlive(keypad->Alive()), m_bWriteAll(writeAll) {}

CBQ2CheckFlashProc::~CBQ2CheckFlashProc() {
    if (!*m_keypadAlive) return;
    m_pKeypad->SetProcedurePending(false);
    m_pKeypad->SetRedraw();
    if (!m_bMore || !m_pBus) return;
    auto more = std::make_unique<CBQ2CheckFlashProc>(m_pKeypad, m_bWriteAll);
    more->m_sets = m_sets;
    m_pKeypad->SetProcedurePending(true);
    m_pBus->QueueProcedure(std::move(more));
}

void CBQ2CheckFlashProc::AddSet(int set) {
    if (static_cast<int>(m_sets.size()) < kMaxSets) m_sets.push_back(set);
}

bool CBQ2CheckFlashProc::IsFor(CSystemComponent* component) { return component == static_cast<CSystemComponent*>(m_pKeypad); }

std::uint8_t CBQ2CheckFlashProc::Address() const { return static_cast<std::uint8_t>(m_pKeypad->DeviceNetID()); }

bool CBQ2CheckFlashProc::ShutDown() const {
    CBridge* bridge = m_pBus->CommThread();
    return bridge && bridge->ShutDownFlag();
}

bool CBQ2CheckFlashProc::Start(CKorbixI* bus) {
    m_pBus = bus;
    if (!*m_keypadAlive) return false;
    if (!bus->SetBusMode(0) || !bus->PauseBus()) return false;
    std::optional<std::uint32_t> word;
    for (int attempt = 0; attempt < kVersionReads && !word; ++attempt) word = ReadDWORD(kVersionAddress);
    if (!word) {
        m_pKeypad->Trace("No Response");
        m_pKeypad->DeletePage();
        RebootKeypad();
        return false;
    }
    const std::uint32_t version = __builtin_bswap32(*word), wanted = bus->KeypadFirmwareVersion();
    if (version < wanted) {
        m_pKeypad->Trace("Firmware Mismatch Downloading");
        if (DownloadFirmware(wanted)) {
            m_pKeypad->Trace("Firmware Download OK");
            return true;
        }
        m_pKeypad->Trace("WARNING: Firmware Download Failed");
    }
    m_pKeypad->Trace("Firmware OK");
    m_pKeypad->Trace("** BQ2CheckFlash ** ");
    std::vector<Entry> writes;
    bool ok = Survey(writes);
    if (ShutDown()) return false;
    if (!writes.empty()) {
        CQMTimer stopwatch;
        for (std::size_t i = 0; i < writes.size() && ok; ++i) {
            m_pKeypad->Trace("Writing Block %d / %d", static_cast<int>(i), static_cast<int>(writes.size()));
            CRV5ResourceFile* set = m_pKeypad->ResourceFile(writes[i].set, true);
            if (!set) continue;
            set->AddUser();
            const CFlashBlock* block = writes[i].index < set->NBlocks() ? set->BlockAt(writes[i].index) : nullptr;
            const bool written = block && WriteFlashBlock(*block);
            set->RemoveUser();
            if (written) continue;
            if (ShutDown()) {
                RebootKeypad();
                return false;
            }
            ok = false;
        }
        m_pKeypad->Trace("Rebooting RV5");
        RebootKeypad();
        if (!ok) m_pKeypad->DeletePage();
        m_pKeypad->Trace("Write Blocks %d sec", static_cast<int>(stopwatch.Elapsed() / 1000));
    }
    Drain();
    return ok;
}

bool CBQ2CheckFlashProc::Survey(std::vector<Entry>& writes) {
    bool ok = true;
    for (int number : m_sets) {
        const CRV5ResourceFile* set = m_pKeypad->ResourceFile(number, false);
        for (int index = 0; set && index < set->NBlocks(); ++index) {
            const CFlashBlock& block = *set->BlockAt(index);
            bool write = false;
            if (m_bWriteAll && block.DataSize() > 0) {
                write = true;
            } else {
                m_pKeypad->Trace("Block: Base Address 0x%08X Magic Number 0x%08X Size 0x%08X", block.BaseAddress(), block.Checksum(),
                                 block.DataSize());
                const int compared = CheckBlock(block);
                if (compared == 0) ok = false;
                write = compared == 2;
            }
            if (write && static_cast<int>(writes.size()) < kMaxWrites) writes.push_back({number, index});
            else if (write) m_bMore = true;
            if (ShutDown()) return false;
        }
    }
    return ok;
}

int CBQ2CheckFlashProc::CheckBlock(const CFlashBlock& block) {
    const int size = block.DataSize();
    if (size == 0) {
        m_pKeypad->Trace("OK");
        return 1;
    }
    m_pKeypad->Trace("Checking Block at 0x%08X %d Bytes", block.BaseAddress(), size);
    const std::optional<std::uint32_t> held = ReadDWORD(block.BaseAddress() + 4 + static_cast<std::uint32_t>(size));
    if (!held) return 0;
    if (*held == block.Checksum()) {
        m_pKeypad->Trace("Block OK");
        return 1;
    }
    m_pKeypad->Trace("Mismatch 2/2 Got 0x%08X wanted 0x%08X", *held, block.Checksum());
    return 2;
}

std::optional<std::uint32_t> CBQ2CheckFlashProc::ReadDWORD(std::uint32_t address) {
    CKorbixBytes payload;
    payload.Push(0);
    payload.Push(kMemoryRead);
    for (int i = 0; i < 4; ++i) payload.Push(static_cast<std::uint8_t>(address >> (8 * i)));
    payload.Push(kReadLength);
    if (!m_pBus->SendToken(CKorbixI::kKeypads, Address(), payload, 0)) {
        m_pKeypad->Trace("ReadDWORD Failed to Send");
        return std::nullopt;
    }
    if (!m_pBus->WaitCommandDone()) return std::nullopt;
    CQMTimer timer;
    while (timer.Elapsed() < kReadTotalMs) {
        CKorbixMsg message;
        if (!m_pBus->ReadMessage(message, kReadReceiveMs)) break;
        const bool dump = message.Type() == m_pBus->MessageTypes().busMessage && message.Count() >= 14 &&
                          message.Get(1) == CKorbixI::kKeypads && message.Get(2) == CKorbixI::kKeypadSubBase + Address() &&
                          message.Get(4) == kMemoryDump;
        if (!dump) {
            m_pBus->HandleMessage(message, true);
            continue;
        }
        if (GetLE(message, 5) != address) {
            m_pKeypad->Trace("ReadDWORD return wrong address");
            continue;
        }
        m_pKeypad->Trace("ReadDWORD Got Response");
        return GetLE(message, 10);
    }
    m_pKeypad->Trace("ReadDWORD Failed to RECV");
    return std::nullopt;
}

void CBQ2CheckFlashProc::Drain() {
    CQMTimer timer;
    CKorbixMsg message;
    while (timer.Elapsed() < kDrainMs && m_pBus->ReadMessage(message, kDrainGapMs)) m_pBus->HandleMessage(message, true);
}

bool CBQ2CheckFlashProc::SendCommand(std::uint8_t command, const std::vector<std::uint8_t>& arguments) {
    CKorbixMsg message(m_pBus->MessageTypes().command);
    message.Push(Address());
    message.Push(command);
    for (std::uint8_t byte : arguments) message.Push(byte);
    return m_pBus->SendMessage(message, 0);
}

void CBQ2CheckFlashProc::RebootKeypad() { SendCommand(kReboot, {}); }

int CBQ2CheckFlashProc::AwaitReply(const Waits& waits, std::initializer_list<int> codes, const char* timeoutTrace) {
    CQMTimer timer;
    while (timer.Elapsed() < waits.totalMs) {
        CKorbixMsg message;
        if (!m_pBus->ReadMessage(message, waits.perReceiveMs)) {
            m_pKeypad->Trace("%s", timeoutTrace);
            return -1;
        }
        if (message.Type() == m_pBus->MessageTypes().pause) m_pKeypad->Trace("pI->E2H_KORBIX_PAUSE_RTKN()");
        const bool reply = message.Type() == m_pBus->MessageTypes().reply && message.Count() >= 3 && message.Get(1) == Address();
        const int code = reply ? message.Get(2) : -1;
        if (!reply || code == kTryAgain || std::find(codes.begin(), codes.end(), code) == codes.end()) m_pBus->HandleMessage(message, true);
        if (reply && std::find(codes.begin(), codes.end(), code) != codes.end()) return code;
    }
    return -2;
}

bool CBQ2CheckFlashProc::UnlockMemory() {
    m_pKeypad->Trace("Unlock UKO Memory");
    CQMTimer timer;
    while (timer.Elapsed() < kUnlockMs) {
        if (ShutDown()) return false;
        if (!SendCommand(kUnlockCommand, {})) {
            m_pKeypad->Trace("Failed To Send");
            return false;
        }
        const int code = AwaitReply({kUnlockReceiveMs, kUnlockSendMs}, {kDone, kTryAgain}, "Failed No Response");
        if (code < 0) return false;
        if (code == kDone) {
            m_pKeypad->Trace("Success");
            return true;
        }
    }
    m_pKeypad->Trace("Failed");
    return false;
}

bool CBQ2CheckFlashProc::RegionCommand(std::uint8_t command, int done, std::uint32_t base, int regionLength, const Waits& waits) {
    if (ShutDown()) return false;
    m_pKeypad->Trace(command == kErase ? "EraseBlock..." : "VerifyBlock...");
    std::vector<std::uint8_t> arguments;
    PushLE(arguments, base, 4);
    PushLE(arguments, static_cast<std::uint32_t>(regionLength), 3);
    if (!SendCommand(command, arguments)) {
        m_pKeypad->Trace("Failed");
        return false;
    }
    const int code = AwaitReply(waits, {done, kRefused, kMemoryError, kTryAgain}, "Failed No Resposne");
    if (code == done) m_pKeypad->Trace("Success");
    else if (code == kRefused) m_pKeypad->Trace("Failed NACK");
    else if (code == kMemoryError) m_pKeypad->Trace("Failed MEM ERROR");
    return code == done;
}

bool CBQ2CheckFlashProc::EraseBlock(std::uint32_t base, int regionLength) {
    return RegionCommand(kErase, kErased, base, regionLength, EraseWaits(regionLength));
}

bool CBQ2CheckFlashProc::VerifyBlock(std::uint32_t base, int regionLength) {
    return RegionCommand(kVerify, kVerified, base, regionLength, VerifyWaits(regionLength));
}

bool CBQ2CheckFlashProc::WriteBlock(std::uint32_t base, int regionLength, const std::vector<std::uint8_t>& stream) {
    m_pKeypad->Trace("WriteBlock...");
    const auto length = static_cast<std::uint32_t>(stream.size() + kHeaderBytes + kCRCBytes);
    CKorbixMsg message(m_pBus->MessageTypes().longCommand);
    message.Push(Address());
    message.Push(kWrite);
    std::vector<std::uint8_t> lengthBytes;
    PushLE(lengthBytes, length, 3);
    for (std::uint8_t byte : lengthBytes) message.Push(byte);
    // The CRC runs over the command, the length, the header and the stream.
    std::vector<std::uint8_t> tail{kWrite};
    tail.insert(tail.end(), lengthBytes.begin(), lengthBytes.end());
    PushLE(tail, base, 4);
    PushLE(tail, static_cast<std::uint32_t>(regionLength), 3);
    tail.insert(tail.end(), stream.begin(), stream.end());
    const std::uint16_t crc = FlashCRC16(tail.data(), tail.size());
    tail.push_back(static_cast<std::uint8_t>(crc >> 8));
    tail.push_back(static_cast<std::uint8_t>(crc));
    if (!m_pBus->SendMessage(message, 0) || !m_pBus->SendEscaped(tail.data() + 4, static_cast<int>(tail.size() - 4))) {
        m_pKeypad->Trace("Failed");
        return false;
    }
    m_pKeypad->Trace("WriteBlock Waiting For Response");
    const int code = AwaitReply(kWriteWaits, {kWritten, kRefused}, "Failed No Response");
    if (code == kWritten) m_pKeypad->Trace("WriteBlock Success");
    else if (code == kRefused) m_pKeypad->Trace("WriteBlock Failed: NACK");
    return code == kWritten;
}

bool CBQ2CheckFlashProc::WriteRegion(std::uint32_t base, int regionLength, const std::vector<std::uint8_t>& stream) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!UnlockMemory() || !EraseBlock(base, regionLength) || !UnlockMemory() || !WriteBlock(base, regionLength, stream) ||
            !UnlockMemory())
            return false;
        if (VerifyBlock(base, regionLength)) return true;
    }
    return false;
}

bool CBQ2CheckFlashProc::WriteFlashBlock(const CFlashBlock& block) {
    Drain();
    bool written = false;
    if (SendCommand(kPrepare, {}) && AwaitReply(kPrepareWaits, {kDone}, "Failed No Response") == kDone) {
        const std::vector<std::uint8_t> image = block.Image();
        const std::optional<std::vector<std::uint8_t>> stream =
            FirmwareImage::Compress(*m_pKeypad, image, kStreamRoom);
        written = stream && WriteRegion(block.BaseAddress(), static_cast<int>(image.size()), *stream);
    }
    Drain();
    return written;
}

bool CBQ2CheckFlashProc::DownloadFirmware(std::uint32_t version) {
    const std::optional<std::vector<std::uint8_t>> image =
        FirmwareImage::Read(*m_pKeypad, "RV5", version, CFlashBlock::kRegionUnit, kFirmwareEnd - kFirmwareBase);
    if (!image) return false;
    const std::optional<std::vector<std::uint8_t>> stream = FirmwareImage::Compress(*m_pKeypad, *image, kStreamRoom);
    if (!stream) return false;
    const int region = static_cast<int>(image->size());
    const bool passed = UnlockMemory() && EraseBlock(kFirmwareBase, region) && UnlockMemory() &&
                        WriteBlock(kFirmwareBase, region, *stream) && UnlockMemory() && VerifyBlock(kFirmwareBase, region);
    RebootKeypad();
    return passed;
}
