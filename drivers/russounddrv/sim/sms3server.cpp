/*
 * Imitates a music server that talks in XML documents, each closed by one end byte. Receive cuts
 * incoming bytes into documents, logs them and passes them to Answer, which sends queries to
 * Search and other commands to Edit and, when streams play, to Transport. Search reads the song,
 * playlist and queue tables; Edit changes the playlists; Transport changes the queue, playing and
 * state maps, which are keyed by the stream's text and which StreamStatus turns back into a
 * document. Replies to held searches collect in a buffer that Due empties once searches may be
 * answered again.
 */
#include "drivers/russounddrv/sim/sms3server.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <set>

namespace qmtest {

namespace {

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because tolower is undefined for negative values, which a
    // plain char above 7F can be. The text keeps its length, which ValueOf relies on.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

// Turns the five entities back into characters, replacing in place until none of a kind is found;
// each replacement shortens the text, so the loop ends. The ampersand entity must come last:
// "&amp;lt;" then becomes "&lt;" and is not decoded further to "<".
std::string Unescape(std::string text) {
    static const std::pair<const char*, char> kEntities[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}};
    for (const auto& [entity, c] : kEntities)
        for (std::size_t at; (at = text.find(entity)) != std::string::npos;) text.replace(at, std::string(entity).size(), 1, c);
    return text;
}

using Fields = std::vector<std::pair<std::string, std::string>>;

// Writes the fields in the order given and escapes their values, but not the names, so element and
// tag names must already be valid XML.
std::string Element(const std::string& name, const Fields& fields) {
    std::string out = "<" + name + ">\r\n";
    for (const auto& [tag, value] : fields) out += "<" + tag + ">" + Escape(value) + "</" + tag + ">\r\n";
    return out + "</" + name + ">\r\n";
}

Fields SongFields(const SMS3Song& song) {
    return {{"Title", song.title},   {"IdSong", song.id},
            {"Artist", song.artist}, {"Album", song.album},
            {"RunningTime", std::to_string(song.seconds)}};
}

}  // namespace

SMS3Server::SMS3Server() {
    songs = {
        {"S1", "Dancing Queen", "Abba", "A1", "Arrival", "L1", "Pop", "G1", 231},
        {"S2", "Money, Money, Money", "Abba", "A1", "Arrival", "L1", "Pop", "G1", 185},
        {"S3", "Come Together", "Beatles", "A2", "Abbey Road", "L2", "Rock", "G2", 259},
        {"S4", "Something", "Beatles", "A2", "Abbey Road", "L2", "Rock", "G2", 182},
        {"S5", "Help!", "Beatles", "A2", "Help", "L3", "Rock", "G2", 140},
        {"S6", "Yellow", "Coldplay", "A3", "Parachutes", "L4", "Rock", "G2", 269},
    };
    // The song ids here must match those in the library above, since lookups by id skip unknown
    // ones. P9 has specialAddTheme 0, which makes it the playlist StreamStatus reports as the
    // queue.
    playlists = {
        {"P9", "Queue", 1, 0, {}},
        {"P1", "All Songs", 0, 1, {}},
        {"P2", "New Songs", 0, 1, {}},
        {"P10", "Dinner", 0, 1, {"S1", "S6"}},
        {"P11", "Party", 0, 1, {"S3", "S4", "S5"}},
    };
}

const SMS3Song* SMS3Server::Song(const std::string& id) const {
    for (const SMS3Song& song : songs)
        if (song.id == id) return &song;
    return nullptr;
}

// The pointer leads into the playlists vector, so adding or removing a playlist can leave it
// dangling. Null when no playlist has the id.
SMS3Playlist* SMS3Server::Playlist(const std::string& id) {
    for (SMS3Playlist& playlist : playlists)
        if (playlist.id == id) return &playlist;
    return nullptr;
}

const SMS3Playlist* SMS3Server::PlaylistNamed(const std::string& name) const {
    for (const SMS3Playlist& playlist : playlists)
        if (playlist.name == name) return &playlist;
    return nullptr;
}

