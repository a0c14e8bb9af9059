#include "drivers/russounddrv/sms3receiver.h"

#include <algorithm>

#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/traceproducer.h"

CSMS3Receiver::CSMS3Receiver(CTraceProducer& trace, Handler handler) : m_trace(trace), m_handler(std::move(handler)) {}

std::size_t CSMS3Receiver::Room(std::size_t waiting) {
    if (m_buffer.size() + waiting > kBufferSize) {
        m_trace.Trace("Error: Buffer Overrun");
        m_buffer.clear();
    }
    return std::min(waiting, kBufferSize - m_buffer.size());
}

void CSMS3Receiver::Take(const char* bytes, std::size_t n) {
    if (!bytes) return;
    m_buffer.append(bytes, std::min(n, kBufferSize - m_buffer.size()));
    for (std::size_t end; (end = m_buffer.find(kEnd)) != std::string::npos;) {
        std::string document = m_buffer.substr(0, end);
        m_buffer.erase(0, end + 1);
        // Line ends around a document (the server ends its lines with CR LF) are no part of it.
        const std::size_t first = document.find_first_not_of(std::string("\0\r\n", 3));
        document = first == std::string::npos ? std::string()
                                              : document.substr(first, document.find_last_not_of(std::string("\0\r\n", 3)) + 1 - first);
        if (document.empty() || document[0] != '<') {
            AssertWrap("sms3i", 1776);
            continue;
        }
        m_handler(document);
    }
}
