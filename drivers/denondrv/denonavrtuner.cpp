/*
 * Keeps the settings and preset names of a receiver's built-in tuner and passes its commands to
 * the receiver's link. Commands go out only while SetReceiver has linked a receiver. The preset
 * names are created on first need, by a choice, a rename or a loaded file, and m_pPresets is null
 * until then. CheckPresetName renames the playing preset and sets a flag, which
 * AnnounceRenamedPreset later turns into a save and a notice to the zones. WriteData and ReadData
 * must keep the same order of fields.
 */
#include "drivers/denondrv/denonavrtuner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/denondrv/denonavr.h"
#include "drivers/denondrv/denonavrcommand.h"
#include "drivers/denondrv/denonavri.h"
#include "drivers/denondrv/denonavrmodel.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/audio/audiozone.h"
#include "varkel/system/system.h"
#include "varkel/runtime/traceserver.h"
#include "varkel/audio/tunerpresetlist.h"

namespace {

constexpr const char* kSource = "denonavrtuner";
constexpr int kPresetsVersion = 325;  // later files hold the device presets

struct CTunerType {
    int typeId;
    const char* traceName;
};
constexpr CTunerType kTraceNames[] = {
    {11007, "Denon AVR Tuner AM/FM"},          {11033, "Denon AVR-CI Tuner AM/FM"},
    {11034, "Denon AVR Tuner XM"},             {11039, "Denon AVR Tuner HD AM/FM"},
    {11058, "Denon AVR Tuner Sirius"},         {11066, "Marantz SR(2010) Tuner HD AM/FM"},
    {11067, "Marantz SR(2010) Tuner Sirius"},
};

// Each value is itself the number of presets, eight to a letter, so SetConfigDropList can store it
// directly: A to D is 32.
constexpr CTunerChoice kPresetChoices[] = {{"Use Global Presets", 0},
                                           {"Use All Tuner Presets", 56},
                                           {"Use Tuner ABCD Presets", 32},
                                           {"Use Tuner AB Presets", 16},
                                           {"Use Tuner A Presets", 8}};

void NotifyWrite() {
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

// A station a preset name describes: "FM 98.1", "FM 98.1-2" or "AM 1010" read from the third
// character on, in the base's units (FM 100 kHz, AM 100 Hz); below 800 is no station.
struct CNamedStation {
    int frequency = 0;
    int subChannel = 0;
};
CNamedStation ReadPresetName(const std::string& name) {
    CNamedStation station;
    if (name.size() < 3) return station;
    char* end = nullptr;
    // For "FM 98.1-2" strtod stops at the '-', giving frequency 981 and sub-channel 2. Adding 0.5
    // rounds, as 98.1 * 10 may fall just short of 981. A default name such as " A1" yields 1,
    // which is no station.
    const double value = std::strtod(name.c_str() + 2, &end);
    // A name is the user's text: only a number a station can have counts.
    if (value >= 80 && value < 1e6) station.frequency = static_cast<int>(value * 10 + 0.5);
    if (end && *end == '-') station.subChannel = static_cast<int>(std::clamp(std::strtol(end + 1, nullptr, 10), 0L, 9L));
    return station;
}

}  // namespace

CDenonAVRTuner::CDenonAVRTuner(CSystemComponentDef* def) : CAudioTuner(def), CTraceProducer(TypeName()) {
    const int type = ComponentType();
    if (type == 11039 || type == 11066) {
        m_nHDSetting = 1;
        m_nBaseSetting = 1;
    }
    // Virtual calls in a constructor reach this class's own versions, which need nothing but the
    // component type.
    if (IsXMTuner() || IsSiriusTuner()) {
        m_nAMFreq = 0;
        m_nChannel = 1;
    }
    if (type == 11039) SetComponentFlags(0x8000);
}

CDenonAVRTuner::~CDenonAVRTuner() = default;

void CDenonAVRTuner::SetReceiver(CDenonAVR* receiver) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    m_pReceiver = receiver;
    // Unlinking also puts the wait back to the ordinary 6500 ms.
    m_nTuneWait = receiver && receiver->ComponentType() == 10139 ? kLongTuneWaitMs : kTuneWaitMs;
}

