#pragma once
#include <cstdint>
#include <vector>

#include "common/qmstring.h"
#include "common/qmtime.h"

class CQMMSG;

// One message of a mailbox as the controller lists it (record 9963).
struct CMessageRecord {
    int readFlag = 0;  // 0 = unread
    CQMTime time;
    CQMString sender;
    CQMString subject;
};

// The records of a 9963 reply in record order, and the count it announced. A record cut short
// ends the list: only records read completely are kept.
struct CMessageRecordList {
    int announced = 0;
    std::vector<CMessageRecord> records;
};
CMessageRecordList ReadMessageRecords(CQMMSG& reply);

// One part of a message body (record 9965): text paragraphs (type 1), the bytes of a picture
// (type 3) or of a part the panel does not show (types 2, 4 and 5); other types carry nothing.
struct CMessageBodyPart {
    static constexpr int kText = 1;
    static constexpr int kJpeg = 3;

    int type = 0;
    std::vector<CQMString> paragraphs;
    std::vector<std::uint8_t> bytes;
};
// The parts read completely, in order; the paragraphs of a text part cut short are kept up to
// the last whole one. A byte count beyond the bytes left ends the body before anything is taken.
std::vector<CMessageBodyPart> ReadMessageBody(CQMMSG& reply);
