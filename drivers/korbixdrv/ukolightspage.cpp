/*
 * Shows one lighting keypad at a time as scene buttons. The constructor builds the first; after
 * that OnKey takes the position from the page indicator, rebuilds the buttons and moves the
 * indicator, so the page itself stores no position.
 */
#include "drivers/korbixdrv/ukolightspage.h"

#include "common/localstring.h"
#include "drivers/devicepages/pageindex.h"
#include "drivers/devicepages/scenebuttons.h"
#include "drivers/korbixdrv/ukopageindicator.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukoscenebutton.h"
#include "varkel/lighting/lightingkeypad.h"

namespace {

constexpr int kMargin = 4;

}  // namespace

CUKOLightsPage::CUKOLightsPage(CUKOQM& keypad) : CUKOQMPage(keypad, kLights) {
    CreateTitle(LoadLocalString("Lighting", "Main Tab", 0), CQMString("LIGHTING"));
    if (const int n = static_cast<int>(keypad.LightingKeypads().size()); n > 1) SetPageCount(n);
    BuildButtons(0);
}

void CUKOLightsPage::BuildButtons(int position) {
    const std::vector<CLightingKeypad*>& keypads = Keypad().LightingKeypads();
    // Checked before DeleteContent, so a position outside the list leaves the present buttons
    // standing.
    if (position < 0 || position >= static_cast<int>(keypads.size())) return;
    DeleteContent();
    CLightingKeypad* keypad = keypads[static_cast<std::size_t>(position)];
    if (!keypad) return;
    CQMRect area = PageRect();
    area.BreakOffTop(TitleBarRect().height, 0);
    area.Inset(kMargin, kMargin);
    for (int i = 0; i < keypad->NScenes(); ++i) {
        CLightingScene* scene = keypad->SceneByIndex(i);
        CQMRect place;
        // A scene that is missing or gets no place is skipped; the others still get their buttons.
        if (!scene || !PlaceSceneButton(area, *keypad, *scene, place)) continue;
        AddChild(std::make_unique<CUKOSceneButton>(Keypad(), place, *scene));
    }
}

int CUKOLightsPage::OnKey(int key) {
    CUKOPageIndicator* indicator = PageIndicator();
    if (!indicator || (key != 0 && key != 1)) return 0;
    // With three pages, key 0 on position 0 asks for -1, which wraps to 2.
    const int position = WrappedIndex(indicator->Current() + (key == 0 ? -1 : 1), indicator->PageCount());
    BuildButtons(position);
    indicator->SetCurrent(position, false);
    Keypad().SetRedraw();
    return 1;
}
