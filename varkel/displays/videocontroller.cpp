/*
 * Stores the head's reported percentages in atomics, logs them, and answers 1 while at least one
 * watcher is counted.
 */
#include "varkel/displays/videocontroller.h"

#include "varkel/runtime/calllog.h"

int CVideoController::NotifyPosition(int panPercent, int tiltPercent, int zoomPercent) {
    m_nPan = panPercent;
    m_nTilt = tiltPercent;
    m_nZoom = zoomPercent;
    CCallLog::Record("NotifyPosition(%d, %d, %d, %d)", ID(), panPercent, tiltPercent, zoomPercent);
    return m_nWatchers > 0 ? 1 : 0;
}
