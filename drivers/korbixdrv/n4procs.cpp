#include "drivers/korbixdrv/n4procs.h"

#include <cstring>
#include <vector>

#include "drivers/korbixdrv/korbixi.h"
#include "drivers/korbixdrv/n4.h"
#include "platform/clock.h"
#include "varkel/links/bridge.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/serverhost.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "n4procs";
constexpr int kProgressFlag = 1;
constexpr int kErrorFlag = 3;
constexpr int kDoneFlag = 5;
constexpr int kBlocks = 16;
constexpr std::uint32_t kPowerHoldOffMs = 500;
constexpr std::uint32_t kAfterPowerHoldOffMs = 1000;
constexpr std::uint32_t kSuccessPauseMs = 500;
constexpr std::uint32_t kBeforeWriteMs = 1000;
constexpr std::uint32_t kAfterWriteMs = 4000;
constexpr std::uint32_t kAfterWriteAllMs = 1000;
constexpr int kAllZonesOff = 0;
constexpr std::uint8_t kZoneOn = 17;

}  // namespace

CN4Proc::CN4Proc(CN4* owner)
    : CKorbixMemoryProc(owner, {1, kFirstChassis, CN4::kMaxChassis, kBusyTolerated, false}), m_pOwner(owner) {}

std::uint8_t CN4Proc::Destination(int k) { return k >= 0 && k < CN4::kMaxChassis ? static_cast<std::uint8_t>(kFirstChassis + k) : 0; }

bool CN4Proc::Command(CKorbixI* bus, int k, std::uint8_t command, const char* trace, const std::uint8_t* extra, int extraLength) {
    const std::uint8_t destination = Destination(k);
    if (destination == 0) return false;
    CKorbixMsg message;
    return SendCommand(bus, command, destination, message, trace, extra, extraLength);
}

bool CN4Proc::Locate(CKorbixI* bus, int k) {
    Progress(0, Numbered("Locating Chassis # %d", k), kProgressFlag);
    CKorbixMsg reply;
    for (int i = 0; i < kPresenceTries; ++i) {
        if (!Command(bus, k, kPresence, "Are you there N4...")) return false;
        if (WaitReply(bus, reply, kPresent, 2, kPresenceMs)) return true;
    }
    return false;
}

bool CN4Proc::ReadChassis(CKorbixI* bus, int k, std::string* error) {
    CKorbixMsg reply;
    const auto fail = [&](const char* text) {
        *error = text;
        CQMString shown(CQMSTRING_CHAR);
        shown.Format("Chassis #%d ERROR:%s", k + 1, text);
        Progress(0, shown, kErrorFlag);
        return false;
    };
    Progress(0, Numbered("Locating Chassis # %d", k), kProgressFlag);
    for (int i = 0; i < kPresenceTries; ++i) {
        if (!Command(bus, k, kPresence, "Are you there N4...")) return fail("Not Responding");
        if (WaitReply(bus, reply, kPresent, 2, kPresenceMs)) break;
    }
    Progress(0, Numbered("Getting Device Report Chassis # %d", k), kProgressFlag);
    if (!Command(bus, k, kDeviceReport, "Device Report...")) return fail("Korbix Error ");
    if (!WaitReply(bus, reply, kDeviceCode, 3, kReplyMs)) return fail("Wrong Return ID");
    for (int block = 0; block < kBlocks; ++block) {
        Progress((block + 1) * 100 / kBlocks, Numbered("Reading Chassis # %d", k), kProgressFlag);
        if (!Command(bus, k, kUnlock, "Flash UnLock...")) return fail("Korbix Error ");
        if (!WaitReply(bus, reply, kUnlocked, 2, kReplyMs)) return fail("Unlocking Memory");
        std::vector<std::uint8_t> parameters{1};
        PushAddress(parameters, kMemoryStart + static_cast<std::uint32_t>(block * kBlockBytes));
        for (std::uint8_t byte : {0x80, 0x00, 0x00}) parameters.push_back(byte);
        if (!Command(bus, k, kRead, "Memory Upload...", parameters.data(), static_cast<int>(parameters.size())))
            return fail("Korbix Error ");
        if (!WaitReply(bus, reply, kReadDone, 2, kReplyMs) || reply.Count() < kBlockDataAt + kBlockBytes) return fail("Mem Upload");
        CQMCriticalLock lock(*m_pOwner, kSource, __LINE__);
        std::memcpy(m_pOwner->ChassisImage(k).data() + block * kBlockBytes, reply.Bytes() + kBlockDataAt, kBlockBytes);
    }
    return true;
}

