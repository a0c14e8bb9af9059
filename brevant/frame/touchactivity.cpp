#include "brevant/frame/touchactivity.h"

namespace {
int g_bTouchActive = 0;
}

void SetTouchActive(int flag) { g_bTouchActive = flag; }

int IsTouchActive() { return g_bTouchActive; }
