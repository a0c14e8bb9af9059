// A layout reply from the controller (a count and that many control definitions) read as the
// panel's layout pages read it. The first byte picks the screen layout class.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "brevant/core/controldef.h"
#include "common/qmmsg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size - 1 > static_cast<std::size_t>(CQMMSG::MaxDataSize())) return 0;
    const int layoutClass = data[0] % 12;
    std::vector<std::uint32_t> words((sizeof(QMT_HEADER) + size - 1 + 3) / 4);
    QMT_HEADER header{0, 9644, static_cast<std::int32_t>(size - 1)};
    std::memcpy(words.data(), &header, sizeof header);
    if (size > 1) std::memcpy(reinterpret_cast<std::uint8_t*>(words.data()) + sizeof header, data + 1, size - 1);
    CQMMSG record(reinterpret_cast<const QMT_HEADER*>(words.data()));
    const CControlDefList defs = ReadControlDefs(&record, layoutClass);
    for (const CControlDef& def : defs) FindGroupFor(&defs, def);
    return 0;
}
