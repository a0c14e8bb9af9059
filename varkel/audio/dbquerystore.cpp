/*
 * Saves a browse list to a file and loads it back. Write puts the entry count first, then each
 * entry as three positions, four texts and six numbers, and Read takes them in that same order.
 * Both use Numbers for the last six, so that part of the layout stands in one place. Write holds
 * the list's lock throughout, while Read takes it just to swap in the finished list.
 */
#include <array>

#include "common/qmfile.h"
#include "varkel/audio/dbquery.h"
#include "varkel/runtime/narrowtext.h"

namespace {

// The entry's numbers after its three positions, in file order.
std::array<int*, 6> Numbers(CDBQueryData& data) {
    // The order here is the file layout: moving an element changes what stored files mean.
    return {&data.m_nMediaID, &data.m_nVersion, &data.m_nDuration, &data.m_nPictureID, &data.m_nTitleNumber, &data.m_nCount};
}

bool WriteText(CQMFile* file, const std::string& text) { return file->WriteString(CQMString(text.c_str())) != 0; }

bool ReadText(CQMFile* file, std::string* text) {
    CQMString read;
    if (!file->ReadString(read)) return false;
    *text = NarrowText(read);
    return true;
}

// The smallest an entry takes in the file: nine ints and four empty texts' lengths.
constexpr int kMinEntryBytes = 9 * 4 + 4 * 4;

}  // namespace

int CDBQuery::Write(CQMFile* file, int) const {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!file || !file->WriteInt(static_cast<std::int32_t>(m_data.size()))) return 0;
    for (const auto& entry : m_data) {
        // Numbers hands out writable pointers, so it gets a copy and the shared entry stays
        // untouched.
        CDBQueryData data(*entry);
        if (!file->WriteInt(data.First()) || !file->WriteInt(data.Second()) || !file->WriteInt(data.Third()) ||
            !WriteText(file, data.Text()) || !WriteText(file, data.StringData()) || !WriteText(file, data.StringData2()) ||
            !WriteText(file, data.Artist()))
            return 0;
        for (int* number : Numbers(data))
            if (!file->WriteInt(*number)) return 0;
    }
    return 1;
}

int CDBQuery::Read(CQMFile* file, int) {
    std::int32_t count = 0;
    // The count is checked against the file's length before anything is built: with 52 bytes as
    // the smallest entry, a 520-byte file can claim at most 10.
    if (!file || !file->ReadInt(count) || count < 0 || count > file->GetLength() / kMinEntryBytes) return 0;
    std::vector<std::unique_ptr<CDBQueryData>> read;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t first = 0, second = 0, third = 0;
        std::string text, key, parentKey, artist;
        if (!file->ReadInt(first) || !file->ReadInt(second) || !file->ReadInt(third) || !ReadText(file, &text) ||
            !ReadText(file, &key) || !ReadText(file, &parentKey) || !ReadText(file, &artist))
            return 0;
        auto data = std::make_unique<CDBQueryData>(first, second, third, text);
        data->SetStringData(key);
        data->SetStringData2(parentKey);
        data->SetArtist(artist);
        for (int* number : Numbers(*data)) {
            std::int32_t value = 0;
            if (!file->ReadInt(value)) return 0;
            *number = value;
        }
        read.push_back(std::move(data));
    }
    // Reached when every entry was read, so a failure above leaves the old list in place. The
    // assignment destroys the old entries, and pointers to them end here.
    std::lock_guard<std::mutex> lock(m_lock);
    m_data = std::move(read);
    // The entries stand in file order, so an earlier ordering no longer counts.
    m_bOrdered = false;
    return 1;
}
