#pragma once
#include "common/qmrect.h"

class CLightingKeypad;
class CLightingScene;

// The scene buttons of the remotes' and the keypads' lights pages: placed as the lighting
// keypad's own buttons are in its layout, and acting as they do.

// The scene's button scaled from the keypad's layout bounds into the area; false for a keypad
// whose bounds are empty.
bool PlaceSceneButton(const CQMRect& area, const CLightingKeypad& keypad, const CLightingScene& scene, CQMRect& place);

// A button of a once-only kind (0, 3) runs its scene on the touch; the others (raise, lower) are
// held, momentary on the touch and on the release. The scenes are then looked at again.
void RunScene(CLightingScene& scene, bool down);
