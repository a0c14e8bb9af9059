#include "drivers/korbixdrv/w3434procs.h"

#include <algorithm>

#include "common/qmmsg.h"
#include "drivers/korbixdrv/korbixi.h"
#include "drivers/korbixdrv/korbixmsg.h"
#include "platform/clock.h"
#include "varkel/runtime/serverhost.h"

namespace {

constexpr int kProgressFlag = 1, kErrorFlag = 3, kDoneFlag = 5, kCloseFlag = 0;
constexpr int kBusyTolerated = 6;
constexpr int kTries = 3;
constexpr std::uint32_t kPresenceMs = 500, kDeviceReportMs = 500, kUnlockMs = 700, kReadMs = 5000, kWriteMs = 15000;
constexpr std::uint32_t kUnlockPauseMs = 500, kErrorPauseMs = 750, kAfterWriteMs = 4000, kClosingMs = 3000;
constexpr int kConfigRecord = 4144;
constexpr std::uint8_t kWriteHeader[] = {0x08, 0x08, 0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x08, 0x00};
constexpr int kHeaderBytes = static_cast<int>(sizeof kWriteHeader);
constexpr int kLine = CW3434F::kLineBytes;

}  // namespace

CW3434Proc::CW3434Proc(CW3434F* owner) : CKorbixMemoryProc(owner, {0, kFirstUnit, CW3434F::kMaxUnits, kBusyTolerated, true}), m_pOwner(owner) {}

std::uint8_t CW3434Proc::Destination(int u) { return u >= 0 && u < CW3434F::kMaxUnits ? static_cast<std::uint8_t>(kFirstUnit + u) : 0; }

bool CW3434Proc::Command(CKorbixI* bus, int u, std::uint8_t command, const char* trace, const std::vector<std::uint8_t>& extra) {
    const std::uint8_t destination = Destination(u);
    if (destination == 0) return false;
    CKorbixMsg message;
    return SendCommand(bus, command, destination, message, trace, extra.data(), static_cast<int>(extra.size()));
}

void CW3434Proc::Error(int u, const char* text) {
    CQMString shown(CQMSTRING_CHAR);
    shown.Format("Unit #%d ERROR:%s", u + 1, text);
    m_error = shown;
    Progress(m_nProgress, shown, kErrorFlag);
    platform::Sleep(kErrorPauseMs);
}

void CW3434Proc::Failed(int u) {
    Progress(m_nProgress, Numbered("Unit # %d, Failed", u), kProgressFlag);
    m_pOwner->Trace(".. Failed");
}

void CW3434Proc::TraceBlock(const char* title, const std::uint8_t* bytes) {
    if (!m_pOwner->TraceOn()) return;
    m_pOwner->Trace("%s", title);
    for (int line = 0; line < CW3434F::kBlockBytes; line += kLine) {
        const std::uint8_t* l = bytes + line;
        m_pOwner->Trace("%02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X %02X", l[0], l[1], l[2], l[3],
                        l[4], l[5], l[6], l[7], l[8], l[9], l[10], l[11], l[12], l[13], l[14], l[15]);
    }
}

bool CW3434Proc::Locate(CKorbixI* bus, int u, const char* locating, const char* reporting, int presenceStep) {
    CKorbixMsg reply;
    Progress(m_nProgress, Numbered(locating, u), kProgressFlag);
    if (!Command(bus, u, kPresence, "Are you there W3434...")) {
        Error(u, ".Not Responding");
        return false;
    }
    if (!WaitReply(bus, reply, kPresent, 2, kPresenceMs)) {
        Error(u, "Not Responding");
        return false;
    }
    m_nProgress += presenceStep;
    Progress(m_nProgress, Numbered(reporting, u), kProgressFlag);
    if (!Command(bus, u, kDeviceReport, "Device Report...")) {
        Error(u, "KORBix Error ");
        return false;
    }
    if (!WaitReply(bus, reply, kDeviceCode, 3, kDeviceReportMs)) {
        Error(u, "Wrong Return ID");
        return false;
    }
    return true;
}

bool CW3434Proc::Unlock(CKorbixI* bus, int u, int tries, bool* sent) {
    CKorbixMsg reply;
    *sent = true;
    for (int i = 0; i < tries; ++i) {
        if (!Command(bus, u, kUnlock, "Flash UnLock...")) {
            Error(u, "KORBix Error ");
            *sent = false;
            return false;
        }
        if (WaitReply(bus, reply, kUnlocked, 2, kUnlockMs)) return true;
        Error(u, "Unlocking Memory");
        platform::Sleep(kUnlockPauseMs);
    }
    return false;
}

// ---- the read

