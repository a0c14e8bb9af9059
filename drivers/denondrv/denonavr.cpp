/*
 * Turns zone, source, volume, mute, tone and listening-mode requests into text commands and queues
 * them on the serial or TCP link behind the bridge. The receiver type decides the zones, the
 * inputs and the spelling of the commands. Work that has to wait, such as a refresh after
 * power-on, tuner queries and pings, is marked in flags and timers and sent from OnComponentIdle
 * once the link's queue is empty. State is shared under m_lock, which must be re-entrant because
 * methods holding it call others that take it again.
 */
#include "drivers/denondrv/denonavr.h"

#include <algorithm>
#include <vector>

#include "drivers/denondrv/denonavrcommand.h"
#include "drivers/denondrv/denonavrinterfacers232.h"
#include "drivers/denondrv/denonavrinterfacetcp.h"
#include "drivers/denondrv/denonavrmodel.h"
#include "drivers/denondrv/denonavrtuner.h"
#include "drivers/denondrv/denonavrzone.h"
#include "drivers/denondrv/denonlistenmodes.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/audio/audioserver.h"
#include "varkel/links/bridge.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/idserver.h"
#include "varkel/audio/modecategory.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "denonavr";
constexpr int kAudioFamily = 10;
constexpr int kReceiverCommand = 1334;
constexpr int kMaxDeviceVolume = 98;
constexpr int kSourceReplyTimeout = 1600;
constexpr int kListenModeReplyTimeout = 1250;
constexpr std::uint32_t kRefreshMs = 11000;
constexpr std::uint32_t kPingMs = 15000;
constexpr std::uint32_t kQuietSourceMs = 2000;

// A level as the receiver takes it: at least two digits.
std::string TwoDigits(int value) {
    std::string digits = std::to_string(value);
    return digits.size() < 2 ? "0" + digits : digits;
}

// "Z2" for zone index 1 and so on: the receiver's own zone number before a zone's mute and tone
// commands.
std::string ZoneNumberPrefix(int index) {
    std::string prefix = "Z";
    prefix += std::to_string(index + 1);
    return prefix;
}

// The two interface checks decide which link class GetInterface casts to; a type in neither pair
// leaves the receiver without a link.
bool IsSerialInterface(int type) { return type == 17 || type == 67; }
bool IsTcpInterface(int type) { return type == 44 || type == 68; }

}  // namespace

CDenonAVR::CDenonAVR(CSystemComponentDef* def) : CAudioZoneCtlr(def), CTraceProducer(TypeName()) {
    // The controller base's settings for receivers; their meaning is the core's.
    m_nBaseSettings[0] = 1;
    m_nBaseSettings[1] = 1;
    m_nBaseSettings[2] = 2;
    m_nBaseSettings[3] = 0;
    const denon::CReceiverModel* model = denon::FindReceiverModel(Type());
    // An unknown type leaves a controller with no zones or inputs, which is why later code tests
    // NZones() before touching Zone(0).
    if (!model) return;
    m_nInputCount = static_cast<int>(model->inputs.size());
    for (int i = 0; i < model->zones; ++i) AddZone(new CDenonAVRZone(this));
    for (int inputType : model->inputs) {
        auto* source = new CAudioSource();
        const CQMString name(denon::InputDisplayName(Type(), inputType).c_str());
        source->SetConfigName(name);
        source->SetInputName(name);
        // The input type is the key for later work: commands, tuner links and source reports all
        // go by it, not by the source's position in the list.
        source->SetInputID(inputType);
        AddSource(source);
    }
    denon::AddListenModes(this, Type());
}

CDenonAVR::~CDenonAVR() = default;

int CDenonAVR::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CAudioZoneCtlr::ReadData(file, version) ? 1 : 0;
}

int CDenonAVR::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioZoneCtlr::WriteData(file, version) ? 1 : 0;
}

