#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "common/qmstring.h"

class CQMMSG;

// The records of an audio service of the controller: the browse request (4052) the page and its
// rows send, and the two answers (4053) they receive, a level listing at the page's sink and a
// row image at a row's sink. The readers bound every count by the bytes the record holds and
// stop at the first failed read, keeping what was read so far.
enum : std::int16_t { kMsgAudioServiceBrowse = 4052, kMsgAudioServiceReply = 4053 };

// Actions of a browse request.
enum AudioServiceAction : std::int32_t { kServiceOpen = 0, kServicePlay = 1, kServiceAdd = 2, kServiceImage = 3 };

struct CAudioServiceRequest {
    std::int32_t serviceId = 0;
    std::int32_t levelId = 0;
    std::int32_t rowId = 0;
    std::int32_t action = kServiceOpen;
    CQMString text;
    std::int32_t currentRowId = 0;

    // A new 4052 record with these fields, from the sender.
    std::unique_ptr<CQMMSG> Build(std::int16_t sender) const;
};

struct CAudioServiceLevel {
    std::int32_t id = 0;
    CQMString name;
};

struct CAudioServiceRow {
    std::int32_t id = 0;
    std::int32_t flags = 0;  // low 16 bits the service's row flags, high 16 bits the indent
    CQMString text;
};

struct CAudioServiceListing {
    std::int32_t status = 0;
    std::vector<CAudioServiceLevel> levels;
    std::vector<CAudioServiceRow> rows;

    // False when the record holds no status; a non-zero status ends the record. A record
    // shorter than its counts is reported and gives the levels and rows it holds.
    bool Read(CQMMSG* record);
};

struct CAudioServiceImage {
    static constexpr std::int32_t kNoType = 32767;

    std::int32_t valueA = 0;  // kept, meaningless to the panel
    std::int32_t valueB = 0;
    std::int32_t type = kNoType;
    std::vector<std::uint8_t> data;

    // False when the header is incomplete or the size is below 0 or past the record's end
    // (reported); the data are then empty.
    bool Read(CQMMSG* record);
};
