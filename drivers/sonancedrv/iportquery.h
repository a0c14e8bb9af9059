#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "common/qmtime.h"
#include "varkel/audio/dbquery.h"

class CIPort;
class CIPortCommand;
class CQMFile;

// One list of the docked iPod's library (artists, an artist's albums, a playlist's tracks...),
// read over the dock's database commands on the port's comm thread; or the play or add of such a
// list. It keeps its rows and the panels waiting for them, and stays for reuse: the component
// refreshes, retries, cancels and trims its queries.
class CIPortQuery : public CDBQuery, public std::enable_shared_from_this<CIPortQuery> {
public:
    enum : int {
        kNotStarted = 0, kDone = 1, kValidated = 2, kFailed = 3, kCancelled = 4, kWorking = 5, kRetry = 6,
        kRetryFirst = 7
    };
    enum : int { kBrowse = 0, kAdd = 1, kPlay = 2 };
    enum : int {
        kAllTracks = 0, kAllArtists = 1, kAllAlbums = 2, kArtistTracks = 3, kArtistAlbums = 4, kArtistAlbumTracks = 5,
        kAllPlaylists = 6, kPlaylistTracks = 7, kAlbumTracks = 12, kAlbum = 15, kArtistAlbumsToo = 16
    };
    // The dock's database categories.
    enum : std::uint8_t { kPlaylists = 1, kArtists = 2, kAlbums = 3, kTracks = 5 };
    static constexpr int kMaxRetries = 5;
    static constexpr int kSummaryTracks = 500;
    // The version of the stored form from which no extra number follows the state.
    static constexpr int kStateOnlyVersion = 176;

    CIPortQuery(CIPort* port, std::string iPodName, int type, int first, int second, int third, int kind);

    const std::string& IPodName() const { return m_iPodName; }
    int Third() const { return m_nThird.load(); }
    void SetThird(int third) { m_nThird.store(third); }
    int Kind() const { return m_nKind; }
    int Retries() const { return m_nRetries.load(); }
    void SetRetries(int retries) { m_nRetries.store(retries); }
    std::uint8_t Progress() const { return m_nProgress.load(); }
    CQMTime Stamp() const;
    void SetStamp(const CQMTime& stamp);
    // A list kept for reuse is a browse list of all tracks, artists, albums or playlists, a
    // playlist's tracks or an album; every other query is temporary.
    bool IsTemporary() const;
    // One album, asked by its row (type 15 with a third index).
    bool IsSingleAlbum() const { return Type() == kAlbum && Third() >= 0; }

    // The stored form: type and indices, the rows, the iPod's name, the stamp (the present time
    // when written), the state and the kind.
    int Write(CQMFile* file, int version);
    // A query read back from its stored form, or null when it cannot be read whole.
    static std::shared_ptr<CIPortQuery> Read(CIPort* port, CQMFile* file, int version);

    // Takes the panels this query shares with other off it (not for commands or one album).
    void RemoveCommonClients(const CIPortQuery& other);
    // The loading percent to every waiting panel the server host still knows (message 4010).
    void SendProgress();
    void SendResultsTo(const CDBQueryClient& client);
    void SendAllResults();

    // One run over the dock (the comm thread); 1 on success. A run whose query was cancelled
    // meanwhile fails at its next step.
    int Run(bool* gained);
    // The state names and type names of the traces.
    static const char* StateName(int state);
    static const char* TypeName(int type);
    // The trace line of the query with its label.
    std::string Describe(const char* label) const;

private:
    bool Working() const;
    int Ask(const CIPortCommand& command, CIPortCommand* reply, int expected, std::uint32_t ms);
    int ResetSelection();
    int CountOf(std::uint8_t category, int* count);
    int Select(std::uint8_t category, int index);
    // Records first .. total - 1 of the category, in batches; make turns each into a row.
    int Retrieve(std::uint8_t category, int first, int total,
                 const std::function<void(int index, const std::string& text)>& make);
    int RetrieveRows(std::uint8_t category, int total);
    int RunAlbum();
    int RunSteps();
    int Play(std::uint8_t category);
    void AddRow(int index, const std::string& text);
    void ReportProgress(int done, int total);

    CIPort* m_pPort;
    const std::string m_iPodName;
    std::atomic<int> m_nThird;
    const int m_nKind;
    std::atomic<int> m_nRetries{0};
    std::atomic<std::uint8_t> m_nProgress{255};
    mutable std::mutex m_stampLock;
    CQMTime m_stamp;
    // The panels' text of the progress report, read when a run starts.
    std::string m_progressFormat;
};
