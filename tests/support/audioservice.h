#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/fakecontroller.h"
#include "tests/support/wirerecord.h"

// A small audio service tree the fake controller serves to the panel's service browser: it
// answers browse requests (4052) for a level, by opening a row or by going to a level, with the
// whole level listing (4053: status, the path from the root, the rows), and image requests
// (action 3) with the row's picture (4053: size, two values, type, data) at the asking row's
// sink. Play and add requests are only noted. A test may hold listings or pictures back and
// release them,
// refuse the next level, and read every request the panel sent.
namespace audioservice {

// Service row flags as the controller sends them.
enum : std::int32_t {
    kContainer = 0x01, kPlayable = 0x02, kAddable = 0x04, kSearch = 0x08, kImage = 0x10,
    kSpaceAbove = 0x20, kSpaceBelow = 0x40, kMasked = 0x80, kHeading = 0x400
};

struct Row {
    std::int32_t id = 0;
    std::int32_t flags = 0;
    std::string text;
    std::int32_t indent = 0;
    std::vector<std::uint8_t> image;  // encoded picture of rows with kImage
    std::int32_t imageType = 2;
};

// A container row's id is the id of the level it opens; the root level has id 0.
struct Level {
    std::int32_t id = 0;
    std::string name;
    std::int32_t parent = -1;  // id of the level above; -1 for the root
    std::vector<Row> rows;
};

struct Request {
    std::int16_t sender = 0;
    std::int32_t serviceId = 0;
    std::int32_t levelId = 0;
    std::int32_t rowId = 0;
    std::int32_t action = 0;
    std::u16string text;
    std::int32_t currentRowId = 0;
    bool operator==(const Request&) const = default;
};
// For test failures: the fields in order.
void PrintTo(const Request& request, std::ostream* out);

// What the controller's thread answers from; shared with the responders so that an answer still
// running when the test ends finds it alive.
class Core {
public:
    Core(qmtest::FakeController& controller, std::vector<Level> levels);

    // Listings, or picture replies, are kept instead of answered until released.
    void Hold(bool hold);
    void HoldImages(bool hold);
    int Release();
    // The next listing is answered with this status and nothing else.
    void RefuseNext(std::int32_t status);
    std::vector<Request> Requests() const;

    // The listing of the level with its path from the root, to the sender.
    qmtest::WireRecord Listing(std::int16_t sender, std::int32_t levelId) const;
    static qmtest::WireRecord Image(std::int16_t sender, const Row& row);
    std::vector<qmtest::WireRecord> Answer(const qmtest::WireRecord& request);

private:
    const Level* FindLevel(std::int32_t id) const;
    const Row* FindRow(std::int32_t id) const;
    std::vector<qmtest::WireRecord> Records(const Request& request);

    qmtest::FakeController& m_controller;
    std::vector<Level> m_levels;
    mutable std::mutex m_mutex;
    bool m_bHold = false;
    bool m_bHoldImages = false;
    std::vector<Request> m_held;
    std::int32_t m_nRefuse = 0;
    std::vector<Request> m_requests;
};

class Server {
public:
    Server(qmtest::FakeController& controller, std::vector<Level> levels);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    void Hold(bool hold) { m_pCore->Hold(hold); }
    void HoldImages(bool hold) { m_pCore->HoldImages(hold); }
    int Release() { return m_pCore->Release(); }
    void RefuseNext(std::int32_t status) { m_pCore->RefuseNext(status); }
    std::vector<Request> Requests() const { return m_pCore->Requests(); }
    qmtest::WireRecord Listing(std::int16_t sender, std::int32_t levelId) const {
        return m_pCore->Listing(sender, levelId);
    }

private:
    qmtest::FakeController& m_controller;
    std::shared_ptr<Core> m_pCore;
};

// The request's fields, or an empty sender and all zeros when the record is not a whole 4052.
Request ParseRequest(const qmtest::WireRecord& record);

}  // namespace audioservice
