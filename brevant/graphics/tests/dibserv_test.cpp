/*
 * Exercises the cache that hands out drawn faces by key: lookup, memory accounting, purging and
 * reference counts, then the pixels of a few faces. GetImage finds the entry with the same
 * arguments or draws and adds one, and a CDIBRef raises the entry's count while it lives, which
 * keeps the entry from being purged. A later miss can delete an entry that has no reference, so
 * the purging tests compare such old pointers but do not read through them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/dibserv.h"
#include "brevant/graphics/mathtables.h"
#include "brevant/graphics/tests/blitfixture.h"
#include "brevant/graphics/tests/testmetrics.h"
#include "platform/debugoutput.h"

namespace {

using pixeltest::At;
using pixeltest::ExpectPixels;
using pixeltest::Rows;

class DIBServerTest : public ::testing::Test {
protected:
    // Strips of distinct colours with a rim that shows on them.
    void SetUp() override {
        // Both first indices get the same three colours, so the strip tests do not depend on which
        // set is read.
        metrics.stripColours[0][0] = metrics.stripColours[1][0] = RGB(60, 70, 80);
        metrics.stripColours[0][1] = metrics.stripColours[1][1] = RGB(0, 0, 100);
        metrics.stripColours[0][2] = metrics.stripColours[1][2] = RGB(25, 30, 35);
        metrics.rimColour = RGB(50, 50, 50);
    }

    // A plain rimmed gradient; colour tells faces apart.
    CDIBCacheEntry* Gradient(int size, int colour) {
        // With radius, border and fade at 0, entries of one size differ by colour alone and cost
        // the same bytes.
        return server.GetImage(4, size, size, 0, 0, 0, colour, colour, 0, 0);
    }

    CMathTables tables;
    pixeltest::TestMetrics metrics;
    platform::DebugCapture debug;
    // Declared last and so destroyed first, while the tables, metrics and debug capture still
    // exist.
    CDIBServer server;
};

}  // namespace

TEST_F(DIBServerTest, SameKeyGivesTheSameEntryAndReferencesCount) {
    CDIBCacheEntry* entry = server.GetImage(0, 30, 20, 4, 1, 2, 0x102030, 0x405060, 0, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(server.GetImage(0, 30, 20, 4, 1, 2, 0x102030, 0x405060, 0, 0), entry);
    EXPECT_NE(server.GetImage(0, 30, 20, 4, 1, 2, 0x102030, 0x405060, 0, 1), entry);  // the fade differs
    {
        CDIBRef a(entry), b(entry);
        EXPECT_EQ(entry->refCount, 2);
        EXPECT_EQ(a.GetImage(), entry->m_pImage.get());
    }
    // Letting go of the last reference does not delete the entry: it stays in the table and can
    // still be read.
    EXPECT_EQ(entry->refCount, 0);
    EXPECT_EQ(server.GetImage(0, 0, 20, 4, 1, 2, 0, 0, 0, 0), nullptr);
}

TEST_F(DIBServerTest, FacesAreChargedByRowsAndAlphaPlane) {
    struct Case {
        int kind, width, height, radius, border;
        bool alpha;
        std::uint32_t bytes;
    };
    // A radius or a border alone gives kind 0 an alpha plane, while kind 4 has none even with a
    // radius.
    const Case cases[] = {
        {0, 30, 20, 4, 0, true, 1920},    // rows of 32 pixels, 3 bytes each
        {0, 30, 20, 0, 0, false, 1280},   // a plain image: 2 bytes
        {0, 30, 20, 0, 2, true, 1920},
        {4, 30, 20, 4, 0, false, 1280},
        {7, 30, 20, 4, 0, true, 1920},    // unknown kinds are frames
    };
    for (const Case& c : cases) {
        // A fresh server for each case makes the total the cost of that one face: 32 x 20 x 3 =
        // 1920 with an alpha plane, 32 x 20 x 2 = 1280 without.
        CDIBServer one;
        CDIBCacheEntry* entry = one.GetImage(c.kind, c.width, c.height, c.radius, c.border, 1, 0xFF, 0xFF, 8, 0);
        ASSERT_NE(entry, nullptr) << c.kind;
        EXPECT_EQ(entry->m_pImage->GetAlphaDIB() != nullptr, c.alpha) << c.kind << "/" << c.radius;
        EXPECT_EQ(one.GetTotalBytes(), c.bytes) << c.kind << "/" << c.radius;
    }
}

TEST_F(DIBServerTest, MissOverTheThresholdPurgesOldestUnreferencedFaces) {
    // 200 x 200 plain faces cost 80000 bytes: ten of them are 800000.
    std::vector<CDIBCacheEntry*> entries;
    for (int i = 0; i < 10; ++i) entries.push_back(Gradient(200, i));
    ASSERT_EQ(server.GetTotalBytes(), 800000u);
    // Holds the oldest face, which would be the first to go; the purge has to pass over it and
    // carry on with the next.
    CDIBRef held(entries[0]);
    CDIBCacheEntry* fresh = Gradient(200, 99);
    ASSERT_NE(fresh, nullptr);
    // The held face stays; the next four go, leaving 480000, and the new one is added.
    EXPECT_EQ(server.GetTotalBytes(), 560000u);
    EXPECT_EQ(server.GetCount(), 7);
    EXPECT_EQ(Gradient(200, 0), entries[0]);
    // Faces 1 to 4 are gone and asking for one would draw it anew; 5 is the oldest survivor
    // without a reference.
    EXPECT_EQ(Gradient(200, 5), entries[5]);
    // Takes the unreferenced faces whatever the total, so the held one and its 80000 bytes are
    // left.
    server.Purge(true);
    EXPECT_EQ(server.GetCount(), 1);
    EXPECT_EQ(server.GetTotalBytes(), 80000u);
}

TEST_F(DIBServerTest, FullTableOfReferencedFacesAnswersNone) {
    std::vector<std::unique_ptr<CDIBRef>> refs;
    // Each reference sits behind its own pointer, so that one can be dropped alone and a growing
    // vector does not copy or move a CDIBRef.
    for (int i = 0; i < CDIBServer::kCapacity; ++i) refs.push_back(std::make_unique<CDIBRef>(Gradient(4, i)));
    // Colour 1000 has to lie beyond the colours 0 to kCapacity - 1 used above, or this would be a
    // hit.
    EXPECT_EQ(Gradient(4, 1000), nullptr);
    // Once one is let go a new face takes its place, however little memory the table holds.
    refs[3].reset();
    CDIBCacheEntry* entry = Gradient(4, 1000);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(server.GetCount(), CDIBServer::kCapacity);
    // Face 4 is still held, so the replacement must have left its image alone.
    EXPECT_EQ(Gradient(4, 4)->m_pImage.get(), refs[4]->GetImage());
}

TEST_F(DIBServerTest, FrameFacePaintsItsColourAndFadesOut) {
    constexpr COLORREF kFace = RGB(0, 0, 200);
    for (int fade : {0, 255}) {
        // Both colours are kFace, so the gradient is flat and the centre pixel can be compared
        // with one exact value.
        CDIBCacheEntry* entry = server.GetImage(0, 60, 40, 6, 2, 2, kFace, kFace, 8, fade);
        ASSERT_NE(entry, nullptr);
        auto* face = static_cast<CAlphaDIBDC*>(entry->m_pImage->GetAlphaDIB());
        ASSERT_NE(face, nullptr);
        auto background = pixeltest::PatternImage(60, 40, 0, 3);
        background->DrawAlphaImage(face, 0, 0, 0, 0, 60, 40, 16);
        if (fade == 255) {
            // At fade 255 no pixel may change. The background is the pattern of seed 3, so it can
            // be worked out again without a snapshot.
            ExpectPixels("faded-face", Rows(*background), [](int x, int y) { return pixeltest::Pattern(x, y, 3); });
            continue;
        }
        EXPECT_EQ(At(*background, 30, 20), ToRGB565(kFace));
        EXPECT_EQ(At(*background, 0, 0), pixeltest::Pattern(0, 0, 3));  // outside the rounded corner
    }
}

TEST_F(DIBServerTest, VerticalStripWithoutWholeHeightIsTheUnshiftedGradient) {
    // The 0 after the 5 is the whole height. Without one the offset 5 has no effect, and the strip
    // equals one at offset 0 in a whole of 30, its own height.
    CDIBCacheEntry* unplaced = server.GetImage(3, 20, 30, 0, 0, 0, 5, 0, 0, 0);
    CDIBCacheEntry* whole = server.GetImage(3, 20, 30, 0, 0, 0, 0, 30, 0, 0);
    ASSERT_NE(unplaced, nullptr);
    ASSERT_NE(whole, nullptr);
    ExpectPixels("unplaced-strip", Rows(*unplaced->m_pImage), [&](int x, int y) { return At(*whole->m_pImage, x, y); });
}

TEST_F(DIBServerTest, StripRimFlagsDrawTheRimOnThatEdgeOnly) {
    CDIBCacheEntry* none = server.GetImage(1, 20, 10, 0, 0, 0, 0, 0, 0, 0);
    CDIBCacheEntry* left = server.GetImage(1, 20, 10, 0, 0, 0, 0, 0, 0x40, 0);
    ASSERT_NE(none, nullptr);
    ASSERT_NE(left, nullptr);
    int leftDiffers = 0, rightDiffers = 0;
    // The top and bottom rows are left out, so that only the side edges are compared.
    for (int y = 1; y < 9; ++y) {
        leftDiffers += At(*none->m_pImage, 0, y) != At(*left->m_pImage, 0, y);
        rightDiffers += At(*none->m_pImage, 19, y) != At(*left->m_pImage, 19, y);
    }
    EXPECT_GT(leftDiffers, 0);
    EXPECT_EQ(rightDiffers, 0);
}

TEST_F(DIBServerTest, EntryDestroyedWhileReferencedIsReported) {
    auto entry = std::make_unique<CDIBCacheEntry>(CFaceKey{}, std::make_unique<CDIBDC>(4, 4, 0, 0, 0, 0));
    // The count is set by hand because a CDIBRef would outlive the entry here and lower a count in
    // freed memory.
    entry->refCount = 1;
    entry.reset();
    // The match includes a line number, so this fails when the number in the message changes.
    EXPECT_TRUE(debug.Contains(u"dibserv(line 89)"));
}
