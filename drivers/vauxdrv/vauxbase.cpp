/*
 * Turns the controller's calls into Lattis command texts and queues them for the port side to
 * send. Volume and tone commands replace a waiting one of the same kind and zone, and restart a
 * hold timer that keeps the units' echoes from moving the sliders back. Reset asks the units for
 * their configuration, and a later idle pass resizes the zone and source lists to the totals
 * gathered meanwhile. Those totals and lists are shared with the comm thread and are changed there
 * and here under the queue's lock.
 */
#include "drivers/vauxdrv/vauxbase.h"

#include <algorithm>

#include "common/qmfile.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/idserver.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr const char* kSource = "vaux";
constexpr int kCmdZoneOnAlso = 5036;
constexpr int kAudioFamily = 10;
constexpr int kVauxCommand = 1573;

// Formats that use fewer than three numbers ignore the rest. The result is cut at 63 characters,
// far more than these commands need.
std::string Text(const char* format, int a, int b = 0, int c = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

CQMString Numbered(const char* format, int n) {
    CQMString name(CQMSTRING_CHAR);
    name.Format(format, n);
    return name;
}

}  // namespace

CVauxBase::CVauxBase(CSystemComponentDef* def)
    : CAudioZoneCtlr(def), CTraceProducer(def->TypeName()), m_queue(*this, "Command timed out") {
    for (int i = 0; i < kStartZones; ++i) AddZone(new CAudioZone(this));
    for (int i = 0; i < kStartSources; ++i) AppendSource();
    m_nBaseSettings[0] = 1;
    m_nBaseSettings[1] = 1;
    m_nBaseSettings[2] = 12;
    m_nFeatures = 4;
    // The holds start with the plug-in's own commands, not with the process.
    m_volumeTimer.SetElapsed(kVolumeHoldMs + 1);
    m_toneTimer.SetElapsed(kToneHoldMs + 1);
}

CVauxBase::~CVauxBase() = default;

int CVauxBase::ReadData(CQMFile* file, int version) {
    // Data older than kCountsVersion holds no counts, so the lists keep the size the constructor
    // gave them.
    if (version >= kCountsVersion) {
        std::int32_t zones, sources;
        if (!file->ReadInt(zones) || !file->ReadInt(sources)) return 0;
        // Clamped because the loops below would otherwise create as many entries as the file
        // claims.
        zones = std::clamp(zones, 0, kMaxZones);
        sources = std::clamp(sources, 0, kMaxSources);
        while (NZones() < zones) AddZone(new CAudioZone(this));
        while (NZones() > zones) RemoveLastZone();
        while (MaxSources() < sources) AppendSource();
        while (MaxSources() > sources) RemoveLastSource();
    }
    // Comes last, so that the lists already have their saved size when the base class reads its
    // data.
    return CAudioZoneCtlr::ReadData(file, version);
}

int CVauxBase::WriteData(CQMFile* file, int version) {
    if (version >= kCountsVersion && (!file->WriteInt(NZones()) || !file->WriteInt(MaxSources()))) return 0;
    return CAudioZoneCtlr::WriteData(file, version);
}

void CVauxBase::OnComponentIdle() {
    if (m_bResize && m_resizeTimer.Elapsed() > kResizeMs) Resize();
    CAudioZoneCtlr::OnComponentIdle();
}

void CVauxBase::RegisterEventServer() { CEventServer::CheckCommand(ID(), kVauxCommand, kAudioFamily, 1); }

void CVauxBase::Reset() {
    CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
    // The totals go back to zero before the query is queued, so that the units' answers add up
    // from nothing.
    m_nTotalZones = 0;
    m_nTotalSources = 0;
    m_bResize = 1;
    QueueText("CR,102,0");
    // The wait for the answers is counted from here; OnComponentIdle resizes once it is over.
    m_resizeTimer.Restart();
}

void CVauxBase::ClientActivatedZone(CAudioZone* zone) {
    if (zone && zone->LogicalID() > 0) QueryZoneStatus(zone);
}

CQMString CVauxBase::SourceName(CAudioSource* source) { return source ? source->InputName() : CQMString(); }

int CVauxBase::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    if (ZoneIndex(zone) < 0 || SourceIndex(source) < 0) return 0;
    const int input = source->InputID();
    // An input outside the list sends nothing, yet the call counts as handled.
    if (input < 1 || input > MaxSources()) return 1;
    QueueText(Text("CW,13,%d,%d", zone->LogicalID(), input));
    // The zone shows as on at once, without waiting for the units' answer.
    zone->RegisterIsOn(1, 1);
    return 1;
}

int CVauxBase::SetMute(CAudioZone* zone, int on) {
    const int index = ZoneIndex(zone);
    if (index < 0) return 0;
    QueueText(Text(on ? "CW,51,%d" : "CW,52,%d", index + 1));
    return 1;
}

// Firmware 7 on takes a percentage; older units a level of a third of it, sent only when it moved.
int CVauxBase::SetZoneVolume(CAudioZone* zone, int percent) {
    const int index = ZoneIndex(zone);
    if (index < 0) return 0;
    const int number = index + 1;
    std::string text;
    if (m_nFirmwareMajor >= kPercentFirmware) {
        text = Text("CW,22,%d,%d,0", number, percent);
    } else {
        const int level = percent / 3;
        // 61 and 62 percent are both level 20, so the second call reports success without sending.
        if (level == zone->m_nLastDeviceVolume) return 1;
        text = Text("CW,23,%d,%d,0", number, level);
        zone->m_nLastDeviceVolume = level;
    }
    QueueReplacing(VauxCommand::Make(text, VauxCommand::kVolume, number));
    // Restarted with each command, so that during a drag of the slider the hold runs from the
    // latest one.
    m_volumeTimer.Restart();
    return 1;
}

