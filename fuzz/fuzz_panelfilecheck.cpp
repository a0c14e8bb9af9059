// A theme or string-table file of the panel folder checked as the gateway checks it before serving
// it. The first byte picks the kind.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/qmmsg.h"
#include "varkel/panels/panelfilecheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size - 1 > static_cast<std::size_t>(CQMMSG::MaxDataSize())) return 0;
    RecordFileFault(data[0] % 2 ? "theme.qmr" : "strings.qmr", std::vector<std::uint8_t>(data + 1, data + size));
    return 0;
}
