#include "brevant/pages/email/messagerecords.h"

#include "common/qmmsg.h"

CMessageRecordList ReadMessageRecords(CQMMSG& reply) {
    CMessageRecordList list;
    std::int32_t n = 0;
    if (!reply.GetInt(&n)) return list;
    list.announced = n;
    for (std::int32_t i = 0; i < n; ++i) {
        CMessageRecord record;
        std::int32_t flag = 0;
        if (!reply.GetInt(&flag) || !reply.GetTime(record.time) || !reply.GetString(record.sender) ||
            !reply.GetString(record.subject))
            break;
        record.readFlag = flag;
        list.records.push_back(std::move(record));
    }
    return list;
}

namespace {

bool ReadBytes(CQMMSG& reply, std::vector<std::uint8_t>& bytes) {
    std::int32_t n = 0;
    if (!reply.GetInt(&n) || n < 0 || n > reply.DataSize() - reply.Position()) return false;
    bytes.resize(static_cast<std::size_t>(n));
    return reply.GetData(bytes.data(), n) != 0;
}

// False when the part was cut short; its whole paragraphs stay.
bool ReadParagraphs(CQMMSG& reply, std::vector<CQMString>& paragraphs) {
    std::int32_t lines = 0;
    if (!reply.GetInt(&lines)) return false;
    for (std::int32_t i = 0; i < lines; ++i) {
        CQMString text;
        if (!reply.GetString(text)) return false;
        paragraphs.push_back(std::move(text));
    }
    return true;
}

}  // namespace

std::vector<CMessageBodyPart> ReadMessageBody(CQMMSG& reply) {
    std::vector<CMessageBodyPart> parts;
    std::int32_t count = 0;
    if (!reply.GetInt(&count)) return parts;
    for (std::int32_t i = 0; i < count; ++i) {
        CMessageBodyPart part;
        std::int32_t type = 0;
        if (!reply.GetInt(&type)) break;
        part.type = type;
        if (type == CMessageBodyPart::kText) {
            const bool whole = ReadParagraphs(reply, part.paragraphs);
            parts.push_back(std::move(part));
            if (!whole) break;
        } else if (type >= 2 && type <= 5) {
            if (!ReadBytes(reply, part.bytes)) break;
            parts.push_back(std::move(part));
        } else {
            parts.push_back(std::move(part));
        }
    }
    return parts;
}
