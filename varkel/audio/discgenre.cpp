/*
 * Keeps the films of one genre and finds them by index, name or MUID with plain searches from the
 * front, so the first of several equal ones wins. The genre owns the films, and the pointers it
 * hands out last until a successful Read replaces the list.
 */
#include "varkel/audio/discgenre.h"

#include "common/qmfile.h"

// The range check also serves DiscByName, which passes on the -1 of a failed search and so gets
// null.
CDisc* CDiscGenre::Disc(int i) const { return i >= 0 && i < NDiscs() ? m_discs[static_cast<std::size_t>(i)].get() : nullptr; }

CDisc* CDiscGenre::AddDisc() {
    m_discs.push_back(std::make_unique<CDisc>());
    // The pointer survives later additions, since the vector moves the owning pointers and not the
    // films.
    return m_discs.back().get();
}

int CDiscGenre::ActiveDiscByName(const CQMString& name) const {
    for (int i = 0; i < NDiscs(); ++i)
        if (m_discs[static_cast<std::size_t>(i)]->Name() == name) return i;
    return -1;
}

CDisc* CDiscGenre::DiscByName(const CQMString& name) const { return Disc(ActiveDiscByName(name)); }

CDisc* CDiscGenre::FindDiscByMUID(const CQMString& muid) const {
    for (const auto& disc : m_discs)
        if (disc->DiscUID2 == muid) return disc.get();
    return nullptr;
}

// Read whole or not at all: the films replace the genre's only when every one was read.
int CDiscGenre::Read(CQMFile* file, int version) {
    std::int32_t id = 0, id2 = 0, count = 0;
    CQMString name;
    if (!file->ReadInt(id) || !file->ReadString(name) || !file->ReadInt(id2) || !file->ReadInt(count) || count < 0 ||
        count > kMaxDiscs)
        return 0;
    std::vector<std::unique_ptr<CDisc>> discs;
    for (std::int32_t i = 0; i < count; ++i) {
        auto disc = std::make_unique<CDisc>();
        if (!disc->Read(file, version)) return 0;
        discs.push_back(std::move(disc));
    }
    m_nID = id;
    m_nID2 = id2;
    m_strName = name;
    m_discs = std::move(discs);
    return 1;
}

int CDiscGenre::Write(CQMFile* file, int version) const {
    // Id, name, second number and count, in the order Read expects, with the films after them.
    if (!file->WriteInt(m_nID) || !file->WriteString(m_strName) || !file->WriteInt(m_nID2) || !file->WriteInt(NDiscs()))
        return 0;
    for (const auto& disc : m_discs)
        if (!disc->Write(file, version)) return 0;
    return 1;
}
