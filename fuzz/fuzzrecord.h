#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "common/qmmsg.h"

// A record of the message id whose data are the fuzzer's bytes, laid out as the connection
// hands records to their sinks (header and data in one aligned buffer).
class FuzzRecord {
public:
    FuzzRecord(std::int16_t messageId, const std::uint8_t* data, std::size_t size)
        : m_words((sizeof(QMT_HEADER) + size + 3) / 4) {
        const QMT_HEADER header{1, messageId, static_cast<std::int32_t>(size)};
        std::memcpy(m_words.data(), &header, sizeof header);
        if (size) std::memcpy(reinterpret_cast<std::uint8_t*>(m_words.data()) + sizeof header, data, size);
        m_pRecord = std::make_unique<CQMMSG>(reinterpret_cast<const QMT_HEADER*>(m_words.data()));
    }
    // Whether the bytes fit in a record at all.
    static bool Fits(std::size_t size) { return size <= static_cast<std::size_t>(CQMMSG::MaxDataSize()); }

    CQMMSG* Get() { return m_pRecord.get(); }

private:
    std::vector<std::uint32_t> m_words;
    std::unique_ptr<CQMMSG> m_pRecord;
};

// The fuzzer's bytes as the data of a record built here, read from the start.
inline CQMMSG BytesRecord(std::int16_t messageId, const std::uint8_t* data, std::size_t size) {
    CQMMSG record(0, messageId);
    record.PutData(data, static_cast<int>(size));
    record.SetDataSize(static_cast<int>(size));
    record.ResetRead();
    return record;
}
