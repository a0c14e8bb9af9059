/*
 * Keeps one touch flag for the whole program and restamps the video windows when it clears.
 */
#include "brevant/frame/touchactivity.h"

#include "brevant/frame/cameraregistry.h"

namespace {
int g_bTouchActive = 0;
}

void SetTouchActive(int flag) {
    if (flag == g_bTouchActive) return;
    g_bTouchActive = flag;
    if (!flag) RestampVideoWindows();
}

int IsTouchActive() { return g_bTouchActive; }
