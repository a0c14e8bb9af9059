#include "drivers/devicepages/scenebuttons.h"

#include "varkel/lighting/lightingkeypad.h"
#include "varkel/lighting/lightingscene.h"
#include "varkel/lighting/lightingserver.h"

bool PlaceSceneButton(const CQMRect& area, const CLightingKeypad& keypad, const CLightingScene& scene, CQMRect& place) {
    const RECT& bounds = keypad.LayoutBounds();
    const int bx = bounds.left, by = bounds.top;
    const int bw = bounds.right - bounds.left + 1, bh = bounds.bottom - bounds.top + 1;
    if (bw <= 0 || bh <= 0) return false;
    const RECT& p = scene.Button().Position();
    place = CQMRect((p.left - bx) * area.width / bw + area.x, (p.top - by) * area.height / bh + area.y,
                    area.width * (p.right - p.left + 1) / bw, (p.bottom - p.top + 1) * area.height / bh);
    return true;
}

void RunScene(CLightingScene& scene, bool down) {
    const int type = scene.Button().Type();
    if (type != 0 && type != 3) scene.ExecuteMomentary(down ? 1 : 0);
    else if (down) scene.Execute();
    CLightingServer::UpdateScenes(1);
}
