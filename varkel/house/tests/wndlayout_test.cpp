// A layout as a panel reads it: the count, then each control definition in the panel's layout.
#include <gtest/gtest.h>

#include "common/qmmsg.h"
#include "varkel/house/wndlayout.h"

namespace {

TEST(WndLayout, ControlsGoOutInThePanelsRecordLayout) {
    CWndLayout layout;
    CQ8WRect rect = CQ8WRect(0, 0, 256, 256).CreateYSection(2, 7, 1);
    rect.Inset(1, 1);
    EXPECT_EQ(rect, CQ8WRect(1, 73, 254, 33));
    auto* control = new CControlDef(rect, 185, 42, "Line", 0, 1);
    control->m_nLine = 1;
    control->m_bSelected = 1;
    layout.AddControl(control);
    CQMMSG msg(0, 4725);
    ASSERT_EQ(layout.LoadControls(&msg, 0), 1);
    msg.ResetRead();
    EXPECT_EQ(msg.X_GetInt(), 1);
    EXPECT_EQ(msg.X_GetInt(), 185);
    EXPECT_EQ(msg.X_GetInt(), 42);
    CQMString caption = msg.GetString();
    EXPECT_TRUE(caption == "Line");
    // Grid coordinates: the same value in the lane of every screen layout class.
    EXPECT_EQ(msg.X_GetInt(), 0x01010101);
    EXPECT_EQ(msg.X_GetInt(), 73 * 0x01010101);
    EXPECT_EQ(static_cast<std::uint32_t>(msg.X_GetInt()), 0xFEFEFEFEu);
    EXPECT_EQ(msg.X_GetInt(), 33 * 0x01010101);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(msg.X_GetInt(), 0);  // colours
    std::uint8_t styles[8];
    for (std::uint8_t& style : styles) msg.GetBYTE(&style);
    EXPECT_EQ(styles[7], 1);  // the variant marks the selected line
    std::int16_t line = 0, skipped = 0;
    msg.GetShort(&line);
    msg.GetShort(&skipped);
    EXPECT_EQ(line, 1);
    EXPECT_TRUE(msg.GetString().IsEmpty());
    EXPECT_EQ(msg.X_GetInt(), 0x4 | 0x20 | 0x40 | 0x80 | 0x100);  // the theme's style
    EXPECT_FALSE(msg.Error());
    EXPECT_EQ(msg.Position(), msg.DataSize());
}

TEST(WndLayout, PresentationFieldsGoInTheirPlacesAndTakeTheThemesPlace) {
    CControlDef control(CQ8WRect(10, 20, 30, 40), 100, 7, "Text", 0x800, 1);
    control.SetFaceColor(0xAFFF10);
    control.SetFontSize(24);
    control.m_textFormat = 18;
    control.m_style2 = 3;
    control.m_text2 = "TRANSPORT\\ICON32RIGHT";
    CQMMSG msg(0, 4725);
    ASSERT_EQ(control.Write(&msg, 0), 1);
    msg.ResetRead();
    for (int i = 0; i < 2; ++i) msg.X_GetInt();
    msg.GetString();
    for (int i = 0; i < 4; ++i) msg.X_GetInt();
    for (int expected : {0, 0, 0, 0x10, 0xFF, 0xAF}) EXPECT_EQ(msg.X_GetInt(), expected);  // text, face: r, g, b
    std::uint8_t styles[8];
    for (std::uint8_t& style : styles) msg.GetBYTE(&style);
    EXPECT_EQ(styles[0], 24);  // font size
    EXPECT_EQ(styles[1], 18);  // text format
    EXPECT_EQ(styles[2], 3);
    std::int16_t value = 0, skipped = 0;
    msg.GetShort(&value);
    msg.GetShort(&skipped);
    EXPECT_TRUE(msg.GetString() == "TRANSPORT\\ICON32RIGHT");
    // Colours and font size are the control's own now; corners, edges and bevels the theme's.
    EXPECT_EQ(msg.X_GetInt(), 0x800 | 0x20 | 0x40 | 0x80);
    EXPECT_EQ(msg.Position(), msg.DataSize());
}

}  // namespace
