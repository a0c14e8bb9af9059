#pragma once
#include <vector>

// How a ramping key moves its level: the first step's delay and the step time (ms).
struct QMT_RAMP_OPTIONS {
    int nDelay = 0;
    int nStep = 0;
};

// A tablet monitor that shows a zone's on-screen display: its zone and its state word (non-zero
// while its display is up and locked to it).
class CTablet {
public:
    CTablet(int zoneId, int state) : m_nZoneID(zoneId), m_nState(state) {}
    int ZoneID() const { return m_nZoneID; }
    int StateWord() const { return m_nState; }
    void SetStateWord(int state) { m_nState = state; }
    bool IsDisplayLocked() const { return m_nState != 0; }
    void ToggleDisplayLock() { m_nState = m_nState ? 0 : 1; }

private:
    int m_nZoneID;
    int m_nState;
};

// The core's tablet monitors and the on-screen-display remote keys that reach them: a key of a
// remote in a zone (0x7fff: none) goes to the zone's display, or as a zone key to the zone.
class CTabletServer {
public:
    static constexpr int kNoZone = 0x7fff;

    // A remote key pressed (1) or released (0).
    static void NotifyOSDIR(int code, int pressed, int zoneId, QMT_RAMP_OPTIONS ramp);
    // The tablet that shows the zone's display, or null.
    static CTablet* FindOSDForZone(int zoneId);
    // The tablets the house has (the stand-in's tests connect them); not owned.
    static void AddTablet(CTablet* tablet);
    static void RemoveTablet(CTablet* tablet);
};
