#include "drivers/kevadrv/sim/kevabusdevice.h"

#include <cstdlib>

namespace qmtest {

KevaCommandFields::KevaCommandFields(const std::string& command) {
    std::string text = command;
    if (!text.empty() && text.back() == '?') {
        query = true;
        text.pop_back();
    }
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

std::optional<int> KevaCommandFields::Number(std::size_t i) const {
    if (i >= fields.size() || fields[i].empty()) return std::nullopt;
    char* end = nullptr;
    long value = std::strtol(fields[i].c_str(), &end, 10);
    if (*end != 0 || value < -1000000 || value > 1000000) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace qmtest
