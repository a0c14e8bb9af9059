// The scene actions a lighting device offers, as the core lists them.
#include "varkel/lighting/lightingdevice.h"

void CLightingDevice::LoadActions(std::vector<CLightingAction>& list) {
    list.push_back({ActionText(kOn), kOn});
    list.push_back({ActionText(kOff), kOff});
    LoadLevelsAndPresets(list);
}

// Levels run from 250 (100 %) down to 150 (0 %). A nonzero LoadPresets ends the method, so a
// device's own list isn't followed by the numbered one.
void CLightingDevice::LoadLevelsAndPresets(std::vector<CLightingAction>& list) {
    if (CanDim())
        for (int level = kDimmed + 100; level >= kDimmed; level -= 10) list.push_back({ActionText(level), level});
    if (LoadPresets(list)) return;
    for (int i = 0; i < NPresets(); ++i) {
        // With StartingPreset 8 and NPresets 4 the actions are 108 to 111.
        const int action = kPreset + StartingPreset() + i;
        list.push_back({ActionText(action), action});
    }
}
