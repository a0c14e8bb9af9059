#pragma once
#include <cstdint>

class CQMMSG;

// The per-panel options the controller sends (15504, also the answer to 15503): screen-saver,
// display and idle time-outs, slide-show options, and flags with two volume levels and a
// display mode. The main window keeps one for the program's life.
class CPanelSettings {
public:
    static constexpr std::int16_t kMsgSettingsQuery = 15503;
    static constexpr std::int16_t kMsgSettings = 15504;
    static constexpr int kLoadTimeoutMs = 15000;
    // display modes (option flag bits 22-23)
    static constexpr int kDisplaySurfaces = 1;
    static constexpr int kDisplayNoSmoothing = 2;

    // Reads the nine wire values; words past the end of a short record keep their values.
    int ReadFrom(CQMMSG* record);
    // Asks the controller; false (record unchanged) when no answer came in time.
    bool Load();

    // 0, 25, 50, 75 or 100 percent from the option flags.
    int PlaybackVolume() const;
    int StreamVolume() const;
    int DisplayMode() const { return static_cast<int>((m_dwOptionFlags >> 22) & 0x3); }

    // What the operating system is given, in seconds: its idle time-out on external power and
    // its screen-save time-out (0xFFFFFFFF = never).
    std::uint32_t SystemIdleSeconds() const { return static_cast<std::uint32_t>(m_nSystemIdleTimeout) / 1000; }
    std::uint32_t ScreenSaveSeconds() const;

    std::int32_t m_nScreenSaverDelay = 300000;  // ms without a touch; 0 = never
    std::int32_t m_nSystemIdleTimeout = 300000;
    std::int32_t m_nVideoDelay = 3600000;       // in force while live video is shown; not on the wire
    std::int32_t m_nDisplayOffDelay = 0;        // ms without a touch; 0 = never
    std::int32_t m_nCarried4 = 300000;          // carried by the record, read by nobody
    std::int32_t m_nCarried5 = 0;
    std::int32_t m_bSlideControls = 0;
    std::int32_t m_nSlideInterval = 10000;
    std::uint32_t m_dwOptionFlags = 0;
    std::int32_t m_bLoaded = 0;
};
