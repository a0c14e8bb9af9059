#pragma once
#include <cstdint>
#include <string>

#include "varkel/audio/avsource.h"

class CDisc;
class CQMFile;
class CQMMSG;

// A disc player or changer component: the core asks it for actions by command id (1844-1950).
// The core owns its disc information, one file per player below the root, which the player
// fills and reads through its own ReadDiscInfo / WriteDiscInfo (file, version).
class CDVDPlayer : public CAVSource {
public:
    static constexpr int kPlayModeStop = 1001;
    static constexpr int kPlayModePlay = 1002;
    static constexpr int kPlayModePause = 1004;

    CDVDPlayer(CSystemComponentDef* def, int discCount) : CAVSource(def), m_nDiscCount(discCount) {}
    // The house's player with that component id, or null.
    static CDVDPlayer* ByID(int id);
    // The name of a command id ("Play", "Top Menu"), or "Command <id>" for one without a name.
    static std::string CommandText(int id);

    virtual int ExecuteCommand(int, int) { return 0; }
    virtual int CommandValid(int) { return 0; }
    virtual int GetStatus(CQMMSG*) { return 0; }
    virtual int NeedsDefaultPicture() { return 0; }
    // The player's discs: the one at a position (null when there is none), and the list record
    // the panels are sent.
    virtual CDisc* Disc(int) { return nullptr; }
    // A film library names a disc by its genre's position and its own within the genre; a
    // player with one disc list by the title alone.
    virtual CDisc* GenreDisc(int, int title) { return Disc(title); }
    virtual int LoadList(CQMMSG*) { return 0; }
    // A changer with a disc database lists the discs of the genre at a position of its genre list
    // (the order LoadGenres reports), and looks up a disc's cover picture for a client.
    virtual int LoadList(int, CQMMSG*) { return 0; }
    virtual int LoadGenres(CQMMSG*) { return 0; }
    virtual int GetDVDArtwork(CDisc*, void*, int, const CQMString&, int, int) { return 0; }
    // The player's part of its disc information; nonzero on success.
    virtual int ReadDiscInfo(CQMFile*, int) { return 1; }
    virtual int WriteDiscInfo(CQMFile*, int) { return 1; }

    // The disc information file: read (nonzero when there was one and it read whole) and
    // written whole or not at all.
    int ReadDiscInfo();
    int WriteDiscInfo();
    // The file's Windows path below the root.
    std::u16string DiscInfoPath() const;

    // The player's watchers (its sinks) hear that its discs changed (4015 {unit}: they ask for
    // the genres again) and its play state (4693).
    static constexpr std::int16_t kMsgDiscInfoChanged = 4015;
    static constexpr std::int16_t kMsgStatus = 4693;
    void BroadcastDiscInfo();
    void BroadcastStatus();
    // The play state as 4693 carries it: GetStatus's, or {unit, play mode, 0} for a player
    // without one.
    void PutStatus(CQMMSG* record);

    int DiscCount() const { return m_nDiscCount; }
    void SetDiscCount(int count) { m_nDiscCount = count; }
    int m_nCurrentDisc = 0;
    int m_nPlayMode = kPlayModeStop;

private:
    int m_nDiscCount;
};
