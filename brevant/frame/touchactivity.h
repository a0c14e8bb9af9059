#pragma once

// Whether the user touches the screen now: camera windows read it to lighten their frame work.
// The main loop sets it when pen input starts and 500 ms after it ends.
void SetTouchActive(int flag);
int IsTouchActive();
