#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tests/support/fakecontroller.h"
#include "tests/support/photorecords.h"
#include "tests/support/wirerecord.h"

// The controller's picture library as the fake controller serves it to a panel: the album tree
// (11016, answered with 11017) and one JPEG per image request (11054, answered with
// 11000). A test may hold the image answers back, release them, or drop them.
namespace photolibrary {

// One image request as the panel sent it.
struct Request {
    std::int16_t sender;
    std::vector<std::int32_t> values;  // sink, width, height, album, index, extra
};

// The JPEG that answers a request.
using Picker = std::function<std::vector<std::uint8_t>(const Request&)>;

class Core {
public:
    Core(qmtest::FakeController& controller, Album root, Picker pick);

    void Hold(bool hold);
    // Answers the oldest n held requests (all with -1); how many it answered.
    int Release(int n = -1);
    // Forgets the held requests without answering.
    void DropHeld();
    std::vector<Request> Requests() const;
    int Held() const;

    std::vector<qmtest::WireRecord> AnswerTree(const qmtest::WireRecord& request) const;
    std::vector<qmtest::WireRecord> AnswerImage(const qmtest::WireRecord& request);

private:
    qmtest::FakeController& m_controller;
    Album m_root;
    Picker m_pick;
    mutable std::mutex m_mutex;
    bool m_bHold = false;
    std::vector<qmtest::WireRecord> m_held;
    std::vector<Request> m_requests;
};

class Server {
public:
    // Every picture is answered with the same JPEG.
    Server(qmtest::FakeController& controller, Album root, std::vector<std::uint8_t> jpeg);
    Server(qmtest::FakeController& controller, Album root, Picker pick);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    void Hold(bool hold) { m_pCore->Hold(hold); }
    int Release(int n = -1) { return m_pCore->Release(n); }
    void DropHeld() { m_pCore->DropHeld(); }
    std::vector<Request> Requests() const { return m_pCore->Requests(); }
    int Held() const { return m_pCore->Held(); }

private:
    qmtest::FakeController& m_controller;
    std::shared_ptr<Core> m_pCore;
};

}  // namespace photolibrary
