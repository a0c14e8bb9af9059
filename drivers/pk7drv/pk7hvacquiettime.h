#pragma once
#include "varkel/runtime/qmtimer.h"

// When a climate page shows what the thermostat reported: half a second after its last notice
// and two seconds after the user's last command, so that a set point just changed does not jump
// back while the thermostat catches up.
class CPK7HVACQuietTime {
public:
    static constexpr std::uint32_t kAfterNoticeMs = 500;
    static constexpr std::uint32_t kAfterCommandMs = 2000;

    CPK7HVACQuietTime() { m_command.SetElapsed(static_cast<std::int32_t>(kAfterCommandMs) + 1); }

    void Noticed() {
        m_bChanged = true;
        m_notice.Restart();
    }
    void Commanded() { m_command.Restart(); }
    // True once for each noticed change, when it is due.
    bool Due() {
        if (!m_bChanged || m_notice.Elapsed() <= kAfterNoticeMs || m_command.Elapsed() <= kAfterCommandMs) return false;
        m_bChanged = false;
        return true;
    }

private:
    bool m_bChanged = false;
    CQMTimer m_notice;
    CQMTimer m_command;
};
