#include "drivers/gefendrv/sim/hdmimatrixsimulator.h"

#include <cstdlib>
#include <cstring>

namespace qmtest {

std::string HDMIMatrixSimulator::Answer(const std::string& line) {
    const int size = static_cast<int>(routes.size());
    int output = 0, input = 0;
    if (size == 4 && line.size() == 1) {
        static const char kRoutes[] = "123456789abcdefg";
        const char* at = std::strchr(kRoutes, line[0]);
        if (!at || line[0] == '\0') return {};
        const int index = static_cast<int>(at - kRoutes);
        output = index / 4 + 1;
        input = index % 4 + 1;
    } else if (size == 8 && line.size() >= 2 && line[0] >= 'A' && line[0] <= 'H') {
        output = line[0] - 'A' + 1;
        input = std::atoi(line.c_str() + 1);
    }
    if (output >= 1 && input >= 1 && input <= size) routes[static_cast<std::size_t>(output - 1)] = input;
    return {};
}

}  // namespace qmtest
