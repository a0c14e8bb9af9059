#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The bytes in base64 (RFC 4648) as one text, without line ends.
std::string Base64(const std::uint8_t* bytes, std::size_t count);
// The bytes in base64 (RFC 2045), in lines of 76 characters ending in CRLF, as a mail part carries them.
std::string Base64Lines(const std::vector<std::uint8_t>& bytes);