int CDenonAVRTuner::Send(const std::string& text, int replyTimeout, int gap) {
    auto* command = new CDenonAVRCommand(text.c_str());
    command->SetReplyTimeout(replyTimeout);
    command->SetGap(gap);
    return Send(command);
}

// The caller gives the command up in either case and must not touch it afterwards: it is queued on
// the link or deleted here.
int CDenonAVRTuner::Send(CDenonAVRCommand* command) {
    CDenonAVRInterface* link = m_pReceiver ? m_pReceiver->GetInterface() : nullptr;
    if (!link) {
        delete command;
        return 0;
    }
    link->AddCommand(command);
    return 1;
}

void CDenonAVRTuner::CreatePresets() {
    // Existing names are kept, so callers may call this whenever they need the presets.
    if (m_pPresets) return;
    m_pPresets = std::make_unique<CPresets>();
    for (int i = 0; i < kPresets; ++i) {
        char name[8];
        // Index 0 is " A1", 8 is " B1" and 55 is " G8".
        std::snprintf(name, sizeof name, " %c%d", 'A' + i / 8, i % 8 + 1);
        m_pPresets->names[i] = name;
    }
}

// The current value is the preset count for the partial choices, else whether presets are used.
int CDenonAVRTuner::LoadConfigDropList(CQMMSG* msg) {
    if (!msg) return 0;
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    const int current = m_bUsePresets && m_nPresetCount < kPresets ? m_nPresetCount : m_bUsePresets;
    PutTunerChoices(msg, current, kPresetChoices, static_cast<int>(std::size(kPresetChoices)));
    return 1;
}

void CDenonAVRTuner::SetConfigDropList(int value) {
    {
        // The block releases the lock before NotifyWrite, because a save may hold the core's lock
        // while WriteData waits for this one.
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        if (value == 0) {
            // The names are not deleted, so they are back when presets are chosen again.
            m_bUsePresets = 0;
            m_nPresetCount = 0;
        } else {
            m_bUsePresets = 1;
            m_nPresetCount = std::clamp(value, 0, kPresets);
            CreatePresets();
        }
    }
    NotifyWrite();
}

int CDenonAVRTuner::LoadPresetInfo(CServerClient* client, CQMMSG* msg, CAudioZone*) {
    if (!msg) return 0;
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    // Without presets the client still gets a valid answer, a list of length 0.
    if (!m_pPresets) {
        AssertWrap(kSource, 1272);
        msg->PutInt(0);
        return 1;
    }
    PutTunerPresets(msg, m_pPresets->names.data(), std::clamp(m_nPresetCount, 0, kPresets), IsLegacyClient(client));
    return 1;
}

int CDenonAVRTuner::SetPresetName(int index, const CQMString& name) {
    if (index < 0 || index >= kPresets) return 0;
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        CreatePresets();
        m_pPresets->names[index] = name;
        // A name given by the user is protected from CheckPresetName; an empty one hands the
        // preset back to automatic naming.
        m_pPresets->named[index] = name.IsEmpty() ? 0 : 1;
    }
    NotifyWrite();
    return 1;
}

// After the base data come a count (56 or 0) with the names, the count again with the flags, and
// the number of presets in use.
int CDenonAVRTuner::WriteData(CQMFile* file, int version) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    if (!CAudioTuner::WriteData(file, version) || !file->WriteInt(m_pPresets ? kPresets : 0)) return 0;
    if (m_pPresets)
        for (const CQMString& name : m_pPresets->names)
            if (!file->WriteString(name)) return 0;
    if (!file->WriteInt(m_pPresets ? kPresets : 0)) return 0;
    if (m_pPresets)
        for (int named : m_pPresets->named)
            if (!file->WriteInt(named)) return 0;
    return file->WriteInt(m_nPresetCount) ? 1 : 0;
}

