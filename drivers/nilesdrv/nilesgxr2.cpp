/*
 * Turns the core's zone, source, tone and keypad requests into short text commands and queues
 * them; nothing here writes to the line itself. HasCommand and ProcessCommand later take the
 * commands out, user commands from m_queue before status queries from m_statusQueue, with one lock
 * guarding both. Source, mute, tone and power commands carry no zone number, so each is queued
 * behind a SetGXR2CurrentZone call under that lock. Change notifications just raise flags, and
 * OnComponentIdle does the rescans they ask for.
 */
#include "drivers/nilesdrv/nilesgxr2.h"

#include <algorithm>

#include "common/qmfile.h"
#include "platform/clock.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/audio/audioserver.h"
#include "drivers/nilesdrv/nilesgxr2tuner.h"
#include "varkel/house/idserver.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

constexpr const char* kSource = "nilesICS";
constexpr int kCmdZoneOffAlso = 5036;
// With this flag set, ExecuteUniversal reports success and queues nothing.
constexpr int kNotSent = 0x8000;
constexpr int kFirstTunerType = 11042;
constexpr int kLastTunerType = 11045;
// The core audio interfaces by keypad interface page; the first is the contact page.
constexpr const char* kInterfaceNames[] = {"Niles ICS Contact", "Niles IM-Audio Navigate", "Niles IM-Audio Control",
                                           "Niles IM-Audio 123"};

CQMString NumberedName(int number) {
    CQMString name(CQMSTRING_CHAR);
    name.Format("Zone %d", number);
    return name;
}

// The unit's remote keys ("srt") for the core's universal codes.
int RemoteKey(int code) {
    // Pairs of universal code and unit key: 1200 finds 33 and goes out as "srt,33".
    static constexpr int kKeys[][2] = {
        {1003, 17}, {1004, 18}, {1007, 21}, {1008, 20}, {1009, 19}, {1104, 22}, {1105, 23}, {1106, 29},
        {1107, 25}, {1108, 27}, {1109, 69}, {1112, 45}, {1116, 26}, {1117, 70}, {1128, 44}, {1132, 43},
        {1200, 33}, {1201, 34}, {1202, 35}, {1203, 36}, {1204, 37}, {1205, 38}, {1206, 39}, {1207, 40},
        {1208, 41}, {1210, 42}, {1700, 30}, {1701, 24}, {1711, 67}, {1712, 68}, {1716, 28}, {1733, 48},
        {1808, 47}, {1900, 65}, {1901, 66},
    };
    for (const auto& key : kKeys)
        if (key[0] == code) return key[1];
    // Zero means the unit has no such key, so no real key may be numbered 0.
    return 0;
}

}  // namespace

CNilesGXR2::CNilesGXR2(CSystemComponentDef* def)
    : CAudioZoneCtlr(def),
      CDeviceInterface(512, 30000, def->TypeName()),
      m_queue(*static_cast<CDeviceInterface*>(this), "Command timed out") {
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
    for (int i = 0; i < kStartZones; ++i) AddZone(new CNilesZone(this));
    // Input IDs count from 1 because SetActiveSource sends them as they are in "znt,%d". The names
    // run from "IN 1" to "IN 6", then "M Key 7" and "M Key 8".
    for (int i = 0; i < kSources; ++i) {
        auto* source = new CAudioSource;
        source->SetInputName(GXR2Command::Text(i < 6 ? "IN %d" : "M Key %d", i + 1).c_str());
        source->SetInputID(i + 1);
        AddSource(source);
    }
    m_nBaseSettings[0] = 1;
    m_nBaseSettings[1] = 1;
    m_nBaseSettings[2] = 4;
    m_nBaseSettings[3] = 4;
    m_configText = "Zones will be syncronized with the GXR2 unit";
    // The holds start with the driver's own commands, not with the process.
    m_volumeHold.SetElapsed(kVolumeHoldMs + 1);
    m_toneHold.SetElapsed(kToneHoldMs + 1);
}

CNilesGXR2::~CNilesGXR2() {
    CQMCriticalLock lock(Lock(), kSource, __LINE__);
    m_queue.Clear();
    m_statusQueue.clear();
}

