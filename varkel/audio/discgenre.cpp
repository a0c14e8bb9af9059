#include "varkel/audio/discgenre.h"

#include "common/qmfile.h"

int CDiscGenre::Read(CQMFile* file, int) {
    std::int32_t id = 0;
    CQMString name;
    if (!file->ReadInt(id) || !file->ReadString(name)) return 0;
    m_nID = id;
    m_strName = name;
    return 1;
}

int CDiscGenre::Write(CQMFile* file, int) const {
    return file->WriteInt(m_nID) && file->WriteString(m_strName) ? 1 : 0;
}
