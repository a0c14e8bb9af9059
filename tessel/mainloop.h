#pragma once
#include <cstdint>

class CTesselWnd;
struct TesselState;

// The monitor's main loop, one pass at a time: sample whether the panel program runs, step out
// of its way while it does, otherwise pump the connection and keep the panel program current
// and started, then take at most one window message.
class MainLoop {
public:
    static constexpr std::uint32_t kIdleAfterMs = 250;
    static constexpr std::uint32_t kIdleSleepMs = 10;
    static constexpr std::uint32_t kRecheckMs = 5000;
    static constexpr std::uint32_t kMutexWaitMs = 100;
    static constexpr int kPumpWaitMs = 10;

    explicit MainLoop(TesselState& state);

    // False once the loop has ended: a quit, close or destroy message was taken, or the window
    // is gone.
    bool Pass();
    // 1 when the last message taken had a non-zero wParam.
    int Result() const { return m_nResult; }

private:
    void TrackRunning(CTesselWnd& window, int running);
    void StepAside();
    void Decide(CTesselWnd& window);
    void LoadMissingBrevant();
    void CheckVersions(CTesselWnd& window);
    int AutomaticDownload();
    bool TakeMessage();

    TesselState& m_state;
    std::uint32_t m_dwLastTraffic;
    std::uint32_t m_dwLastCheck = 0;
    int m_nResult = 0;
};

// Runs the loop to its end; its result.
int RunMainLoop(TesselState& state);
