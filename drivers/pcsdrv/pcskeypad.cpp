// Keypad indicators: which buttons a link lights, and which buttons send which links.
#include "drivers/pcsdrv/pcsdevice.h"
#include "drivers/pcsdrv/pcstypes.h"

namespace {

constexpr int kLinkPerButton = 0x40;    // 8026, 8027, 8095: one link id per button
constexpr int kButtonRecords = 0x48;    // 5 bytes a button
constexpr int kComboButtonRecords = 0xA0;
constexpr int kGen2Indicators = 0xC0;   // 8107, 8108: records of link, mask A, mask B
constexpr int kComboIndicators = 0x70;  // 8138-8141
constexpr int kIndicatorRecords = 16;
constexpr int kGroupMask = 0x8F;

bool IsClassicKeypad(int type) { return type == 8026 || type == 8027 || type == 8095; }
bool IsGen2Keypad(int type) { return type == 8107 || type == 8108; }
int ClassicButtons(int type) { return type == 8027 ? 8 : 6; }

}  // namespace

int CPCSDevice::ButtonRecord(int button) const {
    const int type = TypeID();
    if (button < 0 || button >= kButtons) return -1;
    if (IsClassicKeypad(type) || IsGen2Keypad(type)) return (kButtonRecords + 5 * button) & 0xFF;
    if (pcs::IsCombinationType(type)) return (kComboButtonRecords + 5 * button) & 0xFF;
    return -1;
}

int CPCSDevice::CommandTable() const {
    if (TypeID() == 8041) return 0xC0;
    if (pcs::IsCombinationType(TypeID())) return 0xC8;
    return 0x90;
}

bool CPCSDevice::ButtonHoldsLink(int button, int link) const {
    const int type = TypeID();
    if (IsClassicKeypad(type)) return button < ClassicButtons(type) && Register(kLinkPerButton + button) == link;
    const int table = IsGen2Keypad(type) ? kGen2Indicators : pcs::IsCombinationType(type) ? kComboIndicators : -1;
    return table >= 0 && button < kIndicatorRecords && Register(table + 3 * button) == link;
}

bool CPCSDevice::ButtonsUseLink(int link) const {
    for (int button = 0; button < kButtons; ++button) {
        const int record = ButtonRecord(button);
        if (record >= 0 && Register(record) == link) return true;
    }
    return false;
}

void CPCSDevice::ApplyIndicators(int link, bool on) {
    const int type = TypeID();
    if (IsClassicKeypad(type)) {
        for (int button = 0; button < ClassicButtons(type); ++button) {
            if (Register(kLinkPerButton + button) != link) continue;
            m_leds[button] = on ? 1 : 0;
            // Grouped buttons: the others of the group go dark.
            const int group = Register(kGroupMask);
            if (on && (Flags() & kGroupedIndicators) && (group & (1 << button)))
                for (int other = 0; other < 8; ++other)
                    if (other != button && (group & (1 << other))) m_leds[other] = 0;
        }
        return;
    }
    const int table = IsGen2Keypad(type) ? kGen2Indicators : pcs::IsCombinationType(type) ? kComboIndicators : -1;
    if (table < 0) return;
    for (int r = 0; r < kIndicatorRecords; ++r) {
        const int at = table + 3 * r;
        if (Register(at) != link) continue;
        for (int i = 0; i < 8; ++i) {
            const int code = ((Register(at + 1) >> i) & 1) * 2 + ((Register(at + 2) >> i) & 1);
            if (code == 0) m_leds[i] = on ? 0 : 1;
            else if (code == 1) m_leds[i] = 0;
            else if (code == 2) m_leds[i] = on ? 1 : 0;
        }
    }
}

bool CPCSDevice::IsToggle(int button) const {
    const int record = ButtonRecord(button);
    if (record < 0) return false;
    const int selector = Register(record + 1);
    const int first = Register(CommandTable() + 3 * (selector & 0x0F));
    const int second = Register(CommandTable() + 3 * (selector >> 4));
    return (first == 0x20 && second == 0x21) || (first == 0x21 && second == 0x20);
}

void CPCSDevice::NoteIndicatorChanges(int link, int state, std::uint8_t* changes) {
    const int type = TypeID();
    if (!(IsClassicKeypad(type) || IsGen2Keypad(type) || pcs::IsCombinationType(type))) return;
    if (Flags() & kGroupedIndicators) return;
    for (int button = 0; button < kButtons; ++button) {
        if (!ButtonHoldsLink(button, link)) continue;
        const bool toggle = IsToggle(button);
        int led;
        if (toggle && (state & 0x80)) led = 1;
        else if ((state & 0x0F) == 1) led = toggle ? 1 : 0;
        else led = (state & 0x0F) == 2 ? 1 : 0;
        if (m_leds[button] == led) continue;
        m_leds[button] = static_cast<std::uint8_t>(led);
        if (link >= 1 && link <= 255) changes[link - 1] = static_cast<std::uint8_t>(led);
    }
}
