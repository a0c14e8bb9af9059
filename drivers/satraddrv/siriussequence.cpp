/*
 * Steps one atomic counter; a failed exchange reloads current, so the next number is worked out
 * again from the latest value.
 */
#include "drivers/satraddrv/siriussequence.h"

#include <atomic>

namespace {
std::atomic<std::uint8_t> g_sequence{1};
}  // namespace

std::uint8_t NextSiriusSequence() {
    std::uint8_t current = g_sequence.load();
    std::uint8_t next = 0;
    do {
        next = current == 255 ? 1 : static_cast<std::uint8_t>(current + 1);
    } while (!g_sequence.compare_exchange_weak(current, next));
    return next;
}
