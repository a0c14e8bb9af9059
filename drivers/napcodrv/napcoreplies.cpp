// What the panel's memory image, formatted status, status messages and event log mean for the
// partitions, zones and troubles. Every read of the image, the log and a reply's data is checked
// against their sizes.
#include <algorithm>
#include <cstdio>
#include <string>

#include "drivers/napcodrv/napcocontroller.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/traceserver.h"
#include "varkel/system/system.h"

namespace {

constexpr int kLastBlock = CNapcoController::kImageBytes - CNapcoController::kBlockBytes;
constexpr int kTraceLineBytes = 16;
constexpr int kUsers = 96;
// User u's code is three bytes at 10 + 5 * u, two digits to a byte, low nibble first: user 2
// starts at 20.
constexpr int kUserCodes = 10;
constexpr int kUserStride = 5;
constexpr int kUserCodeBytes = 3;
constexpr int kZoneNames = 4096;
constexpr int kZoneNameBytes = 32;
// Eight zones share a 100-byte group from 1204 on, and bit z % 8 is the zone's own in its bytes.
// Byte 0 exempts it from readiness, byte 1 makes it always bypassable and bytes 40 onward, one per
// area, hold membership. Zone 13 is bit 5 of the group at 1304.
constexpr int kZoneGroups = 1204;
constexpr int kZoneGroupBytes = 100;
constexpr int kAlwaysBypassable = 1;
constexpr int kAreaBytes = 40;
constexpr int kBypassMapBytes = 12;
constexpr std::uint8_t kBypassMap = 27;
constexpr int kLogPointerHigh = 31;
constexpr int kLogPointerLow = 0xFC;
constexpr int kLogEntryBytes = 10;
constexpr int kLastLogOffset = CNapcoController::kLogBytes - CNapcoController::kBlockBytes;
constexpr int kLogWindow = 0x3FFF;

// Whether the 16-byte line at the address holds a byte of some user's code.
bool HoldsCodeBytes(int address) {
    // Such lines are kept out of the trace. The line at 0 holds user 0's code in bytes 10 to 12;
    // the last code, user 95's, is at 485 to 487, so 0x01E0 is withheld and 0x01F0 is traced.
    for (int byte = address; byte < address + kTraceLineBytes; ++byte) {
        const int offset = byte - kUserCodes;
        if (offset >= 0 && offset / kUserStride < kUsers && offset % kUserStride < kUserCodeBytes) return true;
    }
    return false;
}

void NotifyChanged() {
    CSystem* system = CSystem::Instance();
    if (!system) return;
    system->NotifyWrite();
    system->NotifyConfigChanged();
    system->NotifyInterfaceChanged();
}

// Bit 13 is bit 5 of data[1]. Bits past the end of a short reply read as off.
bool MapBit(const std::vector<std::uint8_t>& data, int bit) {
    return static_cast<std::size_t>(bit / 8) < data.size() && (data[static_cast<std::size_t>(bit / 8)] >> (bit % 8) & 1) != 0;
}

}  // namespace

// Stores one block of the image and shows the progress; a read that stops short of the last block
// refreshes bytes without rebuilding. An address past the image is refused before the copy.
void CNapcoController::MemoryBlock(int address, const CNapcoFrame& frame) {
    if (address > kImageBytes - 1) return AssertWrap(".\\napco.cpp", 999);
    if (TraceOn())
        for (int line = 0; line < static_cast<int>(frame.data.size()); line += kTraceLineBytes) {
            if (HoldsCodeBytes(address + line)) continue;
            const int n = std::min(kTraceLineBytes, static_cast<int>(frame.data.size()) - line);
            CQMString hex = CTraceServer::HEXString(frame.data.data() + line, n);
            hex.ConvertTochar();
            Trace("RECVADDR: 0x%04X %s", address + line, static_cast<const char*>(hex));
        }
    CSystem* system = CSystem::Instance();
    char progress[40];
    std::snprintf(progress, sizeof progress, "Reading Memory At %08X", address);
    if (system) system->BroadcastConfigUpdate(address * 100 / kImageBytes, CQMString(progress), 0);
    {
        CQMCriticalLock lock(*this, "napcoreplies", __LINE__);
        const std::size_t n = std::min(frame.data.size(), static_cast<std::size_t>(kImageBytes - address));
        std::copy_n(frame.data.begin(), n, m_image.begin() + address);
    }
    if (address != kLastBlock) return;
    if (system) system->NotifyWrite();
    RebuildFromImage();
    if (system) system->BroadcastConfigUpdate(100, CQMString("Done"), 0);
}

