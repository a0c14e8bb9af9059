#pragma once
#include <string>
#include <vector>

class CLightDeviceCtlr;
class CLinkComponent;
class CZWaveLightButton;
class CZWaveLightDevice;

// The rules both Z-Wave lighting controllers share: which devices a button sets, when a button
// counts as active, what it does to its members' states, and the states of levels and areas.

// The Leviton text of a ramp: "BR", "DI", "ST" for 134, 135, 136; null for other codes.
const char* RampCode(int code);
// The controller's sub-device as a Z-Wave device, or null.
CZWaveLightDevice* ZWaveDevice(CLightDeviceCtlr& controller, int index);
CZWaveLightDevice* ZWaveDeviceByNode(CLightDeviceCtlr& controller, int node);
// The dimmers and switches whose node is in the button's list.
std::vector<CZWaveLightDevice*> MemberDevices(CLightDeviceCtlr& controller, const CZWaveLightButton& button);
// "N7,8 " for the members' nodes; empty without members.
std::string NodePrefix(CLightDeviceCtlr& controller, const CZWaveLightButton& button);
bool ButtonActive(CLightDeviceCtlr& controller, const CZWaveLightButton& button);
// The button's effect on its members' states: its scene when it has one and goes on (true),
// else on or off.
bool ApplyButton(CLightDeviceCtlr& controller, const CZWaveLightButton& button, bool on);
// A reported Z-Wave level (0-99) as the device's state.
void SetLevelState(CZWaveLightDevice& device, int level);
// Every area's state from its members'.
void RefreshAreaStates(CLightDeviceCtlr& controller);
// Whether a button event turns the button on: 2 off, 7 toggles, any other on.
bool ButtonEventIsOn(CLightDeviceCtlr& controller, const CZWaveLightButton& button, int event);
// What IsDeviceState answers for a controller (its buttons as states 100-131) and an area (0
// active, 1 not, another state when every member has it); -1 for the loads, which the base answers.
int ZWaveDeviceState(CLightDeviceCtlr& controller, CZWaveLightDevice& device, int state);
// An area's members as scene members, and back; an area without its button reports the
// assertion of the caller's source and line.
int LoadAreaMembers(CLightDeviceCtlr& controller, CZWaveLightDevice* area, std::vector<CLinkComponent>& list, const char* source,
                    int line);
int SetAreaMembers(CLightDeviceCtlr& controller, CZWaveLightDevice* area, const std::vector<CLinkComponent>& list,
                   const char* source, int line);
// A new scene controller's keypad, from the lighting server's "Leviton" template of the type.
void AddControllerKeypad(CLightDeviceCtlr& controller, int templateType, CZWaveLightDevice& device);
