#pragma once
#include <string>

#include "varkel/audio/audiofile.h"

// A track of a firmware-4 server's share (file type 1024): no audio here, only the server's
// media id, by which the zone asks the server to play it, and its length.
class CRequest4Track : public CAudioFile {
public:
    static constexpr int kFileType = 1024;

    explicit CRequest4Track(const QMT_TRACK& track);

    int TotalSeconds() override { return m_nSeconds; }
    std::string MediaId() const { return m_mediaId; }

private:
    std::string m_mediaId;
    int m_nSeconds;
};
