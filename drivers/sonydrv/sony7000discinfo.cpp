// The Blu-ray changer's disc database: the slot updates that fill it, its saving in the disc
// information (sorted by name) and the lists the panels are sent.
#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/sonydrv/sony7000.h"
#include "varkel/audio/discgenre.h"

namespace {

constexpr const char* kSource = "Sony7000";
constexpr int kOldFormatVersion = 315;
constexpr int kUnknownGenre = 0;
constexpr int kAllMoviesGenre = 1;
// A saved list longer than this is damaged.
constexpr int kMaxRecords = 100000;

CQMString SlotName(int slot) {
    CQMString name(CQMSTRING_CHAR);
    name.Format("Slot %d : %s", slot + 1, "Unknown");
    return name;
}

}  // namespace

void CSony7000::SeedGenres() {
    if (!m_genreList.IsEmpty()) return;
    m_genreList.AddTail(new CDiscGenre(kUnknownGenre, CQMString("Unknown")));
    m_genreList.AddTail(new CDiscGenre(kAllMoviesGenre, CQMString("All Movies")));
}

void CSony7000::UpdateSlot(int slot, int loaded, const CQMString& title, const CQMString& genre) {
    // A disc number outside the changer's 400 slots is no disc of it.
    if (slot < 0 || slot >= kSlots) return;
    CDisc* lookUp = nullptr;
    {
        CQMCriticalLock lock(m_listLock, kSource, __LINE__);
        SeedGenres();
        CDisc* disc = m_discList.FindDiscBySlot(slot);
        if (!disc && loaded) {
            auto* added = new CDisc;
            added->m_strName = SlotName(slot);
            added->m_nNumber = slot;
            added->m_bLoaded = 1;
            m_discList.AddTail(added);
            CDVDPlayer::WriteDiscInfo();
        } else if (disc && !loaded) {
            m_discList.Delete(disc);
            CDVDPlayer::WriteDiscInfo();
        } else if (disc && !title.IsEmpty()) {
            disc->m_strName = title;
            CDVDPlayer::WriteDiscInfo();
        } else if (disc && !genre.IsEmpty()) {
            SetDiscGenre(*disc, genre);
            CDVDPlayer::WriteDiscInfo();
            if (!HasCoverArt(*disc)) lookUp = disc;
        }
    }
    // Outside the lists' lock: the lookup takes the gateway lock first, as the core's calls do.
    // Only this thread removes discs, so the disc is still there.
    if (lookUp) GetDVDArtwork(lookUp, nullptr, ID(), CQMString(), 0, 0);
}

void CSony7000::SetDiscGenre(CDisc& disc, const CQMString& name) {
    CDiscGenre* genre = m_genreList.FindGenre(name);
    if (!genre) {
        genre = new CDiscGenre(m_genreList.GetCount(), name);
        m_genreList.AddTail(genre);
    }
    disc.m_nGenreID = genre->m_nID;
}

void CSony7000::SaveIfIdentified(const CDisc& disc) {
    if (!disc.DiscUID.IsEmpty() || !disc.DiscUID2.IsEmpty()) CDVDPlayer::WriteDiscInfo();
}

int CSony7000::ReadDiscInfo(CQMFile* file, int version) {
    CQMCriticalLock lock(m_listLock, kSource, __LINE__);
    if (version > kOldFormatVersion) {
        std::int32_t count = 0;
        if (!file->ReadInt(count) || count < 0 || count > kMaxRecords) return 0;
        for (int i = 0; i < count; ++i) {
            auto disc = std::make_unique<CDisc>();
            if (!disc->Read(file, version)) return 0;
            m_discList.AddTail(disc.release());
        }
        if (!file->ReadInt(count) || count < 0 || count > kMaxRecords) return 0;
        for (int i = 0; i < count; ++i) {
            auto genre = std::make_unique<CDiscGenre>();
            if (!genre->Read(file, version)) return 0;
            m_genreList.AddTail(genre.release());
        }
        return 1;
    }
    // The old format has no counts: records are read until one fails, and the genres start just
    // after the last disc that read whole.
    for (;;) {
        const int position = file->GetReadingPosition();
        auto disc = std::make_unique<CDisc>();
        if (!disc->Read(file, version)) {
            file->SetReadingPosition(position);
            break;
        }
        m_discList.AddTail(disc.release());
    }
    for (;;) {
        auto genre = std::make_unique<CDiscGenre>();
        if (!genre->Read(file, version)) break;
        m_genreList.AddTail(genre.release());
    }
    return 1;
}

int CSony7000::WriteDiscInfo(CQMFile* file, int version) {
    CQMCriticalLock lock(m_listLock, kSource, __LINE__);
    m_discList.SortByName();
    if (!file->WriteInt(m_discList.GetCount())) return 0;
    for (CQMPos pos = m_discList.GetHeadPosition(); pos;)
        if (!static_cast<CDisc*>(m_discList.GetNext(pos))->Write(file, version)) return 0;
    if (!file->WriteInt(m_genreList.GetCount())) return 0;
    for (CQMPos pos = m_genreList.GetHeadPosition(); pos;)
        if (!static_cast<CDiscGenre*>(m_genreList.GetNext(pos))->Write(file, version)) return 0;
    return 1;
}

CDisc* CSony7000::Disc(int position) {
    CQMCriticalLock lock(m_listLock, kSource, __LINE__);
    return m_discList.DiscAt(position);
}

int CSony7000::LoadList(int genrePosition, CQMMSG* record) {
    if (genrePosition < 0) return 1;
    CQMCriticalLock lock(m_listLock, kSource, __LINE__);
    record->PutInt(ID());
    const int genre = m_genreList.IdAt(genrePosition);
    auto put = [record](int position, const CDisc* disc) {
        record->PutInt(position);
        record->PutInt(disc ? disc->m_nType : 0);
        record->PutString(disc ? disc->Name() : CQMString("Unknown"));
    };
    if (genre == kAllMoviesGenre) {
        const int count = m_discList.GetCount();
        record->PutInt(count);
        for (int i = 0; i < count; ++i) put(i, m_discList.DiscAt(i));
        return 1;
    }
    if (genre < 0) {
        record->PutInt(0);
        return 1;
    }
    int count = 0;
    m_discList.CountGenre(count, genre);
    record->PutInt(count);
    int found = 0, position = 0;
    for (CQMPos pos = m_discList.GetHeadPosition(); pos; ++position) {
        const auto* disc = static_cast<CDisc*>(m_discList.GetNext(pos));
        if (disc->m_nGenreID != genre) continue;
        put(position, disc);
        ++found;
    }
    for (; found < count; ++found) put(found, nullptr);
    return 1;
}

int CSony7000::LoadGenres(CQMMSG* record) {
    CQMCriticalLock lock(m_listLock, kSource, __LINE__);
    m_genreList.SortNames();
    record->PutInt(ID());
    const int count = m_genreList.GetCount();
    record->PutInt(count < 1 ? 0 : count);
    for (int i = 0; i < count; ++i) {
        const CQMString* name = m_genreList.NameAt(i);
        record->PutString(name ? *name : CQMString("ERROR"));
    }
    return 1;
}

int CSony7000::GetStatus(CQMMSG* record) {
    CQMCriticalLock lock(m_listLock, kSource, __LINE__);
    record->PutInt(ID());
    record->PutInt(m_nPlayMode);
    record->PutInt(1);
    record->PutInt(m_discList.IndexOfSlot(m_nCurrentDisc - 1));
    return 1;
}
