#pragma once
#include <string>
#include <string_view>

// UTF-8 is only used where text meets Linux itself (terminal, file names, test literals).
namespace platform {

std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

}  // namespace platform
