#pragma once
#include <cstdint>
#include <vector>

#include "common/qmstring.h"

// One line for the KEVA bus, or one frame received from it. Queued commands are freed by the
// queue that holds them.
class CKEVACommand {
public:
    CKEVACommand(const CQMString& text, int expectsReply, int gap);
    // A command of raw bytes, sent unchanged; the bytes are copied.
    CKEVACommand(const std::uint8_t* bytes, int length, int expectsReply, int gap);
    // prefix followed by text.
    CKEVACommand(const CQMString& text, const CQMString& prefix, int expectsReply, int gap);
    virtual ~CKEVACommand() = default;
    CKEVACommand(const CKEVACommand&) = delete;
    CKEVACommand& operator=(const CKEVACommand&) = delete;

    CQMString m_text;
    int m_bExpectsReply;
    int m_nGap;
    int m_nKind = 0;
    int m_nKey = -1;
    std::vector<std::uint8_t> m_raw;
    int m_bHasRaw = 0;
    int m_nRawLength = 0;
};
