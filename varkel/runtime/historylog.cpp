/*
 * Recording calls put entries in a queue under m_lock, and one writer thread swaps the queue out
 * and stores it as a batch. Open prepares the store and loads the last values before it starts
 * that thread; Close joins the thread before it closes the connection. Read goes straight to the
 * store under m_storeLock, so entries still queued are seen only after a Flush. Where both locks
 * are held, m_storeLock is taken first; taking them the other way round could deadlock.
 */
#include "varkel/runtime/historylog.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>

#include "common/qmstring.h"
#include "platform/utcclock.h"
#include "varkel/runtime/traceserver.h"

namespace {

constexpr std::int64_t kDaySeconds = 86400;
// With nothing queued the writer looks this often whether the day's pruning is due.
constexpr auto kDayLook = std::chrono::seconds(60);

// The index order, component and channel and then time, serves both queries in Read and the
// grouping in LoadLastValues.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries(component INTEGER NOT NULL, channel INTEGER NOT NULL, time INTEGER NOT NULL,"
    " value REAL NOT NULL, text TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS entries_by_channel ON entries(component, channel, time);";

// One prepared statement, finalised when it goes.
class Statement {
public:
    // A failed prepare leaves the pointer null, which the bool conversion shows; finalising null
    // does nothing.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &m_p, nullptr); }
    ~Statement() { sqlite3_finalize(m_p); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* operator*() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    sqlite3_stmt* m_p = nullptr;
};

std::int64_t Now() { return platform::UtcNowMs() / 1000; }

std::string Text(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    // SQLite gives null for an SQL NULL, and a std::string must not be built from a null pointer.
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

CHistoryLog& CHistoryLog::Instance() {
    static CHistoryLog log;
    return log;
}

// A std::thread destroyed while still joinable ends the process, so the writer is joined here at
// the latest.
CHistoryLog::~CHistoryLog() { Close(); }

void CHistoryLog::Report(const std::string& text) { CTraceServer::Instance().Write(CQMString("History"), CQMString(text.c_str())); }

bool CHistoryLog::OpenStore(const std::string& path) {
    if (sqlite3_open(path.c_str(), &m_pStore) == SQLITE_OK &&
        sqlite3_exec(m_pStore, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_exec(m_pStore, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    // A failed open usually still yields a handle: it holds the error message, so it is read
    // first, and it must be closed all the same.
    Report(path + ": " + (m_pStore ? sqlite3_errmsg(m_pStore) : "cannot be opened"));
    sqlite3_close(m_pStore);
    m_pStore = nullptr;
    return false;
}

bool CHistoryLog::Open(const std::string& path, int days) {
    // Ends an earlier writer first, as assigning to a thread that is still joinable would end the
    // process.
    Close();
    std::lock_guard<std::mutex> store(m_storeLock);
    if (!OpenStore(path)) {
        // Kept for whoever wants to look into it; the history starts again beside it.
        std::error_code error;
        std::filesystem::rename(path, path + ".damaged", error);
        // These side files belong to the database just moved; left here, SQLite would take them
        // for the new one's.
        for (const char* extra : {"-wal", "-shm"}) std::filesystem::remove(path + extra, error);
        if (error || !OpenStore(path)) return false;
        Report(path + ": kept as " + path + ".damaged; a new history begins");
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_nDays = days;
        m_bStop = false;
        m_bOpen = true;
        // Day 0 is that of the epoch, so the writer's first turn finds the day changed and prunes.
        m_nPrunedDay = 0;
        m_last.clear();
    }
    LoadLastValues();
    m_writer = std::thread([this] { WriteQueued(); });
    return true;
}

// The last value of every channel, so that a value repeated after a restart is not written again.
void CHistoryLog::LoadLastValues() {
    // With MAX() SQLite takes the ungrouped columns from the row that holds the maximum, so value
    // and text are those of the newest entry.
    Statement last(m_pStore, "SELECT component, channel, value, text, MAX(time) FROM entries GROUP BY component, channel");
    std::lock_guard<std::mutex> lock(m_lock);
    while (last && sqlite3_step(*last) == SQLITE_ROW)
        m_last[{sqlite3_column_int(*last, 0), sqlite3_column_int(*last, 1)}] = {sqlite3_column_double(*last, 2), Text(*last, 3)};
}

void CHistoryLog::Close() {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_bStop = true;
        // From here Queue drops new entries, so the writer has a finite queue to empty before it
        // stops.
        m_bOpen = false;
    }
    m_wake.notify_all();
    if (m_writer.joinable()) m_writer.join();
    // Taken only after the join, because the writer needs this lock to store its last batch.
    std::lock_guard<std::mutex> store(m_storeLock);
    sqlite3_close(m_pStore);
    m_pStore = nullptr;
}

bool CHistoryLog::IsOpen() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_bOpen;
}

void CHistoryLog::Queue(int component, int channel, CEntry entry, bool always) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_bOpen) return;
        const auto key = std::make_pair(component, channel);
        const auto last = m_last.find(key);
        // Compares with the last entry queued, whatever its time: 21.5, 21.5, 22.0, 21.5 leaves
        // three entries, as the final 21.5 is a change again.
        if (!always && last != m_last.end() && last->second.first == entry.value && last->second.second == entry.text) return;
        // Must come before the move on the next line, which takes the text out of entry.
        m_last[key] = {entry.value, entry.text};
        m_queue.push_back({component, channel, std::move(entry)});
    }
    m_wake.notify_all();
}

void CHistoryLog::RecordValue(int component, int channel, std::int64_t time, double value, const std::string& text) {
    Queue(component, channel, {time, value, text}, false);
}

void CHistoryLog::RecordValue(int component, int channel, double value, const std::string& text) {
    Queue(component, channel, {Now(), value, text}, false);
}

void CHistoryLog::RecordEvent(int component, int channel, double value, const std::string& text) {
    Queue(component, channel, {Now(), value, text}, true);
}

// The writer: a batch a turn (what came in while the last one was written), the daily pruning.
void CHistoryLog::WriteQueued() {
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        // The wait also ends by timeout with nothing queued; that turn has an empty batch and
        // serves only the pruning check.
        m_wake.wait_for(lock, kDayLook, [this] { return m_bStop || !m_queue.empty(); });
        std::vector<CQueued> batch;
        batch.swap(m_queue);
        // The batch has left the queue but is not stored yet; this flag keeps Flush waiting for
        // it.
        m_bWriting = true;
        // Sampled before the batch is written: a stop that arrives during the write is seen on the
        // next turn, which first takes whatever was queued meanwhile.
        const bool stop = m_bStop;
        const std::int64_t prunedDay = m_nPrunedDay;
        // Released for the disk work, so that recording threads can go on queueing and m_storeLock
        // is never requested under m_lock.
        lock.unlock();
        if (!batch.empty()) Write(batch);
        const std::int64_t now = Now();
        if (now / kDaySeconds != prunedDay) Prune(now);
        lock.lock();
        m_bWriting = false;
        m_written.notify_all();
        if (stop && m_queue.empty()) return;
    }
}

