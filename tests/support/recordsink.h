#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/messagesink.h"
#include "common/qmmsg.h"

namespace qmtest {

// The records one sink of a panel connection received, in order.
class RecordSink : public CMessageSink {
public:
    void OnMessage(CQMMSG* record) override { records.push_back(std::make_unique<CQMMSG>(*record)); }
    // The first record of the id (and wanted, when given) that has come; those before it are dropped.
    std::unique_ptr<CQMMSG> Take(std::int16_t id, const std::function<bool(CQMMSG&)>& wanted = nullptr) {
        while (!records.empty()) {
            std::unique_ptr<CQMMSG> record = std::move(records.front());
            records.pop_front();
            if (record->MessageID() == id && (!wanted || wanted(*record))) return record;
        }
        return nullptr;
    }
    std::deque<std::unique_ptr<CQMMSG>> records;
};

// A record's data read as ints from its start, as far as whole ints go.
inline std::vector<std::int32_t> RecordInts(CQMMSG& record) {
    record.ResetRead();
    std::vector<std::int32_t> values;
    std::int32_t value;
    while (record.GetInt(&value)) values.push_back(value);
    return values;
}

// The same of a record that may not have come.
inline std::optional<std::vector<std::int32_t>> RecordInts(const std::unique_ptr<CQMMSG>& record) {
    if (!record) return std::nullopt;
    return RecordInts(*record);
}

}  // namespace qmtest
