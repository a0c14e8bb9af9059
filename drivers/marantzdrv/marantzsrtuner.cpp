#include "drivers/marantzdrv/marantzsrtuner.h"

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/marantzdrv/marantzcommand.h"
#include "drivers/marantzdrv/marantzi.h"
#include "drivers/marantzdrv/marantzsr.h"
#include "drivers/marantzdrv/marantztext.h"
#include "drivers/marantzdrv/marantztypes.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/audio/audiosource.h"
#include "varkel/system/system.h"
#include "varkel/audio/tunerpresetlist.h"

using marantz::Printf;

namespace {

constexpr const char* kSource = "marantzSRTuner";
constexpr int kAmFmFlags = 0x8000;
constexpr int kQueryBatches = 4;
// Saved settings gained the preset names, then their flags and count.
constexpr int kNamesVersion = 280;
constexpr int kFlagsVersion = 317;

constexpr CTunerChoice kPresetChoices[] = {
    {"Use Global Presets", 0},    {"Use 60 Tuner Presets", 1}, {"Use 40 Tuner Presets", 40},
    {"Use 20 Tuner Presets", 20}, {"Use 10 Tuner Presets", 10},
};

}  // namespace

CMarantzSRTuner::CMarantzSRTuner(CSystemComponentDef* def) : CAudioTuner(def), CTraceProducer(TypeName()) {
    const int type = ComponentType();
    m_bHD = type == marantz::kInternalHDTuner ? 1 : 0;
    if (type == marantz::kInternalXMTuner || type == marantz::kInternalSiriusTuner) {
        m_nFMFreq = 0;
        m_nChannel = 1;
        m_cInput = 0;
    } else {
        SetComponentFlags(kAmFmFlags);
    }
}

CMarantzSRTuner::~CMarantzSRTuner() {
    if (m_pReceiver) m_pReceiver->ForgetTuner(this);
}

void CMarantzSRTuner::Bind(CMarantzSR* receiver, char input) {
    m_pReceiver = receiver;
    m_cInput = input;
}

int CMarantzSRTuner::IsXMTuner() { return ComponentType() == marantz::kInternalXMTuner ? 1 : 0; }
int CMarantzSRTuner::IsSiriusTuner() { return ComponentType() == marantz::kInternalSiriusTuner ? 1 : 0; }
int CMarantzSRTuner::IsHDTuner() { return m_bHD; }
int CMarantzSRTuner::IsSecondTuner() const {
    return ComponentType() == marantz::kInternalTuner && m_cInput == 'J' ? 1 : 0;
}

CAudioZone* CMarantzSRTuner::ListeningZone() const {
    if (!m_pReceiver) return nullptr;
    for (int i = 0; i < m_pReceiver->NZones(); ++i) {
        CAudioZone* zone = m_pReceiver->Zone(i);
        CAudioSource* source = m_pReceiver->Source(zone->ActiveLocalSourceID());
        if (source && source->InputID() == static_cast<unsigned char>(m_cInput)) return zone;
    }
    return nullptr;
}

CMarantzSRTuner::Family CMarantzSRTuner::FamilyOf(const CAudioZone* zone) const {
    switch (zone ? zone->LogicalID() : -1) {
        case 0: return Family::kMain;
        case 1:
        case 3:
        case 4: return Family::kZoneA;
        case 2: return Family::kZoneB;
        default: return Family::kNone;
    }
}

// An internal tuner without its receiver sends nothing, even on a link of its own.
CMarantzInterface* CMarantzSRTuner::Link() const {
    if (!m_pReceiver) return nullptr;
    if (CMarantzInterface* own = MarantzLinkOf(this)) return own;
    return m_pReceiver->MarantzInterface();
}

void CMarantzSRTuner::Send(const std::string& text) { QueueOn(Link(), new CMarantzCommand(text.c_str())); }

int CMarantzSRTuner::Prepare(bool keepPreset, Family* family) {
    if (!IsOn()) return 0;
    ClearTextInfo();
    if (!keepPreset) m_nCurrentDevicePreset = -1;
    *family = FamilyOf(ListeningZone());
    return *family == Family::kNone ? 1 : -1;
}

