// The Veo camera's stream as its simulator sends it: a picture start, a continuation, sound and a
// step done, each after its 16-bit big-endian length.
#include <string>

#include "drivers/veocamdrv/sim/veocamerasimulator.h"
#include "fuzz/seeds.h"

void WriteVeoCamSeeds(const std::filesystem::path& root) {
    const std::vector<std::uint8_t> payload = qmtest::VeoCameraSimulator::Payload(1);
    std::vector<std::uint8_t> start(24, 0), more(6, 0), audio(10, 0);
    start[2] = 1;
    start[21] = 120;
    start[23] = 160;
    start.insert(start.end(), payload.begin(), payload.begin() + 100);
    more[0] = 1;
    more[2] = 1;
    more.insert(more.end(), payload.begin() + 100, payload.begin() + 200);
    audio[0] = 3;
    audio.insert(audio.end(), 64, 0x10);
    std::string stream;
    for (const std::vector<std::uint8_t>& body : {start, more, audio, std::vector<std::uint8_t>{4, 0}}) {
        const std::size_t length = body.size() + 2;
        stream += static_cast<char>(length >> 8);
        stream += static_cast<char>(length & 0xFF);
        stream.append(body.begin(), body.end());
    }
    WriteSeed(root, "veocamdrv_stream", "stream", stream);
}
