#pragma once

// Adds the controls that controller layouts place outside any one page (the video volume bar,
// camera pads, live layout panels, keypad lists, paged button containers and the buttons that
// report themselves) to the control factory; called once before layouts are built.
void RegisterSideControls();
