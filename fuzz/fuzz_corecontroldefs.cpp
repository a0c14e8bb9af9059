// Control definitions one after another, read as the core's own screens (the handheld remotes)
// read a layout; the first byte picks the coordinate type asked for.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/qmmsg.h"
#include "varkel/house/controldef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size - 1 > static_cast<std::size_t>(CQMMSG::MaxDataSize())) return 0;
    const int coordinateType = data[0] % 12;
    std::vector<std::uint32_t> words((sizeof(QMT_HEADER) + size - 1 + 3) / 4);
    QMT_HEADER header{0, 4448, static_cast<std::int32_t>(size - 1)};
    std::memcpy(words.data(), &header, sizeof header);
    if (size > 1) std::memcpy(reinterpret_cast<std::uint8_t*>(words.data()) + sizeof header, data + 1, size - 1);
    CQMMSG record(reinterpret_cast<const QMT_HEADER*>(words.data()));
    CControlDef def;
    while (def.Read(&record)) {
        const int place = def.X(coordinateType) + def.Y(coordinateType) + def.DX(coordinateType) + def.DY(coordinateType);
        if (place < 0 || place > 4 * 255) __builtin_trap();
    }
    return 0;
}
