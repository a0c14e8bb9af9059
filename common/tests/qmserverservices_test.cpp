#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/qmserver.h"
#include "common/tests/serverfixture.h"

namespace {

using servertest::StatusLog;

TEST(QMServerServices, ExtractFieldTakesTheFrontUpToTheSeparator) {
    CQMString text("a|bc||d");
    std::vector<std::string> fields;
    for (int i = 0; i < 5; ++i) {
        CQMString field = CQMServer::ExtractField('|', text);
        fields.emplace_back(static_cast<const char*>(field));
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"a", "bc", "", "d", "d"}));
    EXPECT_EQ(std::string(static_cast<const char*>(text)), "d");  // no separator: the text stays
}

// Without a service link of the program (the tablet monitor), both exchanges fail at once.
TEST(QMServerServices, WithoutAServiceLinkBothExchangesFailAtOnce) {
    qmtest::TempRoot root;
    CQMServer server;
    StatusLog log;
    platform::SocketAddress address;
    CQMString challenge;
    EXPECT_EQ(server.LookupAddress(&log, CQMString("Home"), 0, address, challenge), 0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Connecting to Address Server...",
                                                    "ERROR: Cannot connect to Address Server"}));
    log.lines.clear();
    EXPECT_EQ(server.ConnectRelay(&log, CQMString("Home"), challenge), platform::kNoSocket);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"Connecting to Relay Server...", "ERROR: Cannot connect to RelayServer"}));
}

}  // namespace
