/*
 * Turns zone operations into register records on a paced queue, and replies back into the state of
 * zone 0. Power is registered in the zone as soon as its write is queued, while input and volume
 * are registered here only when a polled reply brings them. Replies cross from the comm thread
 * through m_received, and the idle loop applies them before it considers the next poll.
 */
#include "drivers/primaredrv/primare.h"

#include <algorithm>

#include "varkel/runtime/assertwrap.h"
#include "varkel/house/idserver.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr const char* kSource = "primare";

CQMString SourceText(int number) {
    CQMString text(CQMSTRING_CHAR);
    text.Format("Source %d", number);
    return text;
}

// The write flag has to be tested too: a waiting poll of the volume names the same register and
// must stay queued.
bool IsVolumeWrite(const PrimareCommand& record) { return record.bWrite && record.nRegister == CPrimare::kVolume; }

}  // namespace

CPrimare::CPrimare(CSystemComponentDef* def)
    : CAudioZoneCtlr(def), CDeviceInterface(512, 5000, def->TypeName()),
      m_queue(*this, "WARNING: Timeout wait for response") {
    AddZone(new CAudioZone(this));
    for (int n = 1; n <= kSources; ++n) {
        auto* source = new CAudioSource;
        source->SetConfigName(SourceText(n));
        source->SetDisplayName(SourceText(n));
        AddSource(source);
    }
    m_nBaseSettings[0] = 1;
    m_nBaseSettings[1] = 2;
    SetDefaultSerial(0, 4800, 0, 0, 8, 1);
}

CPrimare::~CPrimare() = default;

int CPrimare::ReadData(CQMFile* file, int version) {
    // Controller data first, then the link's, in the same order as WriteData; if the first part
    // fails, the second is not tried and the result is 0.
    return CAudioZoneCtlr::ReadData(file, version) && ReadClientData(file, version) ? 1 : 0;
}

int CPrimare::WriteData(CQMFile* file, int version) {
    return CAudioZoneCtlr::WriteData(file, version) && WriteClientData(file, version) ? 1 : 0;
}

void CPrimare::Install() {
    if (NZones() != 1) AssertWrap(kSource, 172);
    if (MaxSources() != kSources) AssertWrap(kSource, 173);
    if (CAudioZone* zone = Zone(0)) {
        zone->SetID(CIDServer::NewID());
        zone->SetName("Main Zone");
    }
    for (int i = 0; i < MaxSources(); ++i) {
        // ParseReply names the current source to the zone by this id.
        Source(i)->SetID(CIDServer::NewID());
        Source(i)->SetConfigName(SourceText(i + 1));
    }
    CAudioZoneCtlr::Install();
}

void CPrimare::OnComponentIdle() {
    CAudioZoneCtlr::OnComponentIdle();
    for (const PrimareCommand& reply : TakeReceived()) ParseReply(reply);
    if (m_pollTimer.Elapsed() <= kPollMs) return;
    m_pollTimer.Restart();
    {
        CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
        // Leaves before the counter moves on, so the register whose turn it is gets its read
        // later. The timer has already restarted, so the next try is two seconds away.
        if (m_bPollQueued) return;
        m_bPollQueued = true;
    }
    // Relies on the three register numbers being consecutive: counter 0, 1, 2 reads 0x81, 0x82,
    // 0x83, each about every six seconds.
    QueuePoll(static_cast<std::uint8_t>(kPower + m_nPollCounter));
    m_nPollCounter = (m_nPollCounter + 1) % 3;
}

CQMString CPrimare::SourceName(CAudioSource* source) { return SourceText(SourceIndex(source) + 1); }

int CPrimare::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    CAudioZone* main = Zone(0);
    const int index = SourceIndex(source);
    // A source that is not in the list has a negative index and is refused before anything is
    // queued.
    if (!main || !zone || index < 0) return 0;
    // Queued ahead of the input, so a device that is off gets its power write first.
    if (!main->IsOn()) SendZonePower(main, 1);
    zone->RegisterIsOn(1, 1);
    // The device counts inputs from 1, the source list from 0.
    QueueCommand(kInput, static_cast<std::uint8_t>(index + 1));
    return 1;
}

// A newer volume makes the queued ones pointless; the device has no 100, so 100 goes as 99.
int CPrimare::SetZoneVolume(CAudioZone*, int percent) {
    auto record = std::make_unique<PrimareCommand>();
    record->bWrite = 1;
    record->nRegister = kVolume;
    record->nValue = static_cast<std::uint8_t>(std::clamp(percent, 0, 99));
    m_queue.Replace(IsVolumeWrite, std::move(record));
    return 1;
}

int CPrimare::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap(kSource, 273);
        return 0;
    }
    if (command == kCmdZoneOn) {
        // If a default source could be set, nothing more is queued here; otherwise the zone is
        // just powered on.
        if (zone->SetDefaultSource()) return 1;
        SendZonePower(zone, 1);
        zone->RegisterIsOn(1, 1);
        return 1;
    }
    if (command == kCmdZoneOff) {
        SendZonePower(zone, 0);
        zone->RegisterIsOn(0, 1);
        return 1;
    }
    return 0;
}

void CPrimare::QueueCommand(std::uint8_t reg, std::uint8_t value) {
    auto record = std::make_unique<PrimareCommand>();
    record->bWrite = 1;
    record->nRegister = reg;
    record->nValue = value;
    m_queue.Add(std::move(record));
}

void CPrimare::QueuePoll(std::uint8_t reg) {
    auto record = std::make_unique<PrimareCommand>();
    // bWrite is left alone, which makes the record a read; AddSecond keeps it behind the waiting
    // writes.
    record->nRegister = reg;
    m_queue.AddSecond(std::move(record));
}

void CPrimare::SendZonePower(CAudioZone*, int on) { QueueCommand(kPower, on ? 1 : 0); }

std::deque<PrimareCommand> CPrimare::TakeReceived() {
    std::lock_guard<std::mutex> lock(m_receivedLock);
    // Takes the whole queue in one exchange and leaves an empty one, so the comm thread is not
    // held up while the replies are parsed.
    return std::exchange(m_received, {});
}

// Replies name the register without its top bit; the device reports 100 % as 99.
void CPrimare::ParseReply(const PrimareCommand& record) {
    CAudioZone* zone = Zone(0);
    if (!zone) return;
    switch (record.nRegister) {
        // Clearing the top bit turns the request's 0x81 into the 0x01 of the reply.
        case kPower & 0x7F:
            zone->RegisterIsOn(record.nValue, 0);
            break;
        case kInput & 0x7F:
            // Input 1 is Source(0); a number without a source leaves the zone as it is.
            if (CAudioSource* source = Source(record.nValue - 1)) zone->RegisterCurrentSource(source->ID());
            break;
        case kVolume & 0x7F:
            zone->RegisterVolume(record.nValue == 99 ? 100 : record.nValue);
            break;
        default:
            break;
    }
}
