/*
 * Drives a two-zone audio receiver by turning zone, volume, source and listening-mode requests
 * into short text codes queued on the port found through the bridge. User commands and status
 * queries go to the port by separate calls, so queries that have gone stale can be dropped without
 * losing a command. The idle call polls the zones at an interval that a power-on or a caller can
 * change for a single round. A tuner fed to one of the inputs is linked both ways with this
 * controller, and changing a source or switching a zone off ends its seek first.
 */
#include "drivers/sherbourndrv/sherbournPT.h"

#include <algorithm>

#include "drivers/sherbourndrv/sherbourni.h"
#include "drivers/sherbourndrv/sherbourninputs.h"
#include "drivers/sherbourndrv/sherbournPTTuner.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/audio/audioserver.h"
#include "varkel/links/bridge.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/idserver.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/audio/tablayoutmanager.h"

namespace {

constexpr const char* kSource = "sherbournPT";
constexpr int kAudioFamily = 10;
// ReadData passes both to the event server for each zone.
constexpr int kZoneEvents[] = {1334, 1335};
constexpr int kPowerOnTimeout = 2000;
// Used for a selection queued right behind a power-on, in place of the usual reply time-out.
constexpr int kSelectAfterPowerOnTimeout = 8000;
constexpr int kMaxVolume = 99;

struct CListenMode {
    const char* name;
    const char* code;
};

// ExecuteListenMode looks a code up by its option number, which follows the order of this table,
// so name and code must stay paired.
constexpr CListenMode kListenModes[] = {
    {"Stereo", "11E"},           {"ProLogicII", "11F"},       {"Jazz Club", "11K"},
    {"Party", "134"},            {"Neo:6", "13H"},            {"Source Direct", "13J"},
    {"PLII Music", "14P"},       {"PLII Cinema", "14Q"},      {"PLII Matrix", "14R"},
    {"Neo:6 Music", "14S"},      {"Neo:6 Cinema", "14T"},     {"DTS LFE Music", "14U"},
    {"DTS LFE Cinema", "14V"},   {"Subwoofer Normal", "14W"}, {"Subwoofer Enhanced", "14X"},
    {"Dolby EX On", "13K"},      {"Dolby EX Off", "13L"},
};

struct CExtraCommand {
    const char* name;
    const char* code;
};

// The index given to ExecuteCommand and CommandName is the position here. The array has kNCommands
// places; a row left out would leave null pointers at the end that the range checks let through.
constexpr CExtraCommand kCommands[CSherbournPT::kNCommands] = {
    {"Next DSP Mode", "11D"}, {"Previous DSP Mode", "13W"}, {"Base Up", "11s"}, {"Base Down", "11u"},
    {"Treble Up", "11v"},     {"Treble Down", "11x"},       {"Menu", "141"},    {"Up", "142"},
    {"Down", "143"},          {"Right", "144"},             {"Left", "145"},    {"Enter", "146"},
    {"Exit", "147"},
};

// Per zone: power on and off, the status query and the volume format.
struct CZoneCodes {
    const char* on;
    const char* off;
    const char* status;
    const char* volume;
};
// Indexed by zone number, main zone first; the checks against kZone2 elsewhere keep the index
// within these two rows. The volume is sent as two digits, so 7 becomes "11U07" in the main zone
// and "13V07" in zone 2.
constexpr CZoneCodes kZoneCodes[] = {{"112", "113", "14M", "11U%02d"}, {"13N", "13P", "14N", "13V%02d"}};

}  // namespace

CSherbournPT::CSherbournPT(CSystemComponentDef* def) : CAudioZoneCtlr(def), CTraceProducer(def->TypeName()) {
    AddZone(new CAudioZone(this));
    AddZone(new CAudioZone(this));
    for (int i = 0; i < sherbourn::kNInputs; ++i) {
        auto* input = new CAudioSource;
        input->SetInputName(sherbourn::kInputs[i].name);
        // The input ID is the row in sherbourn::kInputs; SetActiveSource uses it to find the code
        // to send.
        input->SetInputID(i);
        AddSource(input);
    }
    CModeCategory* modes = AddModeCategory("Listen Modes");
    for (const CListenMode& mode : kListenModes) modes->AddOption(mode.name, CQMString(mode.code));
    m_nBaseSettings[0] = 1;
    m_nBaseSettings[1] = 2;
    m_nBaseSettings[2] = 0;
}

