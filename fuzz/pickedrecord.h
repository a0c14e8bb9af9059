#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "common/qmmsg.h"

// A received record made of a fuzz input: the first byte picks the record id from the list, the
// rest is the data, behind a header as the connection hands records to their sinks.
class PickedRecord {
public:
    static bool Fits(std::size_t size) {
        return size >= 1 && size - 1 <= static_cast<std::size_t>(CQMMSG::MaxDataSize());
    }

    PickedRecord(const std::uint8_t* data, std::size_t size, std::span<const std::int16_t> ids)
        : m_words((sizeof(QMT_HEADER) + size - 1 + 3) / 4), m_record(Frame(data, size, ids)) {}

    std::int16_t MessageID() const { return m_record.MessageID(); }
    CQMMSG* get() { return &m_record; }

private:
    const QMT_HEADER* Frame(const std::uint8_t* data, std::size_t size, std::span<const std::int16_t> ids) {
        const QMT_HEADER header{1, ids[data[0] % ids.size()], static_cast<std::int32_t>(size - 1)};
        std::memcpy(m_words.data(), &header, sizeof header);
        if (size > 1) std::memcpy(reinterpret_cast<std::uint8_t*>(m_words.data()) + sizeof header, data + 1, size - 1);
        return reinterpret_cast<const QMT_HEADER*>(m_words.data());
    }

    std::vector<std::uint32_t> m_words;
    CQMMSG m_record;
};
