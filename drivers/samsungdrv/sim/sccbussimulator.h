#pragma once
#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// The cameras' side of a Samsung camera network (RS-485, 9600 8N1): several cameras on one line,
// each by its id. Frames to them are 9 bytes, A0 FE, the camera id, the command, four data bytes
// and 0xFF less the low byte of the sum of bytes 1 to 7; a frame whose checksum is wrong is counted
// and ignored. 50 asks a camera where it is, answered with a 70 report (A0, its id, 00, 70, the
// packed position: pan 11 bits, tilt 9, zoom 12); 10 gives it a position to go to, 01 steps a zoom
// (20 out, 40 in). Each camera moves toward its target a step at a time as time passes. The line
// can carry noise before each answer, and a camera can stay silent.
class SCCBusSimulator : public WireDevice {
public:
    struct Camera {
        int pan = 0;
        int tilt = 0;
        int zoom = 8;
        int targetPan = 0;
        int targetTilt = 0;
        int targetZoom = 8;
        bool silent = false;
        bool Moving() const { return pan != targetPan || tilt != targetTilt || zoom != targetZoom; }
    };
    // How far a camera moves per step, and how often it steps.
    static constexpr int kPanStep = 40;
    static constexpr int kTiltStep = 20;
    static constexpr int kZoomStep = 300;
    static constexpr std::chrono::milliseconds kStepTime{20};

    std::string Receive(const std::string& bytes) override;
    std::string Due() override;

    // Device state; under the wire's lock.
    std::map<int, Camera> cameras;
    std::string noise;  // put on the line before each answer
    int badSums = 0;
    // Every frame taken, its bytes in hex ("A0FE0350FFFFFFFFB2").
    std::vector<std::string> frames;
    int Count(int cameraId, int command) const;

    static std::string Report(int cameraId, int pan, int tilt, int zoom);

private:
    std::string Answer(const std::string& frame);

    std::string m_pending;
    std::chrono::steady_clock::time_point m_lastStep = std::chrono::steady_clock::now();
    // The frames taken, by camera and command, for Count.
    std::map<std::pair<int, int>, int> m_counts;
};

}  // namespace qmtest
