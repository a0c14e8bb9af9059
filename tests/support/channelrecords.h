/*
 * Builds the genre, channel and TV page messages a test's controller sends. The functions ending
 * in Record write the fields into a CQMMSG in wire order, and Genres, Channels and TvPage turn
 * that message into a WireRecord. The order of the Put calls is the format, so it must change
 * together with whatever reads the records.
 */
#pragma once
// The controller's satellite genres (4601) and channels (4603) and its TV channel pages (4611).
#include <cstdint>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "common/qmstring.h"
#include "tests/support/wirerecord.h"

namespace channelrecords {

// Stands in the format field of a channel without a picture. It is also the default, so a channel
// given just an id and a name has no logo.
inline constexpr std::int32_t kNoLogo = 0x7fff;

struct Genre {
    std::int32_t id;
    std::string name;
};

struct Channel {
    std::int32_t id;
    std::string name;
    std::int32_t format = kNoLogo;  // 1 GIF, 2 JPEG, 5 PNG
    std::vector<std::uint8_t> logo;
};

inline CQMMSG GenreRecord(std::int16_t sender, const std::vector<Genre>& genres) {
    CQMMSG record(sender, 4601);
    record.PutInt(static_cast<std::int32_t>(genres.size()));
    for (const Genre& g : genres) {
        record.PutInt(g.id);
        record.PutString(CQMString(g.name.c_str()));
    }
    return record;
}

inline CQMMSG ChannelRecord(std::int16_t sender, const std::vector<Channel>& channels) {
    CQMMSG record(sender, 4603);
    record.PutInt(static_cast<std::int32_t>(channels.size()));
    for (const Channel& c : channels) {
        record.PutInt(c.id);
        record.PutString(CQMString(c.name.c_str()));
        record.PutInt(c.format);
        // Without a logo the entry ends at the format: no size and no bytes follow, and the next
        // channel's id comes at once.
        if (c.format == kNoLogo) continue;
        record.PutInt(static_cast<std::int32_t>(c.logo.size()));
        record.PutData(c.logo.data(), static_cast<int>(c.logo.size()));
    }
    return record;
}

inline CQMMSG TvPageRecord(std::int16_t sender, const std::string& title, std::int32_t key, std::int32_t index,
                           const std::vector<std::string>& names) {
    CQMMSG record(sender, 4611);
    record.PutString(CQMString(title.c_str()));
    record.PutInt(key);
    record.PutInt(index);
    // The names go out without a count, unlike the genres and channels, so just the record's end
    // tells where they stop.
    for (const std::string& name : names) record.PutString(CQMString(name.c_str()));
    return record;
}

inline qmtest::WireRecord Genres(std::int16_t sender, const std::vector<Genre>& genres) {
    CQMMSG record = GenreRecord(sender, genres);
    return qmtest::WireRecord::From(record);
}
inline qmtest::WireRecord Channels(std::int16_t sender, const std::vector<Channel>& channels) {
    CQMMSG record = ChannelRecord(sender, channels);
    return qmtest::WireRecord::From(record);
}
inline qmtest::WireRecord TvPage(std::int16_t sender, const std::string& title, std::int32_t key, std::int32_t index,
                                 const std::vector<std::string>& names) {
    CQMMSG record = TvPageRecord(sender, title, key, index, names);
    return qmtest::WireRecord::From(record);
}

}  // namespace channelrecords
