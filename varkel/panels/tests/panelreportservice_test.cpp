// What panels report of themselves, as the trace log keeps it.
#include "varkel/panels/panelreportservice.h"
#include "varkel/panels/tests/houseservicesfixture.h"

namespace clientservertest {
namespace {

class PanelReportServiceTest : public HouseServicesTest {
protected:
    // Reads the log afresh on each call, so lines written since the last call count too.
    int TraceCount(const std::string& text) const {
        const std::string log = root.ReadFile(CSystem::kTraceFile);
        int n = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }
};

TEST_F(PanelReportServiceTest, StatusPageReportsAndTextsReachTheLogNamingThePanel) {
    {
        RawClient panel(server->Port());
        ASSERT_TRUE(panel.LogIn(kPassword, "Kitchen panel"));
        // The first field is 4 << 20 = 4194304 bytes. Three equal reports and a changed one must
        // leave two status lines, one for level 100 and one for level 80.
        for (int level : {100, 100, 100, 80}) Send(panel, 0, 26, {4 << 20, level, -55});
        Send(panel, 0, 130, {14, -1});
        SendText(panel, 0, 9501, "qmwindow(line 12: 5.5 Build 115.0 Rel)");
        SendText(panel, 0, 9502, "WARNING %s%n\x1b[2J" + std::string(600, 'x'));
        Send(panel, 3, 110);
        ASSERT_TRUE(panel.Next({111}));  // all before it has been handled
    }
    // The block's end closes the connection, and the panel's leaving is logged some time after
    // that, hence the wait.
    ASSERT_TRUE(qmtest::WaitUntil([&] { return Traced("left; its last status"); }));
    EXPECT_EQ(TraceCount("(Kitchen panel): status: free memory 4194304 bytes, level 100, signal -55"), 1);
    // The colon after the name keeps the leaving line, which repeats level 80, out of this count.
    EXPECT_EQ(TraceCount("(Kitchen panel): status: free memory 4194304 bytes, level 80"), 1);
    EXPECT_TRUE(Traced("(Kitchen panel): page report 14, -1"));
    EXPECT_TRUE(Traced("(Kitchen panel): assertion: qmwindow(line 12: 5.5 Build 115.0 Rel)"));
    // The cut falls after 512 characters as sent. The escape character counts as one of the 16
    // before the x's, although it is logged as four, so 496 of the 600 x's stay.
    EXPECT_TRUE(Traced("(Kitchen panel): trace: WARNING %s%n\\x1b[2J" + std::string(512 - 16, 'x') + "..."));
    EXPECT_TRUE(Traced("(Kitchen panel) left; its last status: free memory 4194304 bytes, level 80, signal -55"));
}

TEST_F(PanelReportServiceTest, AFloodOfTracesGivesSixtyLinesAndTheCountDropped) {
    {
        RawClient panel(server->Port());
        ASSERT_TRUE(panel.LogIn(kPassword, "Hall panel"));
        for (int i = 0; i < 1000; ++i) SendText(panel, 0, 9502, "tick " + std::to_string(i));
        Send(panel, 3, 110);
        ASSERT_TRUE(panel.Next({111}));
    }
    ASSERT_TRUE(qmtest::WaitUntil([&] { return Traced("more reports were dropped"); }));
    EXPECT_EQ(TraceCount("(Hall panel): trace: tick "), 60);
    // 1000 texts less the 60 logged leave 940.
    EXPECT_TRUE(Traced("(Hall panel): 940 more reports were dropped"));
}

}  // namespace
}  // namespace clientservertest
