#pragma once
#include <cstdint>

class CPoolController;
class CQMMSG;
struct CPoolScheduleItem;

// The pool records as the panels read them: the configuration (12533), the status layout (12500,
// 12527) and the program entries (12542's reply).
namespace poolrecords {

constexpr std::int16_t kMsgStatusPush = 12500;
constexpr std::int16_t kMsgProgramsChanged = 12501;
constexpr std::int16_t kMsgRunTimeChanged = 12503;
// The schedule views; no history (the stand-in keeps none).
constexpr std::int32_t kOptions = 0x1E;
constexpr std::int32_t kExtendedEquipment = 0x40;

void PutConfiguration(CQMMSG& record, CPoolController& pool);
void PutStatus(CQMMSG& record, CPoolController& pool);
// The eight ints of a program entry.
void PutProgram(CQMMSG& record, const CPoolScheduleItem& item);

}  // namespace poolrecords
