#include "varkel/links/dwyrneltcpgateway.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/netaudiodrv/sim/fakecontentgateway.h"
#include "platform/clock.h"
#include "varkel/runtime/qmcritical.h"

namespace {

constexpr std::int16_t kSender = 0x1234;
constexpr std::int16_t kLogin = 18000;
constexpr std::int16_t kLoginReply = 18001;
constexpr std::int16_t kSilent = 18100;

// A component that asks the gateway; what it heard, and on which thread.
class CAskingClient : public CDwyrnelCommunicatorClient {
public:
    void OnDwyrnelReply(CQMMSG* reply) override {
        std::int32_t value = 0;
        reply->GetInt(&value);
        {
            CQMCriticalLock held(lock, __FILE__, __LINE__);
            answered = 1;
        }
        std::lock_guard<std::mutex> guard(m_mutex);
        replies.push_back({reply->MessageID(), reply->SenderID(), value});
        replyThread = std::this_thread::get_id();
        m_changed.notify_all();
    }
    void OnDwyrnelTimeout(int sender) override {
        std::lock_guard<std::mutex> guard(m_mutex);
        timeouts.push_back(sender);
        m_changed.notify_all();
    }
    // Waits (real time, bounded) until so many replies and time-outs came.
    bool WaitFor(std::size_t nReplies, std::size_t nTimeouts) {
        std::unique_lock<std::mutex> guard(m_mutex);
        return m_changed.wait_for(guard, std::chrono::seconds(5),
                                  [&] { return replies.size() >= nReplies && timeouts.size() >= nTimeouts; });
    }
    std::size_t NTimeouts() {
        std::lock_guard<std::mutex> guard(m_mutex);
        return timeouts.size();
    }

    struct Reply {
        std::int16_t message;
        std::int16_t sender;
        std::int32_t value;
    };
    CQMCritical lock;
    int answered = 0;
    std::vector<Reply> replies;
    std::vector<int> timeouts;
    std::thread::id replyThread;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
};

CQMMSG Request(std::int16_t message, std::int32_t value) {
    CQMMSG request(kSender, message);
    request.PutInt(value);
    return request;
}

class DwyrnelTcpGatewayTest : public ::testing::Test {
protected:
    DwyrnelTcpGatewayTest() {
        CQMMSG reply(0, kLoginReply);
        reply.PutInt(77);
        host.On(kLogin, reply);
        CDwyrnelGateway::Install(&gateway);
    }
    ~DwyrnelTcpGatewayTest() override {
        gateway.Forget(client);
        CDwyrnelGateway::Install(nullptr);
    }

    platform::FakeClock clock;
    qmtest::FakeContentGateway host;
    CDwyrnelTcpGateway gateway{host.Address()};
    CAskingClient client;
};

TEST_F(DwyrnelTcpGatewayTest, ARecordReachesTheHostAndItsAnswerTheClientOnTheGatewaysThread) {
    CQMMSG request = Request(kLogin, 5);
    client.CallDwyrnel(&request, 60);
    std::unique_ptr<CQMMSG> received;
    ASSERT_TRUE(host.WaitForRequest(&received));
    EXPECT_EQ(received->MessageID(), kLogin);
    EXPECT_EQ(received->SenderID(), kSender);
    std::int32_t value = 0;
    received->ResetRead();
    received->GetInt(&value);
    EXPECT_EQ(value, 5);
    ASSERT_TRUE(client.WaitFor(1, 0));
    EXPECT_EQ(client.replies[0].message, kLoginReply);
    EXPECT_EQ(client.replies[0].sender, kSender);
    EXPECT_EQ(client.replies[0].value, 77);
    EXPECT_NE(client.replyThread, std::this_thread::get_id());
    EXPECT_TRUE(client.timeouts.empty());
}

TEST_F(DwyrnelTcpGatewayTest, ARequestWithoutAnAnswerTimesOutWithItsSenderAfterItsSeconds) {
    CQMMSG request = Request(kSilent, 1);
    client.CallDwyrnel(&request, 60);
    ASSERT_TRUE(host.WaitForRequest(nullptr));
    clock.Advance(59999);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(client.NTimeouts(), 0u);
    clock.Advance(1);
    ASSERT_TRUE(client.WaitFor(0, 1));
    EXPECT_EQ(client.timeouts[0], kSender);
}

TEST_F(DwyrnelTcpGatewayTest, AskDwyrnelReturnsOnceTheFlagIsSetOrFailsAtSixtySeconds) {
    CQMMSG login = Request(kLogin, 1);
    client.answered = 1;  // cleared before the request goes
    EXPECT_EQ(client.AskDwyrnel(&login, &client.lock, &client.answered), 1);

    CQMMSG silent = Request(kSilent, 2);
    std::atomic<int> result{-1};
    std::thread asking([&] { result = client.AskDwyrnel(&silent, &client.lock, &client.answered); });
    ASSERT_TRUE(host.WaitForRequest(nullptr));
    ASSERT_TRUE(host.WaitForRequest(nullptr));
    clock.Advance(59000);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(result, -1);
    clock.Advance(1000);
    asking.join();
    EXPECT_EQ(result, 0);
}

TEST(DwyrnelTcpGatewayLinkTest, WithoutAHostEveryCallFailsNamingTheSetting) {
    CDwyrnelTcpGateway gateway{""};
    CDwyrnelGateway::Install(&gateway);
    CAskingClient client;
    CQMMSG request = Request(kLogin, 1);
    try {
        client.CallDwyrnel(&request, 60);
        ADD_FAILURE() << "sent without a host";
    } catch (const CDwyrnelError& error) {
        EXPECT_NE(std::string(error.what()).find("Dwyrnel Host"), std::string::npos) << error.what();
    }
    CDwyrnelGateway::Install(nullptr);
}

TEST(DwyrnelTcpGatewayLinkTest, AHostThatCannotBeReachedLetsTheRequestTimeOut) {
    platform::FakeClock clock;
    const std::string address = [] {
        qmtest::FakeContentGateway gone;
        return gone.Address();
    }();
    CDwyrnelTcpGateway gateway{address};
    CDwyrnelGateway::Install(&gateway);
    {
        CAskingClient client;
        CQMMSG request = Request(kLogin, 1);
        client.CallDwyrnel(&request, 10);
        clock.Advance(10000);
        EXPECT_TRUE(client.WaitFor(0, 1));
    }
    CDwyrnelGateway::Install(nullptr);
}

}  // namespace
