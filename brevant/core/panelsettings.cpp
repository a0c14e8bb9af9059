#include "brevant/core/panelsettings.h"

#include "common/qmmsg.h"
#include "common/qmquery.h"

namespace {

// The first set bit of four, in order, gives 0, 25, 75 or 100 percent; none gives 50.
int VolumeFromBits(std::uint32_t flags, std::uint32_t firstBit) {
    static constexpr int kLevels[4] = {0, 25, 75, 100};
    for (int i = 0; i < 4; ++i)
        if (flags & (firstBit << i)) return kLevels[i];
    return 50;
}

}  // namespace

int CPanelSettings::ReadFrom(CQMMSG* record) {
    std::int32_t discarded = 0;
    std::int32_t flags = static_cast<std::int32_t>(m_dwOptionFlags);
    for (std::int32_t* word : {&m_nScreenSaverDelay, &m_nSystemIdleTimeout, &m_nDisplayOffDelay, &m_nCarried4,
                               &m_nCarried5, &discarded, &m_bSlideControls, &m_nSlideInterval, &flags})
        record->GetInt(word);
    m_dwOptionFlags = static_cast<std::uint32_t>(flags);
    m_bLoaded = 1;
    return 1;
}

bool CPanelSettings::Load() {
    CQMQuery query;
    query.SetTimeout(kLoadTimeoutMs);
    CQMMSG* reply = nullptr;
    if (!query.AskReply(&reply, kMsgSettingsQuery, {}) || !reply) return false;
    ReadFrom(reply);
    return true;
}

int CPanelSettings::PlaybackVolume() const { return VolumeFromBits(m_dwOptionFlags, 0x800); }

int CPanelSettings::StreamVolume() const { return VolumeFromBits(m_dwOptionFlags, 0x8000); }

std::uint32_t CPanelSettings::ScreenSaveSeconds() const {
    return m_nDisplayOffDelay == 0 ? 0xFFFFFFFFu : static_cast<std::uint32_t>(m_nDisplayOffDelay) / 1000;
}