void CDenonAVR::Install() {
    for (int i = 0; i < NZones(); ++i) {
        CAudioZone* zone = Zone(i);
        zone->SetID(CIDServer::NewID());
        // Logical IDs start at zero here, while the names count from one: index 1 has logical ID 1
        // and is called Zone 2.
        zone->SetLogicalID(i);
        zone->SetName(i == 0 ? CQMString("Main Zone") : CQMString(("Zone " + std::to_string(i + 1)).c_str()));
    }
    if (NZones() > 0) CAudioServer::Instance()->TabLayoutManager()->AppendAllTabID(Zone(0)->ID(), 0);
    for (int i = 0; i < MaxSources(); ++i) {
        Source(i)->SetID(CIDServer::NewID());
        // Only the configuration name is replaced; the input name keeps the model's own label from
        // the constructor, and SourceName returns that one.
        Source(i)->SetConfigName(CQMString(("IN " + std::to_string(i + 1)).c_str()));
    }
    CAudioZoneCtlr::Install();
}

void CDenonAVR::UnInstall() {
    // The tuners hold a pointer back to this receiver, so it is cleared in each before the links
    // are dropped; otherwise they could go on using a receiver that has been uninstalled.
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    for (CDenonAVRTuner* tuner : {m_pAmFmTuner, m_pXmTuner, m_pSiriusTuner, m_pHdTuner})
        if (tuner) tuner->SetReceiver(nullptr);
    m_pAmFmTuner = m_pXmTuner = m_pSiriusTuner = m_pHdTuner = nullptr;
    CAudioZoneCtlr::UnInstall();
}

void CDenonAVR::OnComponentInit() {
    LinkTuners();
    if (NZones() > 0) CEventServer::CheckCommand(Zone(0)->ID(), kReceiverCommand, kAudioFamily, 1);
}

// Each tuner input takes a tuner of the kinds it can carry; one that another receiver had is
// reported and taken over.
int CDenonAVR::LinkTuners() {
    // One row per tuner input: the input type, the two tuner types it accepts, the member that
    // holds the link, and the number reported when a tuner is taken from another receiver.
    struct CTunerInput {
        int inputType;
        int tunerType;
        int otherTunerType;
        CDenonAVRTuner* CDenonAVR::*link;
        int relinkLine;
    };
    static constexpr CTunerInput kTunerInputs[] = {
        {0, 11007, 11033, &CDenonAVR::m_pAmFmTuner, 2488},
        {19, 11034, 11034, &CDenonAVR::m_pXmTuner, 2506},
        {26, 11058, 11067, &CDenonAVR::m_pSiriusTuner, 2524},
        {21, 11039, 11066, &CDenonAVR::m_pHdTuner, 2542},
    };
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    // The old links are remembered and cleared first, so that the scan rebuilds them from the
    // current sources and the last loop can tell which tuners fell away.
    std::vector<CDenonAVRTuner*> before;
    for (const CTunerInput& input : kTunerInputs) {
        before.push_back(this->*input.link);
        this->*input.link = nullptr;
    }
    CSystem* system = CSystem::Instance();
    for (int i = 0; system && i < MaxSources(); ++i) {
        CAudioSource* source = Source(i);
        if (source->SysCompID() == CAudioSource::kNoComponent) continue;
        auto* tuner = dynamic_cast<CDenonAVRTuner*>(system->AudioTunerByID(source->SysCompID()));
        if (!tuner) continue;
        for (const CTunerInput& input : kTunerInputs) {
            const int type = tuner->ComponentType();
            // Input and tuner must fit together: input type 0 takes a tuner of type 11007 or
            // 11033, and an XM tuner bound to that input is passed over.
            if (source->InputID() != input.inputType || (type != input.tunerType && type != input.otherTunerType))
                continue;
            if (tuner->Receiver() && tuner->Receiver() != this) AssertWrap(kSource, input.relinkLine);
            this->*input.link = tuner;
            tuner->SetReceiver(this);
        }
    }
    // A tuner no longer bound to any input sends nothing through this receiver.
    for (CDenonAVRTuner* tuner : before) {
        const bool kept = tuner == m_pAmFmTuner || tuner == m_pXmTuner || tuner == m_pSiriusTuner || tuner == m_pHdTuner;
        // The receiver test protects a tuner that has meanwhile been taken over by another
        // receiver; its new link must not be cleared from here.
        if (tuner && !kept && tuner->Receiver() == this) tuner->SetReceiver(nullptr);
    }
    return MaxSources();
}

