#pragma once
#include <cstdint>

class CQMMSG;

// The records the panel and the controller exchange about the house's irrigation.
namespace irrigation {

enum : std::int16_t {
    kMsgClock = 8110,
    kMsgControllers = 12005,
    kMsgStartTimes = 12021,
    kMsgZones = 12029,
    kMsgRunTimes = 12031,
    kMsgWateringDays = 12033,
    kMsgStartTime = 12035,
    kMsgRunProgram = 12037,
    kMsgOff = 12039,
    kMsgManualRun = 12041,
    kMsgManualZones = 12043,
    kMsgManualZoneList = 12044,
    kMsgManualTime = 12045,
    kMsgHistory = 12049,
    kMsgHistoryReply = 12050,
    kMsgStatus = 12057,
    kMsgStatusReply = 12058,
    kMsgSeasonalMap = 12059,
    kMsgSeasonalMapReply = 12060,
    kMsgMonthPercent = 12061,
};

// Controller states of 12050 and 12058.
enum State : int { kNotReady = 0, kOff = 1, kRunProgram = 2, kManual = 3 };

// The least bytes a string item takes: its length code.
inline constexpr int kMinStringBytes = 4;

// Sends the request as a query and waits for its answer; true when one came.
bool Ask(CQMMSG& request);

}  // namespace irrigation
