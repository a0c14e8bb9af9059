#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "common/messagesink.h"
#include "common/qmmsg.h"

namespace qmtest {

// The records one sink of a panel connection received, in order.
class RecordSink : public CMessageSink {
public:
    void OnMessage(CQMMSG* record) override { records.push_back(std::make_unique<CQMMSG>(*record)); }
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

}  // namespace qmtest
