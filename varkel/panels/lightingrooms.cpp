/*
 * Sorts the house's lighting devices into rooms by name and writes those rooms as area records,
 * level summaries and control layouts. HouseRooms builds the list and the other functions work on
 * the list they are handed, so one request sees one consistent set of rooms. Area ids come from
 * CLightingServer::RoomIDs by room name, which lets an id from one list be looked up in a later
 * one. The rooms hold plain device pointers and own none of the devices.
 */
#include "varkel/panels/lightingrooms.h"

#include <algorithm>

#include "common/qmmsg.h"
#include "varkel/lighting/lightdevicectlr.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/system/system.h"
#include "varkel/house/systemlayout.h"
#include "varkel/house/wndlayout.h"

namespace lightingrooms {

namespace {

constexpr int kShare = 100;
constexpr const char* kGroupIcon = "MAIN\\96PT\\OVERVIEW\\LIGHTING";
constexpr std::int32_t kNoSelectedArea = 0x7fff;
constexpr int kSwitchControl = 140;
constexpr int kDimmerControl = 141;
constexpr int kSceneButton = 188;
constexpr int kGrid = 256;
constexpr int kMargin = 8;
constexpr int kRowHeight = 40;
// Two to a row, so that a scene's name shows whole on a room panel of half the screen.
constexpr int kScenesPerRow = 2;

CQMString RoomNameOf(CLightingDevice* device) {
    // An area id of 0 and an id that no area has both fall back to the controller's name.
    if (const CLevelArea* area = device->AreaID() ? CSystemLayout::AreaByID(device->AreaID()) : nullptr)
        return area->Name();
    return device->Controller()->Name();
}

void PutArea(CQMMSG& answer, int id, const CQMString& name, int flags) {
    answer.PutInt(id);
    answer.PutString(name);
    answer.PutInt(flags);
    answer.PutInt(kShare);
}

void PutRoom(CQMMSG& answer, const CLightingRoom& room) {
    if (room.keypads.empty()) return PutArea(answer, room.loadsId, room.name, CLightingRoom::kLayoutArea);
    PutArea(answer, room.groupId, room.name, CLightingRoom::kGroupArea);
    answer.PutString(CQMString(kGroupIcon));
    // The count must match the records that follow: a room with 3 loads and 2 keypads announces 3,
    // one area for all its loads and one for each keypad.
    answer.PutInt(static_cast<int>(room.keypads.size()) + (room.loads.empty() ? 0 : 1));
    if (!room.loads.empty()) PutArea(answer, room.loadsId, room.name, CLightingRoom::kLayoutArea);
    for (CLightingDevice* keypad : room.keypads) PutArea(answer, keypad->ID(), keypad->Name(), 0);
}

void AddSummary(Summary& summary, CLightingDevice* device) {
    const int level = LevelOf(device->QMState());
    // A load of unknown state is left out of the count as well as the total, so one load on, one
    // off and one unknown give count 2 and total 100.
    if (level < 0) return;
    ++summary.count;
    summary.total += level;
}

}  // namespace

std::vector<CLightingAction> KeypadActions(CLightingDevice* device) {
    std::vector<CLightingAction> actions, presets;
    device->LoadActions(actions);
    for (const CLightingAction& action : actions)
        if (action.action >= CLightingDevice::kPreset && action.action <= CLightingDevice::kPreset + 31)
            presets.push_back(action);
    return presets;
}

bool IsKeypad(CLightingDevice* device) { return !device->CanDim() && !KeypadActions(device).empty(); }

std::vector<CLightingRoom> HouseRooms() {
    std::vector<CLightingRoom> rooms;
    CSystem* system = CSystem::Instance();
    for (int c = 0; CLightDeviceCtlr* controller = system ? system->LightDeviceCtlr(c) : nullptr; ++c)
        for (int d = 0; CLightingDevice* device = controller->SubDevice(d); ++d) {
            const CQMString name = RoomNameOf(device);
            // Rooms are matched by name alone, so devices of two controllers whose areas share a
            // name land in one room.
            auto room = std::find_if(rooms.begin(), rooms.end(), [&](const CLightingRoom& r) { return r.name == name; });
            if (room == rooms.end()) {
                const auto [groupId, loadsId] = CLightingServer::RoomIDs(name);
                rooms.push_back({name, groupId, loadsId, {}, {}});
                // push_back may move the elements and always invalidates the end iterator, so the
                // position is taken again.
                room = rooms.end() - 1;
            }
            (IsKeypad(device) ? room->keypads : room->loads).push_back(device);
        }
    return rooms;
}

int ScheduleEntryID() { return CLightingServer::RoomIDs(CQMString("")).first; }

void PutAreas(CQMMSG& answer, const std::vector<CLightingRoom>& rooms, bool withSchedules) {
    answer.PutInt(0);
    answer.PutInt(kNoSelectedArea);
    // The schedule entry counts as an area: 4 rooms with schedules give 5.
    answer.PutInt(static_cast<int>(rooms.size()) + (withSchedules ? 1 : 0));
    for (const CLightingRoom& room : rooms) PutRoom(answer, room);
    if (withSchedules) PutArea(answer, ScheduleEntryID(), CQMString("Schedules"), CLightingRoom::kScheduleEntry);
}

Summary SummaryOf(const std::vector<CLightingRoom>& rooms, int areaId) {
    Summary summary;
    // The group id counts only for a room with keypads, since no other room is listed under it. A
    // keypad's own id matches no room here and gives an empty summary.
    for (const CLightingRoom& room : rooms)
        if (room.loadsId == areaId || (room.groupId == areaId && !room.keypads.empty()))
            for (CLightingDevice* load : room.loads) AddSummary(summary, load);
    return summary;
}

bool HasArea(const std::vector<CLightingRoom>& rooms, int areaId) {
    return std::any_of(rooms.begin(), rooms.end(), [&](const CLightingRoom& room) {
        return room.TileID() == areaId || room.loadsId == areaId ||
               std::any_of(room.keypads.begin(), room.keypads.end(), [&](CLightingDevice* k) { return k->ID() == areaId; });
    });
}

int LevelOf(int value) {
    if (value == CLightingDevice::kOn) return 100;
    if (value == CLightingDevice::kOff) return 0;
    // The dimmed range carries its level as an offset, so kDimmed + 40 is level 40. A value in the
    // preset range below it counts as fully on.
    if (value >= CLightingDevice::kDimmed && value <= CLightingDevice::kDimmed + 100) return value - CLightingDevice::kDimmed;
    if (value >= CLightingDevice::kPreset && value < CLightingDevice::kDimmed) return 100;
    return -1;
}

bool PutLayout(CQMMSG& answer, const CLightingRoom& room, int layoutParam) {
    CWndLayout layout;
    const int width = kGrid - 2 * kMargin;
    int y = kMargin;
    for (CLightingDevice* load : room.loads) {
        // Loads are stacked one to a row, at y 8, 48, 88 and so on, and the scenes start below the
        // last one.
        layout.AddControl(new CControlDef(CQ8WRect(kMargin, y, width, kRowHeight - 4),
                                          load->CanDim() ? kDimmerControl : kSwitchControl, load->ID(), load->Name(), 0,
                                          CControlDef::kGridCoordinates));
        y += kRowHeight;
    }
    int placed = 0;
    const int sceneWidth = width / kScenesPerRow;
    for (int i = 0; CLightingScene* scene = CLightingServer::Scene(i); ++i) {
        const CLevelArea* area = CSystemLayout::AreaByID(scene->RoomID());
        // Scenes join the room by area name, as the devices do, so a scene whose area is unknown
        // is left out.
        if (!area || !(area->Name() == room.name)) continue;
        // The usable width of 240 gives two columns of 120, at x 8 and 128. y moves on only after
        // a full row, so a third scene starts the second row at x 8.
        const int column = placed % kScenesPerRow;
        layout.AddControl(new CControlDef(CQ8WRect(kMargin + column * sceneWidth, y, sceneWidth - 4, kRowHeight - 4),
                                          kSceneButton, scene->ID(), scene->Name(), 0, CControlDef::kGridCoordinates));
        if (++placed % kScenesPerRow == 0) y += kRowHeight;
    }
    return layout.LoadControls(&answer, layoutParam) != 0;
}

}  // namespace lightingrooms
