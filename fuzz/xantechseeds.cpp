// The HD44C switch's answer frames, in pieces each led by its length: power and source answers,
// other lengths, noise.
#include "fuzz/fuzzinput.h"
#include "fuzz/seeds.h"

void WriteXantechSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "xantechdrv_frames", "answers", Chunked("?01PR1+?01SS3+?12PR0+xx?16SS4+?1PR+?004PR0+", 9));
}