bool CNapcoController::ImageBit(int address, int bit) const {
    return address >= 0 && address < kImageBytes && (m_image[static_cast<std::size_t>(address)] >> bit & 1) != 0;
}

// Brings partitions and zones in line with the area bits, working on a copy so that the lock is
// not held while objects change. Partitions are added first because zones join them by ID, and
// unused ones are deleted last, after the zones have left them. Objects that already exist keep
// their names and states.
void CNapcoController::RebuildFromImage() {
    std::vector<std::uint8_t> image;
    {
        CQMCriticalLock lock(*this, "napcoreplies", __LINE__);
        image = m_image;
    }
    const auto bit = [&](int address, int z) { return (image[static_cast<std::size_t>(address)] >> (z % 8) & 1) != 0; };
    int masks[kZones] = {};
    int used = 0;
    for (int z = 0; z < kZones; ++z) {
        // masks[z] gets bit a for area a: 0x05 means areas 0 and 2. The union in used tells which
        // partitions are needed.
        for (int a = 0; a < kAreas; ++a)
            if (bit(kZoneGroups + kZoneGroupBytes * (z / 8) + kAreaBytes + a, z)) masks[z] |= 1 << a;
        used |= masks[z];
    }
    bool changed = false;
    for (int a = 0; a < kAreas; ++a) {
        if (!(used >> a & 1) || PartitionByCtlrID(a)) continue;
        CSecPartition* partition = AddNewPartition();
        if (!partition) return;
        partition->CtlrPartition(a);
        partition->CtlrUser(0);
        partition->SetState(CSecPartition::kReady, true);
        partition->Name(CQMString(("Partition " + std::to_string(a + 1)).c_str()));
        changed = true;
    }
    for (int z = 0; z < kZones; ++z) {
        CSecZone* zone = ZoneByCtlrID(z);
        if (!masks[z]) {
            if (zone) {
                DeleteZone(zone);
                changed = true;
            }
            continue;
        }
        if (!zone) {
            zone = AddNewZone();
            if (!zone) return;
            zone->CtlrZone(z);
            std::string name(image.begin() + kZoneNames + kZoneNameBytes * z, image.begin() + kZoneNames + kZoneNameBytes * (z + 1));
            while (!name.empty() && name.back() == ' ') name.pop_back();
            zone->Name(CQMString(name.c_str()), 0);
            zone->AlwaysBypassable(bit(kZoneGroups + kZoneGroupBytes * (z / 8) + kAlwaysBypassable, z));
            changed = true;
        }
        for (int a = 0; a < kAreas; ++a)
            if (CSecPartition* partition = PartitionByCtlrID(a)) {
                if (masks[z] >> a & 1) zone->AddToPartition(partition->ID());
                else zone->RemoveFromPartition(partition->ID());
            }
    }
    for (int a = 0; a < kAreas; ++a)
        if (CSecPartition* partition = PartitionByCtlrID(a); partition && !(used >> a & 1)) {
            DeletePartition(partition);
            changed = true;
        }
    if (changed) NotifyChanged();
}

// A partition is ready unless a faulted zone that is neither bypassed nor exempt counts against
// it; one without such zones is ready. The exemption is read from the image at byte 0 of the
// zone's group.
void CNapcoController::UpdateReadiness() {
    for (int i = 0; i < NPartitions(); ++i) {
        CSecPartition* partition = Partition(i);
        bool ready = true;
        for (CSecZone* zone : ZonesOf(*partition)) {
            const int z = zone->CtlrZone();
            const bool exempt = z >= 0 && z < kZones && ImageBit(kZoneGroups + kZoneGroupBytes * (z / 8), z % 8);
            if (zone->IsInPartitionExclusive(partition->ID()) && zone->Faulted() && !zone->Bypassed() && !exempt) ready = false;
        }
        partition->SetState(CSecPartition::kReady, ready);
    }
}

void CNapcoController::UnbypassZonesOf(const CSecPartition& partition) {
    for (CSecZone* zone : ZonesOf(partition)) zone->Bypassed(false);
}

// Sends the state of the whole map, not a change, so zones must be marked before the call. Zones 0
// and 9 bypassed give 01 02 and ten zero bytes.
void CNapcoController::SendBypassMap() {
    std::vector<std::uint8_t> map(kBypassMapBytes, 0);
    for (int z = 0; z < kZones; ++z)
        if (CSecZone* zone = ZoneByCtlrID(z); zone && zone->Bypassed()) map[static_cast<std::size_t>(z / 8)] |= static_cast<std::uint8_t>(1u << (z % 8));
    QueueRequest(CNapcoFrame{kBypassMap, kBypassMapBytes, {}, std::move(map)});
}

