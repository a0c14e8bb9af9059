#include "drivers/marantzdrv/marantzsr.h"

#include <cstdio>

#include "common/qmmsg.h"
#include "drivers/marantzdrv/marantzcommand.h"
#include "drivers/marantzdrv/marantzi.h"
#include "drivers/marantzdrv/marantzsrtuner.h"
#include "drivers/marantzdrv/marantzsrzone.h"
#include "drivers/marantzdrv/marantztypes.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiosource.h"
#include "varkel/links/bridge.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/idserver.h"
#include "varkel/system/system.h"

using marantz::Model;

namespace {

constexpr const char* kSource = "marantzSR";
constexpr int kAudioFamily = 10;
constexpr int kReceiverCommand = 1334;
constexpr int kCommandsCommand = 1335;
constexpr int kSR8500Flags = 0x8000;
constexpr int kZoneASpeakerChoice = 4;
constexpr std::uint32_t kNoCommandYetMs = 1000000;

// Settings saved before these versions lack the models' later zones.
constexpr int kSR6004LastThreeZoneVersion = 283;
constexpr int kSR8002FirstFullVersion = 317;

}  // namespace

CMarantzSR::CMarantzSR(CSystemComponentDef* def)
    : CAudioZoneCtlr(def),
      CTraceProducer(TypeName()),
      m_model(marantz::SRModelFor(ComponentType())),
      m_cAutoStatusLevel(m_model.startLevel) {
    SetComponentFlags(Model() == Model::kSR8500 ? kSR8500Flags : 0);
    for (int i = 0; i < m_model.zones; ++i) AddZone(new CMarantzSRZone(this));
    for (const marantz::CSourceRow& row : marantz::Sources(Model())) {
        auto* source = new CAudioSource();
        source->SetInputName(CQMString(row.name));
        source->SetInputID(static_cast<unsigned char>(row.input));
        AddSource(source);
    }
    m_nSourceCount = MaxSources();
    marantz::AddListenModes(this, Model());
    // No command has been sent yet: the receiver's first reports are never taken for echoes.
    for (CQMTimer* timer : {&m_sourceTimer, &m_volumeTimer, &m_toneTimer}) timer->SetElapsed(kNoCommandYetMs);
}

CMarantzSR::~CMarantzSR() { UnbindTuners(); }

void CMarantzSR::InstallZones(int firstExtra) {
    const std::vector<marantz::CZoneRow> zones = marantz::ExtraZones(m_model);
    for (int i = firstExtra; i <= static_cast<int>(zones.size()) && i < NZones(); ++i) {
        Zone(i)->SetName(CQMString(zones[static_cast<std::size_t>(i - 1)].name));
        Zone(i)->SetLogicalID(zones[static_cast<std::size_t>(i - 1)].logicalId);
    }
}

void CMarantzSR::Install() {
    for (int i = 0; i < NZones(); ++i) Zone(i)->SetID(CIDServer::NewID());
    Zone(0)->SetName(CQMString("Main Zone"));
    Zone(0)->SetLogicalID(0);
    CAudioServer::Instance()->TabLayoutManager()->AppendAllTabID(Zone(0)->ID(), 0);
    InstallZones(1);
    for (int i = 0; i < MaxSources(); ++i) {
        Source(i)->SetID(CIDServer::NewID());
        CQMString name;
        name.Format("IN %d", i + 1);
        Source(i)->SetConfigName(name);
    }
    CAudioZoneCtlr::Install();
    CEventServer::CheckCommand(Zone(0)->ID(), kReceiverCommand, kAudioFamily, 1);
    if (Model() != Model::kSR5005) CEventServer::CheckCommand(Zone(0)->ID(), kCommandsCommand, kAudioFamily, 1);
}

void CMarantzSR::UnInstall() {
    UnbindTuners();
    CAudioZoneCtlr::UnInstall();
}

