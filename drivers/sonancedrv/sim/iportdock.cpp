/*
 * Simulates the dock for tests: Receive cuts incoming bytes into frames, records each command and
 * returns the answers. Answer handles the playback and now-playing commands and passes the others
 * to Database, which works on a selection that Tracks and Records apply. Playing from the database
 * replaces the now-playing list with the selected tracks, so later title, length and position
 * answers follow from it. A fault set beforehand spoils one answer, and a hold collects answers
 * until Release, after which Due hands them out.
 */
#include "drivers/sonancedrv/sim/iportdock.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace qmtest {

namespace {

constexpr int kHeader = 7;  // '*', kind, two length bytes, three code bytes

// Reads a big-endian number, or 0 when fewer than four bytes remain, so a command sent without its
// index acts on entry 0.
std::uint32_t IntAt(const std::vector<std::uint8_t>& data, std::size_t at) {
    if (at + 4 > data.size()) return 0;
    return static_cast<std::uint32_t>(data[at]) << 24 | static_cast<std::uint32_t>(data[at + 1]) << 16 |
           static_cast<std::uint32_t>(data[at + 2]) << 8 | data[at + 3];
}

// The character is built explicitly, because appending the literal "\0" would add nothing.
std::string Nul(const std::string& text) { return text + std::string(1, '\0'); }

// The data is the result, 0 for accepted and 1 for refused, followed by the number of the command
// it answers.
std::string Ack(std::uint8_t result, int command) {
    return IPortDock::Reply(61, std::string{static_cast<char>(result), static_cast<char>(command)});
}

}  // namespace

// The playlist holds library indices in playing order: {3, 0} is "Waterloo", then "Come Together".
IPortDock::IPortDock() {
    SetLibrary({{"Come Together", "Beatles", "Abbey Road", 259000},
                {"Something", "Beatles", "Abbey Road", 182000},
                {"Help!", "Beatles", "Help!", 138000},
                {"Waterloo", "Abba", "Waterloo", 168000}},
               {{"Favourites", {3, 0}}});
    SetNowPlaying({0, 1, 2}, 0, 0);
}

// The selection and the now-playing list stay as they were. Now-playing indices are used
// unchecked, so after a change to a smaller library they must be set anew.
void IPortDock::SetLibrary(std::vector<Track> tracks, std::vector<Playlist> playlists) {
    m_library = std::move(tracks);
    m_playlists = std::move(playlists);
}

void IPortDock::SetNowPlaying(std::vector<int> tracks, int position, int state) {
    m_nowPlaying = std::move(tracks);
    m_nPosition = position;
    m_nState = state;
}

// The artist changes with each track and the album after each round of artists. With 2 artists and
// 2 albums each, tracks 1 to 4 are artist 1 album 1, artist 2 album 1, artist 1 album 2 and artist
// 2 album 2. Both counts must be above 0. The zero-padded numbers make the text order of the
// records match the numeric one.
std::vector<IPortDock::Track> IPortDock::NumberedTracks(int n, int artists, int albumsPerArtist) {
    std::vector<Track> tracks;
    for (int i = 0; i < n; ++i) {
        const int artist = i % artists + 1, album = i / artists % albumsPerArtist + 1;
        char name[64];
        std::snprintf(name, sizeof name, "Track %04d", i + 1);
        char artistName[32], albumName[48];
        std::snprintf(artistName, sizeof artistName, "Artist %03d", artist);
        std::snprintf(albumName, sizeof albumName, "Album %03d-%02d", artist, album);
        tracks.push_back({name, artistName, albumName, 100000 + i});
    }
    return tracks;
}

std::string IPortDock::Int(std::uint32_t value) {
    return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
                       static_cast<char>(value)};
}