void CHistoryLog::Write(const std::vector<CQueued>& batch) {
    std::lock_guard<std::mutex> store(m_storeLock);
    if (!m_pStore) return;
    // One transaction for the batch costs one commit instead of one for each row.
    sqlite3_exec(m_pStore, "BEGIN", nullptr, nullptr, nullptr);
    Statement insert(m_pStore, "INSERT INTO entries(component, channel, time, value, text) VALUES(?, ?, ?, ?, ?)");
    for (const CQueued& queued : batch) {
        if (!insert) break;
        sqlite3_bind_int(*insert, 1, queued.component);
        sqlite3_bind_int(*insert, 2, queued.channel);
        sqlite3_bind_int64(*insert, 3, queued.entry.time);
        sqlite3_bind_double(*insert, 4, queued.entry.value);
        sqlite3_bind_text(*insert, 5, queued.entry.text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(*insert);
        // A stepped statement must be reset before it takes new bindings.
        sqlite3_reset(*insert);
    }
    if (sqlite3_exec(m_pStore, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Report(std::string("entries not stored: ") + sqlite3_errmsg(m_pStore));
        // A failed COMMIT can leave the transaction open, and the next batch's BEGIN would then
        // fail.
        sqlite3_exec(m_pStore, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void CHistoryLog::Flush() {
    std::unique_lock<std::mutex> lock(m_lock);
    m_wake.notify_all();
    // An empty queue is not enough, since the writer may still be storing the batch it took.
    // Closing ends the wait too.
    m_written.wait(lock, [this] { return !m_bOpen || (m_queue.empty() && !m_bWriting); });
}

void CHistoryLog::Prune(std::int64_t now) {
    std::int64_t days;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        days = m_nDays;
        // Noted before the delete, so a delete that fails is not tried again by the writer until
        // the day changes.
        m_nPrunedDay = now / kDaySeconds;
    }
    std::lock_guard<std::mutex> store(m_storeLock);
    if (!m_pStore) return;
    Statement prune(m_pStore, "DELETE FROM entries WHERE time < ?");
    if (!prune) return;
    // With 400 days and now at 1700000000 the bound is 1665440000; an entry stamped exactly then
    // stays.
    sqlite3_bind_int64(*prune, 1, now - days * kDaySeconds);
    sqlite3_step(*prune);
}

std::vector<CHistoryLog::CEntry> CHistoryLog::Read(int component, int channel, std::int64_t start, std::int64_t end) {
    std::vector<CEntry> entries;
    std::lock_guard<std::mutex> store(m_storeLock);
    if (!m_pStore) return entries;
    // As repeated values are not stored, this may be the only entry that tells what the value was
    // at start.
    Statement before(m_pStore,
                     "SELECT time, value, text FROM entries WHERE component = ?1 AND channel = ?2 AND time < ?3 ORDER BY time DESC LIMIT 1");
    Statement range(m_pStore,
                    "SELECT time, value, text FROM entries WHERE component = ?1 AND channel = ?2 AND time >= ?3 AND time <= ?4 ORDER BY time");
    for (sqlite3_stmt* statement : {*before, *range}) {
        if (!statement) continue;
        sqlite3_bind_int(statement, 1, component);
        sqlite3_bind_int(statement, 2, channel);
        sqlite3_bind_int64(statement, 3, start);
        // The first statement has only three parameters; the numbered ones let both share the
        // binds above.
        if (statement == *range) sqlite3_bind_int64(statement, 4, end);
        while (sqlite3_step(statement) == SQLITE_ROW)
            entries.push_back({sqlite3_column_int64(statement, 0), sqlite3_column_double(statement, 1), Text(statement, 2)});
    }
    return entries;
}
