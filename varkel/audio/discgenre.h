#pragma once
#include "common/qmstring.h"

class CQMFile;

// A genre of a changer's disc database: its id (a disc's genre id names it) and its name.
class CDiscGenre {
public:
    CDiscGenre() = default;
    CDiscGenre(int id, const CQMString& name) : m_nID(id), m_strName(name) {}

    const CQMString& Name() const { return m_strName; }

    int Read(CQMFile* file, int version);
    int Write(CQMFile* file, int version) const;

    int m_nID = 0;
    CQMString m_strName;
};
