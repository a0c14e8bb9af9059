#pragma once
#include <cstdio>
#include <string>

#include "varkel/audio/audiofile.h"

struct mpg123_handle_struct;

// An MP3 file of a track, read with libmpg123: its length from its frames, whether its bit rate
// varies, and its bytes for a player the core streams to. A file that holds no MPEG audio frame
// is flagged as a format error and plays nothing.
class CMP3Track : public CAudioFile {
public:
    // The bit-rate kind of a file whose frames differ in rate.
    static constexpr int kVBR = 2;

    // The track's path names a file below the root folder ("C:\\..." forms are mapped there) or on
    // a share's network path.
    explicit CMP3Track(const QMT_TRACK& track, int fileType = 0);
    ~CMP3Track() override;

    int FormatError() const { return m_bFormatError; }
    // kVBR for a variable bit rate, 0 for a constant one.
    int VBR() const { return m_nVBR; }
    // Seconds of audio in the file, counted over all its frames; 0 for a format error.
    int CalcTrackLengthFromFrames();
    int TotalSeconds() override;
    int ReadBytes(void* bytes, int count) override;

private:
    std::string m_path;
    mpg123_handle_struct* m_pDecoder = nullptr;
    std::FILE* m_pFile = nullptr;
    int m_bFormatError = 0;
    int m_nVBR = 0;
    int m_nSeconds = -1;
};
