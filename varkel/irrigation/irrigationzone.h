#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

#include "common/qmstring.h"
#include "varkel/runtime/qmtimer.h"

class CQMFile;

// One zone of an irrigation controller: its number on the device (CtlrID, from 0), whether it
// waters and for how long yet, and what the panels set for it (its run time at each start time of
// the house and its manual run time). The idle pass, the comm thread and the panels' service all
// reach it.
class CIrrigationZone {
public:
    CIrrigationZone(int id, const CQMString& name, int ctlrId) : m_nID(id), m_name(name), m_nCtlrID(ctlrId) {}

    int ID() const { return m_nID; }
    CQMString Name() const { return m_name; }
    int CtlrID() const { return m_nCtlrID; }

    int Active() const { return m_nActive; }
    void SetActive(int active) { m_nActive = active; }
    // The zone waters for that many seconds from now (0: untimed, as a device reports it).
    void SetSecondsRemaining(int seconds);
    // 0 when the zone is not timed; whole seconds rounded up while it waters.
    int SecondsRemaining() const;
    // Timed, and the time has run out.
    bool RunOut() const;
    // What the device last reported of it (0 off, 1 on; -1 nothing yet).
    int ReportedState() const { return m_nReported; }
    void SetReportedState(int state) { m_nReported = state; }

    // Seconds at the start time of that id; 0 when it has none.
    int RunTime(int startTimeId) const;
    void SetRunTime(int startTimeId, int seconds);
    int ManualSeconds() const { return m_nManualSeconds; }
    void SetManualSeconds(int seconds) { m_nManualSeconds = seconds; }

    // The panels' settings after the id, name and number.
    int Read(CQMFile* file);
    int Write(CQMFile* file) const;

private:
    const int m_nID;
    const CQMString m_name;
    const int m_nCtlrID;
    std::atomic<int> m_nActive = 0;
    std::atomic<int> m_nReported = -1;
    mutable std::mutex m_mutex;
    CQMTimer m_runTimer;
    std::uint32_t m_nRunMs = 0;
    std::map<int, int> m_runTimes;
    std::atomic<int> m_nManualSeconds = 0;
};
