#include "brevant/core/controldef.h"

#include <gtest/gtest.h>

#include "brevant/core/tests/controldefrecord.h"
#include "common/widetext.h"

namespace {

using deftest::Def;
using deftest::Received;

TEST(ControlDef, ReadsEveryFieldInWireOrder) {
    Def d;
    d.type = 123;
    d.id = -7;
    d.caption = "Porch";
    d.x = 10, d.y = 20, d.width = 30, d.height = 40;
    d.text = {1, 2, 3};
    d.face = {200, 100, 50};
    d.style = {24, -1, 5, 6, 7, 8, 9, -3};
    d.value = -300;
    d.text2 = "lamp.png";
    d.flags = 0x904;
    std::vector<std::uint8_t> bytes;
    deftest::AppendDef(bytes, d);
    Received record(bytes);
    CControlDef def;
    ASSERT_EQ(def.Read(record.get(), 0), 1);
    EXPECT_EQ(def.m_type, 123);
    EXPECT_EQ(def.m_id, -7);
    EXPECT_EQ(WideText(def.m_caption), u"Porch");
    EXPECT_EQ((std::vector<int>{def.m_x, def.m_y, def.m_width, def.m_height}), (std::vector<int>{10, 20, 30, 40}));
    EXPECT_EQ(def.m_textColor, RGB(1, 2, 3));
    EXPECT_EQ(def.m_faceColor, RGB(200, 100, 50));
    EXPECT_EQ((std::vector<int>{def.m_fontSize, def.m_textFormat, def.m_style2, def.m_windowOption, def.m_cornerRadius,
                                def.m_edgeWidth, def.m_bevelWidth, def.m_variant}),
              (std::vector<int>{24, -1, 5, 6, 7, 8, 9, -3}));
    EXPECT_EQ(def.m_value, -300);
    EXPECT_EQ(WideText(def.m_text2), u"lamp.png");
    EXPECT_EQ(def.m_flags, 0x904);
    EXPECT_EQ(record->Position(), record->DataSize());
}

TEST(ControlDef, EachLayoutClassReadsItsOwnLaneOfTheCoordinates) {
    struct Case {
        int layoutClass;
        int expected;
    };
    // lanes: low 80, second 200, third 33, top 7
    const std::int32_t word = 7 << 24 | 33 << 16 | 200 << 8 | 80;
    for (const Case& c : {Case{0, 80}, Case{1, 200}, Case{2, 200}, Case{3, 80}, Case{5, 80}, Case{10, 33}}) {
        Def d;
        d.x = d.y = d.width = d.height = word;
        std::vector<std::uint8_t> bytes;
        deftest::AppendDef(bytes, d);
        Received record(bytes);
        CControlDef def;
        def.Read(record.get(), c.layoutClass);
        EXPECT_EQ((std::vector<int>{def.m_x, def.m_y, def.m_width, def.m_height}),
                  (std::vector<int>(4, c.expected)))
            << "layout class " << c.layoutClass;
    }
}

TEST(ControlDef, AShortRecordReadsWhatItHoldsAndSaysSo) {
    Def d;
    d.type = 149;
    d.id = 12;
    std::vector<std::uint8_t> bytes;
    deftest::AppendDef(bytes, d);
    bytes.resize(bytes.size() - 3);  // the flags cut off
    Received record(bytes);
    CControlDef def;
    EXPECT_EQ(def.Read(record.get(), 0), 0);
    EXPECT_EQ(def.m_type, 149);
    EXPECT_EQ(def.m_id, 12);
    EXPECT_EQ(def.m_flags, 0);
}

TEST(ControlDef, ACountBeyondTheBytesStopsAtTheFirstDefinitionNotThereWhole) {
    Def a, b;
    a.id = 1;
    b.id = 2;
    std::vector<std::uint8_t> bytes = deftest::LayoutData({a, b}, 0x7FFFFFFF);
    bytes.resize(bytes.size() - 10);
    Received record(bytes);
    const CControlDefList defs = ReadControlDefs(record.get(), 0);
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0].m_id, 1);
    Received empty({});
    EXPECT_TRUE(ReadControlDefs(empty.get(), 0).empty());
}

CControlDef Grid(int type, int x, int y, int w, int h) {
    CControlDef def;
    def.m_type = type;
    def.m_x = x, def.m_y = y, def.m_width = w, def.m_height = h;
    return def;
}

TEST(ControlDef, RectanglesOverlapWhenTheirEdgesTouch) {
    const CControlDef box = Grid(100, 10, 10, 10, 10);
    EXPECT_TRUE(box.Overlaps(Grid(100, 20, 20, 5, 5)));  // corner to corner
    EXPECT_TRUE(box.Overlaps(Grid(100, 0, 0, 10, 10)));
    EXPECT_TRUE(box.Overlaps(Grid(100, 12, 12, 1, 1)));  // inside
    EXPECT_FALSE(box.Overlaps(Grid(100, 21, 10, 5, 5)));
    EXPECT_FALSE(box.Overlaps(Grid(100, 10, 0, 5, 9)));
    EXPECT_FALSE(box.Overlaps(Grid(100, 12, 12, -1, 3)));
}

TEST(ControlDef, TheGroupOfADefinitionIsTheLastOverlappingType153) {
    CControlDefList list{Grid(153, 0, 0, 100, 100), Grid(124, 10, 10, 20, 20), Grid(153, 5, 5, 30, 30),
                         Grid(153, 200, 200, 10, 10), Grid(100, 0, 0, 255, 255)};
    EXPECT_EQ(FindGroupFor(&list, list[1]), &list[2]);
    EXPECT_EQ(FindGroupFor(&list, list[2]), &list[0]);  // never itself
    EXPECT_EQ(FindGroupFor(&list, Grid(124, 240, 240, 5, 5)), nullptr);
    EXPECT_EQ(FindGroupFor(nullptr, list[1]), nullptr);
}

}  // namespace
