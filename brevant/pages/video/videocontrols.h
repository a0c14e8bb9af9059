#pragma once

// The layout controls of live video: video windows (128), resolution selectors (132), video page
// views (182) and the analogue video input (194).
void RegisterVideoControls();
