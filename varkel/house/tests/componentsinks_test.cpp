// A component's sinks: clients that follow its own records through the server host.
#include <gtest/gtest.h>

#include "common/qmmsg.h"
#include "varkel/house/systemcomponent.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

namespace {

// The record ids, 7 and 8, are the sender ids under which the panel follows the component; one
// client may follow under several.
TEST(ComponentSinks, EachSinkIsReachedOnceAndAClientThatWentAwayIsDropped) {
    CSystemComponent component(nullptr);
    CServerClient panel(1), gone(2);
    CServerHost::AddClient(&panel);
    component.AddComponentSink(&panel, 7);
    // The same client and id again adds nothing, and the null client below is refused, so five
    // calls leave three sinks.
    component.AddComponentSink(&panel, 7);
    component.AddComponentSink(&panel, 8);
    component.AddComponentSink(&gone, 7);
    component.AddComponentSink(nullptr, 9);
    EXPECT_EQ(component.NComponentSinks(), 3);
    CQMMSG record(0, 12505);
    record.PutInt(42);
    // Two of the three sinks are reached: panel under 7 and under 8. gone was never added to the
    // host, so it is not counted.
    EXPECT_EQ(component.SendToComponentSinks(record), 2);
    EXPECT_EQ(component.NComponentSinks(), 2) << "the client the host does not know is dropped";
    const auto received = panel.Received();
    ASSERT_EQ(received.size(), 2u);
    // Records arrive in the order the sinks were added, so the second carries id 8.
    EXPECT_EQ(reinterpret_cast<const QMT_HEADER*>(received[1].data())->nSenderID, 8);
    component.RemoveComponentSink(&panel, 8);
    EXPECT_EQ(component.NComponentSinks(), 1);
    component.RemoveComponentSinks(&panel);
    EXPECT_EQ(component.NComponentSinks(), 0);
    // The host's client list is static, so panel leaves it before going out of scope.
    CServerHost::RemoveClient(&panel);
}

TEST(ComponentSinks, TheServerHostRecordsTheRefreshItIsAskedFor) {
    // The log is shared by the whole program; clearing it first keeps an earlier call from
    // satisfying the check.
    CCallLog::Clear();
    CCallLog::Enable(true);
    CServerHost::RefreshClients(127, 0);
    EXPECT_TRUE(CCallLog::Contains("RefreshClients(127, 0)"));
    CCallLog::Enable(false);
}

}  // namespace
