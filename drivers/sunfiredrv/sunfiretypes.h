#pragma once

// The component types the two Sunfire links carry.
namespace sunfire {

constexpr int kReceiverType = 10060;
constexpr int kReceiver401Type = 10086;
constexpr int kTunerType = 11032;
constexpr int kTuner401Type = 11040;
constexpr int kSirius401Type = 11041;

}  // namespace sunfire
