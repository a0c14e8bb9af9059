// The two audio switchers' lines, in pieces each led by its length: the Matrix Series zone
// status, levels, sources, tuner status and other answers; the P-1420's 8-byte answers.
#include <string>

#include "fuzz/fuzzinput.h"
#include "fuzz/seeds.h"

void WriteMatrixSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "matrixdrv_lines", "zones",
              Chunked("MGST1,35,0,12,1\nMVL2,101\nMVL2,20\nMBS3,15\nMTR3,4\nMSC4,2\nMSC4,0\nACK\nERR\n", 9));
    WriteSeed(root, "matrixdrv_lines", "tuner",
              Chunked("MCF1,16,2\nACK\nMSST1,1,2,0,0,101.1\nMSST1,1,1,0,0,1010\nMSST2,1,2,0,0,99.9\nMSST1,1\n", 64));
}

void WriteChannelVisionSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "chanvisiondrv_answers", "answers", Chunked("[O01I01][O04I06][ERROR!]", 5));
    WriteSeed(root, "chanvisiondrv_answers", "partial", Chunked("[O02I0" + std::string(300, 'x') + "3]", 200));
}
