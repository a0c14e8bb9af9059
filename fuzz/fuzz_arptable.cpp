#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/arptable.h"

// The neighbour table's text, line by line, as the system hands it over.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream table(std::string(reinterpret_cast<const char*>(data), size));
    std::string line;
    while (std::getline(table, line)) {
        platform::ArpEntry entry;
        platform::ParseArpLine(line, entry);
    }
    return 0;
}