void CDenonAVR::ClientActivatedZone(CAudioZone* zone) {
    Trace("ClientActivatedZone zone %d", ZoneIndex(zone));
    QueryZoneStatus(zone);
}

CQMString CDenonAVR::SourceName(CAudioSource* source) { return source ? source->InputName() : CQMString(); }

// The cast needs no check because the constructor adds only CDenonAVRZone objects; adding another
// zone class would break it.
CDenonAVRZone* CDenonAVR::DenonZone(int index) const { return static_cast<CDenonAVRZone*>(Zone(index)); }

// Matches by address, so a null zone or one of another controller gives -1, which the callers use
// to refuse a request.
int CDenonAVR::ZoneIndex(const CAudioZone* zone) const {
    for (int i = 0; i < NZones(); ++i)
        if (zone && Zone(i) == zone) return i;
    return -1;
}

// Looked up anew for each use rather than stored. The result is null without a bridge, for an
// interface type outside the two families, or when the link is not of the class its type calls
// for.
CDenonAVRInterface* CDenonAVR::GetInterface() {
    CBridge* bridge = Bridge();
    if (!bridge) return nullptr;
    CDeviceInterface* link = bridge->DeviceInterface();
    if (IsSerialInterface(bridge->InterfaceType())) return dynamic_cast<CDenonAVRInterfaceRS232*>(link);
    if (IsTcpInterface(bridge->InterfaceType())) return dynamic_cast<CDenonAVRInterfaceTCP*>(link);
    return nullptr;
}

// Takes ownership of the command in every case: it goes to the link's queue, or is deleted when
// there is no link. Callers must not touch it afterwards.
int CDenonAVR::SendCommand(CDenonAVRCommand* command) {
    CDenonAVRInterface* link = GetInterface();
    if (!link) {
        delete command;
        return 0;
    }
    link->AddCommand(command);
    return 1;
}

int CDenonAVR::Send(const std::string& text, int zoneKey, int replyTimeout) {
    auto* command = new CDenonAVRCommand(text.c_str());
    command->SetZoneKey(zoneKey);
    // A negative timeout keeps the command's own default, whereas zero is passed on as a real
    // value.
    if (replyTimeout >= 0) command->SetReplyTimeout(replyTimeout);
    return SendCommand(command);
}

// Only the newest level of a zone waits in the queue.
int CDenonAVR::SetZoneVolume(CAudioZone* zone, int volume) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    const int index = ZoneIndex(zone);
    if (index < 0) return 0;
    Trace("SetZoneVolume zone %d volume %d", index, volume);
    CDenonAVRInterface* link = GetInterface();
    if (!link) return 0;
    // Level 0 has a value of its own; the others move down by one, so 1 becomes 0 and anything
    // from 99 up becomes 98.
    int value = volume == 0 ? denon::kLowestVolume : std::clamp(volume - 1, 0, kMaxDeviceVolume);
    if (index > 0 && denon::IsSeries08(Type())) {
        // These models take other zones ten steps higher, capped at 98: level 51 gives 50 and goes
        // out as 60.
        if (value != denon::kLowestVolume) value = std::min(value + 10, kMaxDeviceVolume);
    } else if (index > 0 && (denon::IsSeries12(Type()) || denon::IsSeries11(Type()) || denon::IsMarantzD(Type()))) {
        // Scales 0-98 to 0-70 in whole numbers, so neighbouring levels can meet: 50 and 51 both
        // end up as 35. The comparison below then spares the line a repeated command.
        if (value != denon::kLowestVolume) value = value * 70 / 98;
        if (value == zone->m_nLastDeviceVolume) return 1;
        zone->m_nLastDeviceVolume = value;
    }
    if (index == 3) return 1;
    const std::string text = (index == 0 ? std::string("MV") : denon::ZonePrefix(Type(), index)) + TwoDigits(value);
    auto* command = new CDenonAVRCommand(text.c_str());
    command->SetZoneVolumeKey(index);
    // Removal has to come before the add, or the new level would be removed along with the old
    // ones.
    link->RemoveZoneVolumeCommands(index);
    link->AddCommand(command);
    DenonZone(index)->volumeTimer.Restart();
    return 1;
}