// The tuner must not keep a pointer to a controller that is gone.
CSherbournPT::~CSherbournPT() { UnlinkTuner(); }

// Client data comes first and the base class's data second, the same order as in WriteData; either
// one failing ends the read before any event is checked.
int CSherbournPT::ReadData(CQMFile* file, int version) {
    if (!ReadClientData(file, version) || !CAudioZoneCtlr::ReadData(file, version)) return 0;
    for (int i = 0; i < NZones(); ++i)
        for (int event : kZoneEvents) CEventServer::CheckCommand(Zone(i)->ID(), event, kAudioFamily, 1);
    return 1;
}

int CSherbournPT::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioZoneCtlr::WriteData(file, version) ? 1 : 0;
}

void CSherbournPT::Install() {
    const char* names[] = {"Main Zone", "Zone 2"};
    // The limit of 2 guards the names array should there ever be more zones.
    for (int i = 0; i < NZones() && i < 2; ++i) {
        Zone(i)->SetName(names[i]);
        Zone(i)->SetID(CIDServer::NewID());
        Zone(i)->SetLogicalID(i);
    }
    // Must follow the loop above, which gives the main zone its ID.
    if (CAudioZone* main = Zone(kMainZone)) CAudioServer::Instance()->TabLayoutManager()->AppendAllTabID(main->ID(), 0);
    for (int i = 0; i < MaxSources(); ++i) {
        CQMString name;
        name.Format("src %d", i);
        Source(i)->SetID(CIDServer::NewID());
        Source(i)->SetConfigName(name);
    }
    CAudioZoneCtlr::Install();
}

void CSherbournPT::UnInstall() {
    UnlinkTuner();
    CAudioZoneCtlr::UnInstall();
}

// Linking is repeated at start-up and after each change of components or source settings, since
// any of these can alter which tuner feeds an input.
void CSherbournPT::OnComponentInit() { LinkTuner(); }

void CSherbournPT::NotifyAudioSysComponentsChanged(int, int) { LinkTuner(); }

void CSherbournPT::NotifySourceConfigChanged(CAudioSource*) { LinkTuner(); }

// Null when there is no bridge or its interface is of another class; callers check for this before
// they queue anything.
CSherbournInterface* CSherbournPT::Port() const {
    CBridge* bridge = Bridge();
    return bridge ? dynamic_cast<CSherbournInterface*>(bridge->DeviceInterface()) : nullptr;
}

// Returns 1 once the command is queued, which says nothing about the device's answer, and 0
// without a port. The port is checked before the command is allocated, so nothing is left over on
// failure.
int CSherbournPT::SendCommand(const char* text, int replyTimeout, int key) {
    CSherbournInterface* port = Port();
    if (!port) return 0;
    auto* command = new CSherbournCommand(text);
    command->SetReplyTimeout(replyTimeout);
    command->SetKey(key);
    port->AddCommand(command);
    return 1;
}

void CSherbournPT::QueueStatus(const char* text) {
    if (CSherbournInterface* port = Port()) port->AddStatusCommand(new CSherbournCommand(text));
}

