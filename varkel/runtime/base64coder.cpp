#include "varkel/runtime/base64coder.h"

#include <cstdint>

void Base64Coder::Encode(const std::string& text) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    m_encoded.clear();
    for (std::size_t i = 0; i < text.size(); i += 3) {
        const std::size_t n = text.size() - i < 3 ? text.size() - i : 3;
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j)
            group = (group << 8) | (j < n ? static_cast<std::uint8_t>(text[i + j]) : 0u);
        for (std::size_t j = 0; j < 4; ++j)
            m_encoded += j <= n ? kAlphabet[(group >> (18 - 6 * j)) & 0x3F] : '=';
    }
}
