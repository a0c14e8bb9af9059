#pragma once
#include <string>

#include "varkel/audio/audiofile.h"

// A track of a series-1 share (file type 16): no audio here, the server plays it. Its path is the
// server's track id and its database tag the album's media id, by which the zone selects it; it
// carries the position and the done flag the server reports.
class CImergeTrack : public CAudioFile {
public:
    static constexpr int kFileType = 16;

    explicit CImergeTrack(const QMT_TRACK& track);

    int PlayPercent() override;
    int Done() override;
    void SetPosition(int seconds);
    void SetDone(int done);
    int Position();
    std::string MediaId() const { return m_mediaId; }

private:
    const std::string m_mediaId;
    int m_nPosition = 0;
    int m_bDone = 0;
};
