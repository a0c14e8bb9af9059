/*
 * Keeps a disc's record: its titles and chapters, its stored form and the place of its cover
 * picture. Storing nests: the disc writes its own fields and a title count, then each title writes
 * its number, a chapter count and its chapters. Nothing in the stream marks a field, so each Read
 * must follow the order of its Write exactly.
 */
#include "varkel/audio/disc.h"

#include <filesystem>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "platform/rootfolder.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/traceproducer.h"

namespace {

// Zero and the limit itself pass: with a limit of 1000, 1000 is accepted, while 1001 and -1 are
// refused before a loop runs on them.
bool ReadCount(CQMFile* file, int limit, std::int32_t* count) {
    return file->ReadInt(*count) && *count >= 0 && *count <= limit;
}

}  // namespace

// The chapters are cleared once the header is read, so a later failure leaves the title partly
// filled. CDisc::Read then returns without adding it.
int CDiscTitle::Read(CQMFile* file, int) {
    std::int32_t number = 0, count = 0;
    if (!file->ReadInt(number) || !ReadCount(file, CDisc::kMaxChapters, &count)) return 0;
    m_nNumber = number;
    m_chapters.clear();
    for (int i = 0; i < count; ++i) {
        CDiscChapter chapter;
        std::int32_t value = 0;
        if (!file->ReadInt(value) || !file->ReadString(chapter.strName)) return 0;
        chapter.nValue = value;
        m_chapters.push_back(chapter);
    }
    return 1;
}

int CDiscTitle::Write(CQMFile* file, int) const {
    if (!file->WriteInt(m_nNumber) || !file->WriteInt(NChapters())) return 0;
    for (const CDiscChapter& chapter : m_chapters)
        if (!file->WriteInt(chapter.nValue) || !file->WriteString(chapter.strName)) return 0;
    return 1;
}

// The pointer belongs to the disc. It stays good while titles are appended, because the vector
// moves just the owning pointers, and ends with RemoveAllTitles or the next successful header
// Read.
CDiscTitle* CDisc::TitleByNumber(int number) {
    for (auto& title : m_titles)
        if (title->Number() == number) return title.get();
    m_titles.push_back(std::make_unique<CDiscTitle>(number));
    return m_titles.back().get();
}

void CDisc::DumpContents(CTraceProducer& trace) const {
    // The number is shown one higher than stored, so 0 prints as "Disc 1".
    trace.Trace("Disc %d: %s (type %d, genre %d, %d titles)", m_nNumber + 1, NarrowText(m_strName).c_str(), m_nType,
                m_nGenreID, NTitles());
    for (const auto& title : m_titles) {
        trace.Trace("  Title %d: %d chapters", title->Number(), title->NChapters());
        for (int i = 0; i < title->NChapters(); ++i)
            trace.Trace("    %s: %d", NarrowText(title->Chapter(i).strName).c_str(), title->Chapter(i).nValue);
    }
}

// The texts go straight into the members and the numbers by way of locals, so a failure can leave
// the disc half replaced. A caller should read into a fresh disc and drop it on 0, as
// CDiscGenre::Read does.
int CDisc::Read(CQMFile* file, int version) {
    std::int32_t type = 0, loaded = 0, genre = 0, number = 0, position = 0, id = 0, negId = 0, aspect = 0, count = 0;
    if (!file->ReadString(m_strName) || !file->ReadInt(type) || !file->ReadInt(loaded) || !file->ReadInt(genre) ||
        !file->ReadInt(number) || !file->ReadString(DiscUID) || !file->ReadString(DiscUID2) || !file->ReadInt(position) ||
        !file->ReadInt(id) || !file->ReadInt(negId) || !file->ReadInt(aspect) || !file->ReadString(ImageURL) ||
        !ReadCount(file, kMaxTitles, &count))
        return 0;
    m_nPosition = position;
    m_nDiscID = id;
    m_nNegDiscID = negId;
    m_nAspect = aspect;
    m_nType = type;
    // Whatever nonzero value was stored becomes 1.
    m_bLoaded = loaded ? 1 : 0;
    m_nGenreID = genre;
    m_nNumber = number;
    m_titles.clear();
    for (int i = 0; i < count; ++i) {
        // The 0 is a placeholder that the title's own Read replaces with the stored number.
        auto title = std::make_unique<CDiscTitle>(0);
        if (!title->Read(file, version)) return 0;
        m_titles.push_back(std::move(title));
    }
    return 1;
}

// Stops at the first failed write and returns 0; what was written before it stays in the file.
int CDisc::Write(CQMFile* file, int version) const {
    if (!file->WriteString(m_strName) || !file->WriteInt(m_nType) || !file->WriteInt(m_bLoaded) ||
        !file->WriteInt(m_nGenreID) || !file->WriteInt(m_nNumber) || !file->WriteString(DiscUID) ||
        !file->WriteString(DiscUID2) || !file->WriteInt(m_nPosition) || !file->WriteInt(m_nDiscID) ||
        !file->WriteInt(m_nNegDiscID) || !file->WriteInt(m_nAspect) || !file->WriteString(ImageURL) ||
        !file->WriteInt(NTitles()))
        return 0;
    for (const auto& title : m_titles)
        if (!title->Write(file, version)) return 0;
    return 1;
}

std::u16string CDisc::CoverArtPath(int playerId) const {
    const std::string name = std::to_string(playerId) + "-" + std::to_string(m_nNumber + 1) + ".jpg";
    // Player 12 with stored number 0 gives COVERART\12-1.jpg. Widening char by char works because
    // the name is plain ASCII.
    return u"COVERART\\" + std::u16string(name.begin(), name.end());
}

std::u16string CDisc::CheckCoverArtPath(int playerId) const {
    const std::u16string path = CoverArtPath(playerId);
    std::error_code error;
    // With the error code a folder that can't be made doesn't throw, and the path is returned
    // either way.
    std::filesystem::create_directories(platform::MapPath(path).parent_path(), error);
    return path;
}

// The order of these calls is the layout the receiver must follow. The number goes out as stored,
// without the one CoverArtPath adds.
void CDisc::GetMSGDescription(const CQMString& genre, const CQMString& player, CQMMSG* request) const {
    request->PutString(m_strName);
    request->PutString(genre);
    request->PutString(player);
    request->PutInt(m_nNumber);
    request->PutString(DiscUID);
    request->PutString(DiscUID2);
}