// Kinds 1 to 7 each bring one bit per zone, kept at bit number kind of UserData until the
// combination can be judged; kind 8 carries the armed areas.
void CNapcoController::FormattedStatus(int kind, const std::vector<std::uint8_t>& data) {
    if (kind == 8) {
        if (!data.empty()) ArmedAreas(data[0]);
        return;
    }
    if (kind < 1 || kind > 7) return;
    for (int i = 0; i < NZones(); ++i) {
        CSecZone* zone = Zone(i);
        const int z = zone->CtlrZone();
        const bool on = z >= 0 && MapBit(data, z);
        // Just this kind's bit is replaced: UserData 0x02 with kind 2 on becomes 0x06.
        const int status = (zone->UserData() & ~(1 << kind)) | (on ? 1 << kind : 0);
        zone->UserData(status);
        const auto has = [status](int k) { return (status >> k & 1) != 0; };
        if (kind == 7) {
            // With both a and b set, a normal zone is faulted, while a normally closed or normally
            // open one is not.
            const bool a = has(2) || has(6), b = has(1) || has(7);
            const int option = ZoneOptionOf(*zone);
            zone->Faulted(option == kNormal ? a || b : option == kNormallyClosed ? a && !b : option == kNormallyOpen ? b && !a : false);
        } else if (kind == 5) {
            zone->Bypassed(has(4) || has(5));
        }
        if (kind == 7 || kind == 5) UpdateReadiness();
    }
}

void CNapcoController::ArmedAreas(std::uint8_t armed) {
    for (int a = 0; a < kAreas; ++a) {
        CSecPartition* partition = PartitionByCtlrID(a);
        if (!partition) continue;
        const bool on = (armed >> a & 1) != 0;
        partition->ArmingMode(on ? 1 : 0);
        // Tested before the new state is set, so bypasses are lifted just on the change from armed
        // to disarmed, and those made while disarmed survive the next poll.
        if (!on && partition->HasState(CSecPartition::kArmed)) UnbypassZonesOf(*partition);
        partition->SetState(CSecPartition::kArmed, on);
    }
}

// Handles two replies: the log's pointer, which clears the copy and queues the blocks, and a
// block, which is stored until the last one starts the replay.
void CNapcoController::LogReply(const CNapcoFrame& frame) {
    if (frame.n == 4 && frame.p[0] == kLogPointerHigh && frame.p[1] == kLogPointerLow) {
        if (frame.data.size() < 4) return;
        int count;
        {
            CQMCriticalLock lock(*this, "napcoreplies", __LINE__);
            m_nLogIndex = frame.data[0] | frame.data[1] << 8;
            m_nLogCount = count = frame.data[2] | frame.data[3] << 8;
            std::fill(m_log.begin(), m_log.end(), std::uint8_t{0});
        }
        // Only the blocks the log image holds are asked for.
        for (int offset = 0; offset < count * kLogEntryBytes && offset <= kLastLogOffset; offset += kBlockBytes) {
            Trace("QUEING LOG DATA 0x%04X", offset);
            QueuePoll(CNapcoFrame{kLogRead, kBlockBytes, {static_cast<std::uint8_t>(offset >> 8), static_cast<std::uint8_t>(offset & 0xFF), 0, 0}, {}});
        }
        return;
    }
    const int offset = frame.p[0] * 256 + frame.p[1];
    Trace("LOG DATA 0x%04X RELATIVE TO START", offset);
    if (offset > kLastLogOffset) return Trace("Invalid Log Data Offset");
    bool complete;
    {
        CQMCriticalLock lock(*this, "napcoreplies", __LINE__);
        auto block = m_log.begin() + offset;
        std::copy_n(frame.data.begin(), std::min<std::size_t>(frame.data.size(), kBlockBytes), block);
        // The reply can end in a run: p[2] 16 and p[3] 0 set the block's last 16 bytes to 0.
        const int fill = std::min<int>(frame.p[2], kBlockBytes);
        std::fill(block + (kBlockBytes - fill), block + kBlockBytes, frame.p[3]);
        // Reaching the end means all blocks are in, because they are queued in ascending order and
        // one request is awaited at a time.
        complete = offset + kBlockBytes >= m_nLogCount * kLogEntryBytes;
    }
    if (complete) ReplayLog();
}