// The index counts from 0 while the unit's zone numbers count from 1, so callers holding a zone
// number pass it less one.
CNilesZone* CNilesGXR2::NilesZone(int index) const { return dynamic_cast<CNilesZone*>(Zone(index)); }

// The zone count is stored ahead of the base class's data, so that enough zones exist before the
// base class reads. Zones are only added: a saved count of 4 still leaves the six from the
// constructor.
int CNilesGXR2::ReadData(CQMFile* file, int version) {
    std::int32_t zones = 0;
    if (!ReadClientData(file, version) || !file->ReadInt(zones)) return 0;
    // A damaged count can then create no more than 30 zones.
    zones = std::clamp(zones, 0, kMaxZones);
    while (NZones() < zones) AddZone(new CNilesZone(this));
    return CAudioZoneCtlr::ReadData(file, version);
}

// Must write in the order ReadData reads: client data, zone count, base data. The first failure
// stops the rest and gives 0.
int CNilesGXR2::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && file->WriteInt(NZones()) && CAudioZoneCtlr::WriteData(file, version) ? 1
                                                                                                                  : 0;
}

void CNilesGXR2::Install() {
    for (int i = 0; i < NZones(); ++i) {
        CAudioZone* zone = Zone(i);
        zone->SetID(CIDServer::NewID());
        // The logical ID is the 1-based number that the unit's commands use for the zone.
        zone->SetLogicalID(i + 1);
        zone->SetName(NumberedName(i + 1));
    }
    if (CAudioZone* first = Zone(0)) CAudioServer::Instance()->TabLayoutManager()->AppendAllTabID(first->ID(), 0);
    for (int i = 0; i < MaxSources(); ++i) Source(i)->SetID(CIDServer::NewID());
    CAudioZoneCtlr::Install();
}

// Queues one command and leaves the rest to flags; OnComponentIdle sends the source query and
// rescans tuners and interfaces on its next pass.
void CNilesGXR2::Reset() {
    QueueCommand("znc,1", 'R');
    m_bZoneSyncPending = 1;
    m_bQuerySources = 1;
    m_bRescanTuners = 1;
    m_bRescanInterfaces = 1;
}

void CNilesGXR2::Connected(int connected) {
    CDeviceInterface::Connected(connected);
    if (!connected) return;
    CDeviceInterface::Trace("Niles Connected ...");
    QueueCommand("syc,2,4", 'R');
}

void CNilesGXR2::ClientActivatedZone(CAudioZone* zone) {
    CDeviceInterface::Trace("\nClientActivatedZone");
    if (zone) SetGXR2CurrentZone(zone->LogicalID());
}

void CNilesGXR2::QueueCommand(std::unique_ptr<GXR2Command> command) { m_queue.Add(std::move(command)); }

// The lock must allow re-entry, since callers such as SetMute already hold it to keep the
// selection and their own command together.
void CNilesGXR2::SetGXR2CurrentZone(int zone) {
    CQMCriticalLock lock(Lock(), kSource, __LINE__);
    // Compares with the zone last asked for, not the one the unit has reported, so repeated
    // commands to one zone queue a single selection.
    if (zone == m_nSelectedZone) return;
    CDeviceInterface::Trace("SetGXR2CurrentZone...");
    // Pushes waiting status queries back by another 5 seconds, as they select zones with the same
    // command.
    m_statusQueueTimer.Restart();
    if (CNilesZone* niles = NilesZone(zone - 1)) niles->m_bWatched = 1;
    auto command = GXR2Command::Make(GXR2Command::Text("znc,4,%d", zone), '2');
    // Once this command is sent, HasCommand holds back everything behind it until m_nDeviceZone
    // equals the target or 2500 ms have passed. Without the target, the next command could reach
    // the unit while it is still on the previous zone.
    command->zoneTarget = zone;
    QueueCommand(std::move(command));
    m_nSelectedZone = zone;
}

// Goes to the status queue, which drains only when m_queue is empty and no user command has gone
// out for 5 seconds. The unit's current zone is not queried.
void CNilesGXR2::QueryZoneStatus(int zone) {
    if (zone == m_nDeviceZone) return;
    CDeviceInterface::Trace(">>> add QueryZoneStatus %d...", zone);
    auto command = GXR2Command::Make(GXR2Command::Text("znc,4,%d", zone), '2');
    CQMCriticalLock lock(Lock(), kSource, __LINE__);
    m_statusQueue.push_back(std::move(command));
}