bool CW3434ReadE2Memory::ReadUnit(CKorbixI* bus, int u, int b, int s) {
    if (Destination(u) == 0) return false;
    if (!Locate(bus, u, "Locating Chassis # %d", "Getting Device Report Chassis # %d", m_nPartStep)) return false;
    CKorbixMsg reply;
    for (int part = 0; part * kPartBytes < s; ++part) {
        if (part % 2 == 0) m_nProgress += m_nPartStep;
        Progress(m_nProgress, Numbered("Reading Chassis # %d", u), kProgressFlag);
        const std::uint32_t address = kMemoryStart + static_cast<std::uint32_t>(CW3434F::kBlockBytes * b + kPartBytes * part);
        bool done = false;
        for (int attempt = 0; attempt < kTries && !done; ++attempt) {
            bool sent = true;
            if (!Unlock(bus, u, 1, &sent)) {
                if (!sent) return false;
                continue;
            }
            std::vector<std::uint8_t> parameters{1};
            PushAddress(parameters, address);
            for (std::uint8_t byte : {0x80, 0x00, 0x00}) parameters.push_back(byte);
            m_pOwner->Trace(". %d %d  addr:%08X", part, attempt, address);
            if (!Command(bus, u, kRead, "Memory Upload...", parameters)) {
                Error(u, "KORBix Error ");
                return false;
            }
            if (!WaitReply(bus, reply, kReadDone, 2, kReadMs) || reply.Count() < kPartDataAt + kPartBytes) {
                Error(u, "Mem Upload");
                continue;
            }
            std::copy(reply.Bytes() + kPartDataAt, reply.Bytes() + kPartDataAt + kPartBytes,
                      m_buffer.begin() + CW3434F::kBlockBytes * b + kPartBytes * part);
            done = true;
        }
        if (!done) {
            Failed(u);
            return false;
        }
    }
    TraceBlock(b == 0 ? "Output Block" : "Input Block", m_buffer.data() + CW3434F::kBlockBytes * b);
    Progress(m_nProgress, Numbered("Unit # %d, OK", u), kDoneFlag);
    m_pOwner->Trace(".. Success");
    return true;
}

bool CW3434ReadE2Memory::Start(CKorbixI* bus) {
    m_pOwner->Trace("*** Read Config from W3434 ***");
    m_map = {};
    m_units.assign(static_cast<std::size_t>(m_pOwner->Units()), CW3434F::Block{});
    const int physical = m_pOwner->PhysicalUnits();
    const bool dual = m_pOwner->IsDual();
    m_nProgressStep = 100 / physical;
    m_nPartStep = 10 / physical;
    CQMString summary("Done: ");
    for (int p = 0; p < physical; ++p) {
        m_nProgress = p * m_nProgressStep;
        m_buffer = {};
        const bool output = ReadUnit(bus, p, 0, CW3434F::kBlockBytes);
        const bool input = ReadUnit(bus, p, 2, CW3434F::kBlockBytes);
        summary = summary + Numbered(!output || (p == 0 && !input) ? "Unit # %d Failed, " : "Unit # %d OK, ", p);
        if (output) {
            CW3434F::Block& unit = m_units[static_cast<std::size_t>(dual ? p / 2 : p)];
            const std::uint8_t* read = m_buffer.data();
            if (!dual || p % 2 == 0) {
                std::copy(read, read + CW3434F::kBlockBytes, unit.begin());
            } else {
                // The second chassis' settings ride in the first's spare bits.
                for (int line = 0; line < CW3434F::kBlockBytes; line += kLine) {
                    std::uint8_t* to = unit.data() + line;
                    const std::uint8_t* from = read + line;
                    to[6] = static_cast<std::uint8_t>(to[6] | from[6] << 4);
                    if (from[14] & 1) to[14] |= 0x80;
                    to[15] = from[12];
                }
            }
        }
        if (p == 0 && input) std::copy(m_buffer.begin() + 2 * CW3434F::kBlockBytes, m_buffer.begin() + 3 * CW3434F::kBlockBytes, m_map.begin());
    }
    Progress(99, summary, kErrorFlag);
    return true;
}

void CW3434ReadE2Memory::Tick(CKorbixI*) {
    for (const Request& request : m_requests) {
        // A client that has gone is passed over; the others still get their answer.
        if (!request.client || !CServerHost::IsExistingClient(request.client)) continue;
        CQMMSG record(request.sinkId, kConfigRecord);
        record.PutInt(static_cast<int>(m_units.size()));
        record.PutData(m_map.data(), CW3434F::kBlockBytes);
        for (const CW3434F::Block& unit : m_units) record.PutData(unit.data(), CW3434F::kBlockBytes);
        CServerHost::SendToClient(request.client, request.sinkId, record);
    }
    m_units.clear();
    platform::Sleep(kClosingMs);
    Progress(100, CQMString(""), kCloseFlag);
}

// ---- the write

