#include "brevant/pages/media/movies/discunit.h"

#include "common/messagesink.h"
#include "common/qmmsg.h"
#include "common/serversend.h"

namespace {

enum : std::int16_t {
    kMsgDiscCommand = 4690,
    kMsgDiscInfo = 4692,
    kMsgDiscSelect = 4694,
    kMsgDiscSubscribe = 4696,
    kMsgDiscUnsubscribe = 4698,
    kMsgDiscGenres = 4700,
};
constexpr int kDiscSelectCommand = 1849;

void SendFrom(CMessageSink* sink, std::int16_t messageId, std::initializer_list<int> values) {
    if (sink) SendInts(sink->ID(), messageId, values);
}

}  // namespace

void SendUnitRequest(CMessageSink* sink, int unit, std::int16_t messageId, int withSinkID) {
    if (withSinkID && sink)
        SendFrom(sink, messageId, {unit, sink->ID()});
    else
        SendFrom(sink, messageId, {unit});
}

void SendDiscCommand(CMessageSink* sink, int unit, int command) { SendFrom(sink, kMsgDiscCommand, {unit, command}); }
void RequestDiscInfo(CMessageSink* sink, int unit) { SendUnitRequest(sink, unit, kMsgDiscInfo, 0); }

void SendDiscSelect(CMessageSink* sink, int unit, int first, int second) {
    const int packed = static_cast<int>(static_cast<unsigned>(second) | (static_cast<unsigned>(first) << 16));
    SendFrom(sink, kMsgDiscSelect, {unit, kDiscSelectCommand, packed});
}

void SubscribeDiscUnit(CMessageSink* sink, int unit) { SendUnitRequest(sink, unit, kMsgDiscSubscribe, 1); }
void UnsubscribeDiscUnit(CMessageSink* sink, int unit) { SendUnitRequest(sink, unit, kMsgDiscUnsubscribe, 1); }
void RequestDiscGenres(CMessageSink* sink, int unit) { SendUnitRequest(sink, unit, kMsgDiscGenres, 0); }
