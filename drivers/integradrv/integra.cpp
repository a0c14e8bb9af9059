#include "integra.h"

#include <cstdio>

#include "integrai.h"
#include "integramodels.h"
#include "integrareceiverlink.h"
#include "integraoutput.h"
#include "integrawords.h"
#include "integrazone.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/audio/audiosource.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/links/bridge.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/idserver.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/house/systemfamily.h"
#include "varkel/audio/tablayoutmanager.h"

using namespace integra;

namespace {
constexpr const char* kSource = "integra";
constexpr int kFamilyAudio = 10;
constexpr int kFamilyOutputs = 16;
constexpr int kPowerGapMs = 1500;
constexpr std::uint32_t kStatusPollMs = 20000;
constexpr std::uint32_t kOffPollMs = 60000;
constexpr std::uint32_t kKeepAliveMs = 20000;
constexpr int kCommandMainZoneOn = 1334, kCommandMainZoneOff = 1335;

struct CReceiverCommand {
    const char* name;
    const char* text;
};
const CReceiverCommand kReceiverCommands[] = {
    {"Next Listen Mode", "!1LMDUP"},  {"Previous Listen Mode", "!1LMDDOWN"},
    {"Next Late Night Level", "!1LTNUP"}, {"osd: MENU", "!1OSDMENU"},
    {"osd: UP", "!1OSDUP"},           {"osd: DOWN", "!1OSDDOWN"},
    {"osd: RIGHT", "!1OSDRIGHT"},     {"osd: LEFT", "!1OSDLEFT"},
    {"osd: ENTER", "!1OSDENTER"},     {"osd: EXIT", "!1OSDEXIT"},
};
constexpr int kNReceiverCommands = static_cast<int>(std::size(kReceiverCommands));

// The inputs that an internal tuner feeds, the tuner types that may feed them, and the report
// line when a tuner is taken from another receiver.
struct CTunerInput {
    int code;
    int type, otherType;
    int slot;
    int relinkLine;
};
const CTunerInput kTunerInputs[] = {
    {kInputAmFm, 11004, 11052, CIntegra::kTunerAmFm, 1753},
    {kInputXm, 11018, 11018, CIntegra::kTunerXm, 1772},
    {kInputSirius, 11051, 11051, CIntegra::kTunerSirius, 1791},
};

bool HasTriggerOutputs(int type) {
    return (type >= 10090 && type <= 10094) || (type >= 10131 && type <= 10134) || (type >= 10154 && type <= 10158);
}

bool IsOlderModel(int type) { return type == 10003 || type == 10031; }
}  // namespace

CIntegra::CIntegra(CSystemComponentDef* def)
    : CAudioZoneCtlr(def), CTraceProducer(def->TypeName()), m_pModel(IntegraModel(def->TypeID())) {
    m_nBaseSettings[0] = 1;
    m_nBaseSettings[1] = 1;
    m_nBaseSettings[2] = 2;
    if (!m_pModel) return;
    for (int i = 0; i < m_pModel->nZones; ++i) {
        auto* zone = new CIntegraZone(this);
        zone->SetLogicalID(i);
        AddZone(zone);
    }
    for (int code : m_pModel->sources) {
        auto* source = new CAudioSource();
        source->SetInputID(code);
        source->SetConfigName(IntegraInputName(code));
        source->SetInputName(IntegraInputName(code));
        AddSource(source);
    }
    AddCodeCategory("Listen Modes", m_pModel->listenModes);
    if (!m_pModel->pliizModes.empty()) AddCodeCategory("PLIIz,Audyssey", m_pModel->pliizModes);
    if (m_pModel->hasDolbyDigital) AddCodeCategory("Dolby Digital", IntegraDolbyDigitalModes());
    if (m_pModel->hasNightMode) {
        CModeCategory* night = AddModeCategory("Night Mode");
        night->AddOption("Late Night Off", CQMString("!1LTN00"));
        night->AddOption("Late Night Low", CQMString("!1LTN01"));
        night->AddOption("Late Night High", CQMString("!1LTN02"));
    }
}

CIntegra::~CIntegra() = default;

void CIntegra::AddCodeCategory(const char* name, const std::vector<int>& codes) {
    CModeCategory* category = AddModeCategory(name);
    for (int code : codes)
        category->AddOption(IntegraListenModeName(code, ComponentType()), static_cast<std::uint8_t>(code));
}