bool CN4Proc::SendPower(CKorbixI* bus, std::uint8_t address, std::uint8_t code) {
    m_pOwner->HoldOff(kPowerHoldOffMs);
    const bool sent = bus->SendPacket(CN4::Packet(CN4::kCommandSub, address, CN4::kCommandSub, code));
    m_pOwner->HoldOff(kAfterPowerHoldOffMs);
    return sent;
}

// ---- power

bool CN4TurnOnProc::Start(CKorbixI* bus) { return SendPower(bus, static_cast<std::uint8_t>(m_nZone + 1), kZoneOn); }

bool CN4AllOffProc::Start(CKorbixI* bus) { return SendPower(bus, CN4::kGlobal, kAllZonesOff); }

// ---- the read

bool CN4ReadE2Memory::Start(CKorbixI* bus) {
    bus->PauseBus();
    const int chassis = m_pOwner->NChassis();
    std::array<bool, CN4::kMaxChassis> present{};
    for (int k = 0; k < chassis; ++k) present[static_cast<std::size_t>(k)] = Locate(bus, k);
    for (int k = 0; k < chassis && !m_bFailed; ++k) {
        if (!present[static_cast<std::size_t>(k)]) continue;
        m_pOwner->Trace("Reading Chassis # %d", k + 1);
        Progress(0, Numbered("Reading Chassis # %d", k), kProgressFlag);
        std::string error;
        m_read[static_cast<std::size_t>(k)] = ReadChassis(bus, k, &error);
        m_bFailed = !m_read[static_cast<std::size_t>(k)];
    }
    bool missing = false;
    for (int k = 0; k < chassis; ++k)
        if (!present[static_cast<std::size_t>(k)]) {
            Progress(100, Numbered("ERROR: Chassis %d not responding", k), kErrorFlag);
            missing = true;
        }
    if (missing) return true;
    Progress(100, CQMString("Success"), kProgressFlag);
    platform::Sleep(kSuccessPauseMs);
    Progress(100, CQMString("Success"), kDoneFlag);
    return true;
}

void CN4ReadE2Memory::Tick(CKorbixI*) {
    for (const Request& request : m_requests) {
        // A client that has gone is passed over; the others still get their answer.
        if (!request.client || !CServerHost::IsExistingClient(request.client)) continue;
        m_pOwner->ApplyImagesToSettings(m_read);
        m_pOwner->Reply(request.client, request.sinkId, request.messageId, !m_bFailed);
    }
}

// ---- the write

void CN4WriteE2Memory::Fail(int k, const std::string& error) {
    if (m_error.IsEmpty()) {
        m_error = CQMString(CQMSTRING_CHAR);
        m_error.Format("Chassis #%d ERROR:%s", k + 1, error.c_str());
    }
    m_bFailed = true;
}

