#pragma once
#include <cstdint>
#include <vector>

class CDecodeProgress;
class CDIBDC;
class CQMMSG;

// The slide show's picture record: 8 bytes the panel does not use, then JPEG bytes to its end.

// The JPEG bytes of the record in jpeg (emptied first); false when the record carries none.
bool TakeSlidePicture(CQMMSG* record, std::vector<std::uint8_t>& jpeg);
// The picture decoded and centred on black in frame; false, with frame as it was, when the
// picture cannot be read or decoded.
bool ComposeSlide(const std::vector<std::uint8_t>& jpeg, CDIBDC* frame, CDecodeProgress* progress);
