/*
 * Reads a wave format and a number from a reply in either order, rewinding first.
 */
#include "brevant/pages/messaging/voicemailreply.h"

#include "common/qmmsg.h"

namespace {

constexpr int kFormatBytes = sizeof(platform::WAVEFORMATEX);

}  // namespace

bool CVoiceMailAudio::ReadFormatFirst(CQMMSG& record) {
    record.ResetRead();
    // Locals take both fields first, so a failed second read cannot leave a new format beside an
    // old value.
    platform::WAVEFORMATEX read{};
    std::int32_t v = 0;
    if (!record.GetData(&read, kFormatBytes) || !record.GetInt(&v)) return false;
    format = read;
    value = v;
    return true;
}

bool CVoiceMailAudio::ReadValueFirst(CQMMSG& record) {
    record.ResetRead();
    platform::WAVEFORMATEX read{};
    std::int32_t v = 0;
    if (!record.GetInt(&v) || !record.GetData(&read, kFormatBytes)) return false;
    format = read;
    value = v;
    return true;
}
