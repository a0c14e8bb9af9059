#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "tests/support/wirerecord.h"

// Control definitions as the controller writes them, byte by byte.
namespace deftest {

struct Def {
    std::int32_t type = 100;
    std::int32_t id = 0;
    std::string caption;
    // one byte per layout class lane; the tests mostly give the low lane
    std::int32_t x = 0, y = 0, width = 1, height = 1;
    std::array<std::int32_t, 3> text{0, 0, 0};
    std::array<std::int32_t, 3> face{0, 0, 0};
    // font size, text format, style2, window option, radius, edge, bevel, variant
    std::array<std::int8_t, 8> style{1, 0, 0, 0, 0, 0, 0, 0};
    std::int16_t value = 0;
    std::string text2;
    std::int32_t flags = 0;
};

inline void AppendText(std::vector<std::uint8_t>& bytes, const std::string& text) {
    qmtest::AppendInt32(bytes, static_cast<std::int32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    while (bytes.size() % 4) bytes.push_back(0);
}

inline void AppendDef(std::vector<std::uint8_t>& bytes, const Def& d) {
    qmtest::AppendInt32(bytes, d.type);
    qmtest::AppendInt32(bytes, d.id);
    AppendText(bytes, d.caption);
    for (std::int32_t v : {d.x, d.y, d.width, d.height}) qmtest::AppendInt32(bytes, v);
    for (std::int32_t v : d.text) qmtest::AppendInt32(bytes, v);
    for (std::int32_t v : d.face) qmtest::AppendInt32(bytes, v);
    for (std::int8_t v : d.style) bytes.push_back(static_cast<std::uint8_t>(v));
    qmtest::AppendInt16(bytes, d.value);
    qmtest::AppendInt16(bytes, 0);
    AppendText(bytes, d.text2);
    qmtest::AppendInt32(bytes, d.flags);
}

// A layout reply's data: the count (the number of definitions unless given) and the definitions.
inline std::vector<std::uint8_t> LayoutData(const std::vector<Def>& defs, std::int32_t count = -1) {
    std::vector<std::uint8_t> bytes;
    qmtest::AppendInt32(bytes, count < 0 ? static_cast<std::int32_t>(defs.size()) : count);
    for (const Def& d : defs) AppendDef(bytes, d);
    return bytes;
}

// A received record over the bytes, as the connection hands it out.
class Received {
public:
    explicit Received(const std::vector<std::uint8_t>& data, std::int16_t messageId = 9644) {
        m_bytes.resize(sizeof(QMT_HEADER) + data.size());
        const QMT_HEADER header{0, messageId, static_cast<std::int32_t>(data.size())};
        std::memcpy(m_bytes.data(), &header, sizeof header);
        if (!data.empty()) std::memcpy(m_bytes.data() + sizeof header, data.data(), data.size());
        m_pRecord = std::make_unique<CQMMSG>(reinterpret_cast<const QMT_HEADER*>(m_bytes.data()));
    }
    CQMMSG* operator->() { return m_pRecord.get(); }
    CQMMSG* get() { return m_pRecord.get(); }

private:
    std::vector<std::uint8_t> m_bytes;
    std::unique_ptr<CQMMSG> m_pRecord;
};

}  // namespace deftest