CQMString CNilesGXR2::SourceName(CAudioSource* source) { return source ? source->InputName() : CQMString(); }

int CNilesGXR2::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    if (!zone || !source) return 0;
    const int input = source->InputID();
    CDeviceInterface::Trace("\nSetActiveSource zone %d source idx %d  %d", zone->LogicalID(), input,
                            static_cast<int>(platform::TickCount()));
    {
        // Held over both commands, so another thread cannot queue a different selection between
        // them.
        CQMCriticalLock lock(Lock(), kSource, __LINE__);
        SetGXR2CurrentZone(zone->LogicalID());
        auto command = GXR2Command::Make(GXR2Command::Text("znt,%d", input), '9');
        command->replyTimeoutMs = kSourceReplyTimeoutMs;
        QueueCommand(std::move(command));
        // The zone counts as on at once, without waiting for the unit's status line.
        if (!zone->IsOn()) zone->RegisterIsOn(1, 1);
    }
    if (auto* niles = dynamic_cast<CNilesZone*>(zone)) {
        // Received menu lines change the same keypad on another thread.
        CQMCriticalLock lock(Lock(), kSource, __LINE__);
        KeypadOf(*niles).ReturnToMenu();
    }
    return 1;
}

int CNilesGXR2::SetMute(CAudioZone* zone, int mute) {
    if (!zone) return 0;
    CDeviceInterface::Trace("\nSetMute zone %d mute %d", zone->LogicalID(), mute);
    // The unit's command toggles: the state comes back with the next status line.
    CQMCriticalLock lock(Lock(), kSource, __LINE__);
    SetGXR2CurrentZone(zone->LogicalID());
    QueueCommand("znt,11", '2');
    return 1;
}

// Volume addresses the zone directly and leaves the unit's current zone alone.
int CNilesGXR2::SetZoneVolume(CAudioZone* zone, int volume) {
    if (!zone) return 0;
    CDeviceInterface::Trace("\nSetZoneVolume zone %d volume %d", zone->LogicalID(), volume);
    // Only the upper end is limited here.
    volume = std::min(volume, zone->MaxVolume());
    CQMCriticalLock lock(Lock(), kSource, __LINE__);
    int balance = 0;
    // Volume is absolute, so older unsent values for the zone are dropped and a dragged slider
    // does not leave a trail of commands. The balance stays 0 for volume.
    RemoveQueued(zone->LogicalID(), GXR2Command::kVolume, balance);
    auto command = GXR2Command::Make(GXR2Command::Text("spc,14,%d,%d", zone->LogicalID(), volume), '2');
    // RemoveQueued finds the command again by this tag and kind; zone 3 at volume 25 is sent as
    // "spc,14,3,25".
    command->tag = zone->LogicalID();
    command->kind = GXR2Command::kVolume;
    QueueCommand(std::move(command));
    m_volumeHold.Restart();
    return 1;
}

int CNilesGXR2::SetBass(CAudioZone* zone, int steps) { return SetTone(zone, steps, GXR2Command::kBass); }

int CNilesGXR2::SetTreble(CAudioZone* zone, int steps) { return SetTone(zone, steps, GXR2Command::kTreble); }

