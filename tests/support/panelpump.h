#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

#include "common/qmmsg.h"
#include "tests/support/recordsink.h"

class CQMServer;

namespace qmtest {

// Waits in real time until done() holds, delivering the panel connection's records to its sinks
// between looks (and running between(), when given, after each delivery: the panel's models that
// act on their idle pass); false when it never did within the ceiling.
bool PumpUntil(CQMServer& panel, const std::function<bool()>& done, int ceilingMs = 20000,
               const std::function<void()>& between = nullptr);
// The next record of the id (and wanted, when given) that reaches the sink while the connection
// is pumped, those before it dropped; null when none came within the ceiling.
std::unique_ptr<CQMMSG> NextRecord(CQMServer& panel, RecordSink& sink, std::int16_t id,
                                   const std::function<bool(CQMMSG&)>& wanted = nullptr, int ceilingMs = 10000);

// Sends a record of ints from the sender's sink.
void SendInts(CQMServer& panel, std::int16_t sender, std::int16_t id, std::initializer_list<std::int32_t> values);
// Sends a record of ints from the sink and waits for the answer (the id + 1) to reach it.
std::unique_ptr<CQMMSG> AskInts(CQMServer& panel, RecordSink& sink, std::int16_t id, std::initializer_list<std::int32_t> values);
// The id of the camera of that name in the gateway's camera list (asked from the sink), and its
// flags; 0 when the list has none.
std::int32_t CameraID(CQMServer& panel, RecordSink& sink, const char* name, std::int32_t* flags = nullptr);

}  // namespace qmtest
