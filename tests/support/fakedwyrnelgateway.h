#pragma once
#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "varkel/links/dwyrnelcommunicatorclient.h"

namespace qmtest {

// The content-service gateway as a test scripts it, installed for its lifetime: it records each
// request with the client that sent it (or throws, when told to fail), and the test answers a
// request, or lets it time out, when it chooses.
class FakeDwyrnelGateway : public CDwyrnelGateway {
public:
    struct Request {
        CDwyrnelCommunicatorClient* client;
        CQMMSG message;
        int timeoutSeconds;
    };

    FakeDwyrnelGateway() { Install(this); }
    ~FakeDwyrnelGateway() override { Install(nullptr); }

    void Call(CDwyrnelCommunicatorClient& client, const CQMMSG& request, int timeoutSeconds) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!failure.empty()) throw CDwyrnelError(failure);
        m_requests.push_back(std::make_unique<Request>(Request{&client, request, timeoutSeconds}));
    }
    void Forget(CDwyrnelCommunicatorClient& client) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& request : m_requests)
            if (request->client == &client) request->client = nullptr;
    }

    int Count() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<int>(m_requests.size());
    }
    // A copy of request i, read from its start.
    CQMMSG Message(int i) {
        std::lock_guard<std::mutex> lock(m_mutex);
        CQMMSG copy(m_requests.at(static_cast<std::size_t>(i))->message);
        copy.ResetRead();
        return copy;
    }
    int TimeoutSeconds(int i) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests.at(static_cast<std::size_t>(i))->timeoutSeconds;
    }
    // Delivers a reply, or the time-out, for request i to the client that sent it.
    void Reply(int i, CQMMSG& reply) {
        if (CDwyrnelCommunicatorClient* client = Client(i)) {
            reply.ResetRead();
            client->OnDwyrnelReply(&reply);
        }
    }
    void TimeOut(int i) {
        const int sender = Message(i).SenderID();
        if (CDwyrnelCommunicatorClient* client = Client(i)) client->OnDwyrnelTimeout(sender);
    }

    // When not empty, every call throws with this text.
    std::string failure;

private:
    CDwyrnelCommunicatorClient* Client(int i) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests.at(static_cast<std::size_t>(i))->client;
    }

    std::mutex m_mutex;
    std::vector<std::unique_ptr<Request>> m_requests;
};

}  // namespace qmtest