std::vector<std::string> SMS3Server::DocumentsOf(const std::string& command) const {
    // Relies on documents and commands having one entry each per document, at the same index;
    // Receive appends to both together.
    std::vector<std::string> found;
    for (std::size_t i = 0; i < documents.size(); ++i)
        if (Lower(commands[i]) == Lower(command)) found.push_back(documents[i]);
    return found;
}

std::string SMS3Server::Receive(const std::string& bytes) {
    // A document may arrive in pieces or several at once, so bytes without an end byte yet wait in
    // m_pending for the next call.
    m_pending += bytes;
    std::string out;
    for (std::size_t end; (end = m_pending.find(kEnd)) != std::string::npos;) {
        const std::string document = m_pending.substr(0, end);
        m_pending.erase(0, end + 1);
        documents.push_back(document);
        commands.push_back(ValueOf(document, "Command"));
        const std::string answer = Answer(document);
        // A document without an answer, a held search among them, leaves aheadOfNextAnswer in
        // place for a later one that has an answer.
        if (answer.empty()) continue;
        out += aheadOfNextAnswer + answer;
        aheadOfNextAnswer.clear();
    }
    return out;
}

std::string SMS3Server::Due() {
    // Zero means searches are still being held. With any other value the swap hands over the held
    // answers in the order they were asked and leaves the buffer empty, so they go out once.
    if (m_nAnswerable == 0) return {};
    std::string held;
    held.swap(m_held);
    return held;
}

std::string SMS3Server::Answer(const std::string& document) {
    if (Lower(ValueOf(document, "Command")) != "sendquery") {
        // Edits apply whether or not streams play; they give no answer of their own.
        Edit(document);
        return streamsPlay ? Transport(document) : std::string();
    }
    const std::string type = ValueOf(document, "Type");
    // Quantity "0" asks for a count alone and is answered even while searches are held. A missing
    // quantity reads as "" and goes to Search, which then reports the total with no items.
    if (ValueOf(document, "quantity") != "0") {
        if (m_nAnswerable == 0) {
            // The search runs now and its result is stored, so later library edits don't show in
            // the held answer.
            m_held += Search(document);
            return {};
        }
        // Counts down to 0, where holding begins; -1 is left alone and so never runs out.
        if (m_nAnswerable > 0) --m_nAnswerable;
        return Search(document);
    }
    // Stays -1 for types that have no count here, and these get no answer. The searchall count
    // includes extraTracks, unlike the total in Search, which counts the matching songs.
    int total = -1;
    if (Lower(type) == "searchall") total = Tracks();
    if (Lower(type) == "themes") total = static_cast<int>(playlists.size());
    if (total < 0) return {};
    return Frame("<QueryData>\r\n<Type>" + type + "</Type>\r\n<TotalEntries>" + std::to_string(total) +
                 "</TotalEntries>\r\n</QueryData>\r\n");
}

// The songs an "Artist", "Album" or "Song" id stands for, in library order.
std::vector<std::string> SMS3Server::SongsOf(const std::string& type, const std::string& id) const {
    // The type names must match in exact case, unlike commands and query types. An unknown type or
    // id gives an empty list.
    std::vector<std::string> found;
    for (const SMS3Song& song : songs)
        if ((type == "Artist" && song.artistId == id) || (type == "Album" && song.albumId == id) ||
            (type == "Genre" && song.genreId == id) || (type == "Song" && song.id == id))
            found.push_back(song.id);
    return found;
}