CIntegraInterface* CIntegra::Link() const {
    CBridge* bridge = Bridge();
    return bridge ? dynamic_cast<CIntegraInterface*>(bridge->DeviceInterface()) : nullptr;
}

CIntegraZone* CIntegra::IntegraZone(int index) const { return dynamic_cast<CIntegraZone*>(Zone(index)); }

int CIntegra::ZoneIndex(const CAudioZone* zone) const {
    return zone && zone->Controller() == this ? zone->LogicalID() : -1;
}

int CIntegra::LocalZoneIndex(const CAudioZone* zone) const {
    const int index = ZoneIndex(zone);
    return index >= 0 ? index : 0;
}

void CIntegra::Command(const std::string& text, int expectReply, int gap) {
    CIntegraInterface* link = Link();
    if (!link) return;
    link->AddCommand(new CIntegraCommand(m_bNetwork, text, expectReply, gap));
    m_powerTimer.Restart();
}

void CIntegra::Query(const std::string& text) {
    if (CIntegraInterface* link = Link()) link->AddQuery(new CIntegraCommand(m_bNetwork, text, 1, 0));
}

void CIntegra::RegisterZoneCommands() {
    if (NZones() < 1) return;
    CEventServer::CheckCommand(Zone(0)->ID(), kCommandMainZoneOn, kFamilyAudio, 1);
    CEventServer::CheckCommand(Zone(0)->ID(), kCommandMainZoneOff, kFamilyAudio, 1);
}

int CIntegra::ReadData(CQMFile* file, int version) {
    if (!ReadClientData(file, version) || !CAudioZoneCtlr::ReadData(file, version)) return 0;
    RegisterZoneCommands();
    return 1;
}

int CIntegra::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioZoneCtlr::WriteData(file, version) ? 1 : 0;
}

void CIntegra::Install() {
    for (int i = 0; i < NZones(); ++i) {
        CQMString name;
        name.Format("Zone %d", i + 1);
        Zone(i)->SetID(CIDServer::NewID());
        Zone(i)->SetName(name);
    }
    if (NZones() > 0) Zone(0)->SetName("MainZone");
    for (int i = 0; i < MaxSources(); ++i) Source(i)->SetID(CIDServer::NewID());
    CAudioZoneCtlr::Install();
    RegisterZoneCommands();
}

void CIntegra::UnInstall() {
    UnlinkTuners();
    CAudioZoneCtlr::UnInstall();
    CIntegraOutput* output = FindTriggerOutput();
    CSystem* system = CSystem::Instance();
    CSystemFamily* outputs = system ? system->FamilyByFamily(kFamilyOutputs) : nullptr;
    if (output && outputs) outputs->DeleteComponent(output);
}

void CIntegra::OnComponentInit() {
    LinkTuners();
    if (NZones() > 0) CEventServer::CheckCommand(Zone(0)->ID(), kCommandMainZoneOn, kFamilyAudio, 1);
}

void CIntegra::OnPostSystemInit() {
    if (CIntegraInterface* link = Link()) {
        m_bNetwork = link->IsNetwork();
        Trace(m_bNetwork ? "> Ethernet Bridge" : "> RS-232 Bridge");
    } else {
        AssertWrap(kSource, 583);
    }
    if (HasTriggerOutputs(ComponentType()) && !FindTriggerOutput()) CreateTriggerOutputs();
}

void CIntegra::CreateTriggerOutputs() {
    CSystem* system = CSystem::Instance();
    CSystemFamily* outputs = system ? system->FamilyByFamily(kFamilyOutputs) : nullptr;
    auto* output = outputs ? dynamic_cast<CIntegraOutput*>(outputs->AddNewComponent(kOutputType, Name(), 1)) : nullptr;
    if (!output) return;
    output->m_nReceiverID = ID();
    output->AddTriggerPoints();
    system->NotifyWrite();
}

CIntegraOutput* CIntegra::FindTriggerOutput() {
    CSystem* system = CSystem::Instance();
    for (int i = 0, n = system ? system->NGenOutputs() : 0; i < n; ++i) {
        auto* output = dynamic_cast<CIntegraOutput*>(system->OutputController(i));
        if (output && output->ComponentType() == kOutputType && output->m_nReceiverID == ID()) return output;
    }
    return nullptr;
}

