#include "drivers/pcsdrv/pcstypes.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace pcs {

const CTypeRow kTypes[33] = {
    {8024, "PCS Unidentified Device"},
    {8025, "PCS Dimmer"},
    {8026, "PCS 6 Button Keypad"},
    {8027, "PCS 8 Button Keypad"},
    {8107, "PCS 6 Button Keypad GEN2"},
    {8139, "PCS 6 Button Keypad/Dimmer GEN2"},
    {8138, "PCS 8 Button Keypad/Dimmer GEN2"},
    {8140, "PCS 8 Button Keypad/Relay GEN2"},
    {8141, "PCS 6 Button Keypad/Relay GEN2"},
    {8108, "PCS 8 Button Keypad GEN2"},
    {8028, "UPB Link"},
    {8040, "HAI UPB Dimmer (600W)"},
    {8043, "HAI UPB Switch"},
    {8093, "HAI UPB Relay"},
    {8094, "HAI UPB Dimmer (1000W)"},
    {8095, "HAI 6 Button Keypad"},
    {8100, "Simply Automated US1-40"},
    {8106, "Simply Automated US1-40T"},
    {8042, "Simply Automated US2-30"},
    {8041, "Simply Automated US2-40"},
    {8044, "Simply Automated Appliance Module"},
    {8045, "Simply Automated Lamp Module"},
    {8046, "Simply Automated UFR Fixture"},
    {8047, "Simply Automated IO Module"},
    {8111, "Simply Automated UMA20W"},
    {8048, "PCS Input Module (ICM)"},
    {8049, "PCS Output Module (OCM)"},
    {8050, "PCS Appliance Module"},
    {8142, "PCS FMR"},
    {8051, "PCS Lamp Module LM1"},
    {8136, "PCS Lamp Module LM2 Ch1"},
    {8137, "PCS Lamp Module LM2 Ch2"},
    {8112, "PCS Low Voltage Dimmer"},
};

namespace {
bool In(int type, std::initializer_list<int> types) { return std::find(types.begin(), types.end(), type) != types.end(); }
bool Between(int type, int first, int last) { return type >= first && type <= last; }
}  // namespace

bool IsUPBType(int type) {
    return std::any_of(std::begin(kTypes), std::end(kTypes), [type](const CTypeRow& row) { return row.typeId == type; });
}

bool IsKeypadType(int type) {
    return In(type, {8026, 8027, 8041, 8042, 8095, 8100, 8106, 8107, 8108}) || Between(type, 8138, 8141);
}

bool IsSwitchKeypadType(int type) { return In(type, {8041, 8042, 8100, 8106}); }

bool HasReceiveTable(int type) {
    return In(type, {8025, 8049, 8050, 8051, 8093, 8094, 8100, 8106, 8111, 8112}) || Between(type, 8040, 8046) ||
           Between(type, 8136, 8142);
}

bool CanFade(int type) {
    return In(type, {8025, 8028, 8040, 8045, 8046, 8051, 8094, 8112}) || Between(type, 8136, 8139) ||
           IsSwitchKeypadType(type);
}

bool IsLoadType(int type) {
    return In(type, {8025, 8050, 8051, 8093, 8094, 8100, 8106, 8111, 8112, 8136, 8137, 8142}) ||
           Between(type, 8040, 8046);
}

bool IsCombinationType(int type) { return Between(type, 8138, 8141); }

}  // namespace pcs
