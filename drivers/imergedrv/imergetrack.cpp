#include "drivers/imergedrv/imergetrack.h"

#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"

namespace {
constexpr const char* kSource = "imergeS2000";

// A record of another type is built all the same: the zone then selects whatever it carries.
const QMT_TRACK& Checked(const QMT_TRACK& track) {
    if (track.nType != CImergeTrack::kFileType) AssertWrap(kSource, __LINE__);
    return track;
}
}  // namespace

CImergeTrack::CImergeTrack(const QMT_TRACK& track)
    : CAudioFile(kFileType, Checked(track), 1), m_mediaId(NarrowText(track.DBTag())) {}

int CImergeTrack::PlayPercent() {
    CQMCriticalLock lock(Critical(), kSource, __LINE__);
    const int length = Track().nLength;
    if (length <= 0) return 0;
    const int percent = (m_nPosition * 100 + 70) / length;
    return percent > 100 ? 100 : percent;
}

int CImergeTrack::Done() {
    CQMCriticalLock lock(Critical(), kSource, __LINE__);
    return m_bDone;
}

void CImergeTrack::SetPosition(int seconds) {
    CQMCriticalLock lock(Critical(), kSource, __LINE__);
    m_nPosition = seconds;
}

int CImergeTrack::Position() {
    CQMCriticalLock lock(Critical(), kSource, __LINE__);
    return m_nPosition;
}

void CImergeTrack::SetDone(int done) {
    CQMCriticalLock lock(Critical(), kSource, __LINE__);
    m_bDone = done;
}
