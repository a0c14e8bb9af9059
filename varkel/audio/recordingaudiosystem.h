#pragma once
#include <atomic>

#include "varkel/audio/audiosystem.h"

// An audio system of the core's own, needing no player plug-in: a house attaches internet audio
// services to it to run them without a player. It writes what the services ask of a player
// (player commands, stream drops, frames, playback modes) into the call log, and answers the
// buffer levels as a test sets them.
class CRecordingAudioSystem : public CAudioSystem {
public:
    static constexpr int kType = 5990;
    static constexpr int kCategory = 3;

    explicit CRecordingAudioSystem(CSystemComponentDef* def) : CAudioSystem(def) {}

    int PlayerCommand(int command) override;
    void ClearMP3Stream() override;
    int ProcessMP3Frame(const CMP3FrameInfo& info, const std::uint8_t* data, int length, int type, int parameter) override;
    void PlaybackMode(int mode) override;
    int SupportsServiceType(int) const override { return 1; }

    int MinBufferOK() override { return m_nMinBufferOK.load(); }
    int NormBufferOK() override { return m_nNormBufferOK.load(); }
    int NormBufferPct() override { return m_nNormBufferPct.load(); }
    int PreBufferPct() override { return m_nPreBufferPct.load(); }
    int ReadyMP3Frame() override { return m_nReadyMP3Frame.load(); }
    int OutBufferMSEC() override { return m_nOutBufferMSEC.load(); }

    // The levels the player answers from now on.
    void SetMinBufferOK(int ok) { m_nMinBufferOK.store(ok); }
    void SetNormBufferOK(int ok) { m_nNormBufferOK.store(ok); }
    void SetNormBufferPct(int percent) { m_nNormBufferPct.store(percent); }
    void SetPreBufferPct(int percent) { m_nPreBufferPct.store(percent); }
    void SetReadyMP3Frame(int ready) { m_nReadyMP3Frame.store(ready); }
    void SetOutBufferMSEC(int ms) { m_nOutBufferMSEC.store(ms); }

    // The frames and their bytes taken so far.
    int NFrames() const { return m_nFrames.load(); }
    long long FrameBytes() const { return m_nFrameBytes.load(); }

private:
    // The services' stream threads ask while a test sets them.
    std::atomic<int> m_nMinBufferOK{1};
    std::atomic<int> m_nNormBufferOK{1};
    std::atomic<int> m_nNormBufferPct{100};
    std::atomic<int> m_nPreBufferPct{100};
    std::atomic<int> m_nReadyMP3Frame{1};
    std::atomic<int> m_nOutBufferMSEC{0};
    std::atomic<int> m_nFrames{0};
    std::atomic<long long> m_nFrameBytes{0};
};