// The unit only steps tone up or down. A newer request replaces the zone's queued steps of the
// same tone; those not sent yet are counted back, so the unit ends on the requested value.
int CNilesGXR2::SetTone(CAudioZone* zone, int steps, GXR2Command::Kind kind) {
    auto* niles = dynamic_cast<CNilesZone*>(zone);
    if (!niles) return 0;
    const bool bass = kind == GXR2Command::kBass;
    CDeviceInterface::Trace(bass ? "Set Bass %d" : "Set Treble %d", steps);
    // Holds the last requested value, which runs ahead of the unit while steps are still queued.
    int& stored = bass ? niles->m_nBass : niles->m_nTreble;
    if (steps == stored) return 1;
    const int tag = zone->LogicalID();
    {
        CQMCriticalLock lock(Lock(), kSource, __LINE__);
        SetGXR2CurrentZone(tag);
        int balance = 0;
        RemoveQueued(tag, kind, balance);
        // Example: bass went from 0 to 4 and one step has been sent. Removing the three unsent
        // steps gives a balance of 3, so the unit is at 4 - 3 = 1. A new request for -1 then
        // queues two steps down, "znt,129" twice.
        const int reached = stored - balance;
        // Up is 128 for bass and 130 for treble; the next number up is the matching step down.
        const int up = bass ? 128 : 130;
        for (int at = reached; at != steps; at += at < steps ? 1 : -1) {
            auto command = GXR2Command::Make(GXR2Command::Text("znt,%d", at < steps ? up : up + 1), '2');
            command->tag = tag;
            command->kind = kind;
            QueueCommand(std::move(command));
        }
    }
    stored = steps;
    // AdjustSound restarts this timer just before calling, so a client's own slider movement is
    // not broadcast back while it is under way. A tone set by other means at least 500 ms later is
    // broadcast.
    if (m_toneHold.Elapsed() > kVolumeHoldMs) {
        // Steps of -10 to 10 become 0 to 100: -10 gives 0, 0 gives 50 and 10 gives 100.
        zone->SoundAttrib(bass ? 0 : 1, (steps + 10) * 5);
        BroadcastZoneSoundAttribs(zone, nullptr);
    }
    return 1;
}

// The queued commands of the zone and kind are freed; balance is the steps up less the steps
// down among them.
int CNilesGXR2::RemoveQueued(int tag, GXR2Command::Kind kind, int& balance) {
    balance = 0;
    // Takes no lock of its own. SetTone holds it from here until the new steps are queued,
    // otherwise a step could be sent after it was counted as unsent.
    return m_queue.RemoveIf([&](const GXR2Command& queued) {
        if (queued.tag != tag || queued.kind != kind) return false;
        if (kind != GXR2Command::kVolume) {
            // The direction is read back from the command text, so these strings must match what
            // SetTone builds.
            const bool up = queued.bytes.find(kind == GXR2Command::kBass ? "znt,128" : "znt,130") == 0;
            balance += up ? 1 : -1;
        }
        return true;
    });
}

int CNilesGXR2::AdjustSound(CAudioZone* zone, int which, int value) {
    if (which != 0 && which != 1) return 0;
    // The reverse of the scaling in SetTone, with the division dropping any remainder: 73 gives 14
    // - 10 = 4 steps, the same as 70.
    const int steps = value / 5 - 10;
    CDeviceInterface::Trace(which == 0 ? "Adjust Bass %d (%d)" : "Adjust Treble %d (%d)", value, steps);
    // Must come before the tone call, because SetTone reads this timer to decide whether to
    // broadcast.
    m_toneHold.Restart();
    if (which == 0)
        SetBass(zone, steps);
    else
        SetTreble(zone, steps);
    return 1;
}

int CNilesGXR2::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap(kSource, 419);
        return 0;
    }
    switch (command) {
        case kCmdMuteToggle: return SetMute(zone, zone->MuteState() ? 0 : 1);
        case kCmdZoneOffAlso:
        case kCmdZoneOff: {
            CQMCriticalLock lock(Lock(), kSource, __LINE__);
            SetGXR2CurrentZone(zone->LogicalID());
            QueueCommand("znt,10", '2');
            // The source in use is noted before the zone is registered as off; a negative source
            // ID leaves the earlier note in place.
            if (zone->ActiveSourceID() >= 0) zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
            zone->RegisterIsOn(0, 1);
            return 0;
        }
        case kCmdZoneOn: {
            // A non-zero result from the default source ends the command. Otherwise the zone's
            // active source is selected again, and with no such source the result is 0.
            if (const int result = zone->SetDefaultSource()) return result;
            CAudioSource* source = Source(zone->ActiveLocalSourceID());
            return source ? SetActiveSource(zone, source) : 0;
        }
        default: return 0;
    }
}

int CNilesGXR2::SystemCommand(CAudioZone*, int code) {
    CDeviceInterface::Trace("> SystemCommand(%d)", code);
    return 0;
}

