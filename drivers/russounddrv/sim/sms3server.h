// Simulated device: a Russound SMS3 media server on a loopback TCP port. It takes XML documents
// each ended by the byte 17 hex and keeps every one. From its scripted library (songs with their
// artists, albums and genres; playlists with their songs, the "All Songs" and "New Songs" entries
// and the special queue playlist) it answers the count queries, the paged "sendquery" searches by
// "Type", "offset" and "quantity" with their keys, and "whatsnext" from each stream's queue; the
// playlist commands edit the library. With its streams playing (the program's, the demo's), each
// stream plays: a selection played (an artist, album,
// genre or song, or a playlist) becomes its song playing and its queue, the transport commands
// move or hold it, and each change is told at once in a status document of the stream. It sends
// status documents when told, can put a document
// ahead of its next answer, fall silent (the wire's answering switch) or drop the connection (the
// wire's).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

struct SMS3Song {
    std::string id;
    std::string title;
    std::string artist;
    std::string artistId;
    std::string album;
    std::string albumId;
    std::string genre;
    std::string genreId;
    int seconds = 180;
};

struct SMS3Playlist {
    std::string id;
    std::string name;
    int special = 0;          // 1 and up: the server's own, not shown
    int specialAddTheme = 1;  // 0: the playlist that is a stream's queue
    std::vector<std::string> songs;
};

struct SMS3QueueEntry {
    std::string songId;
    std::string queueId;
};

class SMS3Server : public WireDevice {
public:
    static constexpr char kEnd = 0x17;

    SMS3Server();

    // The library. The track count answers "searchall" counts; extraTracks adds to the songs.
    std::vector<SMS3Song> songs;
    std::vector<SMS3Playlist> playlists;
    int extraTracks = 0;
    // Search items that lack their id elements (a broken library).
    bool itemsWithoutIds = false;
    // Per stream: the songs queued after the playing one, the song playing ("" none) and its
    // state ("Playing", "Paused", "Stopped").
    std::map<std::string, std::vector<SMS3QueueEntry>> queues;
    std::map<std::string, std::string> playing;
    std::map<std::string, std::string> states;
    // The streams follow the transport and queue commands and tell each change (off: a test
    // sends the status documents itself).
    bool streamsPlay = false;

    // Every document taken, as it came without its end byte, and its "Command" value.
    std::vector<std::string> documents;
    std::vector<std::string> commands;
    // Sent once, just before the next answer.
    std::string aheadOfNextAnswer;

    // Answers n more searches, then holds the answers of the next ones until released (a server
    // that answers late); -1 answers every search at once.
    void HoldSearchesAfter(int n) { m_nAnswerable = n; }
    void ReleaseSearches() { m_nAnswerable = -1; }

    std::string Receive(const std::string& bytes) override;
    std::string Due() override;
    void Disconnected() override { m_pending.clear(); }

    int Tracks() const { return static_cast<int>(songs.size()) + extraTracks; }
    const SMS3Song* Song(const std::string& id) const;
    SMS3Playlist* Playlist(const std::string& id);
    const SMS3Playlist* PlaylistNamed(const std::string& name) const;
    // The documents taken with that command, in order.
    std::vector<std::string> DocumentsOf(const std::string& command) const;

    // A document as the server frames it: the declaration, the body, the end byte.
    static std::string Frame(const std::string& body);
    // A status document for one stream: its state alone, or the song playing with its playlist
    // and album picture.
    static std::string Status(int stream, const std::string& state);
    std::string Playing(int stream, const std::string& songId, const std::string& state, const std::string& theme,
                        const std::string& cover) const;
    // The value of the first element named tag (any case) in a document, entities decoded, or ""
    // without one.
    static std::string ValueOf(const std::string& document, const std::string& tag);
    // The stream's status document as it stands: the song playing with its state, or none.
    std::string StreamStatus(const std::string& stream) const;
    // The stream moves on to the next song of its queue (its own skip button): the status
    // document to send.
    std::string Next(const std::string& stream);
    // Makes the artists' and albums' ids from their names (a library read from a file).
    void NumberLibrary();

private:
    std::string Answer(const std::string& document);
    std::string Search(const std::string& document);
    void Edit(const std::string& document);
    // A transport or queue command of a stream: its status document, or "" for another command.
    std::string Transport(const std::string& document);
    void Enqueue(const std::string& stream, const std::vector<std::string>& songs, bool replace);
    std::vector<std::string> SongsOf(const std::string& type, const std::string& id) const;

    std::string m_pending;
    int m_nNextId = 500;
    int m_nNextQueueId = 1;
    int m_nAnswerable = -1;
    std::string m_held;
};

}  // namespace qmtest
