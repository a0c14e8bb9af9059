#pragma once
#include <memory>

#include "common/qmstring.h"
#include "varkel/audio/coverclient.h"

class CDBQueryData;

// The side of a media link that the core asks for the album pictures of browse rows: the names
// the picture is filed under (artist, album and file of the row at the index), and the picture
// itself for a waiting panel. A link that answers none keeps the core's behaviour: no names and
// no picture.
class CAlbumArtHandler {
public:
    virtual ~CAlbumArtHandler() = default;
    virtual CQMString ArtistName(int, CDBQueryData*) { return CQMString(""); }
    virtual CQMString AlbumName(int, CDBQueryData*) { return CQMString(""); }
    virtual CQMString FileName(int, CDBQueryData*) { return CQMString(""); }
    virtual void GetAlbumArt(const CQMString&, int, CDBQueryData*, std::unique_ptr<CCoverClient>) {}
};