void CSherbournPT::OnComponentIdle() {
    if (!Port()) return;
    // The first pass with a port asks for both zones, whether or not a tab shows zone 2, so that
    // their state is known from the start.
    if (m_bFirstPass) {
        QueryZoneStatus(Zone(kMainZone));
        QueryZoneStatus(Zone(kZone2));
        m_pollTimer.Restart();
        m_bFirstPass = 0;
    }
    if (m_pollTimer.Elapsed() > m_nPollInterval) {
        Trace("\nPOSTING STATUS QUERIES");
        QueryZoneStatus(Zone(kMainZone));
        // After the first pass zone 2 is polled only while some tab holds it.
        if (CAudioZone* zone2 = Zone(kZone2); zone2 && CTabLayoutManager::Instance().HasAnyTabID(zone2->ID()))
            QueryZoneStatus(zone2);
        // An interval set by SetPollInterval therefore lasts for one poll, after which the regular
        // pace returns.
        m_nPollInterval = kPollMs;
        m_pollTimer.Restart();
    }
    CAudioZoneCtlr::OnComponentIdle();
}

void CSherbournPT::ClientActivatedZone(CAudioZone* zone) {
    QueryZoneStatus(zone);
    // The zone has just been queried, so the regular poll starts its wait afresh.
    m_pollTimer.Restart();
}

void CSherbournPT::QueryZoneStatus(CAudioZone* zone) {
    const int index = ZoneIndex(zone);
    // Also keeps the index inside kZoneCodes, which has two rows.
    if (index < 0 || index > kZone2) return;
    Trace("QueryZoneStatus %d", zone->LogicalID());
    QueueStatus(kZoneCodes[index].status);
}

void CSherbournPT::QueryTuner() {
    if (CAudioZone* main = Zone(kMainZone); main && main->IsOn()) QueueStatus("14J");
}

// Sets the wait until the next poll, counted from now, and drops the queries still queued so that
// none goes out earlier.
void CSherbournPT::SetPollInterval(std::uint32_t ms) {
    m_nPollInterval = ms;
    m_pollTimer.Restart();
    if (CSherbournInterface* port = Port()) port->ClearStatusQueue();
}

void CSherbournPT::ResetPollInterval() {
    m_nPollInterval = kPollMs;
    m_pollTimer.Restart();
}

// Everything that can refuse the request is checked before the first side effect: on a 0 the seek,
// the poll timer and the queues are untouched. The power-on, if needed, must be queued ahead of
// the selection.
int CSherbournPT::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int zoneIndex = ZoneIndex(zone);
    if (zoneIndex < 0) return 0;
    if (zoneIndex > kZone2) {
        AssertWrap(kSource, 325);
        return 0;
    }
    // A source that is not one of this controller's is never dereferenced.
    const int input = SourceIndex(source) < 0 ? -1 : source->InputID();
    CSherbournInterface* port = Port();
    if (input < 0 || input >= sherbourn::kNInputs || !port) return 0;
    const char* code = zoneIndex == kMainZone ? sherbourn::kInputs[input].mainCode : sherbourn::kInputs[input].zone2Code;
    // A null code marks an input that this zone cannot select.
    if (!code) return 0;
    auto* select = new CSherbournCommand(code);
    // Status asked for before the change would report the old input.
    EndTunerSeek();
    m_pollTimer.Restart();
    port->ClearStatusQueue();
    if (!zone->IsOn()) {
        // The device takes a while to wake up: the selection that follows waits longer.
        SendCommand(kZoneCodes[zoneIndex].on, kPowerOnTimeout);
        select->SetReplyTimeout(kSelectAfterPowerOnTimeout);
        if (zoneIndex == kMainZone) SetPollInterval(kPowerOnPollMs);
        // Registered at once, without waiting for the device to answer the power-on.
        zone->RegisterIsOn(1, 1);
    }
    port->AddCommand(select);
    return 1;
}

// A newer volume of the zone makes its queued one pointless.
int CSherbournPT::SetZoneVolume(CAudioZone* zone, int percent) {
    const int zoneIndex = ZoneIndex(zone);
    CSherbournInterface* port = Port();
    if (zoneIndex < 0 || zoneIndex > kZone2 || !port) return 0;
    CQMString text;
    // The percentage is sent as it is except at the ends: 100 becomes 99 and anything below 0
    // becomes 0.
    text.Format(kZoneCodes[zoneIndex].volume, std::clamp(percent, 0, kMaxVolume));
    auto* command = new CSherbournCommand(text);
    // The zone number as key lets a new volume replace only the one queued for the same zone, not
    // the other zone's.
    command->SetKey(zoneIndex);
    port->ReplaceCommand(command);
    return 1;
}

