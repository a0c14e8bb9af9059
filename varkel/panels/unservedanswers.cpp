#include "varkel/panels/unservedanswers.h"

#include <cstdint>

#include "common/qmmsg.h"
#include "varkel/panels/clientlink.h"

namespace {

constexpr std::int16_t kMsgFailed = 31;

struct UnservedAnswer {
    std::int16_t request;
    std::int16_t answer;
};

// A blocking query ends at once, as unanswered, on any answer but its own (the refusal 13 here);
// the image and picture waits end on the failure their askers know.
constexpr UnservedAnswer kAnswers[] = {
    // The first queries of the main tabs (security, climate, lighting, messaging, irrigation,
    // pool and the others): the tab stays empty.
    {1005, CClientLink::kMsgRefused},
    {2006, CClientLink::kMsgRefused},
    {2010, CClientLink::kMsgRefused},
    {3010, CClientLink::kMsgRefused},
    {5040, CClientLink::kMsgRefused},
    {6008, CClientLink::kMsgRefused},
    {11016, CClientLink::kMsgRefused},
    {12005, CClientLink::kMsgRefused},
    {12021, CClientLink::kMsgRefused},
    {12532, CClientLink::kMsgRefused},
    // Images by name of other kinds: the image stays empty.
    {9124, kMsgFailed},
    {11026, kMsgFailed},
};

}  // namespace

bool AnswerUnserved(CClientLink& link, const CQMMSG& record) {
    for (const UnservedAnswer& entry : kAnswers) {
        if (entry.request != record.MessageID()) continue;
        CQMMSG answer(record.SenderID(), entry.answer);
        link.Send(answer);
        return true;
    }
    return false;
}
