/*
 * Gathers the header until ParseHTTPResponseHeader accepts it, then moves the bytes after it into
 * the body and appends later chunks there. m_nBodyLength marks the phase: negative while the
 * header is incomplete.
 */
#include "drivers/netaudiodrv/httpanswer.h"

#include <algorithm>

#include "drivers/netaudiodrv/internetaudioservice.h"

namespace {
constexpr std::size_t kReserveMost = 1 << 20;
}  // namespace

bool CHttpAnswer::Add(const char* chunk, std::size_t n) {
    if (m_nBodyLength >= 0) {
        // Surplus bytes are cut: with 800 of 1000 held, a chunk of 500 adds 200.
        m_body.append(chunk, std::min(n, static_cast<std::size_t>(m_nBodyLength) - m_body.size()));
        return Complete();
    }
    if (m_header.size() < kHeaderBufferSize - 1) m_header.append(chunk, n);
    const std::string header = Header();
    int headerLength = 0;
    int bodyLength = -1;
    if (!CInternetAudioService::ParseHTTPResponseHeader(header.c_str(), &headerLength, &bodyLength)) return false;
    m_nBodyLength = bodyLength;
    m_body.reserve(std::min(static_cast<std::size_t>(bodyLength), kReserveMost));
    // The body takes whatever came after the blank line.
    m_body.assign(m_header, static_cast<std::size_t>(headerLength), static_cast<std::size_t>(bodyLength));
    return Complete();
}
