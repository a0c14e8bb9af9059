#include "varkel/runtime/texthelpers.h"

#include <climits>
#include <filesystem>

#include "common/base64.h"
#include "platform/rootfolder.h"

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::string FormatHTTPString(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const unsigned char c : text) {
        if (IsUnreserved(c)) {
            encoded += static_cast<char>(c);
            continue;
        }
        encoded += '%';
        encoded += kHex[c >> 4];
        encoded += kHex[c & 0x0F];
    }
    return encoded;
}

int DecToInt(std::string_view text, int count) {
    long long value = 0;
    for (int i = 0; i < count && static_cast<std::size_t>(i) < text.size(); ++i) {
        const char c = text[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

std::string NCRToASCII(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // A reference is at most "&#x" and eight digits before its ";".
        const std::size_t semicolon = text.substr(i, 12).find(';');
        const std::size_t end = semicolon == std::string_view::npos ? semicolon : i + semicolon;
        if (text.substr(i, 2) != "&#" || end == std::string_view::npos) {
            out += text[i++];
            continue;
        }
        const bool hex = i + 2 < text.size() && (text[i + 2] == 'x' || text[i + 2] == 'X');
        const std::string_view digits = text.substr(i + (hex ? 3 : 2), end - i - (hex ? 3 : 2));
        long value = 0;
        bool ok = !digits.empty() && digits.size() <= 8;
        for (const char c : digits) {
            const int digit = c >= '0' && c <= '9' ? c - '0'
                              : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                            : -1;
            ok = ok && digit >= 0;
            value = value * (hex ? 16 : 10) + (digit > 0 ? digit : 0);
        }
        if (!ok) {
            out += text[i++];
            continue;
        }
        out += value > 0 && value < 256 ? static_cast<char>(value) : '?';
        i = end + 1;
    }
    return out;
}

std::string RemoveNonAlpha(std::string_view text) {
    std::string out;
    for (const unsigned char c : text)
        if (c >= 0x20 && c < 0x7F) out += static_cast<char>(c);
    const std::size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

void Base64Coder::Encode(const void* bytes, int count) {
    m_encoded = count > 0 ? Base64(static_cast<const std::uint8_t*>(bytes), static_cast<std::size_t>(count)) : std::string();
}

int QMCleanFolder(std::u16string_view folder) {
    const std::filesystem::path path = platform::MapPath(folder);
    std::error_code error;
    if (std::filesystem::equivalent(path, platform::RootFolder(), error)) return 0;
    if (!std::filesystem::exists(path, error)) return 1;
    for (const auto& entry : std::filesystem::directory_iterator(path, error))
        if (entry.is_regular_file(error) && !std::filesystem::remove(entry.path(), error)) return 0;
    return error ? 0 : 1;
}

int DeleteFolder(std::u16string_view folder) {
    const std::filesystem::path path = platform::MapPath(folder);
    std::error_code error;
    if (std::filesystem::equivalent(path, platform::RootFolder(), error)) return 0;
    if (!std::filesystem::exists(path, error)) return 1;
    return std::filesystem::remove(path, error) ? 1 : 0;
}