int CDenonAVR::SetMute(CAudioZone* zone, int mute) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    const int index = ZoneIndex(zone);
    if (index < 0) return 0;
    Trace("SetMute %d, zone %d", mute, index + 1);
    // Refused before any text is built: zones past the fourth, and the second and third zones of
    // type 10007.
    if (index > 3 || (Type() == 10007 && (index == 1 || index == 2))) return 0;
    // The main zone has no number in its command: MUON there, Z2MUON for index 1.
    const std::string prefix = index == 0 ? "MU" : ZoneNumberPrefix(index) + "MU";
    return Send(prefix + (mute ? "ON" : "OFF"));
}

// A zone that is off (or a receiver in standby) is powered first; the source follows after the
// receiver's start-up time.
int CDenonAVR::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    const int index = ZoneIndex(zone);
    const int sourceIndex = SourceIndex(source);
    if (index < 0 || sourceIndex < 0) return 0;
    Trace("\nSetActiveSource zone %d source idx %d", index, sourceIndex);
    CDenonAVRInterface* link = GetInterface();
    if (!link) return 0;
    // Commands still waiting for this zone belong to an earlier request and are cleared before the
    // new ones are queued.
    link->RemoveZoneCommands(index);
    const std::string powerOn = denon::ZonePowerCommand(Type(), index, true);
    // An empty power command means this zone has none on this model, and the selection goes out
    // alone.
    if ((!m_bReceiverOn || !zone->IsOn()) && !powerOn.empty()) {
        auto* command = new CDenonAVRCommand(powerOn.c_str());
        command->SetZoneKey(index);
        // The gap grows with what has to start: 1500 when only the zone is off, 3500 for another
        // zone of a receiver that is off, and 4500 for its main zone, or 10500 on type 10074.
        if (m_bReceiverOn) {
            command->SetGap(1500);
        } else {
            if (index == 0) {
                zone->SourceChangeBusy(1);
                command->SetGap(Type() == 10074 ? 10500 : 4500);
            } else {
                command->SetGap(3500);
            }
            // Makes OnComponentIdle query all zones once, more than 11 seconds from now, when the
            // receiver can report its real state.
            m_bRefreshPending = 1;
            m_statusTimer.Restart();
        }
        link->AddCommand(command);
    }
    const int inputType = source->InputID();
    auto* select = new CDenonAVRCommand(denon::InputSelectCommand(Type(), inputType, index).c_str());
    select->SetZoneKey(index);
    select->SetReplyTimeout(kSourceReplyTimeout);
    link->AddCommand(select);
    m_nRequestedInput = inputType;
    m_requestTimer.Restart();
    // Drops a source report still waiting to be accepted; otherwise the idle pass could register
    // that older input over the one just chosen.
    m_nPendingInput = -1;
    m_pPendingZone = nullptr;
    m_sourceReportTimer.Restart();
    // The new source is shown at once, without waiting for the receiver's reply.
    zone->RegisterSourceIsOn(source->ID());
    return 1;
}

