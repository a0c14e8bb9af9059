#include "varkel/links/httpbuffer.h"

#include <algorithm>
#include <cstring>

#include "platform/socket.h"
#include "platform/tcpsocket.h"

CHTTPBuffer::CHTTPBuffer(int size, int) : m_data(static_cast<std::size_t>(std::max(size, 1))) {}

int CHTTPBuffer::ReadFrom(int socket) {
    const int ready = platform::WaitForSocket(socket, platform::SocketReady::Readable, 0);
    if (ready < 0) return -1;
    if (ready == 0 || Full()) return 0;
    const int n = platform::SocketRecv(socket, m_data.data() + m_nBytes, Size() - m_nBytes);
    if (n <= 0) return -1;  // a readable socket with nothing to read was closed
    m_nBytes += n;
    return n;
}

int CHTTPBuffer::Append(const std::uint8_t* bytes, int n) {
    n = std::clamp(n, 0, Size() - m_nBytes);
    // Nothing to take may come as no bytes at all.
    if (n > 0) std::memcpy(m_data.data() + m_nBytes, bytes, static_cast<std::size_t>(n));
    m_nBytes += n;
    return n;
}

int CHTTPBuffer::Find(const std::uint8_t* bytes, int length, const char* text, int textLength, int from) {
    if (textLength <= 0 || from < 0 || length - from < textLength) return -1;
    const auto* end = bytes + length;
    const auto* at = std::search(bytes + from, end, text, text + textLength,
                                 [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
    return at == end ? -1 : static_cast<int>(at - bytes);
}

int CHTTPBuffer::FindBoundary(const char* text, int length) {
    const int first = Find(Data(), m_nBytes, text, length);
    if (first < 0) return 0;
    const int next = Find(Data(), m_nBytes, text, length, first + length);
    if (next < 0) return 0;
    m_nPartStart = first;
    return next - first;
}

void CHTTPBuffer::ResetBoundary(int length) { RemoveData(m_nPartStart + length); }

bool CHTTPBuffer::AlignBoundary(const char* text, int length) {
    const int at = Find(Data(), m_nBytes, text, length);
    if (at >= 0) {
        RemoveData(at);
        return true;
    }
    RemoveData(m_nBytes - std::min(m_nBytes, length - 1));
    return false;
}

void CHTTPBuffer::CopyFrom(const CHTTPBuffer& from, int n) {
    n = std::clamp(n, 0, std::min(from.m_nBytes, Size()));
    if (m_nBytes + n > Size()) RemoveData(m_nBytes + n - Size());
    std::memcpy(m_data.data() + m_nBytes, from.Data() + from.m_nBytes - n, static_cast<std::size_t>(n));
    m_nBytes += n;
}

void CHTTPBuffer::RemoveData(int n) {
    n = std::clamp(n, 0, m_nBytes);
    std::memmove(m_data.data(), m_data.data() + n, static_cast<std::size_t>(m_nBytes - n));
    m_nBytes -= n;
    m_nPartStart = 0;
}

void CHTTPBuffer::Reset() {
    m_nBytes = 0;
    m_nPartStart = 0;
}

bool CHTTPBuffer::FindJPEG(const std::uint8_t* bytes, int length, int* start, int* size) {
    static constexpr char kStartOfImage[] = "\xFF\xD8";
    const int soi = Find(bytes, length, kStartOfImage, 2);
    if (soi < 0) return false;
    int at = soi + 2;
    // Segments with their lengths up to the start of scan; then the coded data, in which an FF is
    // followed by 00 (a stuffed byte) or a restart marker, until the end of image.
    while (at + 4 <= length) {
        if (bytes[at] != 0xFF) return false;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const int segment = (bytes[at + 2] << 8) | bytes[at + 3];
        if (segment < 2) return false;
        at += 2 + segment;
        if (marker != 0xDA) continue;
        for (; at + 1 < length; ++at) {
            if (bytes[at] != 0xFF) continue;
            const std::uint8_t next = bytes[at + 1];
            if (next == 0xD9) {
                *start = soi;
                *size = at + 2 - soi;
                return true;
            }
            if (next != 0x00 && (next < 0xD0 || next > 0xD7) && next != 0xFF) return false;
        }
        return false;
    }
    return false;
}
