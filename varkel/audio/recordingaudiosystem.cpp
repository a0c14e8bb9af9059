/*
 * Notes each player call in the call log under the system's ID, and keeps running totals of frames
 * and their bytes.
 */
#include "varkel/audio/recordingaudiosystem.h"

#include "varkel/runtime/calllog.h"

int CRecordingAudioSystem::PlayerCommand(int command) {
    CCallLog::Record("PlayerCommand(%d, %d)", ID(), command);
    return 1;
}

void CRecordingAudioSystem::ClearMP3Stream() { CCallLog::Record("ClearMP3Stream(%d)", ID()); }

int CRecordingAudioSystem::ProcessMP3Frame(const CMP3FrameInfo&, const std::uint8_t* data, int length, int type,
                                           int parameter) {
    // A refused frame is neither counted nor logged; one of length 0 with a data pointer counts.
    if (!data || length < 0) return 0;
    m_nFrames.fetch_add(1);
    m_nFrameBytes.fetch_add(length);
    CCallLog::Record("ProcessMP3Frame(%d, %d, %d, %d)", ID(), length, type, parameter);
    return 1;
}

void CRecordingAudioSystem::PlaybackMode(int mode) { CCallLog::Record("PlaybackMode(%d, %d)", ID(), mode); }
