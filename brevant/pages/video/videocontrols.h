#pragma once

// The layout controls of video and pictures: video windows (128), resolution selectors (132),
// video page views (182), the analogue video input (194) and picture controls (110, 116, 176).
void RegisterVideoControls();
