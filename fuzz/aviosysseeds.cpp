// The 9100B server's stream of two inputs' pictures, as its simulator makes it.
#include <string>

#include "drivers/aviosysdrv/sim/aviosys9100bsimulator.h"
#include "fuzz/seeds.h"

void WriteAvioSysSeeds(const std::filesystem::path& root) {
    std::string stream = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n";
    for (int input : {0, 2, 0}) {
        const auto picture = qmtest::AvioSys9100BSimulator::Picture(input, 64, 48, input);
        stream += "--WINBONDBOUDARY\r\nContent-Type: image/jpeg\r\n\r\n" + std::string(picture.begin(), picture.end()) + "\r\n";
    }
    WriteSeed(root, "aviosysdrv_frames", "stream", stream + "--WINBONDBOUDARY");
}
