#pragma once
// The records of the controller's picture library: the album tree and the image answer.
#include <cstdint>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "common/qmstring.h"
#include "tests/support/wirerecord.h"

namespace photolibrary {

struct Album {
    std::int32_t id = 0;
    std::string name;
    std::vector<std::string> pictures;  // names
    std::vector<Album> albums;
};

// The tree record of an album, the pictures' names written only with withNames.
inline void PutTree(CQMMSG& record, const Album& album, bool withNames) {
    record.PutInt(album.id);
    record.PutString(CQMString(album.name.c_str()));
    record.PutInt(static_cast<std::int32_t>(album.pictures.size()));
    if (withNames)
        for (const std::string& name : album.pictures) record.PutString(CQMString(name.c_str()));
    record.PutInt(static_cast<std::int32_t>(album.albums.size()));
    for (const Album& sub : album.albums) PutTree(record, sub, withNames);
}

inline qmtest::WireRecord Tree(std::int16_t sender, std::int16_t messageId, const Album& root) {
    CQMMSG record(sender, messageId);
    PutTree(record, root, false);
    return qmtest::WireRecord::From(record);
}

// An image answer: two ints the panel does not interpret, then the JPEG.
inline qmtest::WireRecord Image(std::int16_t sender, const std::vector<std::uint8_t>& jpeg) {
    qmtest::WireRecord record{sender, 11000, {}};
    qmtest::AppendInt32(record.data, 0);
    qmtest::AppendInt32(record.data, 0);
    record.data.insert(record.data.end(), jpeg.begin(), jpeg.end());
    return record;
}

// An album of count unnamed pictures.
inline Album Pictures(std::int32_t id, const std::string& name, int count) {
    Album album{id, name, {}, {}};
    album.pictures.assign(static_cast<std::size_t>(count), "");
    return album;
}

}  // namespace photolibrary