void CMarantzSR::UnbindTuners() {
    for (CMarantzSRTuner*& tuner : m_tuners) {
        if (tuner) tuner->Bind(nullptr, tuner->InputCharacter());
        tuner = nullptr;
    }
}

void CMarantzSR::ForgetTuner(const CMarantzSRTuner* tuner) {
    for (CMarantzSRTuner*& bound : m_tuners)
        if (bound == tuner) bound = nullptr;
}

void CMarantzSR::BindInternalTuners() {
    // A tuner taken off its input no longer steers through this receiver.
    UnbindTuners();
    CSystem* system = CSystem::Instance();
    const char amFmInput = Model() == Model::kSR5005 ? 'E' : 'F';
    for (int i = 0; system && i < MaxSources(); ++i) {
        CAudioSource* source = Source(i);
        if (source->SysCompID() == CAudioSource::kNoComponent) continue;
        auto* tuner = dynamic_cast<CMarantzSRTuner*>(system->AudioTunerByID(source->SysCompID()));
        if (!tuner) continue;
        const char input = static_cast<char>(source->InputID());
        TunerSlot slot = kTunerSlots;
        switch (tuner->ComponentType()) {
            case marantz::kInternalTuner:
            case marantz::kInternalHDTuner:
                slot = input == amFmInput ? kTuner1 : input == 'J' ? kTuner2 : kTunerSlots;
                break;
            case marantz::kInternalXMTuner: slot = input == 'J' ? kXMTuner : kTunerSlots; break;
            case marantz::kInternalSiriusTuner: slot = input == 'K' ? kSiriusTuner : kTunerSlots; break;
            default: continue;
        }
        if (slot == kTunerSlots) {
            AssertWrap(kSource, 2166);
            Trace("Error: Internal Tuner assigned to input %d", i);
            // One bound on its right input as well (or by another receiver) stays bound.
            if (!tuner->Receiver()) tuner->Bind(nullptr, CMarantzSRTuner::kWrongInput);
            continue;
        }
        m_tuners[slot] = tuner;
        tuner->Bind(this, input);
    }
    char level = '7';
    if (ComponentType() < marantz::kSR6004Type) level = '5';
    else if (m_tuners[kXMTuner] || m_tuners[kSiriusTuner] ||
             (m_tuners[kTuner1] && m_tuners[kTuner1]->ComponentType() == marantz::kInternalHDTuner))
        level = 'F';
    if (level == m_cAutoStatusLevel) return;
    m_cAutoStatusLevel = level;
    Queue(std::string("AST:") + level);
}

int CMarantzSR::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioZoneCtlr::WriteData(file, version) ? 1 : 0;
}

int CMarantzSR::ReadData(CQMFile* file, int version) {
    int zoneCount = m_model.zones;
    if (marantz::IsSR6004Kind(Model()) && version <= kSR6004LastThreeZoneVersion) zoneCount = 3;
    if (marantz::IsSR8002Kind(Model()) && version < kSR8002FirstFullVersion) zoneCount = 3;
    if (!ReadClientData(file, version)) return 0;
    if (!CAudioZoneCtlr::ReadData(file, version, m_nSourceCount, zoneCount)) return 0;
    const bool lastZoneNew = Zone(NZones() - 1)->ID() == CMarantzSRZone::kNotInstalled;
    // A zone the saved settings did not hold is installed now, and the zones before it take the
    // names and logical ids they have on a new receiver.
    const auto installZone = [this](int index, int line) {
        if (Zone(index)->ID() != CMarantzSRZone::kNotInstalled) AssertWrap(kSource, line);
        Zone(index)->SetID(CIDServer::NewID());
    };
    switch (Model()) {
        case Model::kSR6004:
        case Model::kSR5004:
            if (lastZoneNew) {
                Zone(NZones() - 1)->SetID(CIDServer::NewID());
                InstallZones(1);
            }
            Zone(0)->SoundAttrib(5, -1);
            break;
        case Model::kSR7002:
            if (lastZoneNew) {
                InstallZones(1);
                installZone(2, 482);
            }
            break;
        case Model::kSR8002:
            if (lastZoneNew) {
                InstallZones(1);
                installZone(3, 465);
                installZone(4, 467);
            }
            break;
        default:
            break;
    }
    return 1;
}

