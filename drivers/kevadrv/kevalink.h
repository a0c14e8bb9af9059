#pragma once
#include <cstdint>

#include "varkel/runtime/assertwrap.h"
#include "varkel/links/bridge.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/links/bytebuffer.h"

// The link of type Link that a component is attached to, or null.
template <typename Link>
Link* KevaLinkOf(const CBridgeClient& client) {
    CBridge* bridge = client.Bridge();
    return bridge ? dynamic_cast<Link*>(bridge->DeviceInterface()) : nullptr;
}

// Appends a received chunk: one that could never fit is refused (false), and a buffer that would
// fill up is emptied first; each with the link's assertion report.
template <int N>
bool TakeKevaChunk(CByteBuffer<N>& buffer, const std::uint8_t* bytes, int n, const char* source, int chunkLine,
                   int fullLine) {
    if (n >= N) {
        AssertWrap(source, chunkLine);
        return false;
    }
    if (buffer.Size() + n >= N) {
        AssertWrap(source, fullLine);
        buffer.Clear();
    }
    buffer.Append(bytes, n);
    return true;
}
