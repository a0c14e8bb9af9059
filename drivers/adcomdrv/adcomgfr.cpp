#include "drivers/adcomdrv/adcomgfr.h"

#include "drivers/adcomdrv/adcomgfrtuner.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/house/eventserver.h"
#include "varkel/system/system.h"
#include "varkel/audio/tablayoutmanager.h"

namespace {

constexpr int kFamilyAudio = 10;
constexpr const char* kInputNames[] = {"VID1", "VID2", "VID3", "VID4", "CD", "Tuner"};
constexpr int kTunerInput = 5;
// The input keys of each zone; zone 2 has none for "VID1".
constexpr std::uint8_t kMainInputKeys[] = {'k', 'l', 'm', 'n', 'p'};
constexpr std::uint8_t kZone2InputKeys[] = {0, 0x06, 0x07, 0x08, 0x09, 0x0B};

struct CListenMode {
    const char* name;
    std::uint8_t code;
};

constexpr CListenMode kListenModes[] = {
    {"Dolby Digital", 0x38},       {"Pro Logic", 0x31},          {"PLII-Cinema", 0x53},
    {"PLII-Music", 0x2E},          {"PLII-Panorama", 0x54},      {"Dolby Digital EX", 0x32},
    {"PLIIx-Cinema", 0x0E},        {"PLIIx-Music", 0x0F},        {"PLIIx-Panorama", 0x10},
    {"DTS", 0x34},                 {"DTS NEO:6-Cinema", 0x51},   {"DTS NEO:6-Music", 0x52},
    {"DTS-ES", 0x39},              {"ADCOM 7.1m2 Stereo", 0x33}, {"5-Channel Stereo", 0x36},
    {"Direct 2-Channel Stereo", 0x37}, {"Hall", 0x35},           {"Theater EQ On", 0x69},
    {"Theater EQ Off", 0x6A},      {"Dynamic Range 100%", 0x25}, {"Dynamic Range 75%", 0x40},
    {"Dynamic Range 50%", 0x3F},   {"Dynamic Range 25%", 0x2F},
};

}  // namespace

CAdcomGFR::CAdcomGFR(CSystemComponentDef* def)
    : CAudioZoneCtlr(def), CDeviceInterface(kBufferSize, 2500, TypeName()), m_queue(*this, "Command timed out") {
    AddZone(new CAudioZone(this));
    AddZone(new CAudioZone(this));
    for (const char* name : kInputNames) {
        auto* source = new CAudioSource;
        source->SetInputName(CQMString(name));
        AddSource(source);
    }
    CModeCategory* modes = AddModeCategory(CQMString("Listen Modes"));
    for (const CListenMode& mode : kListenModes) modes->AddOption(CQMString(mode.name), mode.code);
    m_nBaseSettings[0] = 1;
    m_nBaseSettings[1] = 1;
    m_nBaseSettings[2] = 1;
    m_nBaseSettings[3] = 2;
    m_nFeatures = 0;
    SetDefaultSerial(0, 9600, 0, 0, 8, 1);
}

CAdcomGFR::~CAdcomGFR() {
    if (CAdcomGFRTuner* tuner = m_pTuner.exchange(nullptr)) tuner->SetController(nullptr);
    m_queue.Clear();
}

int CAdcomGFR::ReadData(CQMFile* file, int version) {
    return ReadClientData(file, version) && CAudioZoneCtlr::ReadData(file, version) ? 1 : 0;
}

int CAdcomGFR::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CAudioZoneCtlr::WriteData(file, version) ? 1 : 0;
}

void CAdcomGFR::Install() {
    const char* names[] = {"Main Zone", "Zone 2"};
    for (int i = 0; i < NZones(); ++i) Zone(i)->SetName(CQMString(names[i]));
    NumberZones(0);
    CAudioZoneCtlr::Install();
    CEventServer::CheckCommand(Zone(0)->ID(), 1334, kFamilyAudio, 1);
}

CQMString CAdcomGFR::SourceName(CAudioSource* source) { return source ? source->InputName() : CQMString(); }

void CAdcomGFR::NotifySourceConfigChanged(CAudioSource*) {
    Trace("CAdcomGFR::NotifySourceConfigChanged()");
    m_bLinkPending = 1;
}

void CAdcomGFR::QueueCommand(const CAdcomCommand& command) { m_queue.Add(std::make_unique<CAdcomCommand>(command)); }

void CAdcomGFR::OnComponentIdle() {
    for (int i = 0; i < 2; ++i) RampPass(i);
    if (m_bLinkPending) {
        LinkTuner();
        m_bLinkPending = 0;
    }
    CAudioZoneCtlr::OnComponentIdle();
}

void CAdcomGFR::RampPass(int index) {
    const int ramp = m_ramp[static_cast<std::size_t>(index)];
    CQMTimer& timer = m_rampTimers[static_cast<std::size_t>(index)];
    if (ramp == 0 || timer.Elapsed() <= (ramp > 0 ? kRampUpMs : kRampDownMs)) return;
    const bool main = index == 0;
    Queue('D', ramp > 0 ? (main ? '+' : 0x01) : (main ? '-' : 0x02));
    timer.Restart();
}

