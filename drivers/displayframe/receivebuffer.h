#pragma once
#include <algorithm>
#include <cstdint>

#include "varkel/links/bytebuffer.h"
#include "varkel/runtime/assertwrap.h"

// Takes a chunk from the line into a display's receive buffer: a chunk that would fill the buffer
// is reported, the buffer emptied first and the chunk kept (what of it fits).
template <int N>
void TakeChunk(CByteBuffer<N>& buffer, const std::uint8_t* bytes, int n, const char* source, int line) {
    if (buffer.Size() + n > N - 1) {
        AssertWrap(source, line);
        buffer.Clear();
    }
    buffer.Append(bytes, std::min(n, N));
}
