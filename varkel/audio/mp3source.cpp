/*
 * Runs a media system's play list and feed file, and holds the mode, artwork and title state
 * others read. OnIdle drives playback: it streams the current file, steps the feed, then moves to
 * the next entry when the track is done. MakeCurrent installs an entry's file, ChangeToTrack also
 * starts the player, and ClearActiveFile returns everything to stopped. The lock is recursive
 * because methods holding it call others that take it, and player commands are sent outside these
 * methods' own lock scopes.
 */
#include "varkel/audio/mp3source.h"

#include "platform/rootfolder.h"

#include "varkel/audio/audiofile.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audioservice.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/runtime/calllog.h"
#include "varkel/system/system.h"

CMP3Source::CMP3Source(CAudioSystem& owner) : m_owner(owner) {}

CMP3Source::~CMP3Source() { CloseFeed(); }

// The lock is released before the listener is called, so the listener can read the new mode from
// another thread without blocking on this one.
void CMP3Source::NotifyState(int mode) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        m_nMode = mode;
    }
    CCallLog::Record("NotifyState(%d, %d)", m_owner.ID(), mode);
    if (CAudioListener* listener = CAudioServer::Listener()) listener->SourceChanged(&m_owner);
}

void CMP3Source::NotifyArtwork() { CCallLog::Record("NotifyArtwork(%d)", m_owner.ID()); }

void CMP3Source::NotifyNeedArtwork(const std::string& artist, const std::string& album, int a, int b, int albumId) {
    CCallLog::Record("NotifyNeedArtwork(%d, %s, %s, %d, %d, %d)", m_owner.ID(), artist.c_str(), album.c_str(), a, b,
                     albumId);
}

int CMP3Source::GetMode() const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_nMode;
}

// Changes the mode silently; NotifyState is the one that also tells the listener.
void CMP3Source::SetMode(int mode) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_nMode = mode;
}

void CMP3Source::SetMode(int mode, CAudioService* service) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        m_nMode = mode;
        // Stored under the same lock as the mode, so no reader sees the new service while the old
        // mode is still being replaced.
        m_pService = service;
    }
    CCallLog::Record("SetMode(%d, %d, %d)", m_owner.ID(), mode, service ? service->ID() : 0);
}

CAudioService* CMP3Source::Service() const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_pService;
}

void CMP3Source::SetStateWord(int word) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_nStateWord = word;
}

int CMP3Source::StateWord() const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_nStateWord;
}

void CMP3Source::SetPlayerReady(int ready) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        m_bPlayerReady = ready ? 1 : 0;
    }
    CCallLog::Record("SetPlayerReady(%d, %d)", m_owner.ID(), ready);
    // The zone's source word says whether the player is ready.
    if (CAudioListener* listener = CAudioServer::Listener()) listener->SourceChanged(&m_owner);
}

int CMP3Source::PlayerReady() const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_bPlayerReady;
}

void CMP3Source::ResetArtwork(int albumId) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_nArtworkAlbum = albumId;
    m_bHasArtwork = 0;
}

int CMP3Source::ArtworkAlbum() const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_nArtworkAlbum;
}

int CMP3Source::HasArtwork() const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_bHasArtwork;
}

void CMP3Source::SetAlbumArtPath(const CQMString& path) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_albumArtPath = path;
    // The flag follows the path: setting an empty path also withdraws the artwork.
    m_bHasArtwork = path.IsEmpty() ? 0 : 1;
}

CQMString CMP3Source::AlbumArtPath() const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_albumArtPath;
}

int CMP3Source::NItems() const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return static_cast<int>(m_items.size());
}

bool CMP3Source::Item(int i, CItem* item) const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (i < 0 || i >= static_cast<int>(m_items.size()) || !item) return false;
    *item = m_items[static_cast<std::size_t>(i)];
    return true;
}

void CMP3Source::AppendItem(int artist, int album, int track) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_items.push_back(CItem{artist, album, track});
}

// With stopPlayer false the player gets no command, but the list, current file and state are still
// cleared here.
void CMP3Source::RemoveAll(bool stopPlayer) {
    const bool playing = State() != kStopped;
    if (playing && stopPlayer) m_owner.PlayerCommand(kPlayerStop);
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_items.clear();
    ClearActiveFile();
}

// Leaves the play list itself alone, so a later play command can start again at entry 0. It closes
// the feed too, but keeps the feed path for another start.
void CMP3Source::ClearActiveFile() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    CloseFeed();
    m_pFile.reset();
    m_nCurrent = -1;
    m_nState = kStopped;
    m_artist = CQMString();
    m_bStreamEnded = false;
}

// The file must be current before the command goes out, so that a player reacting to it at once
// already finds the new track.
int CMP3Source::ChangeToTrack(int index) {
    if (!MakeCurrent(index)) return 0;
    m_owner.PlayerCommand(kPlayerBeginStream);
    return 1;
}

