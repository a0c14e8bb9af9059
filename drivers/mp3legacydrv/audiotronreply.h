#pragma once
#include <string>
#include <vector>

// The AudioTron's status page: lines of "Key=Value" text.
namespace AudioTronReply {

// Device states of the "State" value.
constexpr int kInactive = 0;
constexpr int kPaused = 7;
constexpr int kStopped = 8;
constexpr int kPlaying = 6;
constexpr int kUnknown = 9;
constexpr int kStopping = 10;

// The lines of the reply: each ends at LF or a zero byte (a CR before the LF stays with it);
// empty ones are dropped, and what follows the last end is no line.
std::vector<std::string> SplitReplyLines(const char* data, int length);
// The value of the first line whose text before its first "=" (not at its start) is the key in
// any case, trimmed of blanks; "" when none.
std::string GetReplyValue(const std::vector<std::string>& lines, const std::string& key);
// The code of a "State" text; any text not listed is unknown (9).
int ParseDeviceState(const std::string& text);

}  // namespace AudioTronReply