void CIntegra::OnComponentIdle() {
    Poll();
    CAudioZoneCtlr::OnComponentIdle();
}

// Nothing is asked before the link is up: opening or connecting clears the queues. The first
// poll, and the one after every reconnection, asks for the state of every zone, which may have
// changed at the receiver while the link was down.
void CIntegra::Poll() {
    CIntegraInterface* link = Link();
    if (!link || link->NQueuedCommands() != 0) return;
    if (m_bLinkUp.exchange(0)) {
        QueryEveryZone();
        m_bFirstPoll = 0;
        m_messageTimer.Restart();
        m_statusTimer.Restart();
        return;
    }
    if (m_bFirstPoll) return;
    if (IsOlderModel(ComponentType())) {
        PollOlderModel();
        return;
    }
    if (m_bNetwork && m_messageTimer.Elapsed() > kKeepAliveMs) {
        Query("!1PWRQSTN");
        m_messageTimer.Restart();
    }
}

void CIntegra::PollOlderModel() {
    if (m_statusTimer.Elapsed() <= kStatusPollMs) return;
    Trace("POSTING STATUS QUERIES");
    for (int i = 0; i < NZones(); ++i) {
        CAudioZone* zone = Zone(i);
        if (!CTabLayoutManager::Instance().HasAnyTabID(zone->ID())) continue;
        if (zone->IsOn()) {
            QueryZoneStatus(i, 1);
            QueryZoneVolume(i);
            m_powerTimer.Restart();
        } else if (i == 0 && m_powerTimer.Elapsed() > kOffPollMs) {
            QueryZoneStatus(0, 0);
            m_powerTimer.Restart();
        }
    }
    m_statusTimer.Restart();
}

void CIntegra::QueryEveryZone() {
    for (int i = 0; i < NZones(); ++i) {
        QueryZoneStatus(i, 1);
        QueryZoneVolume(i);
    }
}

void CIntegra::Connected(int connected) {
    if (connected) m_bLinkUp = 1;
}

void CIntegra::QueryZoneStatus(int zoneIndex, int withSource) {
    if (zoneIndex < 0 || zoneIndex >= kMaxZones) return;
    Query(ZoneText(zoneIndex, kPower, "QSTN"));
    if (!withSource) return;
    Query(ZoneText(zoneIndex, kSourceSelect, "QSTN"));
    CAudioTuner* tuner = zoneIndex == 0 && NZones() > 0 ? Zone(0)->ActiveTuner() : nullptr;
    if (!tuner) return;
    Query(tuner->IsSiriusTuner() ? "!1SCHQSTN" : tuner->IsXMTuner() ? "!1XCHQSTN" : "!1TUNQSTN");
}

void CIntegra::QueryZoneVolume(int zoneIndex) {
    if (zoneIndex >= 0 && zoneIndex < kMaxZones) Query(ZoneText(zoneIndex, kVolume, "QSTN"));
}

void CIntegra::ClientActivatedZone(CAudioZone* zone) {
    const int index = ZoneIndex(zone);
    Trace("ClientActivatedZone %d", index);
    QueryZoneStatus(index, 1);
    QueryZoneVolume(index);
}

CQMString CIntegra::SourceName(CAudioSource* source) {
    return source ? IntegraInputName(source->InputID()) : "Error";
}

void CIntegra::SetZonePower(CAudioZone* zone, int on) {
    const int index = ZoneIndex(zone);
    if (index < 0 || index >= kMaxZones) return;
    Command(ZoneText(index, kPower, on ? "01" : "00"), 1, kPowerGapMs);
}

int CIntegra::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int index = ZoneIndex(zone);
    const int sourceIndex = SourceIndex(source);
    if (index < 0 || index >= kMaxZones || sourceIndex < 0) return 0;
    Trace("\nSetActiveSource zone %d source idx %d", index + 1, sourceIndex);
    if (!zone->IsOn()) SetZonePower(zone, 1);
    zone->RegisterIsOn(1, 1);
    const int code = source->InputID();
    Command(ZoneText(index, kSourceSelect, Hex2(code == kInputAmFm ? m_nTunerBand : code)), 0, 0);
    // Kept as the source's own code, the one a source report is compared in.
    m_requestedSource[index] = code;
    m_sourceChangeTimer.Restart();
    return 1;
}

