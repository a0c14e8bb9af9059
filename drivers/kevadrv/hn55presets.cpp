#include "drivers/kevadrv/hn55presets.h"

#include "common/qmfile.h"
#include "drivers/kevadrv/kevatext.h"
#include "varkel/runtime/assertwrap.h"

CHN55PresetTable::CHN55PresetTable(int band) : m_nBand(band) {
    for (int i = 0; i < kCount; ++i) m_entries[static_cast<std::size_t>(i)].name = DefaultName(i);
    Reset();
}

CQMString CHN55PresetTable::DefaultName(int index) {
    return KevaFormat("(Preset %c%d)", GroupLetter(index), Number(index));
}

void CHN55PresetTable::Reset() {
    for (int i = 0; i < kCount; ++i) {
        CHN55Preset& entry = m_entries[static_cast<std::size_t>(i)];
        entry.band = m_nBand;
        entry.value = 0;
        if (!entry.custom) entry.name = DefaultName(i);
    }
}

int CHN55PresetTable::Read(CQMFile* file) {
    std::int32_t count = 0;
    if (!file->ReadInt(count) || count < 0) return 0;
    if (count > kCount) AssertWrap("kevaHN55Tuner", __LINE__);
    for (int i = 0; i < count; ++i) {
        std::int32_t band, value, custom;
        CQMString name;
        if (!file->ReadInt(band) || !file->ReadInt(value) || !file->ReadString(name) || !file->ReadInt(custom))
            return 0;
        if (i >= kCount) continue;
        m_entries[static_cast<std::size_t>(i)] = {band, value, name, custom};
    }
    return 1;
}

int CHN55PresetTable::Write(CQMFile* file) const {
    if (!file->WriteInt(kCount)) return 0;
    for (const CHN55Preset& entry : m_entries)
        if (!file->WriteInt(entry.band) || !file->WriteInt(entry.value) || !file->WriteString(entry.name) ||
            !file->WriteInt(entry.custom))
            return 0;
    return 1;
}