// Bass and treble go together, each a device value of 0 to 8 (4 flat).
int CVauxBase::AdjustSound(CAudioZone* zone, int which, int percent) {
    const int index = ZoneIndex(zone);
    if (index < 0 || (which != 0 && which != 1)) return 0;
    // Steps of 12 percent with rounding: 0 gives 0, 50 gives 4, 74 gives 6 and 100 gives 8.
    // Percentages out of range are clamped.
    const int value = std::clamp((percent + 4) / 12, 0, 8);
    Trace(". zone %d %s %d dB", index + 1, which == 0 ? "bass" : "treble", value - 4);
    // Must stand before the slot is used, as zones from this index on have no tone values stored;
    // they are only traced.
    if (index >= kToneZones) return 1;
    const auto slot = static_cast<std::size_t>(index);
    (which == 0 ? m_bass : m_treble)[slot] = static_cast<std::uint8_t>(value);
    // The command always sets both values, so the one not being changed comes from the stored
    // arrays. That is also why replacing a waiting tone command loses nothing.
    QueueReplacing(VauxCommand::Make(Text("CW,40,%d,%d,%d", index + 1, m_bass[slot], m_treble[slot]),
                                     VauxCommand::kTone, index + 1));
    m_toneTimer.Restart();
    return 1;
}

int CVauxBase::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap(kSource, 436);
        return 0;
    }
    if (command == kCmdZoneOn || command == kCmdZoneOnAlso) {
        // The remembered source of the zone's last turn-off, the first input included.
        if (!zone->SetDefaultSource() && zone->m_nSavedSourceIndex >= 0)
            QueueText(Text("CW,13,%d,%d", zone->LogicalID(), zone->m_nSavedSourceIndex + 1));
        zone->RegisterIsOn(1, 1);
        return 1;
    }
    if (command == kCmdZoneOff) {
        // A zone without an active source keeps the index remembered before, so turning it off
        // twice does not forget the source.
        if (zone->ActiveSourceID() >= 0) zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
        QueueText(Text("CW,13,%d,0", zone->LogicalID()));
        zone->RegisterIsOn(0, 1);
        return 1;
    }
    return 0;
}

CQMString CVauxBase::GlobalCommandName(int n) {
    switch (n) {
        case 0: return "Activate Page State 1";
        case 1: return "Activate Page State 2";
        case 2: return "Activate Page State 3";
        case 3: return "Deactivate Page State";
        default: return "ERROR";
    }
}

// Page states 1 to 3, and 0 to leave them.
int CVauxBase::ExecuteGlobalCommand(int n) {
    // Commands 0, 1 and 2 send states 1, 2 and 3, and command 3 sends 0. Other numbers send
    // nothing but still return 1.
    if (n >= 0 && n <= 3) QueueText(Text("CW,91,0,0,0,%d", n == 3 ? 0 : n + 1));
    return 1;
}

void CVauxBase::QueueCommand(std::unique_ptr<VauxCommand> command) { m_queue.Add(std::move(command)); }

void CVauxBase::QueueReplacing(std::unique_ptr<VauxCommand> command) {
    // Kind and key are copied out first, because the command is moved away in the same call that
    // compares against them.
    const VauxCommand::Kind kind = command->kind;
    const int key = command->key;
    m_queue.Replace([&](const VauxCommand& queued) { return queued.kind == kind && queued.key == key; },
                    std::move(command));
}

// The zone must not be null; callers check that or pass one from the list.
void CVauxBase::QueryZoneStatus(CAudioZone* zone) { QueueText(Text("CR,3,%d", zone->LogicalID())); }

void CVauxBase::AppendZone() {
    auto* zone = new CAudioZone(this);
    // Taken before the zone is added: with 8 zones the new one becomes number 9. Name, number and
    // ID are set before it joins the list.
    const int number = NZones() + 1;
    zone->SetName(Numbered("Zone %d", number));
    zone->SetLogicalID(number);
    zone->SetID(CIDServer::NewID());
    AddZone(zone);
}

void CVauxBase::AppendSource() {
    auto* source = new CAudioSource;
    // The source gets no ID here; Resize assigns one to the sources it adds.
    const int number = MaxSources() + 1;
    source->SetInputName(Numbered("IN %d", number));
    source->SetInputID(number);
    AddSource(source);
}

// Status lines (on the comm thread) look zones up; the lists change under the same lock.
void CVauxBase::Resize() {
    {
        CQMCriticalLock lock(m_queue.Lock(), kSource, __LINE__);
        // A total of 0 means that no unit reported, and the list is then left alone instead of
        // being emptied.
        if (m_nTotalZones > 0) {
            while (NZones() < m_nTotalZones) AppendZone();
            while (NZones() > m_nTotalZones) RemoveLastZone();
        }
        if (m_nTotalSources > 0) {
            while (MaxSources() < m_nTotalSources) {
                AppendSource();
                // The source just appended is the last in the list.
                Source(MaxSources() - 1)->SetID(CIDServer::NewID());
            }
            while (MaxSources() > m_nTotalSources) RemoveLastSource();
        }
        // Cleared under the lock together with the change of the lists, so a configuration report
        // that comes later finds no resize pending.
        m_bResize = 0;
    }
    // The system is told only after the lock is released, so the comm thread is not held up while
    // it reacts.
    if (CSystem* system = CSystem::Instance()) {
        system->NotifyWrite();
        system->NotifyConfigChanged();
    }
}