int CDenonAVR::ZoneCommand(CAudioZone* zone, int command, int, int) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    if (!zone) {
        AssertWrap(kSource, 1073);
        return 0;
    }
    const int index = ZoneIndex(zone);
    if (index < 0) return 0;
    switch (command) {
        case kCmdMuteToggle:
            return SetMute(zone, zone->MuteState() == 0 ? 1 : 0);
        case kCmdZoneOn:
            // Selecting the zone's default source powers it on the way.
            if (zone->SetDefaultSource()) return 1;
            return Send(denon::ZonePowerCommand(Type(), index, true), index);
        case kCmdZoneOff: {
            Trace("\nTurnZoneOff zone %d", index);
            // Waiting commands of the zone go first, so that a queued selection cannot follow the
            // power-off.
            if (CDenonAVRInterface* link = GetInterface()) link->RemoveZoneCommands(index);
            RegisterZoneOff(zone);
            return Send(denon::ZonePowerCommand(Type(), index, false), index);
        }
        default:
            return 0;
    }
}

// The zone keeps the source it had, for when it is turned on again.
void CDenonAVR::RegisterZoneOff(CAudioZone* zone) {
    // Saved only while a source is active, so switching off a zone without one keeps the index
    // stored earlier.
    if (zone->ActiveSourceID() >= 0) zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
    zone->RegisterIsOn(0, 1);
}

int CDenonAVR::ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    // The base class goes first and can refuse; only then is the option's stored data sent, which
    // is the command text itself.
    if (!CAudioZoneCtlr::ExecuteListenMode(client, zone, category, option)) return 0;
    CModeCategory* mode = ModeCategory(category);
    if (!mode) return 0;
    CQMString data = mode->OptionData(option);
    return Send(static_cast<const char*>(data), -1, kListenModeReplyTimeout);
}

int CDenonAVR::NCommands() { return denon::ReceiverCommandCount(Type()); }

CQMString CDenonAVR::CommandName(int index) { return CQMString(denon::ReceiverCommandName(index).c_str()); }

int CDenonAVR::ExecuteCommand(CServerClient*, int index) {
    Trace("\nExecuteCommand: %s", denon::ReceiverCommandName(index).c_str());
    if (Type() < 10074) return 0;
    if (index < 0 || index > denon::kLastReceiverCommand) return 1;
    return Send(denon::ReceiverCommandText(index), -1, 0);
}

int CDenonAVR::SoundAdjustmentsAvailable(CAudioZone*) { return denon::IsOlderModel(Type()) ? 0 : 1; }

int CDenonAVR::AdjustSound(CAudioZone* zone, int which, int level) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    const int index = ZoneIndex(zone);
    if (index < 0) return 0;
    if (index == 0 && m_bToneDisabled) {
        // Tone control is off until the receiver says otherwise: switch it on first.
        if (denon::IsSeries12(Type()) || denon::IsSeries11(Type()) || denon::IsMarantzD(Type())) {
            Send("PSTONE CTRL ?");
            Send("PSTONE CTRL ON");
        } else {
            Send("PSTONE DEFEAT ?");
            Send("PSTONE DEFEAT OFF");
        }
    }
    if (which != 0 && which != 1) return 0;
    const bool bass = which == 0;
    // Whole-number steps around a middle of 50: level 50 gives 50 in every zone, while level 100
    // gives 56 in the main zone and 60 in the others.
    const int receiverLevel = index == 0 ? (level + 2) / 8 + 44 : (level + 2) / 5 + 40;
    Trace(bass ? "\nAdjust Bass %d  (AVR %d)" : "\nAdjust Treble %d  (AVR %d)", level, receiverLevel);
    CDenonAVRZone* denonZone = DenonZone(index);
    int& last = bass ? denonZone->lastBass : denonZone->lastTreble;
    // Several levels share one receiver step, so a command goes out only when the step changes;
    // the zone still records the exact level below.
    if (receiverLevel != last) {
        const std::string zonePrefix = index == 0 ? std::string() : ZoneNumberPrefix(index);
        Send(zonePrefix + (bass ? "PSBAS " : "PSTRE ") + TwoDigits(receiverLevel));
        last = receiverLevel;
    }
    zone->SoundAttrib(which, level);
    m_toneTimer.Restart();
    return 1;
}

