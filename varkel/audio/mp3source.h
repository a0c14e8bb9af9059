#pragma once
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/qmstring.h"
#include "varkel/audio/mp3frame.h"
#include "varkel/runtime/qmtimer.h"

class CAudioFile;
class CAudioService;
class CAudioSystem;
class CQMMSG;

// The music source of a media system: its mode and album picture as the panels see them, and the
// small play list the core runs for a system that plays the house's library. The driver reports
// changes; the core tells the panels (here: the call log).
class CMP3Source {
public:
    // Player states.
    static constexpr int kStopped = 1001;
    static constexpr int kPlaying = 1002;
    static constexpr int kPaused = 1004;
    // The player commands the source gives its system (PlayerCommand): stop, pause, resume, a
    // stream begins, the stream has ended.
    static constexpr int kPlayerStop = 2000;
    static constexpr int kPlayerPause = 2001;
    static constexpr int kPlayerResume = 2002;
    static constexpr int kPlayerBeginStream = 2003;
    static constexpr int kPlayerEndStream = 2004;
    // The kinds of stream a player is fed, given with each packet: the play list's files and the
    // feed file are MP3.
    static constexpr int kMP3Stream = 1;
    static constexpr int kWAVStream = 2;
    static constexpr int kM4AStream = 2048;
    // The most a packet of a streamed file holds.
    static constexpr int kPacketBytes = 16384;

    explicit CMP3Source(CAudioSystem& owner);
    ~CMP3Source();

    void NotifyState(int mode);
    // The album picture may have changed: the panels ask for it again.
    void NotifyArtwork();
    // The album playing now needs a picture: the core asks the media system for it.
    void NotifyNeedArtwork(const std::string& artist, const std::string& album, int a, int b, int albumId);
    int GetMode() const;
    void SetMode(int mode);
    // The mode with the audio service that feeds the source from now on (null: none).
    void SetMode(int mode, CAudioService* service);
    CAudioService* Service() const;
    // The word a feeding service keeps of its stream's progress (3: streaming), 0 at first.
    void SetStateWord(int word);
    int StateWord() const;
    // The player can take a new track (nonzero) or not yet.
    void SetPlayerReady(int ready);
    int PlayerReady() const;

    // The picture state of the album playing: whether one was fetched, and for which album.
    void ResetArtwork(int albumId);
    int ArtworkAlbum() const;
    int HasArtwork() const;
    // Where the album picture of the playing album lies, once fetched.
    void SetAlbumArtPath(const CQMString& path);
    CQMString AlbumArtPath() const;

    // The play list: entries of the house's library by artist, album and track index.
    struct CItem {
        int nArtist;
        int nAlbum;
        int nTrack;
    };
    int NItems() const;
    bool Item(int i, CItem* item) const;
    void AppendItem(int artist, int album, int track);
    // Empties the list and stops what plays (unless told not to: the player plays on by itself).
    void RemoveAll(bool stopPlayer = true);
    // Makes the entry's track the current file, through the plug-in of its type, and starts it
    // (player command 2003). 0 when the entry or its file cannot be had.
    int ChangeToTrack(int index);
    // The same without the command: the player already plays that track by itself.
    int MakeCurrent(int index);
    int CurrentTrack() const;
    // The current entry; false when none is current.
    bool CurrentItem(CItem* item) const;
    // Runs use with the current file (null: none), which stays while it runs.
    void UseCurrentFile(const std::function<void(CAudioFile*)>& use);
    void ClearActiveFile();
    CQMString CurrentTrackTitle() const;
    CQMString CurrentTrackPath() const;
    CQMString CurrentTrackArtist() const;
    // What a server that plays by itself reports playing: shown while no file of the core plays.
    void CurrentTrackTitle(const CQMString& title);
    void CurrentTrackArtist(const CQMString& artist);
    int State() const;
    int IsPlaying() const { return State() == kPlaying; }
    int IsPaused() const { return State() == kPaused; }
    // A panel's transport on the play list: 5006 stop, 5007 pause, 5008 play reach the player as
    // 2000, 2001 and 2002 (5008 with nothing current starts the first entry). Nonzero when done.
    int PlaylistCommand(int command);
    // The same with the command's value (5002 random, 5003 repeat: on when nonzero) and the
    // record an answer goes into (null: none).
    static constexpr int kRandomCommand = 5002;
    static constexpr int kRepeatCommand = 5003;
    int PlaylistCommand(int command, int value, CQMMSG* reply);
    int RepeatState() const;
    int RandomState() const;
    // The core's idle pass: streams the current file to a system that takes a stream, and moves
    // on to the next entry when the track is done; feeds the feed file's frames.
    void OnIdle();

    // An MP3 file below the root folder that the source plays by itself (the house's "play"):
    // the play command (5008) with an empty list starts it, and the player is handed its frames
    // while its buffer is below its normal level and they are due, by their play time on the
    // process clock. At the file's end the player is told the stream ended and the source stops.
    void SetFeedFile(const std::string& path);
    // One step of the feed (the idle pass runs it): the frames handed over.
    int FeedStep();

private:
    void Stream();
    void NotifyTrackChanged(int index);

    CAudioSystem& m_owner;
    mutable std::recursive_mutex m_lock;
    int m_nMode = 3002;
    CAudioService* m_pService = nullptr;
    int m_nStateWord = 0;
    int m_nArtworkAlbum = -1;
    int m_bHasArtwork = 0;
    CQMString m_albumArtPath;
    int m_bPlayerReady = 1;
    std::vector<CItem> m_items;
    int m_nCurrent = -1;
    int m_nState = kStopped;
    int m_nRepeat = 0;
    int m_nRandom = 0;
    std::unique_ptr<CAudioFile> m_pFile;
    CQMString m_artist;
    bool m_bStreamEnded = false;

    bool StartFeed();
    void CloseFeed();
    std::string m_feedPath;
    CQMString m_feedTitle;
    CQMString m_reportedTitle;
    std::FILE* m_pFeed = nullptr;
    CMP3Frame m_frame;
    double m_dFedMs = 0;
    CQMTimer m_feedClock;
    bool m_bFeeding = false;
};