// The first tuner of this receiver's kind that is free or already ours; none found, the old
// link stays.
void CAdcomGFR::LinkTuner() {
    CSystem* system = CSystem::Instance();
    if (!system) return;
    for (int i = 0; i < system->NAudioTuner(); ++i) {
        auto* tuner = dynamic_cast<CAdcomGFRTuner*>(system->AudioTuner(i));
        if (!tuner || tuner->ComponentType() != kTunerType) continue;
        if (tuner->Controller() && tuner->Controller() != this) continue;
        tuner->SetController(this);
        m_pTuner = tuner;
        return;
    }
}

void CAdcomGFR::ForgetTuner(CAdcomGFRTuner* tuner) {
    CAdcomGFRTuner* expected = tuner;
    m_pTuner.compare_exchange_strong(expected, nullptr);
}

void CAdcomGFR::RegisterOff(CAudioZone* zone) {
    if (zone->ActiveSourceID() >= 0) zone->m_nSavedSourceIndex = ActiveLocalZoneSourceIndex(zone, 1);
}

int CAdcomGFR::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int zoneIndex = ZoneIndex(zone);
    const int sourceIndex = SourceIndex(source);
    if (zoneIndex < 0 || sourceIndex < 0) return 0;
    Trace("\nSetActiveSource zone %d source idx %d", zoneIndex, sourceIndex);
    bool queued = false;
    if (zoneIndex == 1) {
        if (!zone->IsOn()) {
            Queue('P', '3', kZone2PowerGapMs);
            queued = true;
        }
        if (sourceIndex >= 1 && sourceIndex < kSources) {
            Queue('D', kZone2InputKeys[sourceIndex]);
            queued = true;
        }
    } else if (sourceIndex < kSources) {
        Queue('D', sourceIndex == kTunerInput ? (m_bBandFM ? 'r' : 'o') : kMainInputKeys[sourceIndex]);
        queued = true;
    }
    if (queued && !zone->IsOn()) zone->RegisterSourceIsOn(source->ID());
    return 1;
}

// The receiver takes no level: only its mute is brought in line with the zone's.
int CAdcomGFR::SetZoneVolume(CAudioZone* zone, int percent) {
    const int index = ZoneIndex(zone);
    if (index < 0) return 0;
    Trace("SetZoneVolume zone %d volume %d", index, percent);
    const bool main = index == 0;
    const int deviceMute = m_deviceMute[static_cast<std::size_t>(index == 1 ? 1 : 0)];
    if (deviceMute && !zone->MuteState()) Queue('D', main ? ']' : 0x04);
    else if (!deviceMute && zone->MuteState()) Queue('D', main ? '[' : 0x03);
    return 1;
}

int CAdcomGFR::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap("adcom", 373);
        return 0;
    }
    const int index = ZoneIndex(zone) == 1 ? 1 : 0;
    const bool main = index == 0;
    switch (command) {
        case kCmdRampUp:
        case kCmdRampDown: {
            const bool up = command == kCmdRampUp;
            Trace(up ? "Begin RampVolUp" : "Begin RampVolDown");
            Queue('D', up ? (main ? '+' : 0x01) : (main ? '-' : 0x02));
            m_ramp[static_cast<std::size_t>(index)] = up ? 1 : -1;
            m_rampTimers[static_cast<std::size_t>(index)].Restart();
            return 1;
        }
        case kCmdRampEndUp:
        case kCmdRampEndDown:
            Trace("End RampVolume");
            m_ramp[static_cast<std::size_t>(index)] = 0;
            return 1;
        case kCmdZoneOn:
            if (!zone->SetDefaultSource()) Queue('P', main ? '1' : '3');
            return 1;
        case kCmdZoneOff:
            Queue('P', main ? '0' : '4');
            RegisterOff(zone);
            return 1;
        default: return 0;
    }
}

// Preset digits entered within 3 s of each other make one number; Enter tunes it.
int CAdcomGFR::SystemCommand(CAudioZone*, int command) {
    if (command >= 1450 && command <= 1459) {
        const int digit = command - 1450;
        if (m_presetTimer.Elapsed() > kPresetEntryMs) m_nPresetNumber = digit;
        else m_nPresetNumber = m_nPresetNumber * 10 + digit;
        if (m_nPresetNumber > kPresets) m_nPresetNumber = digit;
        m_presetTimer.Restart();
        return 1;
    }
    if (command == 1462) {
        CAdcomGFRTuner* tuner = m_pTuner;
        if (m_nPresetNumber >= 1 && m_nPresetNumber <= kPresets && tuner) tuner->ExecuteExCommand(m_nPresetNumber - 1);
        m_nPresetNumber = 0;
        return 1;
    }
    return 0;
}

int CAdcomGFR::ExecuteListenMode(CServerClient* client, CAudioZone* zone, int category, int option) {
    if (!CAudioZoneCtlr::ExecuteListenMode(client, zone, category, option)) return 0;
    CModeCategory* modes = ModeCategory(category);
    if (!modes) return 0;
    Trace("\nset listen mode: %s", static_cast<const char*>(modes->OptionName(option)));
    Queue('D', modes->OptionBYTE(option));
    return 1;
}
