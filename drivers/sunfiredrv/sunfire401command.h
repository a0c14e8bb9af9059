#pragma once
#include <cstdint>

#include "drivers/sunfiredrv/sunfirerecord.h"

// A second-generation command: "@", the command, CR. Its awaited byte says which reply ends the
// wait for it: any reply (kAnyReply), or only one naming that zone digit.
class CSunfire401Command : public CSunfireRecord {
public:
    static constexpr std::uint8_t kAnyReply = 1;

    explicit CSunfire401Command(const char* command) : CSunfireRecord('@', command) {}

    std::uint8_t AwaitedByte() const { return m_nAwaited; }
    void SetAwaitedByte(std::uint8_t byte) { m_nAwaited = byte; }

private:
    std::uint8_t m_nAwaited = kAnyReply;
};
