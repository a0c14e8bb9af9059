#pragma once
#include <string>

// One XiVA request as it goes on the wire, or (built empty) one reply line received:
// "#sender#@destination@" (none outside zones 0 to 8), the sequence letter, the body, "~\r\n".
class CImergeCommand {
public:
    static constexpr int kDefaultTimeoutMs = 600;
    static constexpr int kMaxSender = 10;

    // An empty holder for a reply.
    CImergeCommand();
    // A request of the default sender "qm" to the zone (0: the server).
    CImergeCommand(int zone, const std::string& body);
    CImergeCommand(const char* sender, int zone, const std::string& body);
    CImergeCommand(const CImergeCommand&) = delete;
    CImergeCommand& operator=(const CImergeCommand&) = delete;

    void SetTimeout(int ms) { m_nTimeout = ms; }
    int Timeout() const { return m_nTimeout; }
    // A request answered by an "$UPDATE$" to this sender (kind 1) whose first item has the tag,
    // or by an acknowledgement of a given kind.
    void SetExpectedReply(int kind, int tag) {
        m_nExpectedKind = kind;
        m_nExpectedTag = tag;
    }
    int ExpectedKind() const { return m_nExpectedKind; }
    int ExpectedTag() const { return m_nExpectedTag; }
    // The series-2 component's ask that the acknowledgement reach the components too.
    void SetForward(int on) { m_bForward = on; }
    int Forward() const { return m_bForward; }

    // A copy of the received bytes; the letter is the character after the second '@' ('0'
    // without one).
    void SetReply(const char* data, int length);
    // The value after "<tag>" up to the next '<' or '~'; 0 (value unchanged) without the tag.
    int GetValue(const char* tag, std::string& value) const;

    const char* Text() const { return m_text.c_str(); }
    int Length() const { return static_cast<int>(m_text.size()); }
    char Letter() const { return m_cLetter; }
    const char* Sender() const { return m_sender; }

private:
    void Build(const char* sender, int zone, const std::string& body);

    int m_bForward = 0;
    std::string m_text;
    int m_nTimeout = kDefaultTimeoutMs;
    char m_cLetter = 0;
    char m_sender[kMaxSender + 1] = {};
    int m_nExpectedKind = 0;
    int m_nExpectedTag = 0;
};

// Tag codes of the reply items (0: any other tag, or none).
enum ImergeTag {
    kTagNone = 0, kTagReset, kTagPower, kTagId, kTagMode, kTagSearch, kTagCache, kTagOpen, kTagList,
    kTagMarker, kTagMedia, kTagDataset, kTagTrackDb, kTagRowCount, kTagLine, kTagPlayQueue, kTagPlayCursor,
    kTagWatch, kTagProperty, kTagColKeys, kTagPlaylist, kTagSpList, kTagCount, kTagLen, kTagSource, kTagPlay,
    kTagFlag, kTagSupport, kTagError
};

// What the header of a reply line says it is.
enum ImergeReplyKind {
    kReplyNone = 0,
    kReplyUpdate = 1,
    kReplyAck = 2,
    kReplyOk = 3,
    kReplyReceived = 4,
    kReplyError = -1,
    kReplyWarning = -2
};

// A reply line's header as ParseHeader reads it; pos is where its items start.
struct ImergeHeader {
    int pos = 0;
    int zone = 0;
    int kind = kReplyNone;
    char letter = 0;
    char destination[10] = "";
};
ImergeHeader ReadHeader(const char* text);

// The one sequence counter of the plug-in: 'B' first, 'Z' then 'A'.
char NextSequenceLetter();
// Back to its state after loading (tests).
void ResetSequenceLetter();

// Readers over a zero-terminated reply text; pos is an index they advance.
// The source's zone (Z01 to Z04, else 0), up to 9 characters of the destination, the kind and
// the acknowledged letter; 0 when the text ends before an update or acknowledgement.
int ParseHeader(const char* text, int& pos, int& zone, char* destination, int& kind, char& letter);
// The next tag's code, pos after its '>'; 0 (code 0, pos at the end) when there is none.
int NextTag(const char* text, int& pos, int& code);
// pos just after key when it occurs at or after pos.
int FindAfter(const char* text, int& pos, const char* key);
// The value at pos up to '<', '~' or the end, cut to size - 1; pos on the stop.
void CopyValue(const char* text, int& pos, char* destination, int size);
// The value after the next key (such as "<COL>") at or after pos; 0 without one.
int FindValue(const char* text, int& pos, const char* key, char* destination, int size);
// "h:m:s" in seconds (up to seven digits each).
int ParseTimeSeconds(const char* text);
int SameText(const char* a, const char* b);
