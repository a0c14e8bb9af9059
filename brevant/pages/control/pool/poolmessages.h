/*
 * Names the message ids of the pool records as 16-bit constants, which senders put on a request
 * and receivers compare with MessageID(). The pump page shows the round: it sends kMsgPumpStatus
 * with the controller id and the pump number, then takes the record that carries
 * kMsgPumpStatusReply.
 */
#pragma once
#include <cstdint>

// The pool records the panel reads and sends. Every request's first int is the controller id of
// the pool model; a query's reply has the request's id plus one.
namespace pool {

inline constexpr std::int16_t kMsgStatus = 12500;
inline constexpr std::int16_t kMsgProgramsChanged = 12501;
// The two history replies stand apart from the pairs that differ by one: 12502 goes with request
// 12534, and 12506 with 12596.
inline constexpr std::int16_t kMsgHeaterHistoryReply = 12502;
inline constexpr std::int16_t kMsgRunTimeChanged = 12503;
inline constexpr std::int16_t kMsgNotice = 12504;
inline constexpr std::int16_t kMsgChemistry = 12505;
inline constexpr std::int16_t kMsgChemHistoryReply = 12506;
inline constexpr std::int16_t kMsgSubscribe = 12522;
inline constexpr std::int16_t kMsgUnsubscribe = 12524;
inline constexpr std::int16_t kMsgStatusRequest = 12526;
inline constexpr std::int16_t kMsgStatusReply = 12527;
inline constexpr std::int16_t kMsgSetHeatSetPoint = 12528;
inline constexpr std::int16_t kMsgSetCircuit = 12530;
inline constexpr std::int16_t kMsgConfiguration = 12532;
inline constexpr std::int16_t kMsgConfigurationReply = 12533;
inline constexpr std::int16_t kMsgHeaterHistory = 12534;
inline constexpr std::int16_t kMsgSetHeatMode = 12538;
inline constexpr std::int16_t kMsgPrograms = 12542;
inline constexpr std::int16_t kMsgAddProgram = 12544;
inline constexpr std::int16_t kMsgDeleteProgram = 12546;
inline constexpr std::int16_t kMsgStoreProgram = 12548;
inline constexpr std::int16_t kMsgSetRunTime = 12550;
inline constexpr std::int16_t kMsgLightSettings = 12554;
inline constexpr std::int16_t kMsgLightCommand = 12556;
inline constexpr std::int16_t kMsgChlorinatorStatus = 12572;
inline constexpr std::int16_t kMsgSetChlorinator = 12576;
inline constexpr std::int16_t kMsgEnableRemotes = 12578;
inline constexpr std::int16_t kMsgCancelDelays = 12580;
inline constexpr std::int16_t kMsgAlerts = 12582;
inline constexpr std::int16_t kMsgPumpStatus = 12584;
inline constexpr std::int16_t kMsgPumpStatusReply = 12585;
// After the controller id come the pump, the entry's index, its value and a flag that is non-zero
// when the value is in RPM and 0 when it is in GPM.
inline constexpr std::int16_t kMsgSetPumpSpeed = 12586;
inline constexpr std::int16_t kMsgSetCoolSetPoint = 12590;
inline constexpr std::int16_t kMsgChemistryRequest = 12592;
inline constexpr std::int16_t kMsgChemistryReply = 12593;
inline constexpr std::int16_t kMsgChemistrySettings = 12594;
inline constexpr std::int16_t kMsgChemHistory = 12596;

}  // namespace pool
