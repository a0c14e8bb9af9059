#pragma once
#include <cstdint>

namespace qmtest {

// What a payload of the Veo simulator's pictures starts with; its colour follows.
inline constexpr std::uint8_t kVeoPayloadMagic[] = {'V', 'E', 'O', 'P'};

// Registers (on) or removes the test decompressor for "XJPG" in the codec manager: after the 14
// picture-header bytes that follow the size, it takes a payload of the simulator and paints the
// picture of the asked size in the payload's colour, refusing what is not a payload.
void RegisterVeoTestDecompressor(bool on);
// How long each decoding takes on the process clock (0 at first): a test's fake clock moves on
// by that much, as the decoding time the camera's frame interval follows.
void SetVeoTestDecodeMs(std::uint32_t ms);

}  // namespace qmtest
