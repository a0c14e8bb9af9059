#include "drivers/lexicondrv/lexicon.h"

#include <algorithm>

#include "drivers/lexicondrv/lexiconinputs.h"
#include "drivers/lexicondrv/lexicontuner.h"
#include "drivers/lexicondrv/lexiconzone.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/house/eventserver.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/audio/tablayoutmanager.h"

namespace {

constexpr int kFamilyAudio = 10;

struct CNamedPair {
    const char* name;
    std::uint8_t x, y;
};

constexpr CNamedPair kListenModes[] = {
    {"Logic 7", 0x0D, 0xF2}, {"Stereo", 0x1F, 0xE0},    {"Dolby", 0x0C, 0xF3},     {"DTS", 0x0F, 0xF0},
    {"DSP", 0x90, 0x6F},     {"Next Mode", 0x1A, 0xE5}, {"Prev Mode", 0x1B, 0xE4},
};

constexpr CNamedPair kCommands[] = {
    {"osd: Show MENU", 0x09, 0xF6}, {"osd: UP", 0x01, 0xFE},     {"osd: DOWN", 0x1D, 0xE2},
    {"osd: LEFT", 0x0A, 0xF5},      {"osd: RIGHT", 0x08, 0xF7},  {"osd: SELECT", 0x3A, 0xC5},
    {"osd: EXIT Menu", 0x95, 0x6A},
};

constexpr CNamedPair kStandby = {"Standby, power off", 0x9B, 0x64};
// The main zone's standby pair is the one that does not add up to FF; kept as the receiver is
// driven today.
constexpr CNamedPair kZoneStandby[] = {{"main", 0x06, 0xC9}, {"zone 2", 0x46, 0xB9}};

}  // namespace

CLexicon::CLexicon(CSystemComponentDef* def)
    : CAudioZoneCtlr(def), CDeviceInterface(kBufferSize, 30000, TypeName()), m_queue(*this, "Command timed out") {
    AddZone(new CLexiconZone(this));
    AddZone(new CLexiconZone(this));
    for (const CLexiconInput& input : kLexiconInputs) {
        auto* source = new CAudioSource;
        source->SetInputName(CQMString(input.name));
        AddSource(source);
    }
    CModeCategory* modes = AddModeCategory(CQMString("Listen Modes"));
    for (const CNamedPair& mode : kListenModes) modes->AddOption(CQMString(mode.name), mode.x);
    m_nBaseSettings[0] = 1;
    m_nBaseSettings[1] = 1;
    m_nBaseSettings[2] = 2;
    m_nFeatures = 0;
    SetDefaultSerial(0, 38400, 0, 0, 8, 1);
}

CLexicon::~CLexicon() {
    UnlinkTuner();
    m_queue.Clear();
}

int CLexicon::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CAudioZoneCtlr::ReadData(file, version) ? 1 : 0;
}

int CLexicon::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioZoneCtlr::WriteData(file, version) ? 1 : 0;
}

void CLexicon::Install() {
    const char* names[] = {"Main Zone", "Zone 2"};
    for (int i = 0; i < NZones(); ++i) Zone(i)->SetName(CQMString(names[i]));
    NumberZones(1);
    CAudioZoneCtlr::Install();
}

void CLexicon::OnComponentIdle() {
    if (m_bLinkPending) {
        LinkTuner();
        m_bLinkPending = 0;
    }
    CAudioZoneCtlr::OnComponentIdle();
}

void CLexicon::RegisterEventServer() {
    CAudioZoneCtlr::RegisterEventServer();
    CEventServer::CheckCommand(ID(), 1573, kFamilyAudio, 1);
    CEventServer::CheckCommand(Zone(0)->ID(), 1334, kFamilyAudio, 1);
    CEventServer::CheckCommand(Zone(0)->ID(), 1335, kFamilyAudio, 1);
}

CQMString CLexicon::SourceName(CAudioSource* source) { return source ? source->InputName() : CQMString(); }

CQMString CLexicon::CommandName(int index) {
    return CQMString(index >= 0 && index < kCommandCount ? kCommands[index].name : "ERROR");
}

CQMString CLexicon::GlobalCommandName(int index) { return CQMString(index == 0 ? kStandby.name : "ERROR"); }

void CLexicon::NotifySourceConfigChanged(CAudioSource*) { m_bLinkPending = 1; }

void CLexicon::QueueCommand(const CLexiconCommand& command) { m_queue.Add(std::make_unique<CLexiconCommand>(command)); }

void CLexicon::QueueStatusQuery(std::uint8_t code, int gapMs) {
    m_queue.AddSecond(std::make_unique<CLexiconCommand>(CLexiconCommand::Short(code, gapMs)));
}

void CLexicon::ClientActivatedZone(CAudioZone* zone) {
    const int index = ZoneIndex(zone);
    if (index < 0 || index > 1) return;
    Trace("\nClientActivatedZone: %s", static_cast<const char*>(zone->Name()));
    CQMCriticalLock lock(m_queue.Lock(), "lexicon", __LINE__);
    m_queue.ClearSecond();
    QueueStatusQuery(0x82, kQueryGapMs);
    QueueStatusQuery(0x81, kQueryGapMs);
    QueueStatusQuery(0x80);
}

