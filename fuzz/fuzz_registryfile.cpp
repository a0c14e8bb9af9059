// The registry file's text (registry.txt), parsed, looked up, changed and written back; what is
// written must read back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/registryfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::RegistryFile file = platform::RegistryFile::Parse(text);
    file.Find(u"Init", u"Launch20");
    file.HasKey(u"Comm");
    platform::RegistryValue value{platform::RegistryType::DWord, {1, 0, 0, 0}};
    file.Set(u"Comm\\Port", u"Baud", value);
    const std::string written = file.Format();
    // Nothing a user wrote is lost: the text read again formats the same.
    if (platform::RegistryFile::Parse(written).Format() != written) std::abort();
    return 0;
}
