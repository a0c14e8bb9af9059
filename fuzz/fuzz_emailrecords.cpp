// The e-mail service's message list (9963) and message body (9965) records.
#include <cstddef>
#include <cstdint>

#include "brevant/pages/email/messagerecords.h"
#include "common/qmmsg.h"

// The same bytes fill both records whole, with no byte spent on picking one, so each input reaches
// both readers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CQMMSG list(0, 9963);
    list.PutData(data, static_cast<int>(size));
    list.SetDataSize(static_cast<int>(size));
    list.ResetRead();
    const CMessageRecordList rows = ReadMessageRecords(list);
    // Asking each sender for its length uses the rows after the read, so a damaged string can show
    // up here.
    for (const CMessageRecord& row : rows.records) row.sender.GetLength();

    CQMMSG body(0, 9965);
    body.PutData(data, static_cast<int>(size));
    body.SetDataSize(static_cast<int>(size));
    body.ResetRead();
    for (const CMessageBodyPart& part : ReadMessageBody(body))
        if (part.bytes.size() > size) __builtin_trap();  // never more than the record held
    return 0;
}