// The length counts the three code bytes and the data. For kind 'M' with zero codes and no data,
// the bytes after '*' sum to 0x4D + 0x03 = 0x50, so the checksum is 0xB0.
std::string IPortDock::Frame(char kind, std::uint8_t code0, std::uint8_t code1, std::uint8_t code2,
                             const std::string& data) {
    const std::size_t length = data.size() + 3;
    std::string frame{'*', kind, static_cast<char>(length >> 8), static_cast<char>(length), static_cast<char>(code0),
                      static_cast<char>(code1), static_cast<char>(code2)};
    frame += data;
    std::uint8_t sum = 0;
    for (std::size_t i = 1; i < frame.size(); ++i) sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(frame[i]));
    frame += static_cast<char>(static_cast<std::uint8_t>(0x100 - sum));
    return frame;
}

std::string IPortDock::Reply(int number, const std::string& data) {
    return Frame('I', 0x38, 0x3C, static_cast<std::uint8_t>(number), data);
}

// The report is returned directly, so neither a fault nor a hold affects it.
std::string IPortDock::Dock() {
    m_bDocked = true;
    return Frame('M', 0, 0, 0, "");
}

std::string IPortDock::Undock() {
    m_bDocked = false;
    return Frame('M', 0, 0, 6, "");
}

// On the last track the position stays, but the elapsed time is still reset and the notification
// still sent.
std::string IPortDock::NextTrack() {
    if (m_nPosition + 1 < static_cast<int>(m_nowPlaying.size())) ++m_nPosition;
    m_nElapsedMs = 0;
    return Notification(1);
}

std::string IPortDock::Notification(std::uint8_t byte) { return Reply(27, std::string(1, static_cast<char>(byte))); }

void IPortDock::Release() {
    // The hold is lifted before the wake, since Due returns nothing while it is on.
    m_bHold = false;
    WakeOutput();
}

// The exchange empties the store, so held bytes go out only once.
std::string IPortDock::Due() { return m_bHold ? std::string() : std::exchange(m_held, {}); }

int IPortDock::Count(int number) const {
    return static_cast<int>(std::count_if(m_commands.begin(), m_commands.end(), [&](const Command& c) { return c.number == number; }));
}

std::vector<IPortDock::Command> IPortDock::CommandsOf(int number) const {
    std::vector<Command> found;
    for (const Command& command : m_commands)
        if (command.number == number) found.push_back(command);
    return found;
}

std::vector<std::string> IPortDock::NowPlayingTitles() const {
    std::vector<std::string> titles;
    for (int track : m_nowPlaying) titles.push_back(m_library[static_cast<std::size_t>(track)].title);
    return titles;
}

// An incomplete frame stays in m_pending for the next call, and several commands in one call are
// answered in order.
std::string IPortDock::Receive(const std::string& bytes) {
    m_pending += bytes;
    std::string out;
    for (;;) {
        const std::size_t start = m_pending.find('*');
        if (start == std::string::npos) {
            m_pending.clear();
            break;
        }
        m_pending.erase(0, start);
        if (m_pending.size() < kHeader) break;
        const std::size_t length = static_cast<std::uint8_t>(m_pending[2]) << 8 | static_cast<std::uint8_t>(m_pending[3]);
        // The 5 covers '*', the kind, the two length bytes and the checksum, none of which the
        // length counts.
        if (m_pending.size() < length + 5) break;
        const std::string frame = m_pending.substr(0, length + 5);
        std::uint8_t sum = 0;
        for (std::size_t i = 1; i < frame.size(); ++i) sum = static_cast<std::uint8_t>(sum + static_cast<std::uint8_t>(frame[i]));
        if (sum != 0 || frame[1] != 'I' || length < 3) {
            // Only the '*' is dropped, so a good frame that begins inside the bad one is still
            // found.
            m_pending.erase(0, 1);
            continue;
        }
        m_pending.erase(0, length + 5);
        Command command;
        command.number = static_cast<std::uint8_t>(frame[6]);
        command.data.assign(frame.begin() + kHeader, frame.end() - 1);
        m_commands.push_back(command);
        // The command is already recorded at this point, so an undocked iPod shows what it was
        // sent although it stays silent.
        std::string answer = m_bDocked ? Answer(command) : std::string();
        // An empty answer does not use up the fault, which waits for the next command that is
        // answered.
        if (!answer.empty()) answer = Spoil(std::move(answer));
        out += answer;
    }
    if (m_bHold) {
        m_held += out;
        return {};
    }
    return out;
}

