/*
 * Turns the controller's genre, channel and TV name records into plain structs, reading each
 * record in wire order from its current position. The two list readers go through ReadCount and
 * then keep what they can; a true result therefore means the count was readable, not that the list
 * is complete.
 */
#include "brevant/pages/media/tuner/channelreplies.h"

#include "brevant/ui/icon.h"
#include "common/qmmsg.h"

namespace {

// Each entry takes at least one 4-byte item: a count beyond that is cut to what can be there.
bool ReadCount(CQMMSG* record, std::int32_t* count) {
    if (!record->GetInt(count) || *count < 0) return false;
    // With 40 bytes left a count of 1000 becomes 10, which bounds the loops even though a real
    // entry takes more than that.
    const int left = (record->DataSize() - record->Position()) / 4;
    if (*count > left) *count = left;
    return true;
}

}  // namespace

bool ReadTunerGenres(CQMMSG* record, std::vector<CTunerGenre>* genres) {
    genres->clear();
    std::int32_t count = 0;
    if (!record || !ReadCount(record, &count)) return false;
    for (std::int32_t i = 0; i < count; ++i) {
        CTunerGenre genre;
        if (!record->GetInt(&genre.id) || !record->GetString(genre.name)) break;
        genres->push_back(std::move(genre));
    }
    return true;
}

bool ReadTunerChannels(CQMMSG* record, std::vector<CTunerChannel>* channels) {
    channels->clear();
    std::int32_t count = 0;
    if (!record || !ReadCount(record, &count)) return false;
    for (std::int32_t i = 0; i < count; ++i) {
        CTunerChannel channel;
        if (!record->GetInt(&channel.id) || !record->GetString(channel.name)) break;
        channel.logo = std::make_unique<CIcon>();
        // A false result ends the list and drops this channel; a true one without an image keeps
        // the channel with a null logo.
        if (!channel.logo->ReadImageItem(record)) break;
        if (!channel.logo->GetImage()) channel.logo.reset();
        channels->push_back(std::move(channel));
    }
    return true;
}

bool ReadTvChannelNames(CQMMSG* record, CTvChannelNames* page) {
    if (!record || !record->GetString(page->title) || !record->GetInt(&page->pageKey) ||
        !record->GetInt(&page->pageIndex))
        return false;
    page->names.clear();
    CQMString name;
    while (static_cast<int>(page->names.size()) < CTvChannelNames::kNames && record->GetString(name))
        page->names.push_back(name);
    return true;
}