// Collects all matches first, then writes one page of them. The type is matched in any case but
// echoed as it was spelled in the request, and an unknown type gets no answer.
std::string SMS3Server::Search(const std::string& document) {
    const std::string type = ValueOf(document, "Type");
    const std::string kind = Lower(type);
    const std::string artist = ValueOf(document, "idArtist");
    const std::string album = ValueOf(document, "idAlbum");
    const std::string genre = ValueOf(document, "idGenre");
    std::vector<Fields> items;
    std::string extra;
    // Ids already listed, so that an artist, album or genre with several songs appears once, at
    // its first song. For albums the insert is tested last: a song the filters reject must not
    // mark its album as seen.
    std::set<std::string> seen;
    if (kind == "searchall") {
        for (const SMS3Song& song : songs)
            if ((artist.empty() || song.artistId == artist) && (album.empty() || song.albumId == album))
                items.push_back(SongFields(song));
    } else if (kind == "searchartists") {
        for (const SMS3Song& song : songs)
            if (seen.insert(song.artistId).second) items.push_back({{"Artist", song.artist}, {"IdArtist", song.artistId}});
    } else if (kind == "searchalbums") {
        for (const SMS3Song& song : songs)
            if ((artist.empty() || song.artistId == artist) && (genre.empty() || song.genreId == genre) &&
                seen.insert(song.albumId).second)
                items.push_back({{"Album", song.album}, {"IdAlbum", song.albumId}, {"Artist", song.artist}});
    } else if (kind == "searchgenres") {
        for (const SMS3Song& song : songs)
            if (seen.insert(song.genreId).second) items.push_back({{"Genre", song.genre}, {"IdGenre", song.genreId}});
    } else if (kind == "themes") {
        for (const SMS3Playlist& playlist : playlists)
            items.push_back({{"String", playlist.name},
                             {"IdTheme", playlist.id},
                             {"Special", std::to_string(playlist.special)},
                             {"SpecialAddTheme", std::to_string(playlist.specialAddTheme)}});
    } else if (kind == "themesonglist") {
        if (const SMS3Playlist* playlist = Playlist(ValueOf(document, "idTheme")))
            for (const std::string& id : playlist->songs)
                if (const SMS3Song* song = Song(id)) items.push_back(SongFields(*song));
    } else if (kind == "whatsnext") {
        const std::string stream = ValueOf(document, "stream");
        extra = "<stream>" + stream + "</stream>\r\n";
        // Lists what waits after the playing song, not that song itself. The IdQueue added to each
        // item is what removesongfromqueue and playthisnext look for.
        for (const SMS3QueueEntry& entry : queues[stream])
            if (const SMS3Song* song = Song(entry.songId)) {
                Fields fields = SongFields(*song);
                fields.emplace_back("IdQueue", entry.queueId);
                items.push_back(fields);
            }
    } else {
        return {};
    }
    const int total = static_cast<int>(items.size());
    const int offset = std::atoi(ValueOf(document, "offset").c_str());
    const int quantity = std::atoi(ValueOf(document, "quantity").c_str());
    std::string body = "<QueryData>\r\n<Type>" + type + "</Type>\r\n" + extra + "<TotalEntries>" +
                       std::to_string(total) + "</TotalEntries>\r\n";
    // Item numbers restart at 0 on each page, while TotalEntries stays the full count. With artist
    // A2 (S3, S4, S5), offset 1 and quantity 5 give Item0 for S4 and Item1 for S5, with a total of
    // 3.
    for (int i = 0; i < quantity && offset + i < total; ++i) {
        Fields fields = items[static_cast<std::size_t>(offset + i)];
        // Works on a copy of the fields and drops those whose name starts with "Id", such as
        // IdSong or IdQueue.
        if (itemsWithoutIds) std::erase_if(fields, [](const auto& field) { return field.first.rfind("Id", 0) == 0; });
        body += Element("Item" + std::to_string(i), fields);
    }
    return Frame(body + "</QueryData>\r\n");
}

