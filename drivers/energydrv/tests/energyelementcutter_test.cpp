#include "drivers/energydrv/energyelementcutter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kTags{"<LiveData>", "<History>", "<LoadProfileConfig>", "<UtilitySettings>",
                                     "<SystemSettings>"};

CEnergyElementCutter::Cut Take(CEnergyElementCutter& cutter, const std::string& chunk) {
    return cutter.Take(reinterpret_cast<const std::uint8_t*>(chunk.data()), static_cast<int>(chunk.size()), kTags);
}

TEST(EnergyElementCutter, CutsAnElementBehindAHeaderOnceItsEndTagArrives) {
    CEnergyElementCutter cutter;
    EXPECT_FALSE(Take(cutter, "HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n\r\n<?xml version=\"1.0\"?>\n<Hist").element);
    EXPECT_FALSE(Take(cutter, "ory><SECOND><POWER>1520</POW").element);
    EXPECT_EQ(cutter.CurrentTag(), "<History>");
    EXPECT_EQ(cutter.Fill(), static_cast<int>(std::string("<History><SECOND><POWER>1520</POW").size()));
    EXPECT_FALSE(Take(cutter, "ER></SECOND></Hist").element);
    EXPECT_EQ(Take(cutter, "ory>\r\n").element.value_or(""), "<History><SECOND><POWER>1520</POWER></SECOND></History>");
    EXPECT_EQ(cutter.Fill(), 2);  // the bytes after the element stay
}

TEST(EnergyElementCutter, EachChunkCutsAtMostOneElement) {
    CEnergyElementCutter cutter;
    EXPECT_EQ(Take(cutter, "<LiveData>1</LiveData><History>2</History>").element.value_or(""), "<LiveData>1</LiveData>");
    // The second waits for the next chunk, which cuts it even when it brings nothing of its own.
    EXPECT_EQ(Take(cutter, "\n").element.value_or(""), "<History>2</History>");
    EXPECT_FALSE(Take(cutter, "\n").element);
}

TEST(EnergyElementCutter, TheFirstTagOfTheListWinsAndTheBytesBeforeItGo) {
    CEnergyElementCutter cutter;
    // "<LiveData>" comes first in the list, so it is the element looked for, though "<History>"
    // stands earlier in the bytes.
    EXPECT_EQ(Take(cutter, "junk<History>h</History><LiveData>l</LiveData>").element.value_or(""),
              "<LiveData>l</LiveData>");
    EXPECT_EQ(cutter.Fill(), 0);
    // Unknown elements are never cut; they stay until a known tag comes.
    EXPECT_FALSE(Take(cutter, "<Other>1</Other>").element);
    EXPECT_EQ(cutter.Fill(), 16);
}

TEST(EnergyElementCutter, AFloodWithoutATagDropsTheHeldBytesAndTheLinkGoesOn) {
    CEnergyElementCutter cutter;
    const std::string junk(4096, 'x');
    int dropped = 0;
    for (int i = 0; i < 8; ++i) dropped += Take(cutter, junk).nDropped;
    EXPECT_EQ(dropped, 7 * 4096);  // 28672 held, the eighth chunk would reach 29000
    EXPECT_EQ(cutter.Fill(), 4096);
    EXPECT_EQ(Take(cutter, "<LiveData>ok</LiveData>").element.value_or(""), "<LiveData>ok</LiveData>");
    // One chunk larger than the buffer keeps only what fits of its end.
    const std::string huge = std::string(40000, 'y') + "<History>";
    const auto cut = Take(cutter, huge);
    EXPECT_FALSE(cut.element);
    EXPECT_EQ(cut.nDropped, static_cast<int>(huge.size()) - (CEnergyElementCutter::kSize - 1));
    EXPECT_EQ(cutter.Fill(), 9);
    EXPECT_EQ(Take(cutter, "</History>").element.value_or(""), "<History></History>");
}

}  // namespace
