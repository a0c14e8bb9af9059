#pragma once
#include "varkel/avsource.h"

class CQMMSG;

// A disc player or changer component: the core asks it for actions by command id (1844-1950).
class CDVDPlayer : public CAVSource {
public:
    static constexpr int kPlayModePlay = 1001;
    static constexpr int kPlayModeStop = 1002;
    static constexpr int kPlayModePause = 1004;

    CDVDPlayer(CSystemComponentDef* def, int discCount) : CAVSource(def), m_nDiscCount(discCount) {}

    virtual int ExecuteCommand(int, int) { return 0; }
    virtual int CommandValid(int) { return 0; }
    virtual int GetStatus(CQMMSG*) { return 0; }
    virtual int NeedsDefaultPicture() { return 0; }
    void BroadcastDiscInfo();
    void BroadcastStatus();

    int DiscCount() const { return m_nDiscCount; }
    void SetDiscCount(int count) { m_nDiscCount = count; }
    int m_nCurrentDisc = 0;
    int m_nPlayMode = kPlayModeStop;

private:
    int m_nDiscCount;
};