// The playlist is looked up once for all commands; those that need an existing one do nothing when
// the id is unknown.
void SMS3Server::Edit(const std::string& document) {
    const std::string command = Lower(ValueOf(document, "Command"));
    SMS3Playlist* playlist = Playlist(ValueOf(document, "idmood"));
    if (command == "addmood") {
        playlists.push_back({std::to_string(m_nNextId++), ValueOf(document, "moodname"), 0, 1, {}});
    } else if (command == "deletemood" && playlist) {
        // The id is copied because playlist points into the vector being erased from, where
        // elements move while the comparison runs.
        const std::string id = playlist->id;
        std::erase_if(playlists, [&](const SMS3Playlist& p) { return p.id == id; });
    } else if (command == "renamemood" && playlist) {
        playlist->name = ValueOf(document, "moodname");
    } else if (command == "addcategorytomood" && playlist) {
        // Appends without looking for duplicates, so a song already in the list is there twice
        // afterwards.
        for (const std::string& id : SongsOf(ValueOf(document, "type"), ValueOf(document, "id")))
            playlist->songs.push_back(id);
    } else if (command == "excludecategoryfrommood" && playlist) {
        // Compares the id with song ids and removes each copy of that song.
        std::erase(playlist->songs, ValueOf(document, "id"));
    } else if (command == "ordermooditem" && playlist) {
        auto& list = playlist->songs;
        const auto at = std::find(list.begin(), list.end(), ValueOf(document, "idsong"));
        if (at == list.end()) return;
        const int from = static_cast<int>(at - list.begin());
        // The new place is held within the list. In S3, S4, S5, moving S3 by 1 gives S4, S3, S5;
        // moving it by 5 is clamped to index 2 and gives S4, S5, S3.
        const int to = std::clamp(from + std::atoi(ValueOf(document, "offset").c_str()), 0,
                                  static_cast<int>(list.size()) - 1);
        // Copied before the erase, which invalidates the iterator. The index still fits
        // afterwards, as its highest value is the end of the shortened list.
        const std::string song = *at;
        list.erase(at);
        list.insert(list.begin() + to, song);
    }
}

// Appends songs and, if nothing plays, moves the first of the queue to playing. Replacing with S3,
// S4, S5 on a fresh server makes S3 play and leaves S4 as Q2 and S5 as Q3. Replacing with no songs
// stops the stream.
void SMS3Server::Enqueue(const std::string& stream, const std::vector<std::string>& songs, bool replace) {
    std::vector<SMS3QueueEntry>& queue = queues[stream];
    if (replace) {
        queue.clear();
        playing[stream].clear();
    }
    // Queue ids come from one counter shared by all streams and are not reused, so the same song
    // queued twice can be told apart.
    for (const std::string& song : songs) queue.push_back({song, "Q" + std::to_string(m_nNextQueueId++)});
    if (playing[stream].empty() && !queue.empty()) {
        playing[stream] = queue.front().songId;
        queue.erase(queue.begin());
    }
    states[stream] = playing[stream].empty() ? "Stopped" : "Playing";
}

// A command that changes the stream ends in its status document. An unknown command, an unknown
// playlist or queue id, or a missing stream gives "", which Receive sends as nothing.
std::string SMS3Server::Transport(const std::string& document) {
    const std::string command = Lower(ValueOf(document, "Command"));
    const std::string stream = ValueOf(document, "stream");
    if (stream.empty()) return {};
    std::vector<SMS3QueueEntry>& queue = queues[stream];
    const auto entry = std::find_if(queue.begin(), queue.end(),
                                    [&](const SMS3QueueEntry& e) { return e.queueId == ValueOf(document, "idQueue"); });
    if (command == "playselection") {
        Enqueue(stream, SongsOf(ValueOf(document, "Type"), ValueOf(document, "idselection")),
                Lower(ValueOf(document, "clearqueue")) == "true");
    } else if (command == "selecttheme") {
        const SMS3Playlist* playlist = Playlist(ValueOf(document, "idtheme"));
        if (!playlist) return {};
        Enqueue(stream, playlist->songs, true);
    } else if (command == "nextsong") {
        return Next(stream);
    } else if (command == "pause") {
        if (playing[stream].empty()) return {};
        // Pause is a toggle: a second one resumes the song.
        states[stream] = states[stream] == "Playing" ? "Paused" : "Playing";
    } else if (command == "play") {
        if (playing[stream].empty()) return {};
        states[stream] = "Playing";
    } else if (command == "removesongfromqueue" && entry != queue.end()) {
        queue.erase(entry);
    } else if (command == "playthisnext" && entry != queue.end()) {
        // The entry starts at once and replaces the playing song; the rest of the queue keeps its
        // order. Its song id is read before the erase makes the iterator invalid.
        playing[stream] = entry->songId;
        states[stream] = "Playing";
        queue.erase(entry);
    } else {
        return {};
    }
    return StreamStatus(stream);
}

std::string SMS3Server::Next(const std::string& stream) {
    std::vector<SMS3QueueEntry>& queue = queues[stream];
    if (queue.empty()) {
        playing[stream].clear();
        states[stream] = "Stopped";
    } else {
        // The state is left as it is here, so a paused stream stays paused on its next song.
        playing[stream] = queue.front().songId;
        queue.erase(queue.begin());
    }
    return StreamStatus(stream);
}

