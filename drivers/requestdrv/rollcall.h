#pragma once
#include <string>
#include <string_view>

// The server's answer to the roll call: lines of key, colon and value.
struct CRollCallReply {
    std::string name;  // "ARQName", blanks turned into '_'
    std::string hdAddress;
    std::string ctrlPort;
};

// The 18 bytes the controller broadcasts (the text and its terminating zero).
inline constexpr char kRollCall[] = "ARQFIND ROLLCALL:";
inline constexpr int kRollCallBytes = sizeof kRollCall;

// The value after the first colon following the key, up to the line feed, blanks trimmed;
// empty when the key or its colon is missing.
std::string RollCallValue(std::string_view reply, std::string_view key);
CRollCallReply ReadRollCall(std::string_view reply);
// A name the link may turn into a network path and a share name: letters, digits, '-' and '_',
// 1 to 63 of them.
bool IsServerName(std::string_view name);
