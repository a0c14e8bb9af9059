#pragma once
#include <vector>

#include "common/qmstring.h"
#include "varkel/lighting/lightingaction.h"

class CLightingDevice;
class CQMMSG;

// The lighting areas the panels list, made afresh from the house's lighting controllers at each
// request (so that a device a discovery adds is there at the next one). A room is a CLevelArea that
// holds lighting devices, or a controller for its devices without an area. A keypad (a device that
// does not dim and has presets) is an area of its own with its device's id; a room of loads only is
// a layout area, one with keypads a group of its loads (a layout area) and its keypads.
struct CLightingRoom {
    static constexpr int kLayoutArea = 0x40;
    static constexpr int kGroupArea = 0x400000;
    static constexpr int kScheduleEntry = 0x800000;

    CQMString name;
    int groupId = 0;
    int loadsId = 0;
    std::vector<CLightingDevice*> loads;
    std::vector<CLightingDevice*> keypads;

    // The id of its tile on the tab.
    int TileID() const { return keypads.empty() ? loadsId : groupId; }
};

namespace lightingrooms {

// The keypad buttons of a device: its preset actions (100-131) with their texts.
std::vector<CLightingAction> KeypadActions(CLightingDevice* device);
bool IsKeypad(CLightingDevice* device);
std::vector<CLightingRoom> HouseRooms();
// The id of the schedule entry of the tab.
int ScheduleEntryID();
// The tab's areas (3011): options, selected area, count and the area records.
void PutAreas(CQMMSG& answer, const std::vector<CLightingRoom>& rooms, bool withSchedules);
// The level summary of an area: its loads whose state is known, and the sum of their levels.
struct Summary {
    int count = 0;
    int total = 0;
    bool operator==(const Summary&) const = default;
};
Summary SummaryOf(const std::vector<CLightingRoom>& rooms, int areaId);
bool HasArea(const std::vector<CLightingRoom>& rooms, int areaId);
// A load value as a level 0-100; -1 when unknown.
int LevelOf(int value);
// The layout of a room's loads (9644 after the count): a load control per load, a scene button per scene.
bool PutLayout(CQMMSG& answer, const CLightingRoom& room, int layoutParam);

}  // namespace lightingrooms