std::string SMS3Server::StreamStatus(const std::string& stream) const {
    const int number = std::atoi(stream.c_str());
    std::string queuePlaylist;
    for (const SMS3Playlist& playlist : playlists)
        if (playlist.specialAddTheme == 0) queuePlaylist = playlist.id;
    // Looked up with find, since this method is const and a stream not heard of before must not
    // gain an entry; it counts as Stopped.
    const auto song = playing.find(stream);
    const auto state = states.find(stream);
    const std::string now = state == states.end() ? "Stopped" : state->second;
    // An empty or unknown song id falls through to the shorter document below, without song
    // fields.
    if (song != playing.end() && Song(song->second)) return Playing(number, song->second, now, queuePlaylist, "");
    const std::string name = "Stream" + stream;
    return Frame("<MediaServerStatus>\r\n" +
                 Element(name, {{"Stream", stream}, {"IDTheme", queuePlaylist}, {"State", now}}) +
                 "</MediaServerStatus>\r\n");
}

// Numbers names from 1 in order of first appearance. Song ids stay untouched, so playlists still
// match.
void SMS3Server::NumberLibrary() {
    std::map<std::string, std::string> artists, albums, genres;
    const auto number = [](std::map<std::string, std::string>& ids, const std::string& prefix, const std::string& name) {
        // When the name is already known, emplace adds nothing and returns the existing entry, so
        // the id first given is kept.
        auto [at, added] = ids.emplace(name, prefix + std::to_string(ids.size() + 1));
        return at->second;
    };
    for (SMS3Song& song : songs) {
        song.artistId = number(artists, "A", song.artist);
        // The artist is part of the key, so albums of the same title by two artists get different
        // ids.
        song.albumId = number(albums, "L", song.artist + "\t" + song.album);
        song.genreId = number(genres, "G", song.genre);
    }
}

std::string SMS3Server::Frame(const std::string& body) {
    // The body must already be escaped, as Element does for its values. The end byte is included,
    // so framed documents can be joined and sent as they are.
    return "<?xml version=\"1.0\"?>\r\n" + body + std::string(1, kEnd);
}

std::string SMS3Server::Status(int stream, const std::string& state) {
    const std::string name = "Stream" + std::to_string(stream);
    return Frame("<MediaServerStatus>\r\n" + Element(name, {{"Stream", std::to_string(stream)}, {"State", state}}) +
                 "</MediaServerStatus>\r\n");
}

std::string SMS3Server::Playing(int stream, const std::string& songId, const std::string& state,
                                const std::string& theme, const std::string& cover) const {
    const SMS3Song* song = Song(songId);
    // An unknown song gives an empty string, not a framed document.
    if (!song) return {};
    Fields fields = {{"Stream", std::to_string(stream)}, {"IDTheme", theme}};
    for (const auto& field : SongFields(*song)) fields.push_back(field);
    fields.emplace_back("State", state);
    fields.emplace_back("AlbumCover", cover);
    // Sent without its prefix letter: "L2" becomes "2". The album id must not be empty, or substr
    // throws.
    fields.emplace_back("IDAlbum", song->albumId.substr(1));
    return Frame("<MediaServerStatus>\r\n" + Element("Stream" + std::to_string(stream), fields) +
                 "</MediaServerStatus>\r\n");
}

// Searches a lowercased copy but cuts the value from the original, so its case survives; positions
// agree because both have the same length. Only a bare opening tag matches, not one with
// attributes, and a missing closing tag reads as "".
std::string SMS3Server::ValueOf(const std::string& document, const std::string& tag) {
    const std::string lower = Lower(document);
    const std::string open = "<" + Lower(tag) + ">";
    const std::size_t start = lower.find(open);
    if (start == std::string::npos) return {};
    const std::size_t from = start + open.size();
    const std::size_t end = lower.find("</" + Lower(tag) + ">", from);
    return end == std::string::npos ? std::string() : Unescape(document.substr(from, end - from));
}

}  // namespace qmtest
