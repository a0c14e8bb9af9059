#include "drivers/kevadrv/kevacommand.h"

CKEVACommand::CKEVACommand(const CQMString& text, int expectsReply, int gap)
    : m_text(text), m_bExpectsReply(expectsReply), m_nGap(gap), m_raw(1, 0) {
    m_text.ConvertTochar();
}

CKEVACommand::CKEVACommand(const std::uint8_t* bytes, int length, int expectsReply, int gap)
    : m_text(CQMSTRING_CHAR), m_bExpectsReply(expectsReply), m_nGap(gap) {
    if (!bytes || length < 0) length = 0;
    m_raw.assign(bytes, bytes + length);
    m_bHasRaw = 1;
    m_nRawLength = length;
}

CKEVACommand::CKEVACommand(const CQMString& text, const CQMString& prefix, int expectsReply, int gap)
    : CKEVACommand(prefix, expectsReply, gap) {
    CQMString tail(text);
    tail.ConvertTochar();
    m_text = m_text + tail;
}

