#pragma once
// MPEG-2 elementary streams made for the video tests and benchmarks by mjpegtools' mpeg2enc
// from 4:2:0 frames made here, with two B pictures between the reference pictures.
#include <cstdint>
#include <functional>
#include <string>

namespace mpeg2test {

// One frame: the luma plane, then the Cb and Cr planes at half width and height.
using FrameMaker = std::function<std::string(int frame)>;

// The stream of frames frames, in mpeg2enc's format (3: MPEG-2 at 8 Mbit/s, 0: MPEG-1 at the
// 1.15 Mbit/s its buffer takes); empty when the encoder is missing or failed.
std::string Encode(int width, int height, int frames, const FrameMaker& frame, int format = 3);
// Fine noise about a luma of level with neutral colour, so that each frame is told apart by its
// mean, and a stream of such frames is big enough to feed the decoder in 5000-byte steps.
std::string LevelFrame(int width, int height, int level, std::uint32_t seed);
// Moving waves and a moving square over fine noise: dense and sparse blocks, intra and inter.
std::string WaveFrame(int width, int height, int frame);
// The luma level of frame t of a stream made of LevelFrames by LevelStream.
inline int Level(int t) { return 40 + 12 * t; }
inline std::string LevelStream(int width, int height, int frames) {
    return Encode(width, height, frames, [=](int t) { return LevelFrame(width, height, Level(t), 77u + t); });
}

}  // namespace mpeg2test