std::vector<std::uint8_t> CW3434WriteE2Memory::WriteImage(int u) const {
    std::vector<std::uint8_t> data(kWriteBytes, 0xFF);
    std::copy(std::begin(kWriteHeader), std::end(kWriteHeader), data.begin());
    std::uint8_t* output = data.data() + kHeaderBytes;
    std::uint8_t* input = output + kInputBlockAt;
    const bool dual = m_pOwner->IsDual();
    const CW3434F::Block& image = m_pOwner->Image(dual ? u / 2 : u);
    std::copy(image.begin(), image.end(), output);
    for (int line = 0; line < CW3434F::kBlockBytes; line += kLine) {
        std::uint8_t* l = output + line;
        if (!dual) {
            // An output that feeds no zone carries none of a zone's settings.
            if (l[0] == 0) std::fill(l + 9, l + 13, 0);
        } else if (u % 2 == 0) {
            l[14] &= 0x7F;
            l[6] &= 0x0F;
            l[11] = static_cast<std::uint8_t>((l[11] & 0xFD) | 1);
        } else {
            l[11] = static_cast<std::uint8_t>((l[11] & 0xFE) | 2);
            l[14] = static_cast<std::uint8_t>((l[14] & 0x7E) | l[14] >> 7);
            l[6] = static_cast<std::uint8_t>(l[6] >> 4);
            l[12] = l[15];
        }
    }
    const CW3434F::Block& map = m_pOwner->UnitMap();
    std::copy(map.begin(), map.end(), input);
    if (dual && u % 2 == 1)
        for (int line = 0; line < CW3434F::kBlockBytes; line += kLine) input[line + 2] = 2;
    SealLines(output, CW3434F::kBlockBytes);
    SealLines(input, CW3434F::kBlockBytes);
    return data;
}

bool CW3434WriteE2Memory::WriteUnit(CKorbixI* bus, int u) {
    if (Destination(u) == 0) return false;
    if (!Locate(bus, u, "Locating Unit # %d", "Getting Device Report Unit # %d", 2)) return false;
    m_nProgress += m_nPartStep;
    Progress(m_nProgress, Numbered("Writing to Unit # %d", u), kProgressFlag);
    const auto fail = [&](const char* error) {
        if (error) Error(u, error);
        Failed(u);
        platform::Sleep(kErrorPauseMs);
        return false;
    };
    bool sent = true;
    if (!Unlock(bus, u, kTries, &sent)) return sent ? fail(nullptr) : false;
    const std::vector<std::uint8_t> data = WriteImage(u);
    m_pOwner->Trace("Chassis %d", u + 1);
    TraceBlock("Input Block", data.data() + kHeaderBytes + kInputBlockAt);
    TraceBlock("Output Block", data.data() + kHeaderBytes);
    CKorbixMsg reply;
    if (!SendLongFrame(bus, kWrite, Destination(u), "Flash Write...", data.data(), kWriteBytes)) return fail("Memory Download");
    if (!WaitReply(bus, reply, kWritten, 2, kWriteMs)) return fail("Waiting to Complete");
    Progress(m_nProgress, Numbered("Unit # %d Write OK", u), kProgressFlag);
    platform::Sleep(kAfterWriteMs);
    if (!Command(bus, u, kUnlock, "Flash UnLock...")) return fail("KORBix Error ");
    if (!WaitReply(bus, reply, kUnlocked, 2, kUnlockMs)) return fail("Unlocking Memory");
    Progress(m_nProgress, Numbered("Unit # %d, Verify", u), kProgressFlag);
    std::vector<std::uint8_t> parameters{1};
    PushAddress(parameters, kMemoryStart);
    for (std::uint8_t byte : {0x00, 0x08, 0x00}) parameters.push_back(byte);
    if (!Command(bus, u, kVerify, "Memory Verify...", parameters) || !WaitReply(bus, reply, kVerified, 2, kWriteMs))
        return fail("Memory Verify");
    m_nProgress += m_nPartStep;
    Progress(m_nProgress, Numbered("Unit # %d, Verify OK", u), kErrorFlag);
    m_pOwner->Trace(".. Success");
    return true;
}

bool CW3434WriteE2Memory::Start(CKorbixI* bus) {
    bus->PauseBus();
    m_pOwner->Trace("*** Write Config to W3434 ***");
    m_pOwner->TurnOffAllZones();
    const int physical = m_pOwner->PhysicalUnits();
    m_nProgressStep = 100 / physical;
    m_nPartStep = (m_nProgressStep - 2) / 3;
    m_nProgress = 0;
    for (int u = 0; u < physical; ++u) {
        const bool written = WriteUnit(bus, u);
        m_bFailed = m_bFailed || !written;
        Progress(100, Numbered(written ? "Unit # %d OK, " : "Unit # %d Failed, ", u), kErrorFlag);
        m_nProgress = (u + 1) * m_nProgressStep;
    }
    return true;
}

void CW3434WriteE2Memory::Tick(CKorbixI*) {
    platform::Sleep(kClosingMs);
    Progress(100, CQMString(""), kCloseFlag);
    m_pOwner->SetStartup();
}
