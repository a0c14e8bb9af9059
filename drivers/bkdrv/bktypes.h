#pragma once

// The component types of the B&K plug-in.
namespace bk {
constexpr int kCT610Type = 10002;
constexpr int kAVRType = 10004;
constexpr int kCT610TunerType = 11003;
constexpr int kAVRTunerType = 11005;
constexpr int kKeypadType = 13000;
}  // namespace bk
