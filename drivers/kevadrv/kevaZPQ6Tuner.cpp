#include "drivers/kevadrv/kevaZPQ6Tuner.h"

#include <cstdlib>

#include "common/qmfile.h"
#include "drivers/kevadrv/kevalink.h"
#include "drivers/kevadrv/kevatext.h"
#include "drivers/kevadrv/kevazpq6interface.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/audio/tunerpresetlist.h"
#include "varkel/audio/tunerserver.h"

namespace {

constexpr const char* kSource = "kevaZPQ6Tuner";

void NotifyWrite() {
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

// The field of a report from start up to the next comma (or the end), at most n characters;
// start moves past the comma.
std::string Field(const std::string& line, std::size_t& start, std::size_t n) {
    if (start >= line.size()) return {};
    const std::size_t comma = line.find(',', start);
    const std::size_t end = comma == std::string::npos ? line.size() : comma;
    std::string field = line.substr(start, std::min(end - start, n));
    start = comma == std::string::npos ? line.size() : comma + 1;
    return field;
}

}  // namespace

CKevaZPQ6Tuner::CKevaZPQ6Tuner(CSystemComponentDef* def) : CAudioTuner(def), CTraceProducer(def->TypeName()) {
    m_nBand = kBandSatellite;
    SetComponentFlags((1 << 30) | (1 << 15) | 1);
    m_nClientSetting1 = 3;
    for (int i = 0; i < kPresets; ++i) m_presets[static_cast<std::size_t>(i)].name = KevaFormat("Preset %d", i);
}

CKevaZPQ6Interface* CKevaZPQ6Tuner::Link() const { return KevaLinkOf<CKevaZPQ6Interface>(*this); }

int CKevaZPQ6Tuner::TunerOn() {
    if (!m_bPower)
        if (CKevaZPQ6Interface* link = Link()) link->AddBoxCommand("PR1");
    return CAudioTuner::TunerOn();
}

int CKevaZPQ6Tuner::TunerOff() {
    if (m_bPower)
        if (CKevaZPQ6Interface* link = Link()) link->AddBoxCommand("PR0");
    return CAudioTuner::TunerOff();
}

int CKevaZPQ6Tuner::Seek(const char* code) {
    if (CKevaZPQ6Interface* link = Link()) {
        link->AddTunerCommand(TunerNumber(), code, 1500);
        link->AddTunerCommand(TunerNumber(), "SL");
    }
    return 1;
}

int CKevaZPQ6Tuner::TuneTo(int channel, int, CAudioZone*) {
    CKevaZPQ6Interface* link = Link();
    if (!m_bPower || channel < 1 || channel > 255 || !link) return 0;
    link->AddTunerCommand(TunerNumber(), "DIR");
    link->AddBoxCommand(KevaBytes(KevaFormat("CH%c,%03d", Digit(), channel)), 0);
    return 1;
}

int CKevaZPQ6Tuner::PresetIndex(int index, int line) {
    if (index >= 0 && index < kPresets) return index;
    AssertWrap(kSource, line);
    return -1;
}

int CKevaZPQ6Tuner::TuneToDevicePreset(CAudioZone*, int index) {
    if (PresetIndex(index, 488) < 0) return 0;
    if (CKevaZPQ6Interface* link = Link()) {
        link->AddTunerCommand(TunerNumber(), "PRE");
        link->AddBoxCommand(KevaBytes(KevaFormat("PS%c,%d", Digit(), index)), 0);
    }
    m_nChannel = m_presets[static_cast<std::size_t>(index)].channel;
    return 1;
}

int CKevaZPQ6Tuner::SaveDevicePreset(int index) {
    if (PresetIndex(index, 515) < 0) return 0;
    if (CKevaZPQ6Interface* link = Link()) {
        link->AddTunerCommand(TunerNumber(), "PRE");
        link->AddTunerCommand(TunerNumber(), KevaBytes(KevaFormat("PP%c,%d", Digit(), index)), 2000);
    }
    m_presets[static_cast<std::size_t>(index)].channel = m_nChannel;
    return 1;
}

int CKevaZPQ6Tuner::SetPresetName(int index, const CQMString& name) {
    if (index < 0 || index >= kPresets) return 0;
    m_presets[static_cast<std::size_t>(index)].name = name;
    NotifyWrite();
    return 1;
}

int CKevaZPQ6Tuner::LoadPresetInfo(CServerClient* client, CQMMSG* msg, CAudioZone*) {
    if (!msg) return 0;
    CQMString names[kPresets];
    for (int i = 0; i < kPresets; ++i) names[i] = m_presets[static_cast<std::size_t>(i)].name;
    PutTunerPresets(msg, names, kPresets, IsLegacyClient(client));
    return 1;
}

int CKevaZPQ6Tuner::LoadConfigDropList(CQMMSG* msg) {
    if (!msg) return 0;
    PutPresetSourceChoices(msg, m_bUseTunerPresets);
    return 1;
}

void CKevaZPQ6Tuner::SetConfigDropList(int choice) {
    m_bUseTunerPresets = choice;
    NotifyWrite();
}

void CKevaZPQ6Tuner::ConnectStep() {
    Trace("ZPQ6Tuner %d Connect ...", TunerNumber());
    if (CKevaZPQ6Interface* link = Link()) link->AddTunerCommand(TunerNumber(), "CH");
}

bool CKevaZPQ6Tuner::ForThisTuner(const std::string& line) const { return line.size() > 3 && line[3] == Digit(); }

// The change mark tells the core whether this report changed the power state.
void CKevaZPQ6Tuner::SetPower(int on) {
    const bool changed = m_bPower != on;
    m_bPower = on;
    if (changed)
        MarkChanged();
    else
        m_bChanged = 0;
}

void CKevaZPQ6Tuner::ProcessMessage(const std::string& line) {
    if (line.size() < 3 || line[0] != '*') return;
    const std::string code = line.substr(1, 2);
    const char state = line.size() > 3 ? line[3] : 0;
    if (code == "PR" && (state == '0' || state == '1')) {
        Trace(state == '1' ? ". Power On" : ". Power Off");
        SetPower(state == '1');
    } else if (code == "MU" && (state == '0' || state == '1')) {
        Trace(state == '1' ? ". Mute On, all zones" : ". Mute Off, all zones");
        SetPower(state == '0');
    } else if (code == "MZ" && ForThisTuner(line)) {
        Trace(". Mute On, zone %d", TunerNumber());
        SetPower(0);
    } else if (code == "UM" && ForThisTuner(line)) {
        Trace(". Mute Off, zone %d", TunerNumber());
        SetPower(1);
    } else if (code == "UN" || code == "CD" || code == "CH" || code == "CU" || code == "PS") {
        ProcessChannelReport(line);
    }
}

// "*CH1,184,XM184,Station,Artist,Title"; a preset report "*PS1,3,184,..." names the preset first.
void CKevaZPQ6Tuner::ProcessChannelReport(const std::string& line) {
    if (!ForThisTuner(line) || line.size() < 5 || line[4] != ',') return;
    std::size_t at = 5;
    int preset = -1;
    if (line.compare(1, 2, "PS") == 0) {
        preset = std::atoi(Field(line, at, 2).c_str());
        // The tuner keeps ten presets: a report of another is not ours to store.
        if (PresetIndex(preset, __LINE__) < 0) return;
    }
    const int channel = std::atoi(Field(line, at, 3).c_str());
    Field(line, at, 15);
    const std::string station = Field(line, at, 31);
    const std::string artist = Field(line, at, 31);
    const std::string title = Field(line, at, 31);
    TakeChannel(channel, preset);
    CQMString name;
    TakeText(m_strStation, CTunerServer::XMStationByStation(channel, &name) ? KevaBytes(name) : station);
    TakeText(m_strArtist, artist);
    TakeText(m_strTitle, title);
}

void CKevaZPQ6Tuner::TakeChannel(int channel, int preset) {
    const bool channelChanged = m_nChannel != channel;
    m_nChannel = channel;
    SetStatus(kStatusXM, channel);
    int current = m_nCurrentPreset;
    if (preset < 0) {
        Trace(". Tuner %d  channel %d", TunerNumber(), channel);
        if (channelChanged) {
            current = -1;
            for (int i = 0; i < kPresets; ++i)
                if (m_presets[static_cast<std::size_t>(i)].channel == channel) current = i;
        }
    } else {
        Trace(". Tuner %d  preset %d = channel %d", TunerNumber(), preset, channel);
        CPreset& entry = m_presets[static_cast<std::size_t>(preset)];
        if (entry.channel != channel) {
            entry.channel = channel;
            NotifyWrite();
        }
        current = preset;
    }
    if (m_bUseTunerPresets && current != m_nCurrentPreset) {
        m_nCurrentPreset = current;
        MarkChanged();
    }
}

void CKevaZPQ6Tuner::TakeText(CLockedText& field, const std::string& text) {
    const CQMString value = KevaText(text);
    if (field == value) return;
    field = value;
    MarkChanged();
}

int CKevaZPQ6Tuner::ReadData(CQMFile* file, int version) {
    if (!CAudioTuner::ReadData(file, version) || !ReadClientData(file, version)) return 0;
    if (version < 242) return 1;
    for (CPreset& preset : m_presets) {
        std::int32_t channel;
        if (!file->ReadString(preset.name) || !file->ReadInt(channel)) return 0;
        preset.channel = channel;
    }
    return 1;
}

int CKevaZPQ6Tuner::WriteData(CQMFile* file, int version) {
    if (!CAudioTuner::WriteData(file, version) || !WriteClientData(file, version)) return 0;
    for (const CPreset& preset : m_presets)
        if (!file->WriteString(preset.name) || !file->WriteInt(preset.channel)) return 0;
    return 1;
}