int CMarantzSR::LoadConfigDropList(CQMMSG* msg) {
    if (!msg) return 0;
    const int current = NZones() > 1 && Zone(1)->LogicalID() == kZoneASpeakerChoice ? kZoneASpeakerChoice : 1;
    msg->PutInt(current);
    msg->PutInt(2);
    msg->PutString(CQMString("Zone A: use Pre out"));
    msg->PutInt(1);
    msg->PutString(CQMString("Zone A: use Speaker out"));
    msg->PutInt(kZoneASpeakerChoice);
    return 1;
}

void CMarantzSR::SetConfigDropList(int value) {
    if (NZones() > 1) Zone(1)->SetLogicalID(value == kZoneASpeakerChoice ? kZoneASpeakerChoice : 1);
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

CQMString CMarantzSR::SourceName(CAudioSource* source) { return source ? source->InputName() : CQMString(); }

CQMString CMarantzSR::CommandName(int position) {
    const auto& commands = marantz::Commands(Model());
    if (position < 0 || position >= static_cast<int>(commands.size())) return CQMString("ERROR");
    return CQMString(commands[static_cast<std::size_t>(position)].name);
}

int CMarantzSR::SoundAdjustmentsAvailable(CAudioZone* zone) {
    return ZoneIndex(zone) == 0 && Model() != Model::kSR5005 ? 1 : 0;
}

CMarantzInterface* CMarantzSR::MarantzInterface() { return MarantzLinkOf(this); }

int CMarantzSR::QueueCommand(CMarantzCommand* command) { return QueueOn(MarantzInterface(), command); }

int CMarantzSR::Queue(const std::string& text, int replyTimeout, int holdOff) {
    auto* command = new CMarantzCommand(text.c_str());
    if (replyTimeout >= 0) command->SetReplyTimeout(replyTimeout);
    if (holdOff >= 0) command->SetHoldOff(holdOff);
    return QueueCommand(command);
}

void CMarantzSR::Connected(int connected) {
    if (!connected) return;
    Queue(std::string("AST:") + m_cAutoStatusLevel);
    QueryZoneStatus(Zone(0));
}

void CMarantzSR::ClientActivatedZone(CAudioZone* zone) {
    Trace("ClientActivatedZone zone %d", ZoneIndex(zone));
    QueryZoneStatus(zone);
}

void CMarantzSR::QueryZoneStatus(CAudioZone* zone) {
    if (!zone) return;
    static const char* const kQueries[][3] = {
        {"PWR:?", "SRC:?", "VOL:?"}, {"MPW:?", "MSC:?", "MVL:?"}, {"MPW=?", "MSC=?", "MVL=?"},
        {"MSP:?", "SSC:?", "MSV:?"}, {"MSP:?", "MSC:?", "MSV:?"}, {"MSP=?", "MSC=?", "MSV=?"},
    };
    const int logicalId = zone->LogicalID();
    Trace("QueryZoneStatus %d", logicalId);
    if (logicalId < 0 || logicalId > 5) return;
    for (const char* query : kQueries[logicalId]) Queue(query);
}

void CMarantzSR::OnComponentIdle() {
    CMarantzInterface* link = MarantzInterface();
    if (!link) return;
    if (link->NQueuedCommands() <= 0 && m_replyTimer.Elapsed() > static_cast<std::uint32_t>(m_nStatusPeriod)) {
        Queue("AST:?");
        m_replyTimer.Restart();
    }
    CAudioZoneCtlr::OnComponentIdle();
}
