#include "drivers/requestdrv/rollcall.h"

#include <algorithm>
#include <cctype>

std::string RollCallValue(std::string_view reply, std::string_view key) {
    const std::size_t at = reply.find(key);
    if (key.empty() || at == std::string_view::npos) return {};
    const std::size_t colon = reply.find(':', at + key.size());
    if (colon == std::string_view::npos) return {};
    std::string_view value = reply.substr(colon + 1);
    value = value.substr(0, value.find('\n'));
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!value.empty() && blank(value.front())) value.remove_prefix(1);
    while (!value.empty() && blank(value.back())) value.remove_suffix(1);
    return std::string(value);
}

CRollCallReply ReadRollCall(std::string_view reply) {
    CRollCallReply read;
    read.name = RollCallValue(reply, "ARQName");
    std::replace(read.name.begin(), read.name.end(), ' ', '_');
    read.hdAddress = RollCallValue(reply, "HDAddress");
    read.ctrlPort = RollCallValue(reply, "CtrlPort");
    return read;
}

bool IsServerName(std::string_view name) {
    if (name.empty() || name.size() > 63) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
}
