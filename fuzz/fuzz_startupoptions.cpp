// The panel's start-up texts: its command line and the platform's version file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "brevant/app/startupoptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const StartupOptions options = ReadStartupOptions(text);
    (void)options.OptionFlags();
    (void)ParseIPv4(text.c_str());
    SdkVersionLine(text.data(), text.size()).GetLength();
    return 0;
}
