// A panel's use of the camera tab, one record per piece: the camera list, a window's stream with
// its acknowledgement, the position, the sound on and off, a step, a tap, a zoom, a preset, a
// client that goes, and the stream's stop.
#include "fuzz/pickseed.h"
#include "fuzz/seeds.h"

namespace {

// The record ids in the fuzz target's order.
enum Pick : std::uint8_t {
    kAck, kKeyDown, kKeyUp, kCameras, kStart, kStop, kKeyPress, kKeyRelease, kResolution, kRecorder, kSoundOn, kSoundOff,
    kLeft, kRight, kUp, kDown, kTap, kZoomStep, kPreset, kMoveAbs, kZoomAbs, kPosition, kHeld, kStepEnd
};

}  // namespace

void WriteCameraServiceSeeds(const std::filesystem::path& root) {
    std::vector<std::uint8_t> seed;
    AddPickedInts(seed, kCameras, {});
    AddPickedInts(seed, kStart, {0, 9, 320, 240, 7, 1});
    AddPickedInts(seed, kAck, {20000});
    AddPickedInts(seed, kPosition, {0});
    AddPickedInts(seed, kSoundOn, {0, 10});
    AddPickedInts(seed, kLeft, {0});
    AddPickedInts(seed, kStepEnd, {0});
    AddPickedInts(seed, kTap, {0, 10, -5, 20, 20});
    AddPickedInts(seed, kZoomStep, {0, 1});
    AddPickedInts(seed, kPreset, {0, 1, 3});
    AddPickedInts(seed, kSoundOff, {0, 10});
    AddPickedInts(seed, kStart, {0, 9, 160, 120, 7, 0});
    seed.push_back(1);
    seed.push_back(0xFF);
    AddPickedInts(seed, kStart, {0, 11, 640, 480, 7, 2});
    AddPickedInts(seed, kStop, {0, 11});
    WriteSeed(root, "cameraservice", "tab", seed);
}
