#pragma once
#include <string>

// One command for a Matrix Series controller: its text (cut at 64 characters) and the LF that
// ends it when the text is shorter, with the key by which a newer command of the same kind for
// the same zone replaces it while it waits.
class CMatrixCommand {
public:
    static constexpr int kBufferSize = 64;
    static constexpr int kNoKey = 0;
    // Level commands replace a queued one of their own kind for their zone only: a bass change
    // must not drop a volume change that is still waiting.
    enum Kind { kVolume = 1, kBass = 2, kTreble = 3 };
    static int KeyOf(Kind kind, int zoneNumber) { return zoneNumber * 4 + kind; }

    explicit CMatrixCommand(const std::string& text, int key = kNoKey);

    const char* Bytes() const { return m_text; }
    int Count() const { return m_nCount; }
    // The text without its LF.
    std::string Text() const;
    int Key() const { return m_nKey; }
    int Delay() const { return m_nDelay; }

private:
    char m_text[kBufferSize] = {};
    int m_nCount = 0;
    int m_nKey = kNoKey;
    int m_nDelay = 0;
};
