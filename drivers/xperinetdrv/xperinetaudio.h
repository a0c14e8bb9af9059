#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "drivers/xperinetdrv/xperinetcommand.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/links/bridgeclient.h"
#include "varkel/runtime/qmevent.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

class CXperinetInterface;
class CXperinetMessage;
class CXperinetTrack;

// The audio system of one Xperinet unit (type 5015, its "Device ID" the unit). The core's play
// list chooses what plays; the device has no command to play a track by name, so a track is
// started by driving the device's music menus as a user would: the artist list, the artist's
// albums, the album's songs, the song's "Play Song". The device's reports move the play list in
// turn: a track the user started on the device becomes the current one.
class CXperinetAudio : public CAudioSystem, public CBridgeClient, public CTraceProducer {
public:
    static constexpr int kType = 5015;
    static constexpr int kMenuLines = 7;

    explicit CXperinetAudio(CSystemComponentDef* def);

    int ReadData(CQMFile* file, int version) override;
    int WriteData(CQMFile* file, int version) override;
    void OnComponentInit() override;
    int PlayerCommand(int command) override;

    CXperinetInterface* XperinetInterface() const;
    // Waits until the device shows the menu of that title: false when it did not within the time.
    bool WaitForMenu(const char* title, std::uint32_t timeoutMs);
    // 0 for the menu's title, 1 to 7 for its line, -1 when neither is the text.
    int FindMenuLine(const CQMString& text);
    // Every message of the link; those for other units are not this player's.
    void HandleDeviceMessage(const CXperinetMessage& message);
    // Makes the library's track of that name the play list's current one; false when the library
    // has none.
    bool SelectUserTrack(const CQMString& name);

    int Unit() const { return m_nUnit; }
    int PlaybackState() const { return m_nPlaybackState.load(); }
    std::string DeviceTrackName();

private:
    // Queues the unit command; 0 (and nothing sent) without a link or when the words do not fit.
    int SendCommand(const char* words);
    int SendCommand(std::unique_ptr<CXperinetCommand> record);
    void PlayCurrentTrack();
    void NavigateToTrack(const CQMString& artist, const CQMString& album, const CQMString& title);
    bool FindArtist(const CQMString& artist);
    bool FindAlbum(const CQMString& album);
    void FindTrack(const CQMString& title);
    // Pages down and waits for the next page; false (traced) when it did not come.
    bool NextPage(std::uint32_t timeoutMs, const char* timeoutTrace);
    // Selects the line and waits for the menu it opens; false (traced) when none came.
    bool SelectLine(int line, std::uint32_t timeoutMs, const char* timeoutTrace);
    bool MorePages();
    CQMString MenuTitle();
    CQMString MenuLine(int line);
    // Runs use with the current file when it is an Xperinet track.
    void UseTrack(const std::function<void(CXperinetTrack&)>& use);
    void HandlePlayback(char digit);
    void RestartCommandTimer();
    std::uint32_t CommandAge();

    std::mutex m_menuLock;  // the menu page: the link's thread writes it, a player command reads it
    CQMString m_menuTitle;
    CQMString m_menuLines[kMenuLines];
    std::atomic<int> m_nPagePosition{0};
    int m_nUnit = 1;
    std::atomic<int> m_bAudioPlaying{0};
    std::atomic<int> m_nPlaybackState{1001};
    std::mutex m_trackLock;  // the device's track name and the command timer
    std::string m_deviceTrackName;
    CQMTimer m_commandTimer;
    CQMEvent m_menuEvent;
};
