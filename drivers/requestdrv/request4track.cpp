#include "drivers/requestdrv/request4track.h"

#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"

namespace {
// A record of another type is built all the same: the zone then plays whatever id it carries.
const QMT_TRACK& Checked(const QMT_TRACK& track) {
    if (track.nType != CRequest4Track::kFileType) AssertWrap("requestF", 1273);
    return track;
}
}  // namespace

// The share writes the media id as the track's database tag.
CRequest4Track::CRequest4Track(const QMT_TRACK& track)
    : CAudioFile(kFileType, Checked(track), 1), m_mediaId(NarrowText(track.DBTag())), m_nSeconds(track.nLength) {}