void CMarantzSRTuner::StartMultiCastQueries() {
    if (!m_bHD) return;
    m_nQueryCountdown = kQueryBatches;
    m_tunerTimer.Restart();
}

std::string CMarantzSRTuner::FrequencyKey(Family family) const {
    std::string key = family == Family::kMain ? "TFQ:" : family == Family::kZoneA ? "MTF:" : "MTF=";
    if (IsSecondTuner()) key[3] = family == Family::kZoneB ? '#' : '*';
    return key;
}

int CMarantzSRTuner::TunerFM(CAudioZone*) { return SelectBand(true); }
int CMarantzSRTuner::TunerAM(CAudioZone*) { return SelectBand(false); }

// The band is chosen with the source command: the receiver names each tuner's bands by input
// characters of their own.
int CMarantzSRTuner::SelectBand(bool fm) {
    Family family;
    if (const int answer = Prepare(false, &family); answer >= 0) return answer;
    char band = 0;
    switch (m_cInput) {
        case 'F': band = fm ? 'G' : 'H'; break;
        case 'E': band = family == Family::kZoneB ? 0 : fm ? 'F' : 'G'; break;
        case 'J': band = fm ? 'K' : 'L'; break;
        default: break;
    }
    const char* prefix = family == Family::kMain ? "SRC:" : family == Family::kZoneA ? "MSC:" : "MSC=";
    if (band) Send(std::string(prefix) + band);
    if (fm) StartMultiCastQueries();
    return 1;
}

void CMarantzSRTuner::Seek(char direction, const char* trace) {
    Family family;
    if (Prepare(false, &family) >= 0) return;
    Trace("%s", trace);
    const std::string key = FrequencyKey(family);
    Send(key + direction);
    Send(key + '?');
    StartMultiCastQueries();
}

int CMarantzSRTuner::SeekUp(CAudioZone*) {
    if (!IsOn()) return 0;
    Seek('3', "SeekUp...");
    return 1;
}

int CMarantzSRTuner::SeekDown(CAudioZone*) {
    if (!IsOn()) return 0;
    Seek('4', "SeekDown...");
    return 1;
}

// The core's value says the band by its range: HD FM as kHz + 10 x channel, FM in 100 kHz, AM in
// 0.1 kHz, or a satellite channel.
int CMarantzSRTuner::TuneTo(int value, int, CAudioZone*) {
    Family family;
    if (const int answer = Prepare(false, &family); answer >= 0) return answer;
    Trace("Tune To: %d", value);
    int number = 0;
    int multiCast = 0;
    if (value >= 87001) {
        number = value / 10 / 10 * 10;
        multiCast = value / 10 % 10;
        if (multiCast == 0) multiCast = 1;
        StartMultiCastQueries();
    } else if (value >= 871 && value <= 1079) {
        number = value * 10;
        if (m_bHD) {
            multiCast = 1;
            StartMultiCastQueries();
        }
    } else if (value >= 5201 && value <= 17199) {
        number = value / 10;
    } else if (value >= 1 && value <= 512) {
        number = value;
    } else {
        return 1;
    }
    Send(FrequencyKey(family) + Printf("0%05d", number));
    if (multiCast >= 1) {
        m_nMultiCast = multiCast;
        m_nMultiCastChannel = multiCast;
        const char* key = family == Family::kMain ? "TMC:" : family == Family::kZoneA ? "MMC:" : "MMC=";
        Send(key + Printf("0%02d", multiCast));
    }
    return 1;
}

int CMarantzSRTuner::TuneToDevicePreset(CAudioZone*, int position) {
    if (position < 0 || position >= kMaxPresets) return 1;
    Family family;
    if (const int answer = Prepare(true, &family); answer >= 0) return answer;
    Trace("TuneToDevicePreset %d", position + 1);
    if (family == Family::kMain) Send(Printf("TPR:0%02d", position + 1));
    else if (family == Family::kZoneA) Send(Printf("MTP:0%02d", position + 1));
    StartMultiCastQueries();
    return 1;
}

void CMarantzSRTuner::ClearTextInfo() {
    m_strStation.Empty();
    m_strArtist.Empty();
    m_strTitle.Empty();
}