void CNapcoController::ReplayLog() {
    std::vector<std::uint8_t> log;
    int index, count;
    {
        CQMCriticalLock lock(*this, "napcoreplies", __LINE__);
        log = m_log;
        index = m_nLogIndex;
        // The reported count can exceed what m_log holds, so it is capped before it becomes a
        // modulus.
        count = std::min(m_nLogCount, kLogBytes / kLogEntryBytes);
    }
    int start = index - kLogWindow;
    // Index 0x4004 gives start 5; with 20 entries they run 5 to 19, then 0 to 4. A start out of
    // range falls back to 0.
    if (start < 0 || start > count) start = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t entry = static_cast<std::size_t>((start + i) % count * kLogEntryBytes);
        ApplyEvent(log[entry], log[entry + 5], log[entry + 6], i + 1 < count);
    }
}

// Updates the flags of the troubles this event raises or clears. The component's fault list is
// rebuilt from the flags just when apply is set and a flag changed, so a repeated event leaves it
// alone. The answer says whether a flag changed.
bool CNapcoController::ApplyTroubles(int event, bool apply) {
    bool changed = false;
    for (CTrouble& trouble : m_troubles) {
        if (event == trouble.raise) {
            Trace("%s Faulted", trouble.name);
            changed = changed || !trouble.active;
            trouble.active = true;
        } else if (event == trouble.clear) {
            Trace("%s Fault Clear", trouble.name);
            changed = changed || trouble.active;
            trouble.active = false;
        }
    }
    if (!apply || !changed) return changed;
    RemoveAllFaults();
    for (const CTrouble& trouble : m_troubles)
        if (trouble.active) AddFault(CQMString(trouble.name));
    SetNewStatus();
    return changed;
}

// Applies one event from a status message or the log. Area and zone count from 1, the objects'
// controller numbers from 0, and an unknown area or zone is ignored. Troubles are handled first,
// whatever the area.
void CNapcoController::ApplyEvent(int area, int event, int zone, bool apply) {
    ApplyTroubles(event, apply);
    if (event == 16 || event == 17 || event == 32 || event == 48 || (event >= 128 && event <= 133)) {
        CSecPartition* partition = apply ? PartitionByCtlrID(area - 1) : nullptr;
        if (!partition) return;
        // HasState comes first: once the state is cleared, the earlier arming could no longer be
        // seen.
        const auto disarmed = [&] {
            if (partition->HasState(CSecPartition::kArmed)) UnbypassZonesOf(*partition);
            partition->SetState(CSecPartition::kArmed, false);
        };
        switch (event) {
            case 16: return partition->SetState(CSecPartition::kFire, true);
            case 17: return partition->SetState(CSecPartition::kFire, false);
            case 32: return disarmed();
            case 48:
            case 128: return partition->SetState(CSecPartition::kArmed, true);
            case 129:
                partition->SetState(CSecPartition::kAlarm, false);
                return disarmed();
            case 130:
                disarmed();
                partition->SetState(CSecPartition::kReady, true);
                return partition->SetState(CSecPartition::kAlarm, false);
            case 131: return partition->SetState(CSecPartition::kReady, false);
            case 132: return partition->SetState(CSecPartition::kAlarm, true);
            default: return;
        }
    }
    if (event < 192 || event > 197 || event == 195) return;
    CSecZone* secZone = ZoneByCtlrID(zone - 1);
    if (!secZone) return;
    if (event <= 194) {
        const int option = ZoneOptionOf(*secZone);
        // 192 faults normal and normally closed zones, 193 normal and normally open ones, and 194
        // restores all three; other options end unfaulted.
        secZone->Faulted(option == kNormal ? event != 194 : option == kNormallyClosed ? event == 192 : option == kNormallyOpen ? event == 193 : false);
    } else {
        secZone->Bypassed(event == 196);
    }
    if (apply) UpdateReadiness();
}

// Gives the lowest matching user, counted from 0, or -1 for an invalid or unknown code. A stored
// byte 0xA1 yields 1 then 10, the digits 1 and 0; a slot of zeros is unused and matches nothing.
int CNapcoController::FindPanelUser(const std::string& code) {
    if (!IsValidCode(code)) return -1;
    const std::vector<std::uint8_t> digits = CodeDigits(code);
    CQMCriticalLock lock(*this, "napcoreplies", __LINE__);
    for (int user = 0; user < kUsers; ++user) {
        std::vector<std::uint8_t> stored;
        for (int i = 0; i < kUserCodeBytes; ++i) {
            const std::uint8_t byte = m_image[static_cast<std::size_t>(kUserCodes + kUserStride * user + i)];
            stored.push_back(byte & 0x0F);
            stored.push_back(byte >> 4);
        }
        if (stored != std::vector<std::uint8_t>(kCodeDigits, 0) && stored == digits) return user;
    }
    return -1;
}
