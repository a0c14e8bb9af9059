// The lighting tab's area list (3011), a button panel's controls (3357) and an area's keypad
// (3019) as the controller answers them, the panel's grid and the keypad's places for any size;
// the schedule replies (3211, 3215, 3223, the device and command lists) and a scene's devices
// (3413), and a button's state in a state vector.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "brevant/pages/lighting/lightingarea.h"
#include "brevant/pages/lighting/lightingarealayout.h"
#include "brevant/pages/lighting/lightingbuttonpanel.h"
#include "brevant/pages/lighting/lightingreplies.h"
#include "common/qmmsg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > static_cast<std::size_t>(CQMMSG::MaxDataSize())) return 0;
    CQMMSG reply(0, 3011);
    reply.PutData(data, static_cast<int>(size));
    reply.SetDataSize(static_cast<int>(size));
    CLightingAreaList list;
    list.Read(&reply);
    for (const auto& area : list.areas) {
        // Only groups have sub-areas, and a sub-area never has its own.
        if (!area->IsGroup() && !area->subAreas.empty()) __builtin_trap();
        for (const auto& sub : area->subAreas)
            if (!sub->subAreas.empty()) __builtin_trap();
        area->Clone();
    }
    std::vector<CButtonPanelEntry> entries;
    ReadButtonPanelEntries(&reply, entries);
    reply.ResetRead();
    CAreaLayout keypad;
    if (keypad.Read(&reply)) {
        const int w = size ? data[0] * 4 : 0, h = size > 1 ? data[1] * 4 : 0;
        for (const CAreaButtonPlace& place : PlaceAreaLayout(keypad, w, h)) {
            // Every button lies within the window, its radius within 0..100.
            if (place.rect.x < 0 || place.rect.y < 0 || place.rect.x + place.rect.width > w ||
                place.rect.y + place.rect.height > h || place.radius < 0 || place.radius > 100)
                __builtin_trap();
        }
    }
    // A reader never keeps more entries than the record's bytes could hold.
    const std::size_t most = size / 4;
    std::vector<std::int32_t> masks;
    lighting::ReadScheduleMasks(&reply, masks);
    std::vector<CLightingNamedId> named;
    lighting::ReadNamedIds(&reply, named);
    std::vector<CLightingEventRecord> events;
    lighting::ReadEventRecords(&reply, events);
    std::vector<CLightingCommandRecord> commands;
    lighting::ReadCommandRecords(&reply, commands);
    std::vector<CSceneDeviceRecord> devices;
    lighting::ReadSceneDevices(&reply, devices);
    if (masks.size() > most || named.size() > most || events.size() > most || commands.size() > most ||
        devices.size() > most)
        __builtin_trap();
    std::int32_t state = 0;
    for (int index : {0, 1, 7, 1 << 30}) lighting::ReadButtonState(&reply, index, &state);
    if (size >= 6) {
        const int n = data[0] | (data[1] & 0x7) << 8, w = data[2] | data[3] << 8, h = data[4] | data[5] << 8;
        const CButtonPanelGrid grid = CButtonPanelGrid::For(n, w % 2000, h % 2000);
        if (grid.rows > 0 && static_cast<long long>(grid.rows) * grid.columns < n) __builtin_trap();
    }
    return 0;
}
