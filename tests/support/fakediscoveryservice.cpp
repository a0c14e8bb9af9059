#include "tests/support/fakediscoveryservice.h"

#include "common/qmmsg.h"

namespace qmtest {
namespace {
std::string Text(CQMString text) {
    text.ConvertTochar();
    return std::string(static_cast<const char*>(text));
}
}  // namespace

WireRecord DiscoveryAnswer(bool found, const std::string& address, std::int16_t port, bool publicPortOpen,
                           bool relayMode) {
    CQMMSG answer(0, 18004);
    answer.PutBYTE(found ? 1 : 0);
    answer.PutBYTE(0);
    answer.PutString(CQMString(address.c_str()));
    answer.PutShort(port);
    answer.PutBYTE(publicPortOpen ? 1 : 0);
    answer.PutBYTE(relayMode ? 1 : 0);
    return WireRecord::From(answer);
}

WireRecord DiscoveryError(const std::string& text) {
    CQMMSG answer(0, 18000);
    answer.PutString(CQMString(text.c_str()));
    return WireRecord::From(answer);
}

std::optional<std::pair<std::string, std::string>> ParseDiscoveryRequest(const WireRecord& request) {
    std::vector<std::uint8_t> bytes = request.Bytes();
    CQMMSG view(reinterpret_cast<const QMT_HEADER*>(bytes.data()));
    CQMString first;
    CQMString second;
    if (request.messageId != 18003 || !view.GetString(first) || !view.GetString(second)) return std::nullopt;
    return std::make_pair(Text(first), Text(second));
}

}  // namespace qmtest
