#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "varkel/runtime/assertwrap.h"
#include "varkel/links/bytebuffer.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/links/pacedqueue.h"

// What the three Parasound lines share: one command in flight at a time, and a receive buffer
// that refuses a delivery it could never hold and starts over when one would fill it.
namespace parasound {

// Takes a delivery into the buffer; false (and a report) when it is too big to hold at all. One
// that would fill the buffer is reported and taken into an emptied one.
template <int N>
bool TakeDelivery(CByteBuffer<N>& buffer, const std::uint8_t* bytes, int count, const char* source,
                  int tooBigLine, int overflowLine) {
    if (count >= N) {
        AssertWrap(source, tooBigLine);
        return false;
    }
    if (buffer.Size() + count >= N) {
        AssertWrap(source, overflowLine);
        buffer.Clear();
    }
    buffer.Append(bytes, count);
    return true;
}

// Cuts the replies "*" ... CR from the buffer: bytes before a "*" are dropped (all of them when
// there is none); each frame of at least minFrame bytes goes to take(frame, count) and every frame
// ends the wait for a reply. Cutting goes on while more than keepBelow bytes remain.
template <int N, typename Command, typename Take>
void CutStarFrames(CByteBuffer<N>& buffer, CPacedQueue<Command>& queue, int minFrame, int keepBelow, Take take) {
    while (buffer.Size() > 0) {
        const std::uint8_t* data = buffer.Data();
        const std::uint8_t* star = std::find(data, data + buffer.Size(), '*');
        if (star == data + buffer.Size()) {
            buffer.Clear();
            return;
        }
        buffer.DropFront(static_cast<int>(star - data));
        data = buffer.Data();
        const std::uint8_t* cr = std::find(data, data + buffer.Size(), '\r');
        if (cr == data + buffer.Size()) return;
        const int length = static_cast<int>(cr - data) + 1;
        if (length >= minFrame) take(data, length);
        queue.EndWait();
        buffer.DropFront(length);
        if (buffer.Size() <= keepBelow) return;
    }
}

// Sends the next command: noted in flight (awaiting its reply only when there is a line to send
// on), traced, written; 1 when there was none or no line.
template <typename Command, typename Describe>
int SendNext(CPacedQueue<Command>& queue, CDeviceInterface& port, const char* format, Describe describe) {
    const bool line = port.CommThread() != nullptr;
    std::unique_ptr<Command> command = queue.TakeToSend(line);
    if (!command || !line) return 1;
    if (port.TraceOn()) port.Trace(format, describe(*command).c_str());
    return port.Write(command->m_data, command->m_nCount);
}

}  // namespace parasound
