#include "drivers/pk7drv/pk7lightspage.h"

#include "common/localstring.h"
#include "drivers/devicepages/scenebuttons.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7scenebutton.h"
#include "varkel/lighting/lightingkeypad.h"

namespace {

constexpr int kMargin = 4;

}  // namespace

CPK7LightsPage::CPK7LightsPage(CPK7Device* device, const CQMRect& rect, int previousId, const CTabLayout& keypads)
    : CPK7BaseWindow(device, rect, kLighting, previousId, LoadLocalString("Lighting", "Main Tab", 0), CQMString("LIGHTING")),
      m_keypads(keypads) {
    SetPageCountMode(m_keypads.NTabs());
    BuildButtons();
}

void CPK7LightsPage::BuildButtons() {
    DeleteContent();
    CLightingKeypad* keypad = PageDevice() ? PageDevice()->CurrentKeypad() : nullptr;
    if (!keypad) return;
    CQMRect area = ClientRect();
    area.Inset(kMargin, kMargin);
    for (int i = 0; i < keypad->NScenes(); ++i) {
        CLightingScene* scene = keypad->SceneByIndex(i);
        CQMRect place;
        if (!PlaceSceneButton(area, *keypad, *scene, place)) break;
        AddChild(std::make_unique<CPK7SceneButton>(this, place, keypad->ID(), scene));
    }
    SetTopTitle(keypad->Name());
}

bool CPK7LightsPage::OnKeyDown(int code) {
    CPK7Device* device = PageDevice();
    const std::optional<int> index = StepTab(CPK7Device::kKeypadTabs, code);
    if (!index) return false;
    if (*index != device->CurrentIndex(CPK7Device::kKeypadTabs)) {
        device->SetCurrentIndex(CPK7Device::kKeypadTabs, *index);
        BuildButtons();
        device->RequestDrawing(CPK7Device::kRedraw);
    }
    return true;
}
