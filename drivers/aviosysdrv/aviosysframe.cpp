#include "drivers/aviosysdrv/aviosysframe.h"

#include <bit>

namespace aviosys {
namespace {
constexpr int kInputByteOffset = 14;
}  // namespace

int SelectionCode(int mask) {
    const unsigned bits = static_cast<unsigned>(mask) & 0xFu;
    if (std::popcount(bits) == 1) return std::countr_zero(bits);
    return 0x100 + static_cast<int>(bits);
}

int SelectionDigits(int mask) {
    int digits = 0;
    for (int index = kInputs - 1; index >= 0; --index) digits = digits * 10 + ((mask >> index) & 1);
    return digits;
}

int ResolutionType(int resolution) {
    switch (resolution) {
        case 1: return 2;
        case 2: return 3;
        default: return 5;
    }
}

bool CutFrame(const std::uint8_t* part, int length, bool several, int singleInput, Frame* frame) {
    if (!part || length < 4) return false;
    int start = -1;
    for (int i = 0; i + 1 < length; ++i)
        if (part[i] == 0xFF && part[i + 1] == 0xD8) {
            start = i;
            break;
        }
    if (start < 0) return false;
    int end = -1;
    for (int i = length - 2; i > start + 1; --i)
        if (part[i] == 0xFF && part[i + 1] == 0xD9) {
            end = i + 2;
            break;
        }
    if (end < 0) return false;
    if (several && start + kInputByteOffset >= end) return false;
    frame->start = start;
    frame->length = end - start;
    frame->input = several ? part[start + kInputByteOffset] : singleInput;
    return true;
}

}  // namespace aviosys