// Handles power on and power off; other commands return 0. Switching off also ends a tuner seek
// and notes the zone's source.
int CSherbournPT::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap(kSource, 414);
        return 0;
    }
    const int zoneIndex = ZoneIndex(zone);
    if (zoneIndex < 0 || zoneIndex > kZone2) return 0;
    if (command == kCmdZoneOn) return SendCommand(kZoneCodes[zoneIndex].on);
    if (command != kCmdZoneOff) return 0;
    EndTunerSeek();
    const int sent = SendCommand(kZoneCodes[zoneIndex].off);
    SaveLastSource(zone);
    return sent;
}

void CSherbournPT::SaveLastSource(CAudioZone* zone) {
    // With no active source the index saved earlier is kept.
    if (zone->ActiveSourceID() >= 0) zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
}

int CSherbournPT::ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) {
    // The base class has to accept the category and option first, as both are used below without
    // another check.
    if (!CAudioZoneCtlr::ExecuteListenMode(client, zone, category, option)) return 0;
    CModeCategory* modes = ModeCategory(category);
    Trace("\nset listen mode: %s", static_cast<const char*>(modes->OptionName(option)));
    SendCommand(modes->OptionData(option));
    return 1;
}

int CSherbournPT::ExecuteCommand(CAudioZone*, int index) {
    if (index < 0 || index >= kNCommands) return 0;
    return SendCommand(kCommands[index].code);
}

CQMString CSherbournPT::CommandName(int index) {
    return index >= 0 && index < kNCommands ? CQMString(kCommands[index].name) : CQMString("ERROR");
}

CQMString CSherbournPT::SourceName(CAudioSource* source) { return source ? source->InputName() : CQMString(); }

int CSherbournPT::NInputs() { return sherbourn::kNInputs; }

// The tuner fed to an input is ours; one fed to another controller's input as well follows the
// last that links it, and the one before lets go of it.
void CSherbournPT::LinkTuner() {
    // The link is rebuilt from nothing, so a tuner no longer fed to any input is not kept. If
    // several inputs carry one, the last in source order wins.
    m_pTuner = nullptr;
    CSystem* system = CSystem::Instance();
    if (!system) return;
    for (int i = 0; i < MaxSources(); ++i) {
        CAudioSource* input = Source(i);
        if (input->SysCompID() == CAudioSource::kNoComponent) continue;
        CAudioTuner* found = system->AudioTunerByID(input->SysCompID());
        if (!found || found->ComponentType() != CSherbournPTTuner::kTypeId) continue;
        auto* tuner = dynamic_cast<CSherbournPTTuner*>(found);
        if (!tuner) continue;
        m_pTuner = tuner;
        // The former controller drops its pointer before the tuner changes hands, so two
        // controllers never both hold it; the assertion records the double use.
        if (CSherbournPT* other = tuner->Controller(); other && other != this) {
            AssertWrap(kSource, 958);
            other->ForgetTuner(tuner);
        }
        tuner->SetController(this);
    }
}

void CSherbournPT::UnlinkTuner() {
    // Another controller may have taken the tuner over meanwhile, and its link must stay.
    if (m_pTuner && m_pTuner->Controller() == this) m_pTuner->SetController(nullptr);
    m_pTuner = nullptr;
}

// Called by the controller that takes the tuner over. It clears this side only, because the caller
// sets the tuner's own pointer next.
void CSherbournPT::ForgetTuner(CSherbournPTTuner* tuner) {
    if (m_pTuner == tuner) m_pTuner = nullptr;
}

void CSherbournPT::EndTunerSeek() {
    if (m_pTuner) m_pTuner->EndSeek();
}
