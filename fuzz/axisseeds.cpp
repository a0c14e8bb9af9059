// The AXIS camera's pictures with their motion comments, as its simulator makes them, and the
// start of its sound connection.
#include <string>

#include "drivers/axisdrv/sim/axiscamerasimulator.h"
#include "fuzz/seeds.h"

void WriteAxisSeeds(const std::filesystem::path& root) {
    const auto picture = qmtest::AxisCameraSimulator::Picture(2, 64, 48, 1, "\x0A\x03#ML0:3#ML1:12#ML2:7");
    WriteSeed(root, "axisdrv_motion", "picture", "--mybound\r\nContent-Type: image/jpeg\r\n\r\n" + std::string(picture.begin(), picture.end()));
    WriteSeed(root, "axisdrv_motion", "sound",
              "HTTP/1.0 200 OK\r\nContent-Type: audio/32kadpcm\r\n\x01\r\n" + std::string(400, '\x37') + "\x01" + std::string(100, '\x73'));
}
