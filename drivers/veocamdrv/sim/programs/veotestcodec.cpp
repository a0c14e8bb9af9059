// The test decompressor of the Veo simulator's pictures as a codec module, for a gateway that
// serves a Veo camera on the simulator (the road test's and the demo's): the core loads it from
// the drivers folder's "codecs" and its codec manager then offers "XJPG".
#include "drivers/veocamdrv/sim/veotestdecompressor.h"

extern "C" __attribute__((visibility("default"))) void QMRegisterCodecs() { qmtest::RegisterVeoTestDecompressor(true); }
