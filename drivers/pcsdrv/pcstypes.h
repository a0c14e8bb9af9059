#pragma once

// The UPB sub-device types and the groups the controller's rules go by.
namespace pcs {

constexpr int kUnidentified = 8024;
constexpr int kDimmer = 8025;
constexpr int kLink = 8028;
constexpr int kIOModule = 8047;
constexpr int kInputModule = 8048;
constexpr int kOutputModule = 8049;
constexpr int kLowVoltageDimmer = 8112;
constexpr int kLM2Ch1 = 8136;
constexpr int kLM2Ch2 = 8137;

struct CTypeRow {
    int typeId;
    const char* name;
};
// The 33 types in the order the controller registers them.
extern const CTypeRow kTypes[33];

bool IsUPBType(int type);
bool IsKeypadType(int type);
bool IsSwitchKeypadType(int type);
bool HasReceiveTable(int type);  // takes Goto
bool CanFade(int type);
// Loads whose receive records at 0x40 (0x70 for the second LM2 channel) follow links.
bool IsLoadType(int type);
bool IsCombinationType(int type);  // keypad and load in one: 8138-8141

}  // namespace pcs
