#include "brevant/pages/media/services/audioservicerecords.h"

#include "common/qmassert.h"
#include "common/qmmsg.h"

namespace {

constexpr int kMinStringBytes = 4;
constexpr int kLevelBytes = 4 + kMinStringBytes;
constexpr int kRowBytes = 4 + 4 + kMinStringBytes;

int Room(CQMMSG* record) { return record->DataSize() - record->Position(); }

// The announced count, or what the rest of the record can hold of entries of the size when it
// announces more (reported: the controller sent a broken listing). -1 without a count.
int ReadCount(CQMMSG* record, int entryBytes) {
    std::int32_t count = 0;
    if (!record->GetInt(&count)) return -1;
    if (count <= 0) return 0;
    const int room = Room(record) / entryBytes;
    if (count <= room) return count;
    QMAssert("audioservicewnd", __LINE__, 1);
    return room;
}

}  // namespace

std::unique_ptr<CQMMSG> CAudioServiceRequest::Build(std::int16_t sender) const {
    auto record = std::make_unique<CQMMSG>(sender, kMsgAudioServiceBrowse);
    record->PutInt(serviceId);
    record->PutInt(levelId);
    record->PutInt(rowId);
    record->PutInt(action);
    record->PutString(text);
    record->PutInt(currentRowId);
    return record;
}

bool CAudioServiceListing::Read(CQMMSG* record) {
    levels.clear();
    rows.clear();
    if (!record->GetInt(&status)) return false;
    if (status != 0) return true;
    const int levelCount = ReadCount(record, kLevelBytes);
    for (int i = 0; i < levelCount; ++i) {
        CAudioServiceLevel level;
        if (!record->GetInt(&level.id) || !record->GetString(level.name)) {
            QMAssert("audioservicewnd", __LINE__, 1);
            return true;
        }
        levels.push_back(level);
    }
    const int rowCount = ReadCount(record, kRowBytes);
    for (int i = 0; i < rowCount; ++i) {
        CAudioServiceRow row;
        if (!record->GetInt(&row.id) || !record->GetInt(&row.flags) || !record->GetString(row.text)) {
            QMAssert("audioservicewnd", __LINE__, 1);
            break;
        }
        rows.push_back(row);
    }
    return true;
}

bool CAudioServiceImage::Read(CQMMSG* record) {
    data.clear();
    std::int32_t size = 0;
    if (!record->GetInt(&size) || !record->GetInt(&valueA) || !record->GetInt(&valueB) || !record->GetInt(&type))
        return false;
    if (size < 0 || size > Room(record)) {
        QMAssert("audioservicewnd", __LINE__, 1);
        return false;
    }
    data.resize(static_cast<std::size_t>(size));
    return record->GetData(data.data(), size) != 0;
}
