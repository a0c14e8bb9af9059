#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "common/qmmsg.h"

namespace qmtest {

// The records framed back to back in bytes a link sent (a header, then its data, each), as
// records to read; a cut-off tail is left out.
inline std::vector<std::unique_ptr<CQMMSG>> FramedRecords(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::unique_ptr<CQMMSG>> records;
    for (std::size_t at = 0; at + sizeof(QMT_HEADER) <= bytes.size();) {
        QMT_HEADER header;
        std::memcpy(&header, bytes.data() + at, sizeof header);
        const std::size_t size = sizeof header + static_cast<std::size_t>(header.nDataSize);
        if (header.nDataSize < 0 || at + size > bytes.size()) break;
        std::vector<std::uint32_t> aligned((size + 3) / 4);
        std::memcpy(aligned.data(), bytes.data() + at, size);
        records.emplace_back(CQMMSG(reinterpret_cast<const QMT_HEADER*>(aligned.data())).CreateCopy());
        at += size;
    }
    return records;
}

}  // namespace qmtest
