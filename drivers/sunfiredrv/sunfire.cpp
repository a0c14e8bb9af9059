#include "drivers/sunfiredrv/sunfire.h"

#include <array>

#include "drivers/sunfiredrv/sunfirezone.h"
#include "varkel/house/eventserver.h"

namespace {

constexpr const char* kSource = "sunfire";
constexpr int kAudioFamily = 10;
constexpr int kReceiverCommand = 1334;
constexpr int kZoneEvent = 2242;
// No change has been made yet: the receiver's first reports are taken at once.
constexpr std::uint32_t kLongAgoMs = 1000000;

constexpr sunfire::CNamedCode kListenModes[] = {
    {"Stereo", "DSP00"},          {"Source Direct", "DSP01"},        {"Jazz Club", "DSP03"},
    {"Party", "DSP04"},           {"DTS ES On", "DSP05"},            {"DTS ES Off", "DSP06"},
    {"DTS NEO:6 Music", "DSP07"}, {"DTS NEO:6 Cinema", "DSP08"},     {"DTS LFE Music", "DTSLM"},
    {"DTS LFE Cinema", "DTSLC"},  {"Dolby Digital EX On", "DSP11"},  {"Dolby Digital EX Off", "DSP12"},
    {"PLII2x Music", "DSP16"},    {"PLII2x Cinema", "DSP17"},        {"PLII Matrix", "DSP18"},
    {"PLII Music", "DSP22"},      {"PLII Cinema", "DSP23"},          {"ProLogic Legacy", "DSP02"},
    {"Holographic On", "HOLON"},  {"Holographic Off", "HOLOF"},      {"Holographic Toggle", "HOLTG"},
};

constexpr std::array<sunfire::CNamedCode, 7> kMenuCommands = {{
    {"Enter Setup Menu", "OSDMN"},
    {"menu: Up", "OSDUP"},
    {"menu: Down", "OSDDN"},
    {"menu: Left", "OSDLT"},
    {"menu: Right", "OSDRT"},
    {"menu: Enter", "OSDEN"},
    {"menu: Exit", "OSDEX"},
}};

struct CSystemKey {
    int command;
    const char* code;
};
constexpr std::array<CSystemKey, 7> kSystemKeys = {{
    {1462, "OSDEN"}, {1464, "OSDLT"}, {1465, "OSDRT"}, {1466, "OSDUP"},
    {1467, "OSDDN"}, {1468, "OSDEX"}, {1484, "OSDMN"},
}};

// Zone 0's command and zone 1's.
const char* ForZone(int zoneIndex, const char* main, const char* second) { return zoneIndex == 1 ? second : main; }

}  // namespace

CSunfire::CSunfire(CSystemComponentDef* def) : CSunfireReceiver(def, kSource, 393) {
    AddZones<CSunfireZone>();
    AddInputs({"CD", "TAPE", "TUNER", "PHONO", "8-Channel", "VCR", "VID2", "VID1", "SAT", "DVD"}, true);
    AddListenModes(kListenModes);
    SetCoreSettings();
    m_nFeatures = 1;
    for (CQMTimer* timer : {&m_powerTimer, &m_sourceTimer, &m_volumeTimer, &m_toneTimer}) timer->SetElapsed(kLongAgoMs);
}

CSunfire::~CSunfire() = default;

int CSunfire::ReadData(CQMFile* file, int version) {
    if (!CSunfireReceiver::ReadData(file, version)) return 0;
    // Settings saved before the zones had their events get them now.
    if (NZones() > 0 && !CEventServer::EventByOwnerType(Zone(0)->ID(), kZoneEvent))
        for (int i = 0; i < NZones(); ++i) Zone(i)->RegisterEventServer();
    return 1;
}

void CSunfire::RegisterEventServer() {
    if (NZones() > 0) CEventServer::CheckCommand(Zone(0)->ID(), kReceiverCommand, kAudioFamily, 1);
    CSunfireReceiver::RegisterEventServer();
}

CSunfireCommand* CSunfire::PowerCommand(int zoneIndex, int on) {
    return MakeCommand(on ? ForZone(zoneIndex, "PWRON", "ZPWON") : ForZone(zoneIndex, "PWROF", "ZPWOF"));
}

