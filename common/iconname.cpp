#include "common/iconname.h"

#include "common/suppliedpath.h"
#include "platform/utf8.h"

std::optional<std::u16string> ReduceIconName(std::u16string_view name) {
    const std::optional<std::string> reduced = ReduceSuppliedPath(platform::ToUtf8(name));
    if (!reduced) return std::nullopt;
    return platform::FromUtf8(*reduced);
}
