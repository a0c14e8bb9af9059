#pragma once
#include <memory>

class CDIBDC;
class CQMWindow;

// What the main window shows under the window's screen rectangle with the window left out: the
// backdrop an animation of the window composes its frames on. None without a main window.
std::unique_ptr<CDIBDC> RenderBehind(CQMWindow* window);
