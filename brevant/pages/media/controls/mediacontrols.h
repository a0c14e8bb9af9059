#pragma once

// Adds the media pages' layout controls to the control factory; called once before layouts are
// built.
void RegisterMediaControls();
