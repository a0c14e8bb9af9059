#pragma once
#include <cstdint>
#include <optional>

#include "varkel/runtime/qmtimer.h"

class CAudioZone;

// The zone's sound attributes as the remotes' and the keypads' sliders move them.

// Attributes 2 to 9 hold the options of listen-mode categories 0 to 7.
inline constexpr int kFirstListenModeAttribute = 2;
inline constexpr int kLastListenModeAttribute = 9;

// The new value to the zone's controller (nothing without one): a listen-mode option as a listen
// mode; the others as a sound adjustment which, once taken, the zone keeps and its controller
// tells.
void SendSoundAttrib(CAudioZone& zone, int attribute, int value);

// A slider's ramp: held, it moves a step per 40 ms from where it started, within 0 to 100, each
// new value sent once the link took the drawing of the last; idle, it takes the zone's value
// again every 250 ms.
class CSoundSliderRamp {
public:
    enum Direction { kIdle = -1, kUp = 0, kDown = 1 };
    static constexpr std::uint32_t kRefreshMs = 250;
    static constexpr std::uint32_t kStepMs = 40;

    explicit CSoundSliderRamp(int attribute) : m_nAttribute(attribute) {}

    void Start(Direction direction, int shown);
    void Stop() { m_nDirection = kIdle; }
    bool Held() const { return m_nDirection != kIdle; }
    // The value the slider shows next, or none for no change; busy: the link still carries the
    // slider's last drawing. A zone without a controller is sent nothing.
    std::optional<int> Tick(CAudioZone* zone, int shown, bool busy);

private:
    int m_nAttribute;
    int m_nDirection = kIdle;
    int m_nRampStart = 0;
    bool m_bSent = false;
    CQMTimer m_refreshTimer;
    CQMTimer m_rampTimer;
};
