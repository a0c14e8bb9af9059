#pragma once
#include <cstdint>
#include <vector>

#include "common/qmstring.h"

class CQMMSG;

// The lighting schedule and scene replies as the controller writes them. Each reader keeps the
// entries that were whole when the record ended and answers false for a record cut short; a
// count is never trusted beyond the bytes the record still holds.

// A device, keypad or command the controller names by id (3229, 3231, 3233, 3235).
struct CLightingNamedId {
    std::int32_t id = 0;
    CQMString name;
};

// One event of a schedule (3215).
struct CLightingEventRecord {
    CQMString name;
    std::int32_t kind = 0;
    std::int32_t minutes = 0;
};

// One command an event runs (3223).
struct CLightingCommandRecord {
    CQMString command;
    CQMString device;
};

// One switch of a scene (3413): its value is a load value (0 on, 1 off, 150 + L dimmed).
struct CSceneDeviceRecord {
    static constexpr std::int32_t kDims = 0x1;

    std::int32_t id = 0;
    CQMString name;
    std::int32_t value = 0;
    std::int32_t flags = 0;

    bool Dims() const { return (flags & kDims) != 0; }
};

namespace lighting {

// 3211: one house-mode mask per schedule.
bool ReadScheduleMasks(CQMMSG* reply, std::vector<std::int32_t>& masks);
bool ReadNamedIds(CQMMSG* reply, std::vector<CLightingNamedId>& entries);
bool ReadEventRecords(CQMMSG* reply, std::vector<CLightingEventRecord>& events);
bool ReadCommandRecords(CQMMSG* reply, std::vector<CLightingCommandRecord>& commands);
bool ReadSceneDevices(CQMMSG* reply, std::vector<CSceneDeviceRecord>& devices);
// The state at index of a button state vector (3000, 3095); false when the vector does not
// reach it.
bool ReadButtonState(CQMMSG* record, int index, std::int32_t* state);

}  // namespace lighting
