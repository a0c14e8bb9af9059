#pragma once
#include <array>

#include "varkel/audio/audiozone.h"
#include "varkel/runtime/qmtimer.h"

// A zone of the matrix: the output line that feeds it, the tone steps last sent, its
// do-not-disturb state and the time since its last volume command.
class CW3434FZone : public CAudioZone {
public:
    static constexpr int kNoLine = -1;
    // No tone reported yet: the first report's tone is taken.
    static constexpr int kNoTone = 1000;

    explicit CW3434FZone(CAudioZoneCtlr* controller) : CAudioZone(controller) {}
    void RegisterEventServer() override;

    int m_nUnit = kNoLine;
    int m_nOutput = kNoLine;
    std::array<int, 2> m_lastSteps{};
    std::array<int, 2> m_reportedTone{kNoTone, kNoTone};
    bool m_bDoNotDisturb = false;
    CQMTimer m_commandTimer;
};
