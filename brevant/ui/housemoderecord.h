#pragma once
#include <cstdint>

class CMessageSink;
class CQMMSG;

// The records the mode buttons and the banner share with the controller.
namespace housemode {

constexpr std::int16_t kMsgModeChanged = 100;
constexpr std::int16_t kMsgModeRequest = 110;
constexpr std::int16_t kMsgModeReply = 111;
constexpr std::int16_t kMsgSetMode = 112;

// Registers the sink and asks for the current mode on its id.
void AskCurrentMode(CMessageSink* sink);
void StopListening(CMessageSink* sink);

// The mode and second value of a record 100 or 111; false for any other record, and (with an
// assertion report) for one too short to hold them.
bool ReadModeRecord(CQMMSG* record, std::int32_t* mode, std::int32_t* second);

}  // namespace housemode
