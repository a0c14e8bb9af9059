#pragma once
#include <cstddef>
#include <string>

// A web answer gathered chunk by chunk until its header and the body its Content-Length
// announces are in. The header's bytes go to a buffer of 32768 bytes; those beyond it are dropped
// until the header's blank line has come.
class CHttpAnswer {
public:
    static constexpr std::size_t kHeaderBufferSize = 32768;

    // True once the body is whole. Throws the header's failure text (CQMString, as
    // ParseHTTPResponseHeader raises it).
    bool Add(const char* chunk, std::size_t n);
    bool Complete() const { return m_nBodyLength >= 0 && m_body.size() >= static_cast<std::size_t>(m_nBodyLength); }
    // The header as it stands in its buffer.
    std::string Header() const { return m_header.substr(0, kHeaderBufferSize - 1); }
    // The body, up to its first zero byte.
    std::string Body() const { return std::string(m_body.c_str()); }

private:
    std::string m_header;
    std::string m_body;
    int m_nBodyLength = -1;
};
