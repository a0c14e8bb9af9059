#pragma once

// Adds the side controls that controller layouts place (the video volume bar, camera pads, live
// layout panels and keypad lists) to the control factory; called once before layouts are built.
void RegisterSideControls();
