// The Vivotek devices' bytes as their simulators make them: the PZ6112's control messages and its
// packets of frames, cut as the camera cuts them, and the VS2403's pictures with their motion.
#include <string>
#include <vector>

#include "drivers/vivotekdrv/sim/vivotekcamerasimulator.h"
#include "drivers/vivotekdrv/sim/vivotekserversimulator.h"
#include "fuzz/seeds.h"

void WriteVivotekSeeds(const std::filesystem::path& root) {
    using qmtest::VivotekCameraSimulator;
    using Motion = qmtest::VivotekServerSimulator::Motion;
    std::string control;
    for (const char* text : {"OPEN VCM VCM/1.0\r\n\r\n", "SETUP_SYN VCM/1.0\r\nSession: 4711\r\nCSeq: 1\r\n\r\n",
                             "MEDIA_CH_ACK VCM/1.0\r\nSession: 4711\r\n\r\n", "START_STREAM_ACK VCM/1.0\r\nSession: 4711\r\n\r\n"})
        control += VivotekCameraSimulator::ControlMessage(text);
    WriteSeed(root, "vivotekdrv_control", "exchange", control);
    const std::string frames = VivotekCameraSimulator::Frame(VivotekCameraSimulator::Picture(0), 40) +
                               VivotekCameraSimulator::Frame(VivotekCameraSimulator::Picture(1), 126);
    std::string packets;
    for (std::size_t at = 0; at < frames.size(); at += 700) packets += VivotekCameraSimulator::Packet(frames.substr(at, 700));
    WriteSeed(root, "vivotekdrv_frames", "two frames", packets);
    for (const auto& [name, kind] : {std::pair{"level", Motion::kLevel}, std::pair{"no level item", Motion::kNoLevelItem}}) {
        const std::vector<std::uint8_t> picture = qmtest::VivotekServerSimulator::Picture(2, 64, 48, 3, kind, 77);
        WriteSeed(root, "vivotekdrv_motion", name, std::string(picture.begin(), picture.end()));
    }
}
