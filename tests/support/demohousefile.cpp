#include "tests/support/demohousefile.h"

#include <fstream>
#include <iterator>

namespace qmtest {

std::string DemoHouseText(const std::string& path, const std::vector<std::pair<std::string, std::string>>& marks) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& [mark, value] : marks)
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    return text;
}

}  // namespace qmtest