void CMarantzSRTuner::CreatePresetNames() {
    if (m_pNames) return;
    m_pNames = std::make_unique<std::array<CQMString, kMaxPresets>>();
    m_pNamed = std::make_unique<std::array<int, kMaxPresets>>();
    ResetPresetNames();
}

void CMarantzSRTuner::ResetPresetNames() {
    for (CQMString& name : *m_pNames) name.Empty();
    m_pNamed->fill(0);
}

int CMarantzSRTuner::LoadConfigDropList(CQMMSG* msg) {
    if (!msg) return 0;
    const int current = m_nPresetMode == 1 && m_nPresetCount < kMaxPresets ? m_nPresetCount : m_nPresetMode;
    PutTunerChoices(msg, current, kPresetChoices, static_cast<int>(std::size(kPresetChoices)));
    return 1;
}

void CMarantzSRTuner::SetConfigDropList(int value) {
    if (value == 0) {
        m_nPresetMode = 0;
        m_nPresetCount = 0;
    } else {
        m_nPresetMode = 1;
        m_nPresetCount = value == 1 ? kMaxPresets : value;
        CreatePresetNames();
    }
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

int CMarantzSRTuner::LoadPresetInfo(CServerClient* client, CQMMSG* msg, CAudioZone*) {
    if (!msg) return 0;
    if (!m_pNames) {
        AssertWrap(kSource, 954);
        msg->PutInt(0);
        return 1;
    }
    const int count = std::min(std::max(m_nPresetCount, 0), kMaxPresets);
    PutTunerPresets(msg, m_pNames->data(), count, IsLegacyClient(client));
    return 1;
}

int CMarantzSRTuner::SetPresetName(int position, const CQMString& name) {
    if (position < 0 || position >= kMaxPresets) return 0;
    CreatePresetNames();
    (*m_pNames)[static_cast<std::size_t>(position)] = name;
    (*m_pNamed)[static_cast<std::size_t>(position)] = name.IsEmpty() ? 0 : 1;
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    return 1;
}

int CMarantzSRTuner::ReadData(CQMFile* file, int version) {
    if (!CAudioTuner::ReadData(file, version) || !ReadClientData(file, version)) return 0;
    if (version < kNamesVersion) return 1;
    // Each list is there whole or not at all; any other count is a damaged file.
    std::int32_t count = 0;
    if (!file->ReadInt(count) || (count != 0 && count != kMaxPresets)) return 0;
    if (count == kMaxPresets) {
        CreatePresetNames();
        for (CQMString& name : *m_pNames)
            if (!file->ReadString(name)) return 0;
        m_pNamed->fill(0);
        if (m_nPresetMode == 1) m_nPresetCount = kMaxPresets;
    }
    if (version < kFlagsVersion) return 1;
    if (!file->ReadInt(count) || (count != 0 && count != kMaxPresets)) return 0;
    if (count == kMaxPresets) {
        // Flags without names have nothing to mark; they are read past all the same.
        std::array<int, kMaxPresets> unused{};
        for (int& flag : m_pNamed ? *m_pNamed : unused) {
            std::int32_t value = 0;
            if (!file->ReadInt(value)) return 0;
            flag = value;
        }
    }
    std::int32_t presets = 0;
    if (!file->ReadInt(presets)) return 0;
    m_nPresetCount = presets >= 0 && presets <= kMaxPresets ? presets : 0;
    // The mode is not saved: a stored count means the tuner's own presets were chosen.
    m_nPresetMode = m_nPresetCount > 0 ? 1 : 0;
    return 1;
}

int CMarantzSRTuner::WriteData(CQMFile* file, int version) {
    if (!CAudioTuner::WriteData(file, version) || !WriteClientData(file, version)) return 0;
    if (version < kNamesVersion) return 1;
    if (!file->WriteInt(m_pNames ? kMaxPresets : 0)) return 0;
    if (m_pNames)
        for (const CQMString& name : *m_pNames)
            if (!file->WriteString(name)) return 0;
    if (version < kFlagsVersion) return 1;
    if (!file->WriteInt(m_pNamed ? kMaxPresets : 0)) return 0;
    if (m_pNamed)
        for (int flag : *m_pNamed)
            if (!file->WriteInt(flag)) return 0;
    return file->WriteInt(m_nPresetCount);
}