CSunfireCommand* CSunfire::MuteCommand(int zoneIndex, int on) {
    return MakeCommand(on ? ForZone(zoneIndex, "MUTON", "ZMTON") : ForZone(zoneIndex, "MUTOF", "ZMTOF"));
}

std::vector<std::string> CSunfire::StatusQueries(int zoneIndex) {
    if (zoneIndex == 0) return {"SRCST", "PWRST", "VOLST", "MUTST", "BASST", "TRBST"};
    return {"ZSRST", "ZPWST", "ZVLST", "ZMTST"};
}

int CSunfire::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int z = ZoneIndex(zone);
    const int s = SourceIndex(source);
    if (z < 0 || s < 0) return 0;
    Trace("\nSetActiveSource zone %d source idx %d", z, s);
    CSunfireCommand* select = MakeCommand(sunfire::Formatted(ForZone(z, "SRC%02d", "ZSR%02d"), s));
    m_nPendingSource = s;
    if (!zone->IsOn()) {
        CSunfireCommand* powerOn = PowerCommand(z, 1);
        powerOn->SetReplyTimeout(kPowerOnTimeout);
        Queue(powerOn);
        m_powerTimer.Restart();
        zone->RegisterIsOn(1, 1);
        zone->SourceChangeBusy(1);
        select->SetReplyTimeout(kSelectAfterPowerOnTimeout);
    } else {
        select->SetReplyTimeout(kSelectTimeout);
    }
    m_sourceTimer.Restart();
    QueueReplacing(select, z, sunfire::kSourceKind);
    return 1;
}

int CSunfire::SetZoneVolume(CAudioZone* zone, int percent) {
    const int z = ZoneIndex(zone);
    if (z < 0) return 0;
    Trace("SetZoneVolume zone %d volume %d", z + 1, percent);
    QueueReplacing(MakeCommand(sunfire::Formatted(ForZone(z, "VOLAB%04d", "ZVLAB%04d"), percent * 10)), zone->ID(),
                   sunfire::kVolumeKind);
    m_volumeTimer.Restart();
    return 1;
}

int CSunfire::SystemCommand(CAudioZone*, int command) {
    for (const CSystemKey& key : kSystemKeys) {
        if (key.command == command) {
            Queue(key.code);
            return 1;
        }
    }
    return 0;
}

CQMString CSunfire::CommandName(int index) {
    if (index < 0 || index >= static_cast<int>(kMenuCommands.size())) return CQMString("ERROR");
    return CQMString(kMenuCommands[static_cast<std::size_t>(index)].name);
}

int CSunfire::ExecuteCommand(CAudioZone*, int index) {
    if (index < 0 || index >= static_cast<int>(kMenuCommands.size())) return 1;
    const sunfire::CNamedCode& command = kMenuCommands[static_cast<std::size_t>(index)];
    Trace("\nExecuteCommand: %s", command.name);
    Queue(command.code);
    return 1;
}

int CSunfire::AdjustSound(CAudioZone* zone, int kind, int percent) {
    if (ZoneIndex(zone) < 0 || kind < 0 || kind > 1) return 0;
    AdjustTone(kind, percent);
    m_bTonePending = 1;
    return 1;
}

void CSunfire::AdjustTone(int attrib, int percent) {
    const int step = (percent + 2) / 5;
    Trace(attrib == 0 ? "\nAdjust Bass %d pct (%d)" : "\nAdjust Treble %d pct (%d)", percent, step);
    if (step != m_nLastTone[attrib]) {
        Queue(sunfire::Formatted(attrib == 0 ? "BASAB%02d" : "TRBAB%02d", step));
        m_nLastTone[attrib] = step;
    }
    m_toneTimer.Restart();
    m_nPendingTonePercent[attrib] = percent;
}

void CSunfire::OnComponentIdle() {
    if (m_bTonePending && m_toneTimer.Elapsed() > kToneRegisterMs && NZones() > 0) {
        for (int attrib = 0; attrib < 2; ++attrib)
            if (m_nPendingTonePercent[attrib] >= 0) Zone(0)->SoundAttrib(attrib, m_nPendingTonePercent[attrib]);
        BroadcastZoneSoundAttribs(Zone(0), nullptr);
        m_nPendingTonePercent[0] = m_nPendingTonePercent[1] = -1;
        m_bTonePending = 0;
    }
    CSunfireReceiver::OnComponentIdle();
}
