#include <gtest/gtest.h>

#include "brevant/pages/lighting/lightingbuttonpanel.h"
#include "brevant/pages/lighting/scenebutton.h"
#include "brevant/pages/lighting/tests/lightingcontrolfixture.h"

namespace {

using lightingtest::Ints;

TEST(ButtonPanelGrid, OneColumnWhileTheRowsFitElseAGridInThePanelsProportions) {
    const struct {
        int n, w, h;
        int columns, rows, height;
    } cases[] = {
        {3, 200, 400, 1, 3, 150},  // 3 x 50 below the height
        {3, 200, 150, 1, 3, 150},  // no longer below: the grid, one column wide
        {7, 600, 200, 2, 4, 200},  // 2 x 4 holds 7; no row is empty
        {1, 600, 40, 2, 1, 40},
        {0, 600, 200, 0, 0, 0},
        {3, 2, 500, 0, 0, 0},      // too narrow for a column: no cells rather than no end
        {3, 100, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const CButtonPanelGrid grid = CButtonPanelGrid::For(c.n, c.w, c.h);
        EXPECT_EQ(grid.columns, c.columns) << c.n << " in " << c.w << "x" << c.h;
        EXPECT_EQ(grid.rows, c.rows) << c.n << " in " << c.w << "x" << c.h;
        if (c.rows) {
            EXPECT_EQ(grid.height, c.height) << c.n << " in " << c.w << "x" << c.h;
        }
    }
}

class ButtonPanelTest : public lightingtest::LightingControlTest {
protected:
    // The panel over the owner and the request it sent.
    CQMWindow* MakePanel(const CQMRect& rect, int styleByte) {
        CControlDef def;
        def.m_type = 179;
        def.m_variant = static_cast<std::int8_t>(styleByte);
        CQMWindow* panel = CreateControl(owner, owner, rect, def, 0, nullptr, 0);
        owner->AddChild(panel);
        request = Received(3356);
        return panel;
    }
    void Answer(const std::vector<int>& types, int cut = 0) {
        CQMMSG reply(request.senderId, 3357);
        reply.PutInt(static_cast<int>(types.size()));
        for (std::size_t i = 0; i < types.size(); ++i) {
            reply.PutInt(500 + static_cast<int>(i));
            reply.PutString(CQMString("Scene"));
            reply.PutInt(types[i]);
        }
        qmtest::WireRecord wire = qmtest::WireRecord::From(reply);
        wire.data.resize(wire.data.size() - static_cast<std::size_t>(cut));
        controller.SendNow(qmtest::Frame({wire}));
        // A marker behind the answer: when it is in, the answer was handled.
        servertest::RecordingSink marker;
        server.AddSink(&marker);
        controller.SendNow(qmtest::Frame({{marker.ID(), 1, {}}}));
        EXPECT_TRUE(PumpUntil([&] { return !marker.messages.empty(); }));
        server.RemoveSink(&marker);
    }
    CSceneButton* SceneAt(CQMWindow* panel, int x, int y) {
        return dynamic_cast<CSceneButton*>(At(panel, x, y));
    }

    qmtest::WireRecord request;
};

TEST_F(ButtonPanelTest, ThePanelAsksWithItsStyleByteAndBuildsTheControlsColumnByColumn) {
    CQMWindow* panel = MakePanel({0, 0, 300, 60}, -3);
    EXPECT_EQ(Ints(request), (std::vector<std::int32_t>{-3}));
    Answer({200, 200, 200});  // 2 x 2 in 300 x 60
    const CButtonPanelGrid grid = CButtonPanelGrid::For(3, 300, 60);
    ASSERT_EQ(grid.columns, 2);
    ASSERT_EQ(grid.rows, 2);
    // Down the first column, then the second.
    for (int i = 0; i < 3; ++i) {
        const CQMRect cell = grid.CellRect(i, 300);
        CSceneButton* button = SceneAt(panel, cell.x + cell.width / 2, cell.y + cell.height / 2);
        ASSERT_NE(button, nullptr) << i;
        EXPECT_EQ(button->GetScreenRect().x, cell.x) << i;
        EXPECT_EQ(button->GetScreenRect().y, cell.y) << i;
    }
    EXPECT_EQ(grid.CellRect(1, 300).x, grid.CellRect(0, 300).x);
    EXPECT_GT(grid.CellRect(1, 300).y, grid.CellRect(0, 300).y);
    EXPECT_GT(grid.CellRect(2, 300).x, grid.CellRect(0, 300).x);
    EXPECT_EQ(SceneAt(panel, 225, 45), nullptr);  // the fourth cell stays empty

    Tap(SceneAt(panel, 10, 10));
    EXPECT_EQ(Ints(Received(3350)), (std::vector<std::int32_t>{500, 0}));
}

TEST_F(ButtonPanelTest, AShortAnswerBuildsNothingAndLaterAnswersAreIgnored) {
    CQMWindow* panel = MakePanel({0, 0, 200, 400}, 0);
    Answer({200, 200}, 2);
    EXPECT_EQ(SceneAt(panel, 100, 25), nullptr);
    Answer({200, 200});  // after the first answer the panel no longer listens
    EXPECT_EQ(SceneAt(panel, 100, 25), nullptr);
}

}  // namespace