bool CN4WriteE2Memory::WriteChassis(CKorbixI* bus, int k, std::string* error) {
    CKorbixMsg reply;
    const CQMString x = Numbered("Chassis # %d", k);
    const std::string name = static_cast<const char*>(CQMString(x));
    const auto step = [&](int percent, const char* format) {
        CQMString text(CQMSTRING_CHAR);
        text.Format(format, name.c_str());
        Progress(percent, text, kProgressFlag);
    };
    const auto fail = [&](const char* text) {
        *error = text;
        return false;
    };
    step(10, "Writing %s");
    if (!Command(bus, k, kPresence, "Are you there N4...")) return fail("Korbix");
    if (!WaitReply(bus, reply, kPresent, 2, kReplyMs)) return fail("Not Present");
    step(20, "%s Is Present");
    if (!Command(bus, k, kDeviceReport, "Device Report...")) return fail("No Device Report");
    if (!WaitReply(bus, reply, kDeviceCode, 3, kReplyMs)) return fail("Wrong Device Report");
    step(30, "%s Device Report");
    if (!Command(bus, k, kUnlock, "Flash UnLock...")) return fail("Korbix Error");
    if (!WaitReply(bus, reply, kUnlocked, 2, kReplyMs)) return fail("Flash Unlock");
    step(40, "%s Flash Unlock");
    std::vector<std::uint8_t> data{0x08, 0x08, 0x00};
    PushAddress(data, kMemoryStart);
    for (std::uint8_t byte : {0x00, 0x08, 0x00}) data.push_back(byte);
    {
        CQMCriticalLock lock(*m_pOwner, kSource, __LINE__);
        CN4::Image& image = m_pOwner->ChassisImage(k);
        SealLines(image.data(), CN4::kImageBytes);
        data.insert(data.end(), image.begin(), image.end());
    }
    step(50, "%s Writing Block");
    platform::Sleep(kBeforeWriteMs);
    if (!SendLongFrame(bus, kWrite, Destination(k), "Flash Write...", data.data(), static_cast<int>(data.size())))
        return fail("Memory Download");
    step(60, "%s Waiting");
    if (!WaitReply(bus, reply, kWritten, 2, kReplyMs)) return fail("Waiting to Complete");
    step(70, "%s OK");
    platform::Sleep(kAfterWriteMs);
    if (!Command(bus, k, kUnlock, "Flash UnLock...")) return fail("Korbix");
    if (!WaitReply(bus, reply, kUnlocked, 2, kReplyMs)) return fail("Unlock to Verify");
    step(80, "%s Unlock OK");
    std::vector<std::uint8_t> parameters{1};
    PushAddress(parameters, kMemoryStart);
    for (std::uint8_t byte : {0x00, 0x08, 0x00}) parameters.push_back(byte);
    if (!Command(bus, k, kVerify, "Memory Verify...", parameters.data(), static_cast<int>(parameters.size())) ||
        !WaitReply(bus, reply, kVerified, 2, kReplyMs))
        return fail("Memory Verify");
    step(90, "%s Verify OK");
    return true;
}

bool CN4WriteE2Memory::Start(CKorbixI* bus) {
    bus->PauseBus();
    CN4AllOffProc(m_pOwner).Start(bus);
    const int chassis = m_pOwner->NChassis();
    std::array<bool, CN4::kMaxChassis> present{};
    std::array<std::string, CN4::kMaxChassis> readErrors;
    for (int k = 0; k < chassis; ++k) present[static_cast<std::size_t>(k)] = Locate(bus, k);
    for (int k = 0; k < chassis; ++k)
        if (present[static_cast<std::size_t>(k)]) {
            Progress(0, Numbered("Reading Chassis # %d", k), kProgressFlag);
            ReadChassis(bus, k, &readErrors[static_cast<std::size_t>(k)]);
        }
    m_pOwner->ApplySourcesToImages();
    m_pOwner->ApplyZonesToImages();
    for (int k = 0; k < chassis && !m_bFailed; ++k) {
        if (!present[static_cast<std::size_t>(k)]) continue;
        // A chassis whose read failed holds none of the amplifier's own values: it is not written.
        std::string error = readErrors[static_cast<std::size_t>(k)];
        if (error.empty() && WriteChassis(bus, k, &error)) continue;
        Fail(k, error);
    }
    for (int k = 0; k < chassis; ++k)
        if (!present[static_cast<std::size_t>(k)]) {
            Progress(0, Numbered("ERROR: Chassis %d not responding", k), kErrorFlag);
            m_bFailed = true;
        }
    Progress(0, m_bFailed ? m_error : CQMString("Success"), kErrorFlag);
    platform::Sleep(kAfterWriteAllMs);
    CN4AllOffProc(m_pOwner).Start(bus);
    return !m_bFailed;
}

void CN4WriteE2Memory::Tick(CKorbixI*) {
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}
