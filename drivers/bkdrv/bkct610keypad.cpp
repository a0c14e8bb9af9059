// The CT610's side of the CK1.2 keypads: the panels' keypad page questions and the keypad
// buttons of a zone.
#include "drivers/bkdrv/bkck12keypad.h"
#include "drivers/bkdrv/bkct610.h"
#include "drivers/bkdrv/bkct610zone.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr const char* kSource = "bkct610";
constexpr int kMainDevice = 5031;
constexpr int kFavourites = 5032;
constexpr int kActiveDevice = 5039;
constexpr int kActiveDeviceToo = 5038;
constexpr int kKeypadOwnInput = 256;
}  // namespace

// A device code of the panels as a keypad device slot; -1 when it names none.
int CBKCT610::MapKeypadDevice(int code, CAudioZone* zone) const {
    if (!m_pKeypad) return -1;
    if (code == kMainDevice) return 0;
    if (code >= 0 && code <= 20) return code;
    if (code == kActiveDeviceToo) code = kActiveDevice;
    if (code == kFavourites) return m_pKeypad->FavouritesDevice();
    if (code != kActiveDevice || !zone) return -1;
    const CAudioSource* active = SourceByID(zone->ActiveSourceID());
    if (!active) return -1;
    if (active->InputID() == kKeypadOwnInput) return 0;
    return KeypadDevice(active->InputID());
}

CQMString CBKCT610::GetFJ40DeviceTitle(int code, CAudioZone* zone) {
    const int slot = MapKeypadDevice(code, zone);
    if (slot < 0) {
        AssertWrap(kSource, 1766);
        return CQMString();
    }
    return CQMString(m_pKeypad->DeviceTitle(slot).c_str());
}

int CBKCT610::GetFJ40NPages(int code, CAudioZone* zone) {
    const int slot = MapKeypadDevice(code, zone);
    return slot < 0 ? 0 : m_pKeypad->PageCount(slot);
}

CQMString CBKCT610::GetFJ40BtnText(int code, CAudioZone* zone, int page, int button) {
    const int slot = MapKeypadDevice(code, zone);
    if (slot < 0) {
        AssertWrap(kSource, 1798);
        return CQMString();
    }
    return CQMString(m_pKeypad->ButtonText(slot, page, button).c_str());
}

// A device's button goes to the keypads as a keypad message; a main-page button of device 0
// picks the input whose keypad device it names.
int CBKCT610::KeypadButton(CAudioZone* zone, int command, int deviceCode, int page) {
    if (!m_pKeypad) return 0;
    const int zoneIndex = ZoneIndex(zone);
    const int device = MapKeypadDevice(deviceCode, zone);
    if ((device != 0 || command == 5034 || command == 5035) && zoneIndex >= 0 && zoneIndex < kZones) {
        auto messages = m_pKeypad->BuildButtonMessages(ZoneGroups(zoneIndex), device, page, command);
        Command(std::move(messages[0]));
        Command("(0,S,I,80=6D;)");
        Command(std::move(messages[1]));
        return 1;
    }
    if (device != 0 || command > 5029) return 0;
    const int key = command - 5019 + 10 * page;
    for (int input = 0; input < kKeypadInputs; ++input) {
        if (m_keypadDevices[input] != key) continue;
        const int sourceIndex = SourceIndexForCode(input, zoneIndex);
        CAudioSource* source = sourceIndex < 0 ? nullptr : Source(sourceIndex);
        if (!source || !source->InputConfigured()) return 0;
        m_pKeypad->SetCurrentDevice(key);
        Command(Fill("(0,S,Pzz=FF,02=xx;)", zone, input));
        QueryZoneStatus(zone);
        return 1;
    }
    return 0;
}
