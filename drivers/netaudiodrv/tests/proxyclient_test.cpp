// The ProxyClient base on the content gateway, in process: a request goes out with its time-out,
// and the reply and the time-out come back to the service.
#include <gtest/gtest.h>

#include "drivers/netaudiodrv/internetaudioserviceproxyclient.h"
#include "drivers/netaudiodrv/tests/servicefixture.h"
#include "tests/support/fakedwyrnelgateway.h"

namespace netaudiotest {
namespace {

// Sends requests to a fake gateway through CallDwyrnel and checks that the answers come back
// through the two callbacks. The service here stubs the browse and play calls and records the
// first int of each reply and the sender id of each time-out. The gateway keeps requests by index,
// so a test picks which one to answer, even after the service that sent it is gone.
class TestProxyService : public CInternetAudioServiceProxyClient {
public:
    explicit TestProxyService(CAudioSystem* system)
        : CInternetAudioServiceProxyClient(CQMString("TestProxyService"), 1007, system) {}

    void ReleaseItem(int) override {}
    int BrowseList(int, int, CServerClient*, std::int16_t, int, const CQMString&, int) override { return 1; }
    int PlayListItem(int, int, CServerClient*, std::int16_t) override { return 1; }
    int HandleAction2(int, int, CServerClient*, std::int16_t) override { return 1; }
    int HandleAction3(int, int, CServerClient*, std::int16_t) override { return 1; }
    void OnDwyrnelReply(CQMMSG* reply) override { replies.push_back(reply->X_GetInt()); }
    void OnDwyrnelTimeout(int sender) override { timeouts.push_back(sender); }

    std::vector<int> replies;
    std::vector<int> timeouts;
};

class ProxyClientTest : public ServiceTest {
protected:
    qmtest::FakeDwyrnelGateway gateway;
};

TEST_F(ProxyClientTest, ARequestGoesToTheGatewayAndItsReplyOrTimeOutComesBack) {
    TestProxyService proxy(recorder);
    CQMMSG request(31, 18110);
    request.PutInt(1007);
    proxy.CallDwyrnel(&request, 60);
    ASSERT_EQ(gateway.Count(), 1);
    EXPECT_EQ(gateway.TimeoutSeconds(0), 60);
    CQMMSG sent = gateway.Message(0);
    EXPECT_EQ(sent.MessageID(), 18110);
    EXPECT_EQ(sent.X_GetInt(), 1007);
    CQMMSG reply(31, 18111);
    reply.PutInt(5);
    gateway.Reply(0, reply);
    EXPECT_EQ(proxy.replies, std::vector<int>{5});

    proxy.CallDwyrnel(&request, 60);
    // This is the second request, so its index is 1, but the callback gets the sender id 31 from
    // the request, not the index.
    gateway.TimeOut(1);
    EXPECT_EQ(proxy.timeouts, std::vector<int>{31});

    // A gateway that cannot take the request makes CallDwyrnel throw to its caller; neither
    // callback is used for this.
    gateway.failure = "no content gateway";
    EXPECT_THROW(proxy.CallDwyrnel(&request, 60), CDwyrnelError);
}

TEST_F(ProxyClientTest, NothingReachesAServiceThatIsGone) {
    {
        // The inner scope destroys the service while the gateway still holds its request 0. The
        // reply and the time-out below must then be dropped and not delivered to the destroyed
        // object.
        TestProxyService proxy(recorder);
        CQMMSG request(32, 18110);
        proxy.CallDwyrnel(&request, 60);
    }
    CQMMSG reply(32, 18111);
    reply.PutInt(1);
    gateway.Reply(0, reply);
    gateway.TimeOut(0);
    // Nothing is left to inspect, so getting this far without a crash is the result.
    SUCCEED();
}

}  // namespace
}  // namespace netaudiotest
