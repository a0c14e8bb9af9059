#include "varkel/dvdplayer.h"

#include "varkel/calllog.h"

void CDVDPlayer::BroadcastDiscInfo() { CCallLog::Record("BroadcastDiscInfo(%d)", ID()); }

void CDVDPlayer::BroadcastStatus() {
    CCallLog::Record("BroadcastStatus(%d, %d, %d)", ID(), m_nCurrentDisc, m_nPlayMode);
}
