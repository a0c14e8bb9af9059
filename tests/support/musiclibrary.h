#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/fakecontroller.h"
#include "tests/support/wirerecord.h"

// A small music library the fake controller serves to the panel's long lists: it answers the
// list requests (4064) in the letter or the count form (4065) and the row requests (4066) with
// the entry (4067: id, second id, value, TAB-separated text, optional cover art) or the text
// alone (4068). A test may hold the row answers back, release them, and ask how many row
// requests are unanswered.
namespace musiclibrary {

struct Album {
    std::string title;
    std::int32_t id = 0;
    std::int32_t secondId = 0;
    std::int32_t artist = 0;  // index into the artists
    std::int32_t genre = 0;   // index into the genres
    std::vector<std::uint8_t> art;  // JPEG, or none
};

struct Track {
    std::string title;
    std::int32_t album = 0;  // index into the albums
};

struct Playlist {
    std::string name;
    std::vector<std::int32_t> tracks;  // indexes into the tracks
};

struct Library {
    std::vector<std::string> artists;
    std::vector<Album> albums;
    std::vector<Track> tracks;
    std::vector<std::string> genres;
    std::vector<Playlist> playlists;
};

// The answers' shapes a test can choose.
enum class RowAnswer { kEntry, kTextOnly, kTextThenEntry };

// What the controller's thread answers from; shared with the responders so that an answer still
// running when the test ends finds it alive.
class Core {
public:
    Core(qmtest::FakeController& controller, Library library);

    // Row requests are kept instead of answered until released.
    void HoldRows(bool hold);
    // Answers the oldest n held row requests (all with -1); returns how many it answered.
    int ReleaseRows(int n = -1);
    void SetRowAnswer(RowAnswer answer);
    // The next list request is answered with these records instead (short or absurd ones).
    void AnswerNextList(std::vector<qmtest::WireRecord> records);
    void SetListAnswers(bool on);

    // Row requests received and not answered yet (held ones).
    int Unanswered() const;
    int RowRequests() const;
    std::vector<std::vector<std::int32_t>> ListRequests() const;
    std::vector<std::vector<std::int32_t>> RowRequestValues() const;
    std::vector<std::int16_t> RowSenders() const;

    // The entries of a view in the controller's order: initial groups "-" then "A".."Z".
    std::vector<std::string> ViewTexts(int kind, int a) const;
    static int Group(const std::string& text);
    // 4065 in the letter form for these texts.
    static qmtest::WireRecord LetterCounts(std::int16_t sender, const std::vector<std::string>& texts);
    static qmtest::WireRecord Count(std::int16_t sender, std::int32_t count);
    qmtest::WireRecord Entry(std::int16_t sender, int kind, int a, int index, bool withArt) const;
    static qmtest::WireRecord TextOnly(std::int16_t sender, const std::string& text);

    std::vector<qmtest::WireRecord> AnswerList(const qmtest::WireRecord& request);
    std::vector<qmtest::WireRecord> AnswerRow(const qmtest::WireRecord& request);

private:
    // Indexes of the view's entries in the library's tables, in the controller's order.
    std::vector<int> ViewEntries(int kind, int a) const;
    std::vector<qmtest::WireRecord> RowRecords(const qmtest::WireRecord& request) const;

    qmtest::FakeController& m_controller;
    Library m_library;
    mutable std::mutex m_mutex;
    bool m_bHold = false;
    bool m_bListAnswers = true;
    RowAnswer m_answer = RowAnswer::kEntry;
    std::vector<qmtest::WireRecord> m_held;
    std::vector<qmtest::WireRecord> m_nextList;
    bool m_bNextListSet = false;
    std::vector<std::vector<std::int32_t>> m_listRequests;
    std::vector<std::vector<std::int32_t>> m_rowRequests;
    std::vector<std::int16_t> m_rowSenders;
};

class Server {
public:
    Server(qmtest::FakeController& controller, Library library);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    void HoldRows(bool hold) { m_pCore->HoldRows(hold); }
    int ReleaseRows(int n = -1) { return m_pCore->ReleaseRows(n); }
    void SetRowAnswer(RowAnswer answer) { m_pCore->SetRowAnswer(answer); }
    void AnswerNextList(std::vector<qmtest::WireRecord> records) { m_pCore->AnswerNextList(std::move(records)); }
    void SetListAnswers(bool on) { m_pCore->SetListAnswers(on); }
    int Unanswered() const { return m_pCore->Unanswered(); }
    int RowRequests() const { return m_pCore->RowRequests(); }
    std::vector<std::vector<std::int32_t>> ListRequests() const { return m_pCore->ListRequests(); }
    std::vector<std::vector<std::int32_t>> RowRequestValues() const { return m_pCore->RowRequestValues(); }
    std::vector<std::int16_t> RowSenders() const { return m_pCore->RowSenders(); }
    std::vector<std::string> ViewTexts(int kind, int a) const { return m_pCore->ViewTexts(kind, a); }
    static qmtest::WireRecord LetterCounts(std::int16_t sender, const std::vector<std::string>& texts) {
        return Core::LetterCounts(sender, texts);
    }
    static qmtest::WireRecord Count(std::int16_t sender, std::int32_t count) { return Core::Count(sender, count); }
    static qmtest::WireRecord TextOnly(std::int16_t sender, const std::string& text) {
        return Core::TextOnly(sender, text);
    }

private:
    qmtest::FakeController& m_controller;
    std::shared_ptr<Core> m_pCore;
};

// The ints of a record's data, in order.
std::vector<std::int32_t> Ints(const qmtest::WireRecord& record);

}  // namespace musiclibrary
