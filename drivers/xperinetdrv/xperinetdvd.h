#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/qmstring.h"
#include "drivers/xperinetdrv/xperinetcommand.h"
#include "varkel/audio/discgenre.h"
#include "varkel/audio/dvdplayer.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmevent.h"
#include "varkel/runtime/traceproducer.h"

class CAudioServer;
class CXperinetInterface;
class CXperinetMessage;

// The disc player of one Xperinet unit (type 18011, its "Device ID" the unit). The device has no
// command to play a film by name: the library is read by scrolling the on-screen genre list and
// each genre's title list line by line, each film keeping its genre's line and its own, and a
// film is played by walking that path again with keys. The server link reads the library during
// its share's scan; the players of client links copy it.
class CXperinetDVD : public CDVDPlayer, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kType = 18011;
    static constexpr int kPlayCommand = 1849;
    static constexpr int kStatusEvent = 2295;
    // ReadDiscs
    static constexpr int kReadDone = 0;
    static constexpr int kNoLink = -1;
    static constexpr int kNoGenreList = -2;
    static constexpr int kMissedTitles = 1;

    explicit CXperinetDVD(CSystemComponentDef* def);
    ~CXperinetDVD() override;

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentInit() override;
    void OnComponentIdle() override;
    void RegisterEventServer() override;

    int ExecuteCommand(int command, int argument) override;
    int CommandValid(int command) override;
    int ReadDiscInfo(CQMFile* file, int version) override;
    int WriteDiscInfo(CQMFile* file, int version) override;
    using CDVDPlayer::ReadDiscInfo;
    using CDVDPlayer::WriteDiscInfo;
    using CDVDPlayer::LoadList;
    int LoadList(int genreIndex, CQMMSG* message) override;
    int LoadGenres(CQMMSG* message) override;
    int GetStatus(CQMMSG* message) override;
    CDisc* DiscInGenre(int genreIndex, int discIndex) override;

    CXperinetInterface* XperinetInterface() const;
    // Every message of the link; those for other units are not this player's.
    void HandleDeviceMessage(const CXperinetMessage& message);
    // Walks the device's menus to the film and starts it; 0 when nothing was sent.
    int PlayDisc(const CDisc& disc);
    // Reads the whole film library from the device's menus; kReadDone, kNoLink, kNoGenreList or
    // kMissedTitles. Blocks the calling thread (the share's scan) for the menus' replies.
    int ReadDiscs(CAudioServer* server);
    void CopyDiscsFrom(CXperinetDVD& other);
    void HtmlGetCoverArt(const CDisc& disc, const std::string& host);

    int NGenres();
    int Unit() const { return m_nUnit; }
    int IsScanning() const { return m_bScanning.load(); }
    int PlayState();
    CQMString CurrentTitle();

private:
    using Library = std::vector<std::unique_ptr<CDiscGenre>>;

    // Queues the unit command (0 reply code: no wait); 0 without a link or when the words do
    // not fit.
    int SendCommand(const char* words, int awaitCode = 0, int timeoutMs = 0, int gapMs = 0, int unit = -1);
    int SendCommand(std::unique_ptr<CXperinetCommand> record);
    void SendUnlessRemote(const char* words);
    int SendKey(int command);
    void Publish(Library& genres);
    void AddGenre(const CQMString& name, int index);
    void AddDisc(CDiscGenre* genre, const CQMString& name, int index);
    int ReadLibrary(CXperinetInterface& link, CAudioServer* server);
    bool ReadGenreTitles(CXperinetInterface& link, CDiscGenre& genre);
    void SetPlayState(int state);
    // The menu reader's handling of a title, a line 1 to 6 and line 7.
    void MenuTitle(const CQMString& title, int& state);
    void TopLine(const CQMString& text, int& state);
    bool LastLine(const CQMString& text, int& state);
    bool TakeLine(const CQMString& text);
    void ClearExpectations();

    // The library, in menu order. The core's threads read it while a scan replaces it: a
    // replaced library is kept until the next replacement, so that a film handed out of it
    // stays whole while it is used.
    std::mutex m_libraryLock;
    Library m_genres;
    Library m_retired;
    CQMString m_currentTitle;  // and the base's play mode, under m_libraryLock

    // The menu reader's state: written by the link's thread, started by the scan's.
    std::mutex m_menuLock;
    Library m_newGenres;
    CQMString m_scanGenreName;
    CDiscGenre* m_pScanGenre = nullptr;
    int m_nItemIndex = 0;
    int m_nPageFlags = 0;
    int m_nScanState = 0;
    bool m_bExpectTitles = false;
    bool m_bTitleList = false;
    bool m_bExpectGenres = false;
    bool m_bGenreList = false;
    bool m_bExpectGenreTitles = false;
    bool m_bGenreTitleList = false;
    CAudioServer* m_pScanServer = nullptr;

    int m_nUnit = 1;
    int m_nNextDiscID = 0;  // the scan's own
    std::atomic<int> m_bLineIsPlay{0};
    std::atomic<int> m_bPlayingMovie{0};
    std::atomic<int> m_bVideoPlaying{0};
    std::atomic<int> m_bStatusChanged{0};
    std::atomic<int> m_bScanning{0};
    CQMEvent m_scanDoneEvent;
    CQMEvent m_menuEvent;
};
