// The keypad's control factory: a controller layout's definitions as the keypad's windows.
#include "drivers/korbixdrv/ukoaudiocontrol.h"

#include "drivers/devicepages/layoutcontrols.h"
#include "drivers/korbixdrv/ukoaudiobutton.h"
#include "drivers/korbixdrv/ukoaudiokeypaditem.h"
#include "drivers/korbixdrv/ukoaudiokeypadview.h"
#include "drivers/korbixdrv/ukoaudiotextview.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "varkel/house/controldef.h"

std::unique_ptr<CUKOWindow> CreateUKOAudioControl(CUKOQM* keypad, CUKOServerClient* client, const CQMRect& area, int sourceDeviceId,
                                                  const CControlDef& def) {
    const CQMRect rect = PlaceLayoutControl(area, def, kKeypadCoordinates);
    const int font = LayoutControlFontSize(def, keypad ? keypad->TextSize() : 0);
    switch (def.m_type) {
        case kLayoutText: {
            // The definition's alignment as it stands: no centring added.
            auto text = std::make_unique<CUKOTextWindow>(keypad, rect, font, LayoutControlTextColour(def), def.m_textFormat);
            text->SetText(def.m_caption, false);
            return text;
        }
        case kLayoutButton:
        case kLayoutTVChannel: return std::make_unique<CUKOAudioButton>(keypad, rect, sourceDeviceId, def);
        case kLayoutTextView:
            return std::make_unique<CUKOAudioTextView>(keypad, rect, font, LayoutControlTextColour(def), def.m_id, client);
        case kLayoutKeypadView: return std::make_unique<CUKOAudioKeypadView>(keypad, rect, def.m_id, client);
        case kLayoutKeypadItem: return std::make_unique<CUKOAudioKeypadItem>(keypad, rect, def);
        // Toggles, sliders, listen modes, battery, source icon and clock have no keypad window.
        default: return nullptr;
    }
}
