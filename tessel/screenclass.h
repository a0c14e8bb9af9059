#pragma once

// The screen class that every request to the controller carries: 0 the 800 x 600 class, 1 the
// 240 x 320, 2 the 800 x 480, 3 the 320 x 240, 4 the 240 x 240.
int ScreenClass(int width, int height);
// The class of this machine's screen.
int ScreenClass();
