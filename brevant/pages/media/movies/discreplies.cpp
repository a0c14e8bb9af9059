#include "brevant/pages/media/movies/discreplies.h"

#include <algorithm>

#include "common/qmassert.h"
#include "common/qmmsg.h"

namespace {

constexpr int kMinStringBytes = 4;
constexpr int kTitleBytes = 4 + 4 + kMinStringBytes;

// The announced count, or what the rest of the record can hold of entries of the size when it
// announces more (reported: the controller sent a broken list).
int ReadCount(CQMMSG* record, int entryBytes, bool* ok) {
    std::int32_t count = 0;
    *ok = record->GetInt(&count) != 0;
    if (!*ok || count <= 0) return 0;
    const int room = (record->DataSize() - record->Position()) / entryBytes;
    if (count <= room) return count;
    QMAssert("discreplies", __LINE__, 1);
    return room;
}

}  // namespace

bool IsDiscUnitRecord(CQMMSG* record, int unit) {
    if (!record) return false;
    record->ResetRead();
    std::int32_t id = 0;
    if (record->GetInt(&id) && id == unit) return true;
    record->ResetRead();
    return false;
}

std::vector<CQMString> ReadDiscGenres(CQMMSG* record) {
    bool ok = false;
    const int count = ReadCount(record, kMinStringBytes, &ok);
    std::vector<CQMString> names;
    for (int i = 0; i < count; ++i) {
        CQMString name;
        if (!record->GetString(name)) {
            QMAssert("discreplies", __LINE__, 1);
            break;
        }
        names.push_back(name);
    }
    return names;
}

std::vector<CDiscTitle> ReadDiscTitles(CQMMSG* record) {
    bool ok = false;
    const int count = ReadCount(record, kTitleBytes, &ok);
    std::vector<CDiscTitle> titles;
    for (int i = 0; i < count; ++i) {
        CDiscTitle title;
        std::int32_t unused = 0;
        if (!record->GetInt(&title.id) || !record->GetInt(&unused) || !record->GetString(title.name)) {
            QMAssert("discreplies", __LINE__, 1);
            break;
        }
        titles.push_back(title);
    }
    return titles;
}

bool ReadDiscState(CQMMSG* record, CDiscState* state) {
    state->playing.clear();
    if (!record->GetInt(&state->playState)) return false;
    bool ok = false;
    const int count = ReadCount(record, 4, &ok);
    if (!ok) return false;
    for (int i = 0; i < count; ++i) {
        std::int32_t id = 0;
        if (!record->GetInt(&id)) break;
        state->playing.push_back(id);
    }
    return true;
}
