/*
 * Keeps one display code for the whole process and formats temperatures by it; the code is set
 * directly, read from a reply or asked for on demand.
 */
#include "brevant/core/temperaturetext.h"

#include <algorithm>
#include <climits>

#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/recordread.h"

namespace {

constexpr std::int16_t kMsgDisplayCodeRequest = 2006;

int g_nDisplayCode = -1;

}  // namespace

int GetTemperatureDisplayCode() { return g_nDisplayCode; }

void SetTemperatureDisplayCode(int code) { g_nDisplayCode = code; }

bool ReadTemperatureDisplayCode(CQMMSG& reply) {
    reply.ResetRead();
    std::int32_t code = 0;
    if (!ReadInt(&reply, code)) return false;
    g_nDisplayCode = code;
    return true;
}

bool EnsureTemperatureDisplayCode() {
    if (g_nDisplayCode == -1) {
        CQMQuery query;
        CQMMSG* reply = nullptr;
        // A failed request leaves the code at -1, so the next call asks again and this one returns
        // false.
        if (query.AskReply(&reply, kMsgDisplayCodeRequest, {}) && reply) ReadTemperatureDisplayCode(*reply);
    }
    return g_nDisplayCode == 1 || g_nDisplayCode == 3;
}

CQMString FormatTemperatureText(int hundredths) {
    CQMString text;
    const bool decimal = g_nDisplayCode == 2 || g_nDisplayCode == 3;
    text.Format(decimal ? "%.1f\xB0" : "%.f\xB0", hundredths * 0.01);
    return text;
}

CQMString FormatWholeTemperature(int degrees) {
    // Multiplying as long long avoids int overflow: 30000000 degrees become 3000000000 hundredths,
    // which are held at 2147483647.
    const long long hundredths = std::clamp(degrees * 100LL, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX));
    return FormatTemperatureText(static_cast<int>(hundredths));
}