void CDenonAVR::QueryZoneStatus(CAudioZone* zone) {
    if (!zone) return;
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    Trace("QueryZoneStatus %d", zone->LogicalID());
    // The main zone needs separate queries for power, source and volume, the second and third are
    // covered by one, and the fourth is asked on two types only. Each query carries the zone index
    // as its key.
    const int index = ZoneIndex(zone);
    switch (index) {
        case 0:
            Send("ZM?", index);
            Send("SI?", index);
            Send("MV?", index);
            break;
        case 1:
        case 2:
            Send(denon::ZonePrefix(Type(), index) + "?", index);
            break;
        case 3:
            if (Type() == 10080 || Type() == 10139) Send("Z4?", index);
            break;
        default:
            break;
    }
}

void CDenonAVR::QueryAllZones() {
    for (int i = 0; i < NZones(); ++i) QueryZoneStatus(Zone(i));
}

void CDenonAVR::QuerySystemStatus() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    Trace("Query System Status ...");
    // Restarted so that the refresh and the ping in the idle pass count from this query.
    m_statusTimer.Restart();
    Send("PW?");
    QueryAllZones();
}

void CDenonAVR::OnComponentIdle() {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    CDenonAVRInterface* link = GetInterface();
    if (!link) return;
    // A main-zone source report nobody asked for counts once the receiver has settled.
    if (m_nPendingInput >= 0 && m_pPendingZone && m_sourceReportTimer.Elapsed() > kQuietSourceMs) {
        if (CAudioSource* source = FindSourceByInputID(m_nPendingInput)) m_pPendingZone->RegisterCurrentSource(source->ID());
        SetTunerQuery(m_nPendingInput);
        m_nPendingInput = -1;
        m_pPendingZone = nullptr;
    }
    // Queries wait for an empty queue, so they do not pile up behind a user's commands. The count
    // is read once, so all that are due may be queued in the same pass.
    if (link->CommandCount() < 1) {
        if (m_bRefreshPending && m_statusTimer.Elapsed() > kRefreshMs) {
            QueryAllZones();
            m_bRefreshPending = 0;
            // Also keeps the ping below from firing in this pass, since its 15 seconds start over
            // here.
            m_statusTimer.Restart();
        }
        // Each tuner flag is cleared once its queries are queued, so one request asks once; the
        // model decides which AM and FM spelling is used.
        if (m_bQueryAmFm) {
            const bool bandCommands = denon::IsSeries08(Type()) || denon::IsSeries10(Type());
            Send(bandCommands ? "TMAN?" : "TM?");
            Send(bandCommands ? "TFAN?" : "TF?");
            m_bQueryAmFm = 0;
        }
        if (m_bQueryXm) {
            Send("TFXM?");
            Send("XM?");
            m_bQueryXm = 0;
        }
        if (m_bQuerySirius) {
            Send("TFST?");
            Send("ST?");
            m_bQuerySirius = 0;
        }
        if (m_bQueryHd) {
            Send("TFHD?");
            m_bQueryHd = 0;
        }
        // A receiver that never answered is asked again now and then.
        if (!m_bReceiverOn && m_statusTimer.Elapsed() > kPingMs) {
            Trace("\nPing ...");
            link->AddCommand(new CDenonAVRCommand("PW?"));
            QueryAllZones();
            m_statusTimer.Restart();
        }
    }
    CAudioZoneCtlr::OnComponentIdle();
}
