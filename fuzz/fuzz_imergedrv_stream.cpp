// The series-2 link's received bytes: cut into messages by its receive buffer in chunks of any
// size, and gathered into reply lines as its reply wait reads them, byte by byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "drivers/imergedrv/imergeframer.h"
#include "varkel/runtime/traceproducer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CTraceProducer trace(CQMString("xiva"));
    trace.SetTraceOn(0);
    CImergeStreamFramer framer(trace, [](const char* message, int length) {
        // A message starts at its '#' and ends on its CR.
        if (length < 3 || message[0] != '#' || message[length - 1] != '\r') std::abort();
    });
    // The first byte picks the chunk size, so that messages split anywhere.
    const std::size_t chunk = size ? data[0] % 64 + 1 : 1;
    for (std::size_t at = size ? 1 : 0; at < size; at += chunk) {
        const std::size_t n = size - at < chunk ? size - at : chunk;
        framer.Take(reinterpret_cast<const char*>(data + at), n < framer.Room(n) ? n : framer.Room(n));
        if (framer.Held() > CImergeStreamFramer::kMaxLeftover) std::abort();
    }
    CImergeLineReader reader(trace);
    std::string line;
    for (std::size_t at = 0; at < size; ++at) reader.Add(static_cast<char>(data[at]), line);
    return 0;
}
