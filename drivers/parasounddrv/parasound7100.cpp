/*
 * Turns requests for source, volume, power and listen mode into key and value commands for the
 * 7100 and puts them in m_queue; nothing here writes to the port. ProcessCommand sends them later,
 * and the device's replies come back through ProcessIncomingData and ProcessMessage, which
 * register the new zone state. A source chosen for an off zone is tracked across that gap by
 * m_nPendingZone, m_nPendingKey and m_sourceTimer, and OnInput or OnComponentIdle ends the
 * tracking. The mute state last reported, m_deviceMute, decides whether a mute key goes out with a
 * volume request.
 */
#include "drivers/parasounddrv/parasound7100.h"

#include <algorithm>

#include "varkel/runtime/assertwrap.h"
#include "varkel/house/eventserver.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/audio/tablayoutmanager.h"

namespace {

constexpr const char* kSource = "parasound7100";
constexpr int kFamilyAudio = 10;
// Zone 2 selects an input with its main-zone key plus this.
constexpr int kZone2KeyOffset = 61;
// Timers that must read as long expired when nothing has happened yet.
constexpr std::int32_t kLongAgoMs = 60000;

struct CInput {
    const char* name;
    std::uint8_t key;
};
// A row's position is its source index. InputOfReport returns the same positions and zone 2 takes
// the first six, so a row cannot be moved or inserted without changing kReportedInputs to match.
constexpr CInput kInputTable[] = {
    {"DVD", 0x0D}, {"SAT", 0x0E}, {"VCR", 0x0F}, {"IN4", 0x10},  {"IN5", 0x11},        {"IN6", 0x12},
    {"IN7", 0x13}, {"IN8", 0x14}, {"IN9", 0x48}, {"IN10", 0x49}, {"Analog 7.1", 0x64},
};

struct CListenMode {
    const char* name;
    std::uint8_t key;
};
constexpr CListenMode kListenModes[] = {
    {"Stereo", 0x2A},           {"ProLogicII", 0xA4},         {"Jazz Club", 0x2C},     {"Party", 0x2D},
    {"Neo:6", 0x2E},            {"Source Direct", 0x2F},      {"PLII Music", 0x30},    {"PLII Cinema", 0xA0},
    {"PLII Matrix", 0xA1},      {"Neo:6 Music", 0xA2},        {"Neo:6 Cinema", 0xA3},  {"DTS LFE Music", 0xA4},
    {"DTS LFE Cinema", 0xA7},   {"Subwoofer Normal", 0xA8},   {"Subwoofer Enhanced", 0xA9},
    {"Dolby EX On", 0x25},      {"Dolby EX Off", 0x26},
};
// Index of the ProLogicII row above, compared with the option number in ExecuteListenMode; it has
// to follow that row if the table is reordered.
constexpr int kProLogicII = 1;

// Keys of each zone: standby, on, mute on, mute off; and its volume value code.
struct CZoneKeys {
    std::uint8_t standby, on, muteOn, muteOff, volume;
};
constexpr CZoneKeys kZoneKeys[] = {{0x22, 0x23, 0x20, 0x21, 0xB4}, {0x04, 0x05, 0x9E, 0x9F, 0xB6}};

}  // namespace

CParasound7100::CParasound7100(CSystemComponentDef* def)
    : CAudioZoneCtlr(def), CDeviceInterface(kBufferSize, 30000, TypeName()), m_queue(*this, "Command timed out") {
    AddZone(new CAudioZone(this));
    AddZone(new CAudioZone(this));
    for (const CInput& input : kInputTable) {
        auto* source = new CAudioSource;
        source->SetInputName(CQMString(input.name));
        source->SetInputID(input.key);
        AddSource(source);
    }
    CModeCategory* modes = AddModeCategory(CQMString("Listen Modes"));
    for (const CListenMode& mode : kListenModes) modes->AddOption(CQMString(mode.name), mode.key);
    // 60 s lies beyond the limits these timers are tested against (500 ms to 30 s), so the first
    // tone request sends its key at once and the first volume reply is accepted.
    for (CTone& tone : m_tones) tone.timer.SetElapsed(kLongAgoMs);
    m_volumeTimer.SetElapsed(kLongAgoMs);
    m_sourceTimer.SetElapsed(kLongAgoMs);
    m_nBaseSettings[0] = 1;
    m_nBaseSettings[1] = 2;
    m_nFeatures = 0;
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
}

CParasound7100::~CParasound7100() { m_queue.Clear(); }

int CParasound7100::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CAudioZoneCtlr::ReadData(file, version) ? 1 : 0;
}

// Client data goes first, as in ReadData. The two must keep the same order, or saved data would be
// read back into the wrong half.
int CParasound7100::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioZoneCtlr::WriteData(file, version) ? 1 : 0;
}