std::string IPortDock::Spoil(std::string frame) {
    // A skipped record spoils the next retrieve, not the next answer.
    if (m_fault == Fault::kSkipRecord) return frame;
    const Fault fault = std::exchange(m_fault, Fault::kNone);
    switch (fault) {
        // This alters the last byte of the whole answer, so in a list of records only the last
        // frame is bad; the wrong kind below hits the first frame instead.
        case Fault::kBadChecksum: frame.back() = static_cast<char>(frame.back() + 1); break;
        case Fault::kWrongKind: frame[1] = 'X'; break;
        // The false header announces 0x07D0 = 2000 bytes, more than the 1024 the receiver accepts,
        // which makes it empty its buffer.
        case Fault::kTooLong: return std::string{'*', 'I', 0x07, static_cast<char>(0xD0)} + frame;
        case Fault::kGarbage: return std::string("\x13\x37\x55", 3) + frame;
        case Fault::kSkipRecord:
        case Fault::kNone: break;
    }
    return frame;
}

// A position outside the list gives an empty text that still has its terminator.
std::string IPortDock::Text(const std::vector<int>& list, int position, int field) const {
    if (position < 0 || position >= static_cast<int>(list.size())) return Nul("");
    const Track& track = m_library[static_cast<std::size_t>(list[static_cast<std::size_t>(position)])];
    return Nul(field == 0 ? track.title : field == 1 ? track.artist : track.album);
}

std::string IPortDock::Answer(const Command& command) {
    // A missing byte reads as 0, so a shuffle or repeat command without data switches it off.
    const auto byte = [&](std::size_t i) { return i < command.data.size() ? command.data[i] : std::uint8_t{0}; };
    const int position = static_cast<int>(IntAt(command.data, 0));
    switch (command.number) {
        case 9: return Reply(10, Int(static_cast<std::uint32_t>(m_nowPlaying.size())));
        case 11:
            // An index outside the list changes nothing, yet the ack and the notification are
            // still sent, as two frames in one answer.
            if (position >= 0 && position < static_cast<int>(m_nowPlaying.size())) {
                m_nPosition = position;
                m_nState = 1;
                m_nElapsedMs = 0;
            }
            return Ack(0, 11) + Notification(1);
        case 13:
            m_bRepeat = byte(0) != 0;
            // Repeat is reported as 2 when on, shuffle as 1.
            return Reply(12, std::string(1, static_cast<char>(m_bRepeat ? 2 : 0)));
        case 16: return Reply(17, std::string(1, static_cast<char>(m_bShuffle ? 1 : 0)));
        case 18:
            m_bShuffle = byte(0) != 0;
            return Reply(17, std::string(1, static_cast<char>(m_bShuffle ? 1 : 0)));
        case 19: return Reply(12, std::string(1, static_cast<char>(m_bRepeat ? 2 : 0)));
        case 21:
            // State 1 becomes 2; any other state, the initial 0 included, becomes 1.
            m_nState = m_nState == 1 ? 2 : 1;
            return Ack(0, 21);
        case 24: return Reply(25, Text(m_nowPlaying, position, 2));
        case 26: return Ack(0, 26);
        case 28: return Reply(29, Text(m_nowPlaying, position, 0));
        case 30: return Reply(31, Text(m_nowPlaying, position, 1));
        case 32: {
            const bool valid = m_nPosition >= 0 && m_nPosition < static_cast<int>(m_nowPlaying.size());
            const int length = valid ? m_library[static_cast<std::size_t>(m_nowPlaying[static_cast<std::size_t>(m_nPosition)])].lengthMs : 0;
            // Nine data bytes: length, elapsed time and state. The length is 0 when no track is at
            // the position.
            return Reply(33, Int(static_cast<std::uint32_t>(length)) + Int(static_cast<std::uint32_t>(m_nElapsedMs)) +
                                 std::string(1, static_cast<char>(m_nState)));
        }
        case 34: return Reply(35, Int(static_cast<std::uint32_t>(m_nPosition)));
        case 40: return Reply(41, Nul(m_name));
        default: return Database(command);
    }
}

