#include "brevant/ui/windowhost.h"

CWindowHost* g_pMainWnd = nullptr;

namespace {

CQMWindow* g_pFocusWnd = nullptr;

}  // namespace

CQMWindow* GetFocusWnd() { return g_pFocusWnd; }
void SetFocusWnd(CQMWindow* window) { g_pFocusWnd = window; }
