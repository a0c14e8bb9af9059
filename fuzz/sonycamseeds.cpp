// The Sony camera's stream for the part splitter: pictures with their position headers and sound
// parts as its simulator sends them, whole and in reads (0x01 marks a read's end).
#include <string>

#include "drivers/sonycamdrv/sim/sonysncsimulator.h"
#include "fuzz/seeds.h"

namespace {

std::string Part(const std::string& type, const std::string& headers, const std::string& payload) {
    return "--myboundary\r\nContent-Type: " + type + "\r\n" + headers + "Content-Length: " + std::to_string(payload.size()) +
           "\r\n\r\n" + payload + "\r\n";
}

}  // namespace

void WriteSonyCamSeeds(const std::filesystem::path& root) {
    const auto picture = qmtest::SonySncSimulator::Picture(3, 64, 48);
    const std::string jpeg(picture.begin(), picture.end());
    const std::string audio = Part("audio/32kadpcm", "", std::string(5200, '\x37'));
    const std::string stream = "HTTP/1.0 200 OK\r\n\r\n" + Part("image/jpeg", "CamPos: 01,F670033C4000\r\n", jpeg) + audio +
                               Part("image/jpeg", "CamPos: 01,0990FF002000\r\n", jpeg) + audio;
    WriteSeed(root, "sonycamdrv_stream", "whole", stream);
    std::string reads = stream;
    for (std::size_t at = 700; at < reads.size(); at += 701) reads.insert(at, "\x01");
    WriteSeed(root, "sonycamdrv_stream", "reads", reads);
}
