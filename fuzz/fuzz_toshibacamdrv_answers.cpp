// A Toshiba camera's answers: the input as the administrator page and the login answer (the cookie
// suffix and the login id), and as a part of the sound stream (its WAVE samples).
#include <cstddef>
#include <cstdint>
#include <string>

#include "drivers/toshibacamdrv/toshibaanswers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string suffix = CookieSuffix(text), id = LoginId(text);
    int start = 0, bytes = 0;
    if (WavePCM(data, static_cast<int>(size), &start, &bytes) && (start < 0 || bytes < 0 || static_cast<std::size_t>(start + bytes) != size))
        __builtin_trap();
    return suffix.size() > 6 || id.size() > 64;
}
