#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

#include "integracommand.h"
#include "varkel/links/bytebuffer.h"

// Cuts the ISCP packets whose whole data has arrived from the front of the buffer and hands
// each packet's message to take. The data must end in EOF, EOF and one byte, or EOF and two
// bytes (EOF, EOF CR, EOF CR LF), and the message is what comes before it. Bytes before a
// signature are dropped; a packet whose data could never fit the buffer is dropped by its
// signature, so the search goes on inside it.
template <int N, typename Take>
void CutIscpPackets(CByteBuffer<N>& buffer, Take take) {
    static constexpr std::uint8_t kSignature[] = {'I', 'S', 'C', 'P'};
    constexpr int kSignatureSize = 4;
    constexpr int kHeaderSize = static_cast<int>(CIntegraCommand::kHeaderSize);
    constexpr std::uint8_t kEof = 0x1A;
    int at = 0;
    const std::uint8_t* bytes = buffer.Data();
    while (buffer.Size() - at >= kHeaderSize) {
        const std::uint8_t* end = bytes + buffer.Size();
        const std::uint8_t* found = std::search(bytes + at, end, kSignature, kSignature + kSignatureSize);
        if (found == end) {
            // Keep what may be the first letters of a signature still on its way.
            at = std::max(at, buffer.Size() - (kSignatureSize - 1));
            break;
        }
        at = static_cast<int>(found - bytes);
        if (buffer.Size() - at < kHeaderSize) break;  // the header is still on its way
        const int size = buffer[at + 10] << 8 | buffer[at + 11];
        if (kHeaderSize + size > N) {
            at += kSignatureSize;
            continue;
        }
        if (at + kHeaderSize + size > buffer.Size()) break;  // the rest is still on its way
        const std::uint8_t* data = bytes + at + kHeaderSize;
        int length = -1;
        for (int tail = 1; tail <= 3 && tail <= size && length < 0; ++tail)
            if (data[size - tail] == kEof) length = size - tail;
        if (length > 0) take(buffer.Text(at + kHeaderSize, length));
        at += kHeaderSize + size;
    }
    buffer.DropFront(at);
}
