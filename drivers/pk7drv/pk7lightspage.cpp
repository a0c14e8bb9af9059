#include "drivers/pk7drv/pk7lightspage.h"

#include "common/localstring.h"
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
    const RECT& bounds = keypad->LayoutBounds();
    const int bx = bounds.left, by = bounds.top;
    const int bw = bounds.right - bounds.left + 1, bh = bounds.bottom - bounds.top + 1;
    for (int i = 0; bw > 0 && bh > 0 && i < keypad->NScenes(); ++i) {
        CLightingScene* scene = keypad->SceneByIndex(i);
        const RECT& p = scene->Button().Position();
        const CQMRect rect((p.left - bx) * area.width / bw + area.x, (p.top - by) * area.height / bh + area.y,
                           area.width * (p.right - p.left + 1) / bw, (p.bottom - p.top + 1) * area.height / bh);
        AddChild(std::make_unique<CPK7SceneButton>(this, rect, keypad->ID(), scene));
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
