#include "drivers/sunfiredrv/sunfire401.h"

#include <array>
#include <cstdlib>

#include "drivers/sunfiredrv/sunfirezone.h"
#include "varkel/house/eventserver.h"

namespace {

constexpr const char* kSource = "sunfire401";
constexpr int kAudioFamily = 10;
constexpr int kReceiverCommand = 1334;
constexpr std::uint32_t kLongAgoMs = 1000000;

constexpr sunfire::CNamedCode kListenModes[] = {
    {"Holographic On", "HOLGRON"},
    {"Holographic Off", "HOLGROF"},
    {"Dolby Headphones Off", "DLBHPOF"},
    {"Dolby Headphones On", "DLBHPON"},
};

// The remote keys, with their codes for the main zone and the second zone.
struct CRemoteKey {
    const char* name;
    int codes[2];
};
constexpr std::array<CRemoteKey, 21> kRemoteKeys = {{
    {"DSP Mode >>", {72, 198}},           {"DSP Mode <<", {73, 197}}, {"osd: Enter Setup Menu", {146, 181}},
    {"osd: Up", {147, 175}},              {"osd: Down", {148, 176}},  {"osd: Left", {149, 173}},
    {"osd: Right", {150, 174}},           {"osd: Enter", {151, 177}}, {"osd: Exit", {152, 182}},
    {"osd: Info", {153, 196}},            {"osd: 0", {135, 160}},     {"osd: 1", {136, 161}},
    {"osd: 2", {137, 162}},               {"osd: 3", {138, 163}},     {"osd: 4", {139, 164}},
    {"osd: 5", {140, 165}},               {"osd: 6", {141, 166}},     {"osd: 7", {142, 167}},
    {"osd: 8", {143, 168}},               {"osd: 9", {144, 169}},     {"osd: +10", {145, 170}},
}};

char ZoneDigit(int zoneIndex) { return static_cast<char>('1' + zoneIndex); }

// The selection's last two characters for an input index: "0" and index + 1 for the first nine.
std::string InputCode(int index) {
    if (index < 0 || index > 11) return {};
    if (index == 9) return "SR";
    if (index == 10) return "TN";
    if (index == 11) return "FR";
    return std::string("0") + static_cast<char>('1' + index);
}

}  // namespace

CSunfire401::CSunfire401(CSystemComponentDef* def) : CSunfireReceiver(def, kSource, 408) {
    AddZones<CSunfire401Zone>();
    AddInputs({"HD/BD", "SAT", "DVR", "MP3", "DVD", "CABLE", "VCR", "CD", "HD/BD-7.1", "SIRIUS", "TUNER", "FRONT"}, false);
    AddListenModes(kListenModes);
    SetCoreSettings();
    for (CQMTimer* timer : {&m_powerTimer, &m_volumeTimer, &m_toneTimer}) timer->SetElapsed(kLongAgoMs);
}

CSunfire401::~CSunfire401() = default;

void CSunfire401::RegisterEventServer() {
    CSunfireReceiver::RegisterEventServer();
    if (NZones() > 0) CEventServer::CheckCommand(Zone(0)->ID(), kReceiverCommand, kAudioFamily, 1);
}

CSunfire401Command* CSunfire401::PowerCommand(int zoneIndex, int on) {
    return MakeCommand(std::string(1, ZoneDigit(zoneIndex)) + (on ? "POWRON" : "POWROF"));
}

CSunfire401Command* CSunfire401::MuteCommand(int zoneIndex, int on) {
    return MakeCommand(std::string(1, ZoneDigit(zoneIndex)) + (on ? "MUTEON" : "MUTEOF"));
}

std::vector<std::string> CSunfire401::StatusQueries(int zoneIndex) {
    if (zoneIndex == 0) return {"1SRCEST", "1POWRST", "1VOLMST", "1MUTEST", "1BASSST", "1TREBST"};
    return {"2SRCEST", "2POWRST", "2VOLMST", "2MUTEST"};
}

int CSunfire401::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int z = ZoneIndex(zone);
    const int s = SourceIndex(source);
    if (z < 0 || s < 0) return 0;
    Trace("\nSetActiveSource zone %d source idx %d", z + 1, s);
    const std::string code = InputCode(s);
    if (code.empty()) return 0;
    CSunfire401Command* select = MakeCommand(std::string(1, ZoneDigit(z)) + "SRCE" + code);
    if (!zone->IsOn()) {
        CSunfire401Command* powerOn = PowerCommand(z, 1);
        powerOn->SetReplyTimeout(kPowerOnTimeout);
        Queue(powerOn);
        m_nPendingSource = s;
        m_powerTimer.Restart();
        zone->RegisterIsOn(1, 1);
    }
    QueueReplacing(select, z, sunfire::kSourceKind);
    return 1;
}

int CSunfire401::SetZoneVolume(CAudioZone* zone, int percent) {
    const int z = ZoneIndex(zone);
    if (z < 0) return 0;
    Trace("SetZoneVolume zone %d volume %d", z + 1, percent);
    CSunfire401Command* volume = MakeCommand(sunfire::Formatted("%1dVOLMAB%04d", z + 1, percent * 10));
    volume->SetAwaitedByte(static_cast<std::uint8_t>(ZoneDigit(z)));
    QueueReplacing(volume, zone->ID(), sunfire::kVolumeKind);
    m_volumeTimer.Restart();
    return 1;
}

CQMString CSunfire401::CommandName(int index) {
    if (index < 0 || index >= static_cast<int>(kRemoteKeys.size())) return CQMString("ERROR");
    return CQMString(kRemoteKeys[static_cast<std::size_t>(index)].name);
}

int CSunfire401::ExecuteCommand(CAudioZone* zone, int index) {
    const int z = ZoneIndex(zone);
    if (z < 0) return 0;
    if (index < 0 || index >= static_cast<int>(kRemoteKeys.size()) || z > 1) return 1;
    const CRemoteKey& key = kRemoteKeys[static_cast<std::size_t>(index)];
    Trace("\nExecuteCommand: %s", key.name);
    Queue(sunfire::Formatted("REMOTAB%d", key.codes[z]));
    return 1;
}

int CSunfire401::AdjustSound(CAudioZone* zone, int kind, int percent) {
    const int z = ZoneIndex(zone);
    if (z < 0 || kind < 0 || kind > 1) return 0;
    int step = (std::abs(percent - 50) * 10 + 8) / 36;
    if (percent < 50) step = -step;
    Trace(kind == 0 ? "\nAdjust Bass %d pct (%d)" : "\nAdjust Treble %d pct (%d)", percent, step);
    if (step != m_nLastStep[kind]) {
        const char* name = kind == 0 ? "BASS" : "TREB";
        Queue(step >= 0 ? sunfire::Formatted("%1d%sAB+%02d", z + 1, name, step)
                        : sunfire::Formatted("%1d%sAB%03d", z + 1, name, step));
        m_nLastStep[kind] = step;
    }
    m_toneTimer.Restart();
    return 1;
}

void CSunfire401::QueryTuner(int index) {
    if (index == kTunerInput) {
        Queue("TUNERST");
    } else if (index == kSiriusInput) {
        for (const char* query : {"SIRCHST", "SRCHSST", "SRARTST", "SRTTLST"}) Queue(query);
    }
}
