// A screen format's pages counted and found by whether they hold controls.
#include <gtest/gtest.h>

#include "varkel/audio/audiointerface.h"

TEST(FormatLayout, PagesWithContentSkipTheEmptyOnesAndEndWithNull) {
    CFormatLayout layout;
    EXPECT_EQ(layout.NPagesWithContent(), 0);
    EXPECT_EQ(layout.PageWithContent(0), nullptr);
    for (int controls : {0, 2, 0, 1}) {
        CWndLayout& page = layout.AddPage();
        for (int i = 0; i < controls; ++i) page.AddControl(new CControlDef);
    }
    EXPECT_EQ(layout.NPages(), 4);
    EXPECT_EQ(layout.NPagesWithContent(), 2);
    EXPECT_EQ(layout.PageWithContent(0), layout.Page(1));
    EXPECT_EQ(layout.PageWithContent(1), layout.Page(3));
    for (int outside : {-1, 2, 9}) EXPECT_EQ(layout.PageWithContent(outside), nullptr) << outside;
}