int CIntegra::SetMute(CAudioZone* zone, int mute) {
    const int index = ZoneIndex(zone);
    if (index < 0 || index >= kMaxZones) return 0;
    Trace("SetMute %d, zone %d", mute, index + 1);
    Command(ZoneText(index, kMute, mute ? "01" : "00"), 0, 0);
    return 1;
}

int CIntegra::SetZoneVolume(CAudioZone* zone, int volume) {
    const int index = ZoneIndex(zone);
    CIntegraInterface* link = Link();
    if (index < 0 || index >= kMaxZones || !link) return 0;
    link->RemoveVolumeCommands(index);
    auto* command = new CIntegraCommand(m_bNetwork, ZoneText(index, kVolume, Hex2(volume)), 0, 0);
    command->m_nKey = index;
    link->AddCommand(command);
    m_powerTimer.Restart();
    m_volumeTimer.Restart();
    return 1;
}

int CIntegra::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap(kSource, 877);
        return 0;
    }
    switch (command) {
    case kCmdMuteToggle:
        return SetMute(zone, zone->MuteState() ? 0 : 1);
    case kCmdZoneOn:
        if (zone->SetDefaultSource()) return 1;
        SetZonePower(zone, 1);
        zone->RegisterIsOn(1, 1);
        return 1;
    case kCmdZoneOff:
        SetZonePower(zone, 0);
        zone->RegisterIsOn(0, 1);
        return 1;
    }
    return 0;
}

int CIntegra::ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) {
    if (!CAudioZoneCtlr::ExecuteListenMode(client, zone, category, option)) return 0;
    CModeCategory* mode = ModeCategory(category);
    if (!mode) return 0;
    const std::string byCode = "!1LMD" + Hex2(mode->OptionBYTE(option));
    const bool newer = ComponentType() >= kFirstNewerType;
    if (category == 0 || (category == 1 && newer) || (category == 2 && newer)) {
        Command(byCode, 0, 0);
    } else if (category == 1) {
        CQMString text = mode->OptionData(option);
        text.ConvertTochar();
        Command(static_cast<const char*>(text), 0, 0);
    }
    return 1;
}

int CIntegra::NCommands() { return kNReceiverCommands; }

CQMString CIntegra::CommandName(int index) {
    return index >= 0 && index < kNReceiverCommands ? kReceiverCommands[index].name : "ERROR";
}

int CIntegra::ExecuteCommand(CServerClient*, int index) {
    if (index < 0 || index >= kNReceiverCommands) return 0;
    Command(kReceiverCommands[index].text, 0, 0);
    return 1;
}

void CIntegra::NotifyAudioSysComponentsChanged(int, int) { LinkTuners(); }
void CIntegra::NotifySourceConfigChanged(CAudioSource*) { LinkTuners(); }

int CIntegra::SetTrigger(int point, int on) {
    if (!Link()) return 0;
    Command("!1TG" + std::string(1, static_cast<char>('A' + point)) + (on ? "01" : "00"), 1, 0);
    return 1;
}

void CIntegra::LinkTuners() {
    for (int& source : m_tunerSource) source = -1;
    for (CAudioTuner*& tuner : m_tuners) tuner = nullptr;
    CSystem* system = CSystem::Instance();
    if (!system) return;
    for (int i = 0; i < MaxSources(); ++i) {
        CAudioSource* source = Source(i);
        if (source->SysCompID() == CAudioSource::kNoComponent) continue;
        CAudioTuner* tuner = system->AudioTunerByID(source->SysCompID());
        auto* link = dynamic_cast<CIntegraReceiverLink*>(tuner);
        if (!link) continue;
        for (const CTunerInput& input : kTunerInputs) {
            if (source->InputID() != input.code ||
                (tuner->ComponentType() != input.type && tuner->ComponentType() != input.otherType))
                continue;
            m_tunerSource[input.slot] = source->ID();
            m_tuners[input.slot] = tuner;
            if (link->ReceiverLink() && link->ReceiverLink() != this) AssertWrap(kSource, input.relinkLine);
            link->SetReceiverLink(this);
        }
    }
}

void CIntegra::UnlinkTuners() {
    for (CAudioTuner* tuner : m_tuners)
        if (auto* link = dynamic_cast<CIntegraReceiverLink*>(tuner)) link->SetReceiverLink(nullptr);
}
