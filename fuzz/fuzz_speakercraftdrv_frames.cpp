// The MZC controller's receive path (framing, zone and tuner status, preset lists) with tuner 1
// waiting for the lists of four zones and the peripheral at address 0 reading its menu and
// now-playing frames. The first byte picks the flow-control mode and the chunk size.
#include <cstddef>
#include <cstdint>

#include "common/qmmsg.h"
#include "drivers/speakercraftdrv/speakercraftkeypad.h"
#include "drivers/speakercraftdrv/speakercraftmzc.h"
#include "drivers/speakercraftdrv/speakercraftmzctuner.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

struct House {
    House() {
        mzc = new CSpeakerCraftMZC(&mzcDef);
        tuner = new CSpeakerCraftMZCTuner(&tunerDef);
        keypad = new CSpeakerCraftKeypad(&keypadDef);
        system.AddComponent(mzc, 10);
        system.AddComponent(tuner, 11);
        system.AddComponent(keypad, 13);
        mzc->Install();
        mzc->SetTraceOn(0);
        tuner->SetTraceOn(0);
        keypad->SetTraceOn(0);
        tuner->SetConfigDropList(mzc->CAudioZoneCtlr::ID());
        keypad->SetConfigDropList(mzc->CAudioZoneCtlr::ID());
        for (int i = 0; i < mzc->MaxSources(); ++i) mzc->Source(i)->SetInputConfigured(1);
    }
    CSystemComponentDef mzcDef{10046, "MZC", "", 0, 0};
    CSystemComponentDef tunerDef{11029, "Tuner", "Tuner ID", 0, 0};
    CSystemComponentDef keypadDef{13003, "Periph", "Address", 0, 0};
    CSystem system;
    CSpeakerCraftMZC* mzc;
    CSpeakerCraftMZCTuner* tuner;
    CSpeakerCraftKeypad* keypad;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static House* house = new House;
    const int pick = size ? data[0] : 0;
    house->mzc->SetConfigDropList(pick & 0x80 ? CSpeakerCraftMZC::kRSAInstalled : CSpeakerCraftMZC::kRSANotPresent);
    for (int zone = 0; zone < 4; ++zone) {
        CQMMSG msg(1, 1);
        house->tuner->LoadPresetInfo(nullptr, &msg, house->mzc->Zone(zone));
    }
    const int chunk = pick % 64 + 1;
    for (std::size_t at = size ? 1 : 0; at < size; at += static_cast<std::size_t>(chunk)) {
        const int n = static_cast<int>(size - at < static_cast<std::size_t>(chunk) ? size - at : chunk);
        house->mzc->ProcessIncomingData(data + at, n);
    }
    house->tuner->OnComponentIdle();
    house->keypad->OnComponentIdle();
    return 0;
}