void CParasound7100::Install() {
    const char* names[] = {"Main Zone", "Zone 2"};
    // The names array needs an entry for each zone the constructor adds, since the loop runs to
    // NZones().
    for (int i = 0; i < NZones(); ++i) Zone(i)->SetName(CQMString(names[i]));
    NumberZones(0);
    CAudioZoneCtlr::Install();
    CEventServer::CheckCommand(Zone(0)->ID(), 1334, kFamilyAudio, 1);
}

void CParasound7100::OnComponentIdle() {
    // OnInput also drops a stale selection, but just when an input reply arrives; this covers a
    // device that stays silent.
    if (m_nPendingKey >= 0 && m_sourceTimer.Elapsed() > kPendingIdleMs) ClearPending();
    CAudioZoneCtlr::OnComponentIdle();
}

CQMString CParasound7100::SourceName(CAudioSource* source) { return source ? source->InputName() : CQMString(); }

void CParasound7100::Queue(const CParasoundCommand& command) {
    m_queue.Add(std::make_unique<CParasoundCommand>(command));
}

void CParasound7100::ClearPending() {
    m_nPendingZone = -1;
    m_nPendingKey = -1;
}

void CParasound7100::RememberSource(CAudioZone* zone) {
    // With no active source, the index saved earlier is kept.
    if (zone->ActiveSourceID() >= 0) zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
}

int CParasound7100::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int zoneIndex = ZoneIndex(zone);
    const int sourceIndex = SourceIndex(source);
    if (zoneIndex < 0 || sourceIndex < 0 || (zoneIndex == 1 && sourceIndex >= kZone2Inputs)) return 0;
    // An off zone is powered on first; the selection stays pending until the device reports
    // the input, so the restored input it reports on waking is not taken for the choice.
    if (!zone->IsOn()) {
        QueueKey(kZoneKeys[zoneIndex].on);
        m_nPendingZone = zoneIndex;
        if (zoneIndex == 0) zone->SourceChangeBusy(1);
    }
    // For example, SAT has key 0x0E (14), so zone 2 selects it with 14 + 61 = 75 (0x4B).
    const int key = source->InputID() + (zoneIndex == 1 ? kZone2KeyOffset : 0);
    QueueKey(static_cast<std::uint8_t>(key));
    // Kept without the zone 2 offset, because OnInput compares it with the source's InputID().
    m_nPendingKey = source->InputID();
    m_sourceTimer.Restart();
    return 1;
}

int CParasound7100::SetZoneVolume(CAudioZone* zone, int percent) {
    const int index = ZoneIndex(zone);
    if (index < 0) return 0;
    percent = std::clamp(percent, 0, 100);
    // The main zone has a coarser scale at the bottom: 0 % gives 10, 8 % gives 14, 9 % gives 15
    // and 100 % gives 106. Integer division makes 6 % and 7 % both 13. Zone 2 is linear, 10 to
    // 110. ProcessMessage holds the inverse, so change both together.
    const int value = index == 1 ? percent + 10 : (percent > 8 ? percent + 6 : percent / 2 + 10);
    const CZoneKeys& keys = kZoneKeys[index];
    // The device's mute follows the zone's before a volume goes out.
    if (m_deviceMute[index] && !zone->MuteState()) {
        QueueKey(keys.muteOff);
    } else if (zone->MuteState() && !m_deviceMute[index]) {
        QueueKey(keys.muteOn);
        return 1;
    }
    const int code = keys.volume;
    // The predicate matches just this zone's volume values: B4 and B6 occur in no key table here,
    // and the status query's code is -1.
    m_queue.Replace([code](const CParasoundCommand& queued) { return queued.Code() == code; },
                    std::make_unique<CParasoundCommand>(CParasoundCommand::Value(keys.volume, static_cast<std::uint8_t>(value))));
    m_volumeTimer.Restart();
    return 1;
}

int CParasound7100::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap(kSource, 344);
        return 0;
    }
    const int index = ZoneIndex(zone);
    if (index < 0) return 0;
    if (command == kCmdZoneOn) {
        // When SetDefaultSource returns nonzero no power key is queued here; SetActiveSource
        // queues its own for an off zone.
        if (!zone->SetDefaultSource()) QueueKey(kZoneKeys[index].on);
        return 1;
    }
    if (command != kCmdZoneOff) return 0;
    QueueKey(kZoneKeys[index].standby);
    // The zone is not marked off here. OnPower does that when the device reports standby.
    RememberSource(zone);
    return 1;
}

int CParasound7100::ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) {
    if (!CAudioZoneCtlr::ExecuteListenMode(client, zone, category, option)) return 0;
    CModeCategory* modes = ModeCategory(category);
    if (!modes) return 0;
    Trace("\nset listen mode: %s", static_cast<const char*>(modes->OptionName(option)));
    QueueKey(modes->OptionBYTE(option));
    if (option == kProLogicII) QueueKey(0xA4);
    return 1;
}
