#pragma once

// The factory's row of the weather page (layout control type 106).
void RegisterWeatherControls();
