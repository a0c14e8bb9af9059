#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// The Sonance iPort dock's side of its RS-232 line, with an iPod in it (or none). Frames both
// ways are '*', the kind ('I' iPod traffic, 'M' dock state), a big-endian length (data + 3), three
// code bytes, the data and a checksum that makes the 8-bit sum from the kind on zero. The iPod
// answers the controller's commands (code bytes 0x38 0x3C and the command number) with replies
// of the same form; its database keeps a selection that resets, narrows by a record of a
// category (1 playlists, 2 artists, 3 albums, 5 tracks), counts and lists records, and plays.
class IPortDock : public WireDevice {
public:
    struct Track {
        std::string title;
        std::string artist;
        std::string album;
        int lengthMs = 0;
    };
    struct Playlist {
        std::string name;
        std::vector<int> tracks;  // indices into the library's tracks
    };
    // A command as the dock took it: its number and data.
    struct Command {
        int number = 0;
        std::vector<std::uint8_t> data;
    };
    // How the dock spoils its next answer (kSkipRecord: the first record of a retrieve is left out).
    enum class Fault { kNone, kBadChecksum, kWrongKind, kTooLong, kGarbage, kSkipRecord };

    IPortDock();

    std::string Receive(const std::string& bytes) override;
    std::string Due() override;

    // The iPod: its name, its library and its now-playing list (indices into the library).
    void SetName(const std::string& name) { m_name = name; }
    void SetLibrary(std::vector<Track> tracks, std::vector<Playlist> playlists);
    void SetNowPlaying(std::vector<int> tracks, int position, int state);
    // A library of n tracks by artists "Artist 1" ... of albums "Album 1" ..., for large lists.
    static std::vector<Track> NumberedTracks(int n, int artists, int albumsPerArtist);

    // The iPod placed in the dock or taken out: the dock's report ('M' code 0 or 6), sent at once.
    std::string Dock();
    std::string Undock();
    // The iPod moves on to the next track of its list by itself: its notification of it.
    std::string NextTrack();
    // A play-state notification of the iPod's own (reply 27 with one byte).
    static std::string Notification(std::uint8_t byte);
    bool Docked() const { return m_bDocked; }

    // The next answer spoiled; answers kept back until Release (a late dock).
    void SetFault(Fault fault) { m_fault = fault; }
    void Hold(bool on) { m_bHold = on; }
    void Release();

    const std::vector<Command>& Commands() const { return m_commands; }
    int Count(int number) const;
    std::vector<Command> CommandsOf(int number) const;
    int Position() const { return m_nPosition; }
    int State() const { return m_nState; }
    bool Shuffle() const { return m_bShuffle; }
    bool Repeat() const { return m_bRepeat; }
    // The titles of the now-playing list.
    std::vector<std::string> NowPlayingTitles() const;

    // A frame of the dock's form (tests build spoiled ones from it).
    static std::string Frame(char kind, std::uint8_t code0, std::uint8_t code1, std::uint8_t code2,
                             const std::string& data);
    static std::string Reply(int number, const std::string& data);
    static std::string Int(std::uint32_t value);

private:
    std::string Answer(const Command& command);
    std::string Database(const Command& command);
    std::string Spoil(std::string frame);
    // The records of the category in the selection, in the dock's order.
    std::vector<std::string> Records(int category) const;
    std::vector<int> Tracks() const;
    std::string Text(const std::vector<int>& list, int position, int field) const;

    std::string m_pending;
    std::string m_held;
    std::vector<Command> m_commands;
    std::string m_name = "Dock iPod";
    bool m_bDocked = true;
    std::vector<Track> m_library;
    std::vector<Playlist> m_playlists;
    // The selection: a playlist (-1 none), then an artist and an album (empty: any).
    int m_nPlaylist = -1;
    std::string m_artist, m_album;
    std::vector<int> m_nowPlaying;
    int m_nPosition = 0;
    int m_nState = 0;
    int m_nElapsedMs = 0;
    bool m_bShuffle = false;
    bool m_bRepeat = false;
    Fault m_fault = Fault::kNone;
    bool m_bHold = false;
};

}  // namespace qmtest
