// The HN55 tuner's device presets: which of the box's presets the panels see, and tuning and
// storing them on the box.
#include <iterator>

#include "common/qmmsg.h"
#include "drivers/kevadrv/hn55interface.h"
#include "drivers/kevadrv/kevaHN55Tuner.h"
#include "drivers/kevadrv/kevatext.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"
#include "varkel/audio/tunerpresetlist.h"

namespace {

const CTunerChoice kDisplayChoices[] = {
    {"Use Global Presets", 0},
    {"Tuner Active Presets", 1},
    {"Tuner Page A, 20 Presets", 2},
    {"Tuner Page A,B, 20 Presets", 3},
    {"Tuner All Pages, 10 Presets", 4},
    {"Tuner All Pages, 20 Presets", 5},
    {"Tuner All Pages, 50 Presets", 6},
    {"Tuner All Pages, All Presets", 7},
};

// Display modes 1-6: how many groups from "A" on, and how many presets of each.
struct CPageSelection {
    int groups;
    int presets;
};
constexpr CPageSelection kPages[] = {{1, 20}, {2, 20}, {4, 10}, {4, 20}, {4, 50}, {4, 99}};

void NotifyWrite() {
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

}  // namespace

CHN55PresetTable& CKevaHN55Tuner::Table(CHN55Interface& link) { return link.Presets(IsSiriusTuner()); }

int CKevaHN55Tuner::LoadConfigDropList(CQMMSG* msg) {
    if (!msg) return 0;
    const int count = IsSiriusTuner() ? 1 : static_cast<int>(std::size(kDisplayChoices));
    PutTunerChoices(msg, m_bUseDevicePresets ? m_nDisplayMode + 1 : 0, kDisplayChoices, count);
    return 1;
}

void CKevaHN55Tuner::SetConfigDropList(int choice) {
    m_bUseDevicePresets = choice ? 1 : 0;
    if (choice) m_nDisplayMode = choice - 1;
    m_presetMap.clear();
    if (m_bUseDevicePresets)
        if (CHN55Interface* link = Link()) link->SetPresetQueryDelay(1500);
    NotifyWrite();
}

void CKevaHN55Tuner::ListPresets(const CHN55PresetTable& table, std::vector<int>& listed) const {
    if (m_nDisplayMode == 0) {
        for (int i = 0; i < CHN55PresetTable::kCount; ++i)
            if (table[i].value > 0) listed.push_back(i);
        return;
    }
    const CPageSelection& pages = kPages[m_nDisplayMode - 1];
    for (int group = 0; group < pages.groups; ++group)
        for (int number = 1; number <= pages.presets; ++number) listed.push_back(CHN55PresetTable::Index(group, number));
}

int CKevaHN55Tuner::LoadPresetInfo(CServerClient* client, CQMMSG* msg, CAudioZone*) {
    Trace("LoadPresetInfo()");
    CHN55Interface* link = Link();
    if (!link) return 0;
    if (m_nDisplayMode < 0 || m_nDisplayMode > static_cast<int>(std::size(kPages))) {
        AssertWrap("kevaHN55Tuner", 1562);
        if (msg) msg->PutInt(0);
        return 1;
    }
    CQMCriticalLock lock(*link, "kevaHN55Tuner", __LINE__);
    const CHN55PresetTable& table = Table(*link);
    std::vector<int> listed;
    ListPresets(table, listed);
    if (msg) {
        msg->PutInt(static_cast<int>(listed.size()));
        for (int index : listed) PutTunerPreset(msg, index, table[index].name, IsLegacyClient(client));
    }
    m_presetMap = std::move(listed);
    return 1;
}

int CKevaHN55Tuner::SetPresetName(int index, const CQMString& name) {
    CHN55Interface* link = Link();
    if (!link || index < 0 || index >= CHN55PresetTable::kCount) return 0;
    {
        CQMCriticalLock lock(*link, "kevaHN55Tuner", __LINE__);
        CHN55Preset& entry = Table(*link)[index];
        entry.name = name;
        entry.custom = 1;
    }
    NotifyWrite();
    return 1;
}

int CKevaHN55Tuner::TuneToDevicePreset(CAudioZone*, int position) {
    CHN55Interface* link = Link();
    if (!link) return 0;
    if (!IsOn()) TunerOn();
    if (position >= CHN55PresetTable::kCount) return 1;
    const int index = position >= 0 && position < static_cast<int>(m_presetMap.size()) ? m_presetMap[position] : -1;
    if (index < 0) return 0;
    CHN55Preset entry;
    {
        CQMCriticalLock lock(*link, "kevaHN55Tuner", __LINE__);
        entry = Table(*link)[index];
    }
    Trace("TuneToDevicePreset: %s", KevaBytes(entry.name).c_str());
    m_nCurrentPreset = position;
    if (entry.value <= 0) return 1;
    if (IsSiriusTuner()) return TuneTo(entry.value, 0, nullptr);
    Queue(Address() + ",GROUP," + CHN55PresetTable::GroupLetter(index));
    Queue(Address() + ",PRESET," + std::to_string(CHN55PresetTable::Number(index)));
    return 1;
}

int CKevaHN55Tuner::SaveDevicePreset(int position) {
    CHN55Interface* link = Link();
    if (!link) return 0;
    if (position < 0 || position >= static_cast<int>(m_presetMap.size())) return 1;
    const int index = m_presetMap[position];
    if (index < 0 || index >= CHN55PresetTable::kCount) return 1;
    const char letter = CHN55PresetTable::GroupLetter(index);
    const int number = CHN55PresetTable::Number(index);
    Trace("SaveDevicePreset: %c%d", letter, number);
    int value;
    {
        CQMCriticalLock lock(*link, "kevaHN55Tuner", __LINE__);
        CHN55Preset& entry = Table(*link)[index];
        if (IsSiriusTuner()) {
            entry.band = CHN55Preset::kSirius;
            entry.value = m_nChannel;
            entry.name = KevaFormat("Channel %d", m_nChannel);
        } else if (IsBandFM()) {
            entry.band = CHN55Preset::kFM;
            entry.value = FreqX10FM();
            entry.name = KevaFormat("%c%d: FM  %.1f", letter, number, FreqX10FM() / 10.0);
        } else {
            entry.band = CHN55Preset::kAM;
            entry.value = m_nAMFreq;
            entry.name = KevaFormat("%c%d: AM  %d", letter, number, m_nAMFreq / 10);
        }
        value = entry.value;
    }
    NotifyWrite();
    Queue(Address() + ",GROUP," + letter);
    TuneTo(value, 0, nullptr);
    Queue(Address() + ",PRESET,SAVE," + std::to_string(number));
    return 1;
}
