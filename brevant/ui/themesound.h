#pragma once
#include <cstdint>
#include <vector>

#include "common/messagesink.h"
#include "common/qmstring.h"
#include "platform/wavetypes.h"

class CQMMSG;

// One sound the theme names: a WAV file fetched once from the controller (9200 -> 9201), kept
// in memory and played through the panel's wave device at the panel's volume.
class CThemeSound : public CMessageSink {
public:
    static constexpr std::int16_t kMsgSoundRequest = 9200;
    static constexpr std::int16_t kMsgSound = 9201;

    explicit CThemeSound(const CQMString& name);
    ~CThemeSound() override;

    void Request(int force);
    // 1 when the samples were queued; 0 while there are none or the device cannot open.
    int Play(int useStreamVolume);
    CQMString GetName() const { return m_strName; }
    void OnMessage(CQMMSG* record) override;

    int IsLoaded() const { return m_bLoaded; }
    int IsPending() const { return m_bPending; }
    const platform::WAVEFORMATEX& GetFormat() const { return m_format; }
    const std::vector<std::uint8_t>& GetSamples() const { return m_samples; }

private:
    // Takes the format and the samples from a whole WAV file; false when it has none usable.
    bool ReadWave(const std::uint8_t* file, int size);
    void Unregister();

    CQMString m_strName;
    int m_bLoaded = 0;
    int m_bPending = 0;
    platform::WAVEFORMATEX m_format{};
    std::vector<std::uint8_t> m_samples;
    bool m_bRegistered = false;
};