int CDenonAVRTuner::ReadData(CQMFile* file, int version) {
    CQMCriticalLock lock(m_lock, kSource, __LINE__);
    if (!CAudioTuner::ReadData(file, version)) return 0;
    // Older files end with the base data, so nothing more may be read from them.
    if (version > kPresetsVersion) {
        std::int32_t count = 0;
        if (!file->ReadInt(count)) return 0;
        if (count == kPresets) {
            CreatePresets();
            for (CQMString& name : m_pPresets->names)
                if (!file->ReadString(name)) return 0;
            // Cleared because the file may bring fewer than 56 flags.
            m_pPresets->named.fill(0);
        } else if (m_bUsePresets) {
            AssertWrap(kSource, 120);
            m_bUsePresets = 0;
        }
        std::int32_t namedCount = 0;
        if (!file->ReadInt(namedCount) || namedCount < 0) return 0;
        // Surplus flags are read and discarded, since the preset count behind them would otherwise
        // be read from the wrong place.
        for (std::int32_t i = 0; i < namedCount; ++i) {
            std::int32_t named = 0;
            if (!file->ReadInt(named)) return 0;
            if (i < kPresets && m_pPresets) m_pPresets->named[i] = named;
        }
        std::int32_t presetCount = 0;
        if (!file->ReadInt(presetCount)) return 0;
        m_nPresetCount = std::clamp(presetCount, 0, kPresets);
        // Replaces the earlier value: presets are used only with a count above 0 and names to go
        // with it.
        m_bUsePresets = m_nPresetCount > 0 && m_pPresets ? 1 : 0;
    }
    RetraceUnderTypeName();
    return 1;
}

// A type that is not in the table keeps the name its constructor registered.
void CDenonAVRTuner::RetraceUnderTypeName() {
    for (const CTunerType& type : kTraceNames) {
        if (type.typeId != ComponentType()) continue;
        CTraceServer::Instance().UnregisterProducer(this);
        CTraceServer::Instance().RegisterProducer(this, type.traceName);
    }
}

// The preset the receiver plays took the name of its station unless the user named it.
void CDenonAVRTuner::CheckPresetName() {
    const int index = m_nCurrentPreset;
    // The flag is tested last because reading it needs existing presets and an index within range.
    if (!IsHDTuner() || !m_bUsePresets || !m_pPresets || index < 0 || index >= kPresets || m_pPresets->named[index])
        return;
    const CNamedStation stored = ReadPresetName(static_cast<const char*>(m_pPresets->names[index]));
    // The sub-channel counts only while the station reports multicast channels.
    const int subChannel = m_nMultiCastCount > 0 ? m_nSubChannel : 0;
    char name[32];
    CNamedStation current;
    if (IsBandFM()) {
        current = {FmTenths(), subChannel};
        if (subChannel > 0) std::snprintf(name, sizeof name, "FM %.1f-%d", current.frequency * 0.1, subChannel);
        else std::snprintf(name, sizeof name, "FM %.1f", current.frequency * 0.1);
    } else {
        // AM is held in 100 Hz: 10100 becomes "AM 1010", which ReadPresetName turns back into
        // 10100.
        current = {m_nAMFreq, 0};
        std::snprintf(name, sizeof name, "AM %d", m_nAMFreq / 10);
    }
    // Stations are compared, not texts, so another spelling of the same frequency stays. The named
    // flag is left at 0, which lets the name follow the next station too.
    if (stored.frequency == current.frequency && stored.subChannel == current.subChannel) return;
    Trace("> Rename Preset: %s", name);
    m_pPresets->names[index] = name;
    m_bPresetRenamed = 1;
}

// Outside the tuner's lock: the core's lock may be held by a save that waits for the tuner.
void CDenonAVRTuner::AnnounceRenamedPreset() {
    CDenonAVR* receiver;
    {
        CQMCriticalLock lock(m_lock, kSource, __LINE__);
        if (!m_bPresetRenamed) return;
        // Cleared under the lock before the notices go out, so a rename that happens meanwhile is
        // announced next time.
        m_bPresetRenamed = 0;
        receiver = m_pReceiver;
    }
    NotifyWrite();
    // Only the first two zones are told, and none without a receiver.
    for (int i = 0; receiver && i < 2 && i < receiver->NZones(); ++i) {
        CAudioZone* zone = receiver->Zone(i);
        if (zone->ActiveTuner() == this) zone->NotifyDevicePresets();
    }
}
