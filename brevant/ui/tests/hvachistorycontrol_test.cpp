/*
 * Checks the control that asks the controller for a history and reads the head of the answer, an
 * identifier followed by a count. Answer has to run before Make: it registers the reply and logs
 * in, while the control sends its query as it is constructed. The tests read the data straight
 * after construction, so the reply must have been taken by then.
 */
#include "brevant/ui/hvachistorycontrol.h"

#include <memory>

#include "brevant/ui/controlfactory.h"
#include "brevant/ui/tests/windowhostfixture.h"

namespace {

using qmtest::WireRecord;

// The controller answers the history query with a head built by the test.
class HvacHistoryTest : public hosttest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        MakeHost();
    }
    void Answer(std::vector<std::uint8_t> head) {
        controller.OnRequest(CHvacHistoryControl::kMsgHistoryQuery, [head](const WireRecord& request) {
            return std::vector<WireRecord>{{request.senderId, CHvacHistoryControl::kMsgHistoryQuery + 1, head}};
        });
        LogInToController();
    }
    static std::vector<std::uint8_t> Head(int identifier, int count) {
        std::vector<std::uint8_t> data;
        qmtest::AppendInt32(data, identifier);
        qmtest::AppendInt32(data, count);
        return data;
    }
    std::unique_ptr<CHvacHistoryControl> Make(int value) {
        return std::make_unique<CHvacHistoryControl>(host.get(), CQMRect{0, 0, 200, 100}, value);
    }
};

TEST_F(HvacHistoryTest, AsksForTheHistoryOfItsValueAndReadsTheHead) {
    Answer(Head(42, 3));
    auto control = Make(7);
    WireRecord request;
    ASSERT_TRUE(controller.WaitForRecord(CHvacHistoryControl::kMsgHistoryQuery, &request));
    std::vector<std::uint8_t> value;
    qmtest::AppendInt32(value, 7);
    EXPECT_EQ(request.data, value);
    EXPECT_EQ(control->GetData().GetIdentifier(), 42);
    EXPECT_EQ(control->GetData().GetCount(), 3);
}

TEST_F(HvacHistoryTest, ACountAbove256IsReportedAndNotTaken) {
    // 257 is the first count above the limit; it is dropped, not cut down to 256.
    Answer(Head(42, 257));
    auto control = Make(7);
    EXPECT_EQ(control->GetData().GetCount(), 0);
    EXPECT_TRUE(debug.Contains(u"hvachistorydata"));
}

TEST_F(HvacHistoryTest, AReplyShorterThanItsHeadChangesNothing) {
    std::vector<std::uint8_t> cut = Head(42, 3);
    // Six of the eight bytes hold the whole identifier but only half the count. The identifier is
    // not taken either, so a head counts whole or not at all.
    cut.resize(6);
    Answer(cut);
    auto control = Make(7);
    EXPECT_EQ(control->GetData().GetIdentifier(), CHvacHistoryData::kNoIdentifier);
    EXPECT_EQ(control->GetData().GetCount(), 0);
}

TEST_F(HvacHistoryTest, LayoutsMakeItAsType170WithTheDefinitionsId) {
    Answer(Head(9, 1));
    CControlDef def;
    def.m_type = 170;
    def.m_id = 12;
    // This window is not added to a parent, so the test owns it and frees it.
    std::unique_ptr<CQMWindow> made(CreateControl(nullptr, host.get(), {0, 0, 100, 50}, def, 0, nullptr, 0));
    auto* control = dynamic_cast<CHvacHistoryControl*>(made.get());
    ASSERT_NE(control, nullptr);
    WireRecord request;
    ASSERT_TRUE(controller.WaitForRecord(CHvacHistoryControl::kMsgHistoryQuery, &request));
    std::vector<std::uint8_t> value;
    qmtest::AppendInt32(value, 12);
    EXPECT_EQ(request.data, value);
    EXPECT_EQ(control->GetData().GetIdentifier(), 9);
}

}  // namespace