int CNilesGXR2::ExecuteUniversal(CAudioZone*, int code, int flags) {
    // The result is 1 in every case, even for a code without a key. The zone is not used, so the
    // key goes out with no zone selection before it.
    if (flags & kNotSent) return 1;
    if (const int key = RemoteKey(code)) QueueCommand(GXR2Command::Text("srt,%d", key), 0);
    return 1;
}

// The keypad menus are shared with the comm thread's menu lines: all under the lock.
int CNilesGXR2::DoCustomCommand(CAudioZone* zone, int code) {
    CDeviceInterface::Trace("DoCustomCommand %d", code);
    CQMCriticalLock lock(Lock(), kSource, __LINE__);
    auto* niles = dynamic_cast<CNilesZone*>(zone);
    std::string text;
    char awaited = 'R';
    // Each branch either fills in text for the unit or, for keypad codes, acts on the local menu
    // and leaves text empty.
    if (code == 1001) {
        text = "srt,43";
    } else if (code == 1002) {
        text = "srt,44";
    } else if (code == 1003) {
        text = "src,15";
    } else if (code >= 1010 && code <= 1012) {
        if (niles) KeypadOf(*niles).ReturnToMenu();
        // The code's offset from 1010 is the parameter: 1011 sends "src,7,1,0".
        text = GXR2Command::Text("src,7,%d,0", code - 1010);
        awaited = '9';
        if (code == 1011 && niles) {
            // Starts the wait that RunMenuWaits checks: after 700 ms the keypad shows the menu as
            // unavailable, and after 2500 ms code 1003 is issued.
            niles->m_bMenuWaitPending = 1;
            niles->m_menuWaitTimer.Restart();
        }
    } else if (code >= 1020 && code <= 1024) {
        text = GXR2Command::Text("src,10,%d,0", code - 1020);
        awaited = '9';
    } else if (code == 1050) {
        text = "src,14,1,#";
    } else if (niles) {
        KeypadCommand(*niles, code);
    }
    // Local keypad codes and unknown codes stop here, before any zone selection is queued.
    if (text.empty()) return 1;
    if (zone) SetGXR2CurrentZone(zone->LogicalID());
    QueueCommand(text, awaited);
    return 1;
}

// The keypad page's own buttons: its pages, the numeric entry and the letter search.
void CNilesGXR2::KeypadCommand(CNilesZone& zone, int code) {
    CNilesKeypad& keypad = KeypadOf(zone);
    // Page and mode are set before BuildPage, which then has both to work from.
    const auto show = [&](int page, int mode) {
        zone.ClearKeypad();
        keypad.SetInterfacePage(page);
        keypad.SetMode(mode);
        keypad.BuildPage();
    };
    if (code == 1013) {
        show(CNilesKeypad::kNumeric, CNilesKeypad::kNumericEntry);
    } else if (code == 1014) {
        show(CNilesKeypad::kNoInterface, CNilesKeypad::kLetterSearch);
    } else if (code == 1015 || code == 1016) {
        show(code == 1015 ? CNilesKeypad::kNavigate : CNilesKeypad::kControl, CNilesKeypad::kMenu);
    } else if (code == CNilesKeypad::kEnter || code == CNilesKeypad::kClear) {
        // Enter and clear go to whichever entry is open; in menu mode they do nothing.
        if (keypad.Mode() == CNilesKeypad::kNumericEntry) keypad.NumericEntry(code);
        if (keypad.Mode() == CNilesKeypad::kLetterSearch) keypad.LetterSearch(code);
    } else if (code >= CNilesKeypad::kDigit0 && code < CNilesKeypad::kDigit0 + 10) {
        // The code is passed on whole, not as a digit.
        keypad.NumericEntry(code);
    } else if (code >= CNilesKeypad::kLetterA && code < CNilesKeypad::kLetterA + 26) {
        keypad.LetterSearch(code);
    }
}

// Call it under the lock, or two threads could each create a menu for the zone. The zone owns the
// menu.
CNilesKeypad& CNilesGXR2::KeypadOf(CNilesZone& zone) {
    if (!zone.m_pKeypad) zone.m_pKeypad = std::make_unique<CNilesKeypad>(zone, *this);
    return *zone.m_pKeypad;
}

