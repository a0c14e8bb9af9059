#include "toymsg.h"

#include <algorithm>

#include "varkel/runtime/calllog.h"

CToyMsg::CToyMsg(Kind kind, int address, int value) : m_kind(kind), m_nAddress(address), m_nValue(value) {}

std::string CToyMsg::Text() const {
    switch (m_kind) {
        case kGet: return "GET " + std::to_string(m_nAddress);
        case kSet: return "SET " + std::to_string(m_nAddress) + "," + std::to_string(m_nValue);
        case kScan: return "SCAN";
    }
    return {};
}

std::uint8_t* CToyMsg::Build(int* count) {
    const std::string line = Text() + "\r";
    CCallLog::Record("Toy.Build(%s)", Text().c_str());
    auto* bytes = new std::uint8_t[line.size()];
    std::copy(line.begin(), line.end(), bytes);
    *count = static_cast<int>(line.size());
    return bytes;
}
