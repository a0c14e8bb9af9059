#pragma once

// The screen layout class of the main window (else of the screen): 0 the 800 x 600 class,
// 1 240 x 320, 2 the 800 x 480 class, 3 320 x 240, 4 240 x 240, 5 320 x 320.
int GetScreenLayoutType();
int ScreenLayoutTypeOf(int width, int height);
// The client type the panel logs in with, by layout class.
int GetClientTypeCode();
// a when a main window exists and is lower than height, else b.
int ChooseByScreenHeight(int height, int a, int b);
// The height of the navigation bar across the top: (main window height / 4) x theme metric 31
// / 100; 0 without a main window or theme.
int GetTopBarHeight();