// Gives 0 both for a page out of range and for an interface the last rescan did not find.
int CNilesGXR2::InterfaceID(int page) const {
    return page >= 0 && page < static_cast<int>(m_interfaceIDs.size()) ? m_interfaceIDs[static_cast<std::size_t>(page)] : 0;
}

void CNilesGXR2::RescanInterfaces() {
    // Cleared first, so an interface that has gone leaves 0 and not its old ID. If two share a
    // name, the later one counts.
    m_interfaceIDs.fill(0);
    CAudioServer* server = CAudioServer::Instance();
    for (int i = 0; i < server->NInterfaces(); ++i) {
        CAudioInterface* face = server->Interface(i);
        for (std::size_t n = 0; face && n < m_interfaceIDs.size(); ++n)
            if (face->Name() == kInterfaceNames[n]) m_interfaceIDs[n] = face->ID();
    }
    m_bRescanInterfaces = 0;
}

// Each call restarts the timer, so a burst of changes leads to one UpdateWatched, run from idle
// after a quiet second.
void CNilesGXR2::NotifyClientsChanged() {
    m_bClientsChanged = 1;
    m_clientsTimer.Restart();
}

// A zone is watched exactly while some panel shows its keypad.
void CNilesGXR2::UpdateWatched() {
    for (int i = 0; i < NZones(); ++i)
        if (CNilesZone* zone = NilesZone(i)) zone->m_bWatched = zone->NKeypadClients() > 0 ? 1 : 0;
    m_bClientsChanged = 0;
}

// Sets flags only; the lookups wait for the next idle pass.
void CNilesGXR2::NotifyAudioSysComponentsChanged(int, int) {
    CDeviceInterface::Trace("CNilesGXR2::NotifyAudioSysComponentsChanged()");
    m_bRescanTuners = 1;
    m_bRescanInterfaces = 1;
}

void CNilesGXR2::NotifySourceConfigChanged(CAudioSource*) {
    CDeviceInterface::Trace("CNilesGXR2::NotifySourceConfigChanged()");
    m_bRescanTuners = 1;
    m_bRescanInterfaces = 1;
}

void CNilesGXR2::RescanTuners() {
    // Cleared before the search so that no pointer to a replaced tuner remains. Slots without a
    // matching tuner stay null.
    m_sourceTuners.fill(nullptr);
    CSystem* system = CSystem::Instance();
    const int n = std::min(MaxSources(), kSources);
    for (int i = 0; system && i < n; ++i) {
        const int id = Source(i)->SysCompID();
        if (id == CAudioSource::kNoComponent) continue;
        auto* tuner = dynamic_cast<CNilesGXR2Tuner*>(system->AudioTunerByID(id));
        if (!tuner) continue;
        const int type = tuner->ComponentType();
        if (type < kFirstTunerType || type > kLastTunerType) continue;
        // The slot is the source's position, from 0, which is how SourceTuner looks it up.
        m_sourceTuners[static_cast<std::size_t>(i)] = tuner;
        tuner->SetController(this);
    }
    m_bRescanTuners = 0;
}

// Gives a zone added at run time the identity that Install gives the first ones, before it joins
// the controller.
void CNilesGXR2::AppendZone() {
    auto* zone = new CNilesZone(this);
    const int number = NZones() + 1;
    zone->SetID(CIDServer::NewID());
    zone->SetLogicalID(number);
    zone->SetName(NumberedName(number));
    AddZone(zone);
    zone->RegisterEventServer();
}

// Zones the unit no longer has leave every tab.
void CNilesGXR2::SetZoneCount(int count) {
    count = std::clamp(count, 0, kMaxZones);
    CQMCriticalLock lock(Lock(), kSource, __LINE__);
    // Zones go from the end, so the remaining numbers stay unbroken: from 6 to 4 removes zone 6,
    // then 5.
    while (NZones() > count) {
        // Has to precede RemoveLastZone, as the ID is read from the zone being removed.
        CAudioServer::Instance()->TabLayoutManager()->RemoveAllTabID(Zone(NZones() - 1)->ID());
        RemoveLastZone();
    }
    while (NZones() < count) AppendZone();
}
