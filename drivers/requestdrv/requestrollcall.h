#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "drivers/requestdrv/rollcall.h"

class CSettingTable;

// The settings of the roll call: the port it goes to, the port its answers come back to and the
// address it is broadcast to.
void DeclareRollCallSettings(CSettingTable& settings);

// The roll call on the network: broadcast once, then each reply with its sender (its IPv4 address
// in network order and as text) handed to take, until take keeps one (true) or a wait of
// kRollCallWaitMs after the last reply passes. 1 when a reply was kept, 0 when none was, -1 when
// the sockets could not be had.
inline constexpr std::uint32_t kRollCallWaitMs = 1000;
int RunRollCall(const CSettingTable& settings,
                const std::function<bool(const CRollCallReply& reply, std::uint32_t sender, const std::string& senderText)>& take);