// Looks up the track and opens its file before touching any state, so a failure returns 0 and
// leaves the current track as it was.
int CMP3Source::MakeCurrent(int index) {
    CItem item{};
    if (!Item(index, &item)) return 0;
    const CAudioDatabase& database = CAudioServer::Instance()->Database();
    QMT_TRACK track;
    CSystem* system = CSystem::Instance();
    std::unique_ptr<CAudioFile> file(database.Track(item.nTrack, &track) && system ? system->CreateAudioFile(&track)
                                                                                    : nullptr);
    if (!file) {
        CCallLog::Record("ChangeToTrack(%d, %d) no file", m_owner.ID(), index);
        return 0;
    }
    CAudioDatabase::CArtist artist;
    {
        // File, index, state and artist change under one lock, so readers never see the new file
        // with the old index. Clearing the end flag lets Stream read the new file.
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        m_pFile = std::move(file);
        m_nCurrent = index;
        m_nState = kPlaying;
        m_artist = database.Artist(item.nArtist, &artist) ? artist.name : CQMString();
        m_bStreamEnded = false;
    }
    return 1;
}

int CMP3Source::CurrentTrack() const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_nCurrent;
}

// Needs both an open file and an index still inside the list, so a stopped source reports no
// entry. The entry is copied out and stays usable after the list changes.
bool CMP3Source::CurrentItem(CItem* item) const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_pFile || m_nCurrent < 0 || m_nCurrent >= static_cast<int>(m_items.size()) || !item) return false;
    *item = m_items[static_cast<std::size_t>(m_nCurrent)];
    return true;
}

// The callback runs with the lock held, which is what keeps the file alive. It must handle null,
// return quickly and not keep the pointer.
void CMP3Source::UseCurrentFile(const std::function<void(CAudioFile*)>& use) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    use(m_pFile.get());
}

CQMString CMP3Source::CurrentTrackTitle() const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // A library file's name wins, then the feed's file name while feeding, then the title reported
    // from outside.
    return m_pFile ? m_pFile->Track().Name() : m_bFeeding ? m_feedTitle : m_reportedTitle;
}

void CMP3Source::CurrentTrackTitle(const CQMString& title) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_reportedTitle = title;
}

void CMP3Source::CurrentTrackArtist(const CQMString& artist) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // MakeCurrent and ClearActiveFile overwrite this same field, so a reported artist lasts until
    // either runs; the reported title has its own field and survives both.
    m_artist = artist;
}

CQMString CMP3Source::CurrentTrackPath() const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_pFile ? m_pFile->FullPath() : CQMString();
}

CQMString CMP3Source::CurrentTrackArtist() const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_artist;
}

int CMP3Source::State() const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_nState;
}

int CMP3Source::PlaylistCommand(int command) {
    CCallLog::Record("PlaylistCommand(%d, %d)", m_owner.ID(), command);
    switch (command) {
        case 5006:
            m_owner.PlayerCommand(kPlayerStop);
            ClearActiveFile();
            return 1;
        case 5007:
            if (!IsPlaying()) return 0;
            m_owner.PlayerCommand(kPlayerPause);
            {
                std::lock_guard<std::recursive_mutex> lock(m_lock);
                m_nState = kPaused;
            }
            return 1;
        case 5008:
            // Play means four things in turn: resume when paused, succeed without a command when
            // already playing, start the feed when the list is empty and a feed path is set,
            // otherwise start entry 0. With no list and no feed, the last case returns 0.
            if (IsPaused()) {
                m_owner.PlayerCommand(kPlayerResume);
                std::lock_guard<std::recursive_mutex> lock(m_lock);
                m_nState = kPlaying;
                return 1;
            }
            if (IsPlaying()) return 1;
            if (NItems() == 0 && !m_feedPath.empty()) return StartFeed() ? 1 : 0;
            return ChangeToTrack(0);
        default: return 0;
    }
}

int CMP3Source::PlaylistCommand(int command, int value, CQMMSG*) {
    // Other commands go to the one-argument form, which ignores the value and leaves the reply
    // record untouched.
    if (command != kRandomCommand && command != kRepeatCommand) return PlaylistCommand(command);
    CCallLog::Record("PlaylistCommand(%d, %d, %d)", m_owner.ID(), command, value);
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        (command == kRepeatCommand ? m_nRepeat : m_nRandom) = value ? 1 : 0;
    }
    // The system's own player plays in that mode as well.
    m_owner.HandlePlaylistCommand(command, value);
    return 1;
}

int CMP3Source::RepeatState() const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_nRepeat;
}

int CMP3Source::RandomState() const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_nRandom;
}

void CMP3Source::NotifyTrackChanged(int index) { CCallLog::Record("NotifyTrackChanged(%d, %d)", m_owner.ID(), index); }

