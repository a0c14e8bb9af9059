#pragma once
#include <cstdint>

class CMessageSink;

// The lighting records the controls share, and the key codes sent in a load value's place.
namespace lighting {

inline constexpr std::int16_t kMsgLoadChanged = 3002;
inline constexpr std::int16_t kMsgSwitchState = 3005;
inline constexpr std::int16_t kMsgSubscribeDevice = 3344;
inline constexpr std::int16_t kMsgUnsubscribeDevice = 3346;
inline constexpr std::int16_t kMsgValueRequest = 3348;
inline constexpr std::int16_t kMsgValue = 3349;
inline constexpr std::int16_t kMsgOperate = 3350;

inline constexpr int kOn = 0;
inline constexpr int kOff = 1;
inline constexpr int kDimmedBase = 150;  // 150 + L: dimmed to L per cent
inline constexpr int kRaise = 134;
inline constexpr int kLower = 135;
inline constexpr int kRelease = 136;
inline constexpr int kSaveScene = 137;
inline constexpr int kLowerOnce = 138;
inline constexpr int kRaiseOnce = 139;

// The transport symbols of the raise and lower buttons.
inline constexpr int kSymbolUp = 6;
inline constexpr int kSymbolDown = 7;

// 3350 {device, value} from the sender.
void Operate(std::int16_t senderId, std::int32_t deviceId, int value);
// The sink hears the device's states from now on (3344), and a request for its current value
// (3348) when asked.
void SubscribeDevice(CMessageSink* sink, std::int32_t deviceId, bool askValue);
// The sink hears nothing more (3346) and leaves the connection's registry.
void UnsubscribeDevice(CMessageSink* sink);

}  // namespace lighting