// The playlist's order, or else the library's, is kept through the filtering, so playback follows
// it. An empty artist or album name lets every track pass.
std::vector<int> IPortDock::Tracks() const {
    std::vector<int> base;
    if (m_nPlaylist >= 0) {
        base = m_playlists[static_cast<std::size_t>(m_nPlaylist)].tracks;
    } else {
        for (std::size_t i = 0; i < m_library.size(); ++i) base.push_back(static_cast<int>(i));
    }
    std::vector<int> selected;
    for (int track : base) {
        const Track& t = m_library[static_cast<std::size_t>(track)];
        if ((m_artist.empty() || t.artist == m_artist) && (m_album.empty() || t.album == m_album)) selected.push_back(track);
    }
    return selected;
}

std::vector<std::string> IPortDock::Records(int category) const {
    std::vector<std::string> records;
    // Playlists are listed whole, whatever is selected.
    if (category == 1) {
        for (const Playlist& playlist : m_playlists) records.push_back(playlist.name);
        return records;
    }
    for (int track : Tracks()) {
        const Track& t = m_library[static_cast<std::size_t>(track)];
        records.push_back(category == 2 ? t.artist : category == 3 ? t.album : t.title);
    }
    // The sort must come first, as unique removes only neighbouring repeats: the four default
    // tracks give the artists "Abba" and "Beatles". Titles are neither sorted nor merged, so a
    // track record's index is also its position in the selection, which command 20 plays from.
    if (category == 2 || category == 3) {
        std::sort(records.begin(), records.end());
        records.erase(std::unique(records.begin(), records.end()), records.end());
    }
    return records;
}

std::string IPortDock::Database(const Command& command) {
    const int category = command.data.empty() ? 0 : command.data[0];
    switch (command.number) {
        case 20:
            // The selection is copied, so a later reset or narrowing does not change what plays.
            // The answer is a notification without an ack.
            m_nowPlaying = Tracks();
            m_nPosition = static_cast<int>(IntAt(command.data, 0));
            m_nState = 1;
            m_nElapsedMs = 0;
            return Notification(1);
        case 36: return Reply(37, Int(static_cast<std::uint32_t>(Records(category).size())));
        case 38: {
            const std::vector<std::string> records = Records(category);
            // Byte 0 is the category, bytes 1 to 4 the first record and bytes 5 to 8 the number of
            // records.
            const int first = static_cast<int>(IntAt(command.data, 1)), n = static_cast<int>(IntAt(command.data, 5));
            std::string out;
            const bool skip = m_fault == Fault::kSkipRecord;
            if (skip) m_fault = Fault::kNone;
            // With first 0 and three records asked, a skip sends 1 and 2 under their true indices,
            // so a reader waiting for 0 notices the gap.
            const int from = skip ? first + 1 : first;
            // Asking past the end simply yields fewer records.
            for (int i = from; i < first + n && i >= 0 && i < static_cast<int>(records.size()); ++i)
                out += Reply(39, Int(static_cast<std::uint32_t>(i)) + Nul(records[static_cast<std::size_t>(i)]));
            return out;
        }
        case 42:
            m_nPlaylist = -1;
            m_artist.clear();
            m_album.clear();
            return Ack(0, 42);
        case 43: {
            // The index refers to the list as already narrowed. In the default library album 0 is
            // "Abbey Road" after a reset, but "Waterloo" once artist 0, "Abba", is selected.
            const std::vector<std::string> records = Records(category);
            const int index = static_cast<int>(IntAt(command.data, 1));
            if (index < 0 || index >= static_cast<int>(records.size())) return Ack(1, 43);
            // A playlist starts a new selection and clears the names, while an artist or an album
            // narrows the present one.
            if (category == 1) {
                m_nPlaylist = index;
                m_artist.clear();
                m_album.clear();
            } else if (category == 2) {
                m_artist = records[static_cast<std::size_t>(index)];
            } else if (category == 3) {
                m_album = records[static_cast<std::size_t>(index)];
            } else {
                return Ack(1, 43);
            }
            return Ack(0, 43);
        }
        default: return {};
    }
}

}  // namespace qmtest