// Packets while the player takes them; the end of the file is the end of the stream.
void CMP3Source::Stream() {
    std::vector<std::uint8_t> packet(kPacketBytes);
    for (;;) {
        int n = 0;
        {
            std::lock_guard<std::recursive_mutex> lock(m_lock);
            // Checked again before every packet, so a stop, a pause or a full player ends the loop
            // between packets.
            if (!m_pFile || m_bStreamEnded || m_nState != kPlaying || !m_owner.ReadyMP3Frame()) return;
            n = m_pFile->ReadBytes(packet.data(), kPacketBytes);
            // Set before the end command is sent, so the end is announced once per file and OnIdle
            // can advance in this same pass.
            if (n <= 0) m_bStreamEnded = true;
        }
        if (n <= 0) {
            m_owner.PlayerCommand(kPlayerEndStream);
            return;
        }
        // Packets are cut by size, not at frame bounds, so their play time is left at 0.
        m_owner.ProcessMP3Frame(CMP3FrameInfo{}, packet.data(), n, kMP3Stream, 0);
    }
}

void CMP3Source::OnIdle() {
    // Streaming comes first so that an end of file found here already counts in the check for a
    // finished track below.
    if (m_owner.TakesStream()) Stream();
    FeedStep();
    int next = -1;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (!m_pFile || m_nState != kPlaying) return;
        // A streamed file is done once the player has all of it: its queue plays on into the next.
        if (!m_owner.IsTrackDone() && !m_pFile->Done() && !m_bStreamEnded) return;
        next = m_nCurrent + 1;
        // With three entries and index 2 current, next is 3: playback is cleared and -1 is
        // reported as the new track.
        if (next >= static_cast<int>(m_items.size())) {
            ClearActiveFile();
            next = -1;
        }
    }
    // The system starts the next file itself, as it knows how its player takes one.
    if (next >= 0 && MakeCurrent(next)) m_owner.NotifyTrackChanged();
    NotifyTrackChanged(next);
}

void CMP3Source::SetFeedFile(const std::string& path) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Below the root folder, whatever the house file says.
    m_feedPath = path.empty() ? std::string() : platform::MapPath(std::u16string(path.begin(), path.end())).string();
    // The title is the part after the last slash of either kind: "music/bell.mp3" gives
    // "bell.mp3", and a path without a slash is used whole.
    const std::size_t slash = path.find_last_of("/\\");
    m_feedTitle = CQMString(path.substr(slash == std::string::npos ? 0 : slash + 1).c_str());
}

bool CMP3Source::StartFeed() {
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        // Closes a feed still open, so starting again neither leaks the handle nor resumes midway.
        CloseFeed();
        m_pFeed = std::fopen(m_feedPath.c_str(), "rb");
        if (!m_pFeed) {
            CSystem::Report("the MP3 file \"%s\" cannot be read", m_feedPath.c_str());
            return false;
        }
        m_bFeeding = true;
        m_nState = kPlaying;
        // The fed time and the clock must start together, since FeedStep compares them to decide
        // when frames are due.
        m_dFedMs = 0;
        m_feedClock.Restart();
        m_frame.Reset();
    }
    m_owner.PlayerCommand(kPlayerBeginStream);
    return true;
}

// Takes no lock itself: callers hold it, except the destructor. Repeated calls are harmless
// because the handle is nulled.
void CMP3Source::CloseFeed() {
    if (m_pFeed) std::fclose(m_pFeed);
    m_pFeed = nullptr;
    m_bFeeding = false;
}

int CMP3Source::FeedStep() {
    // Ahead of the play clock by at most what a player holds, so a pause does not run it dry.
    constexpr double kLeadMs = 10000;
    int frames = 0;
    for (;;) {
        bool ended = false;
        {
            std::lock_guard<std::recursive_mutex> lock(m_lock);
            // With 1152-sample frames at 44100 Hz, about 26.12 ms each, a fresh feed hands over
            // 383 frames (10004.9 ms) before the lead stops it, unless the player's buffer reaches
            // its normal level first.
            if (!m_pFeed || m_nState != kPlaying || m_owner.NormBufferOK() || m_dFedMs > m_feedClock.Elapsed() + kLeadMs)
                return frames;
            std::uint8_t byte[512];
            while (!m_frame.IsComplete()) {
                const std::size_t n = std::fread(byte, 1, sizeof byte, m_pFeed);
                if (n == 0) break;
                const int taken = m_frame.AddData(byte, static_cast<int>(n));
                // Moves the file back over bytes the frame did not take: after reading 512 and
                // taking 417, it steps back 95, so the next frame starts at its own header.
                std::fseek(m_pFeed, taken - static_cast<long>(n), SEEK_CUR);
            }
            // The file ran out before a whole frame was gathered; a cut-off last frame is dropped,
            // not sent.
            if (!m_frame.IsComplete()) {
                // Stopped, so that the next play starts the file again.
                CloseFeed();
                m_nState = kStopped;
                ended = true;
            }
        }
        if (ended) {
            m_owner.PlayerCommand(kPlayerEndStream);
            return frames;
        }
        m_owner.ProcessMP3Frame(CMP3FrameInfo{m_frame.PlayMs()}, m_frame.Data(), m_frame.FrameLength(), kMP3Stream, 0);
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        // The play time must be added before Reset, which zeroes the values it is computed from.
        m_dFedMs += m_frame.PlayMs();
        m_frame.Reset();
        ++frames;
    }
}
