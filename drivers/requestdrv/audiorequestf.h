#pragma once
#include <atomic>
#include <string>

#include "drivers/requestdrv/requestzoneplayer.h"

// One zone (1 to 4, its "Zone ID") of an F.Series server with firmware 2 or 4, which plays the
// core's own play list of the server's share: firmware 2 is sent each track's file path over the
// link, firmware 4 is asked over its web interface to play the track's media id. The server's
// own stops, plays and pauses reach the stream source.
class CAudioRequestF : public CRequestZonePlayer {
public:
    static constexpr int kType = 5014;

    explicit CAudioRequestF(CSystemComponentDef* def);

    void OnComponentIdle() override;
    void OnLinkConnected() override;
    void DropSortItems() override;
    // The volume the server reported; the state is the core's own.
    int GetPlayerState(int* state, int* volume) override;
    int PlayerCommand(int code) override;
    int HandlePlaylistCommand(int command, int value) override;
    void NotifyTrackChanged() override;
    // A track of the link's share; albums and artists through their tracks.
    using CAudioSystem::IsPlayable;
    int IsPlayable(const QMT_TRACK& track) override;

    // Queues the file command for a track of the share by its network path: 1 when queued, 0 for a
    // path that is no network path, -1 for one too long for the command.
    int QueueTrack(const std::string& networkPath);
    // The web orders: nonzero when the server's reply holds "OK".
    int HttpPlay(const std::string& mediaId);
    int HttpStop();
    int HttpPause();

    int ShareID() const { return m_nShareID.load(); }

private:
    void OnReport(const CRequestZoneReport& report) override;
    bool Generation4() const;
    void TakeShareID();
    void StartByMediaId();
    void StartByPath();
    int Transport(const char* command, const char* trace, int tooLongLine);

    std::atomic<int> m_nShareID{-1};
};
