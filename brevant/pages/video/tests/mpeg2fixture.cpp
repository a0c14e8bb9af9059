/*
 * Draws raw 4:2:0 frames in memory and has mpeg2enc turn them into elementary streams. Encode
 * writes the frames to a YUV4MPEG2 file in a temporary directory, runs the encoder on it through
 * the shell and reads its output back. The frame makers depend on nothing but their arguments, so
 * a test gets the same input on each run.
 */
#include "brevant/pages/video/tests/mpeg2fixture.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/support/childprocess.h"
#include "tests/support/temproot.h"

namespace mpeg2test {

std::string Encode(int width, int height, int frames, const FrameMaker& frame, int format) {
    qmtest::TempRoot root;
    std::ostringstream in;
    in << "YUV4MPEG2 W" << width << " H" << height << " F25:1 Ip A1:1 C420jpeg\n";
    // A FRAME header gives no length, so each frame must be exactly width * height * 3 / 2 bytes:
    // 38016 for 176 x 144.
    for (int t = 0; t < frames; ++t) in << "FRAME\n" << frame(t);
    root.WriteFile("in.y4m", in.str());
    const std::string input = (root.Path() / "in.y4m").string(), output = (root.Path() / "out.m2v").string();
    qmtest::ChildProcess encoder(
        "/bin/sh", {"-c", "mpeg2enc -v 0 -f " + std::to_string(format) + " -R 2 -g 6 -G 6 -q 3 -b " + (format == 0 ? "1150" : "8000") + " -o '" + output + "' < '" + input + "'"});
    if (encoder.Wait() != 0) return {};
    std::ifstream file(output, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string LevelFrame(int width, int height, int level, std::uint32_t seed) {
    std::string planes;
    for (int i = 0; i < width * height; ++i) {
        seed = seed * 1103515245 + 12345;
        // The remainder is 0 .. 16, so luma spreads evenly over level - 8 .. level + 8: 32 .. 48
        // for a level of 40.
        planes.push_back(static_cast<char>(level - 8 + static_cast<int>((seed >> 16) % 17)));
    }
    planes.append(static_cast<std::size_t>(width / 2) * (height / 2) * 2, static_cast<char>(128));
    return planes;
}

std::string WaveFrame(int width, int height, int t) {
    std::string planes;
    std::uint32_t noise = 12345 + t;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245 + 12345;
            const bool square = std::abs(x - 30 - 6 * t) < 12 && std::abs(y - 40 - 3 * t) < 12;
            // Wave and noise stay within about 30 .. 225, so the square at 240 stands out
            // everywhere.
            const double wave = 90 * std::sin((x + 3 * t) / 7.0) * std::cos((y - 2 * t) / 9.0);
            // Through int: a double outside char's range cannot become one directly.
            const int luma = square ? 240 : static_cast<int>(120 + wave + (noise >> 28));
            planes.push_back(static_cast<char>(luma));
        }
    // Cb varies across the picture and Cr down it, so swapped planes or axes would show.
    for (int plane = 0; plane < 2; ++plane)
        for (int y = 0; y < height / 2; ++y)
            for (int x = 0; x < width / 2; ++x)
                planes.push_back(static_cast<char>(static_cast<int>(128 + 60 * std::sin((plane ? y : x) / 5.0 + t / 3.0))));
    return planes;
}

}  // namespace mpeg2test