int CLexicon::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int zoneIndex = ZoneIndex(zone);
    const int sourceIndex = SourceIndex(source);
    if (zoneIndex < 0 || zoneIndex > 1 || sourceIndex < 0 || sourceIndex >= kSources) return 0;
    const CLexiconInput& input = kLexiconInputs[sourceIndex];
    const CLexiconCommand select = zoneIndex == 0 ? CLexiconCommand::CodePair(input.mainX, input.mainY)
                                                  : CLexiconCommand::CodePair(input.zone2X, input.zone2Y);
    // An off zone wakes on the first packet and takes its input from the second.
    if (!zone->IsOn()) {
        CLexiconCommand wake = select;
        wake.m_nGap = kPowerOnGapMs;
        QueueCommand(wake);
        zone->RegisterSourceIsOn(source->ID());
    }
    QueueCommand(select);
    return 1;
}

int CLexicon::SetMute(CAudioZone* zone, int mute) {
    const int index = ZoneIndex(zone);
    if (index < 0 || index > 1) return 0;
    QueueCommand(CLexiconCommand::Short(static_cast<std::uint8_t>(index * 2 + (mute ? 1 : 2))));
    return 1;
}

// The receiver's scale is finer above 80: 80-100 % map to 80-90.
int CLexicon::SetZoneVolume(CAudioZone* zone, int percent) {
    const int index = ZoneIndex(zone);
    if (index < 0 || index > 1) return 0;
    percent = std::clamp(percent, 0, 100);
    const int value = percent > 80 ? percent - (percent - 80) / 2 : percent;
    const int key = zone->ID();
    m_queue.Replace([key](const CLexiconCommand& queued) { return queued.m_nKey == key; },
                    std::make_unique<CLexiconCommand>(
                        CLexiconCommand({0x84, static_cast<std::uint8_t>(index == 0 ? 0x05 : 0x06),
                                         static_cast<std::uint8_t>(value)},
                                        0, key)));
    m_volumeTimer.Restart();
    return 1;
}

int CLexicon::AdjustSound(CAudioZone* zone, int attribute, int percent) {
    if (!zone || (attribute != 0 && attribute != 1)) return 0;
    const int step = (percent + 2) / 8;
    int& last = attribute == 0 ? m_nLastBass : m_nLastTreble;
    if (step != last) {
        QueueCommand(CLexiconCommand({0x84, static_cast<std::uint8_t>(attribute == 0 ? 0x07 : 0x08),
                                      static_cast<std::uint8_t>(step)}));
        last = step;
    }
    zone->SoundAttrib(attribute, percent);
    m_toneTimer.Restart();
    return 1;
}

int CLexicon::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap("lexicon", 411);
        return 0;
    }
    if (command == kCmdZoneOn) return zone->SetDefaultSource();
    if (command != kCmdZoneOff) return 0;
    const CNamedPair& standby = kZoneStandby[ZoneIndex(zone) == 1 ? 1 : 0];
    QueueCommand(CLexiconCommand::CodePair(standby.x, standby.y));
    if (zone->ActiveSourceID() >= 0) zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
    zone->RegisterIsOn(0, 1);
    return 1;
}

int CLexicon::ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) {
    if (!CAudioZoneCtlr::ExecuteListenMode(client, zone, category, option)) return 0;
    CModeCategory* modes = ModeCategory(category);
    if (!modes) return 0;
    Trace("\nset listen mode: %s", static_cast<const char*>(modes->OptionName(option)));
    const std::uint8_t x = modes->OptionBYTE(option);
    QueueCommand(CLexiconCommand::CodePair(x, static_cast<std::uint8_t>(0xFF - x)));
    return 1;
}

int CLexicon::ExecuteCommand(CAudioZone*, int index) {
    Trace("\nExecuteCommand: %s", static_cast<const char*>(CommandName(index)));
    if (index >= 0 && index < kCommandCount) QueueCommand(CLexiconCommand::CodePair(kCommands[index].x, kCommands[index].y));
    return 1;
}

int CLexicon::ExecuteGlobalCommand(int index) {
    if (index == 0) QueueCommand(CLexiconCommand::CodePair(kStandby.x, kStandby.y));
    return 1;
}

// The tuner is the component wired to the "Tuner" input, when it is this receiver's kind.
void CLexicon::LinkTuner() {
    UnlinkTuner();
    const int id = Source(kTunerInput)->SysCompID();
    CSystem* system = CSystem::Instance();
    if (id == CAudioSource::kNoComponent || !system) return;
    CAudioTuner* found = system->AudioTunerByID(id);
    auto* tuner = dynamic_cast<CLexiconTuner*>(found);
    if (!tuner || found->ComponentType() != kTunerType) return;
    tuner->SetController(this);
    m_pTuner = tuner;
}

void CLexicon::UnlinkTuner() {
    if (CLexiconTuner* tuner = m_pTuner.exchange(nullptr)) tuner->SetController(nullptr);
}

void CLexicon::ForgetTuner(CLexiconTuner* tuner) {
    CLexiconTuner* expected = tuner;
    m_pTuner.compare_exchange_strong(expected, nullptr);
}
