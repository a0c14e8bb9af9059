#include "tests/support/audioservice.h"

#include "common/qmmsg.h"

namespace audioservice {

using qmtest::WireRecord;

namespace {
constexpr std::int16_t kBrowse = 4052;
constexpr std::int16_t kReply = 4053;
constexpr std::int32_t kImageAction = 3;
}  // namespace

Request ParseRequest(const WireRecord& record) {
    std::vector<std::uint8_t> bytes = record.Bytes();
    CQMMSG view(reinterpret_cast<const QMT_HEADER*>(bytes.data()));
    Request request;
    CQMString text;
    if (record.messageId != kBrowse || !view.GetInt(&request.serviceId) || !view.GetInt(&request.levelId) ||
        !view.GetInt(&request.rowId) || !view.GetInt(&request.action) || !view.GetString(text) ||
        !view.GetInt(&request.currentRowId))
        return {};
    request.sender = record.senderId;
    text.ToWide();
    request.text = std::u16string(static_cast<const char16_t*>(text), static_cast<std::size_t>(text.GetLength()));
    return request;
}

void PrintTo(const Request& request, std::ostream* out) {
    *out << "{sender " << request.sender << ": " << request.serviceId << ", " << request.levelId << ", "
         << request.rowId << ", " << request.action << ", \"";
    for (char16_t c : request.text) *out << (c < 0x80 ? static_cast<char>(c) : '?');
    *out << "\", " << request.currentRowId << "}";
}

Core::Core(qmtest::FakeController& controller, std::vector<Level> levels)
    : m_controller(controller), m_levels(std::move(levels)) {}

Server::Server(qmtest::FakeController& controller, std::vector<Level> levels)
    : m_controller(controller), m_pCore(std::make_shared<Core>(controller, std::move(levels))) {
    std::shared_ptr<Core> core = m_pCore;
    controller.OnRequest(kBrowse, [core](const WireRecord& request) { return core->Answer(request); });
}

// Answers still running keep the core alive; none start after this.
Server::~Server() { m_controller.OnRequest(kBrowse, {}); }

const Level* Core::FindLevel(std::int32_t id) const {
    for (const Level& level : m_levels)
        if (level.id == id) return &level;
    return nullptr;
}

const Row* Core::FindRow(std::int32_t id) const {
    for (const Level& level : m_levels)
        for (const Row& row : level.rows)
            if (row.id == id) return &row;
    return nullptr;
}

WireRecord Core::Listing(std::int16_t sender, std::int32_t levelId) const {
    std::vector<const Level*> path;
    for (const Level* level = FindLevel(levelId); level; level = level->parent < 0 ? nullptr : FindLevel(level->parent))
        path.insert(path.begin(), level);
    CQMMSG record(sender, kReply);
    record.PutInt(0);
    record.PutInt(static_cast<std::int32_t>(path.size()));
    for (const Level* level : path) {
        record.PutInt(level->id);
        record.PutString(CQMString(level->name.c_str()));
    }
    const std::vector<Row> none;
    const std::vector<Row>& rows = path.empty() ? none : path.back()->rows;
    record.PutInt(static_cast<std::int32_t>(rows.size()));
    for (const Row& row : rows) {
        record.PutInt(row.id);
        record.PutInt(row.flags | (row.indent << 16));
        record.PutString(CQMString(row.text.c_str()));
    }
    return WireRecord::From(record);
}

WireRecord Core::Image(std::int16_t sender, const Row& row) {
    CQMMSG record(sender, kReply);
    record.PutInt(static_cast<std::int32_t>(row.image.size()));
    record.PutInt(0);
    record.PutInt(0);
    record.PutInt(row.imageType);
    record.PutData(row.image.data(), static_cast<int>(row.image.size()));
    return WireRecord::From(record);
}

std::vector<WireRecord> Core::Records(const Request& request) {
    if (request.action == kImageAction) {
        const Row* row = FindRow(request.rowId);
        return row ? std::vector<WireRecord>{Image(request.sender, *row)} : std::vector<WireRecord>{};
    }
    if (request.action != 0) return {};
    if (m_nRefuse != 0) {
        CQMMSG refusal(request.sender, kReply);
        refusal.PutInt(m_nRefuse);
        m_nRefuse = 0;
        return {WireRecord::From(refusal)};
    }
    // Opening a row lists the level it names; without a row the level itself.
    return {Listing(request.sender, request.rowId != 0 ? request.rowId : request.levelId)};
}

std::vector<WireRecord> Core::Answer(const WireRecord& record) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Request request = ParseRequest(record);
    m_requests.push_back(request);
    if (request.action == kImageAction ? m_bHoldImages : m_bHold) {
        m_held.push_back(request);
        return {};
    }
    return Records(request);
}

void Core::Hold(bool hold) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bHold = hold;
}

int Core::Release() {
    std::vector<WireRecord> answers;
    int released = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const Request& request : m_held)
            for (WireRecord& record : Records(request)) answers.push_back(record);
        released = static_cast<int>(m_held.size());
        m_held.clear();
    }
    if (!answers.empty()) m_controller.SendNow(qmtest::Frame(answers));
    return released;
}

void Core::HoldImages(bool hold) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bHoldImages = hold;
}

void Core::RefuseNext(std::int32_t status) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nRefuse = status;
}

std::vector<Request> Core::Requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

}  // namespace audioservice
