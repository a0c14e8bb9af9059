/*
 * Checks CAudioLogoButton against a simulated controller that serves the logo as a PNG, or does
 * not. The button starts with a plain face and its caption and, once the picture has come, swaps
 * to embossed faces; the tests follow this by comparing pixels with a plain button of the same
 * shape. The fixture provides the global icon cache, which has to be in place before a button is
 * made.
 */
#include "brevant/pages/media/controls/alogobutton.h"

#include <gtest/gtest.h>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/tests/pngmaker.h"
#include "brevant/pages/media/controls/tests/layoutfixture.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/qmimage.h"

namespace {

using layouttest::Ints;
using qmtest::WireRecord;

constexpr int kId = 77;
constexpr int kContext = 5;
const CQMRect kRect{10, 10, 120, 60};

// A 40 x 40 logo: white around a red square.
std::vector<std::uint8_t> Logo() {
    PngMaker png;
    png.width = 40;
    png.height = 40;
    for (int y = 0; y < 40; ++y) {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < 40; ++x) {
            // The mark covers 10 to 29 on both axes, 20 x 20 pixels, so the centre of the logo is
            // red.
            const bool mark = x >= 10 && x < 30 && y >= 10 && y < 30;
            row.insert(row.end(), {255, static_cast<std::uint8_t>(mark ? 0 : 255), static_cast<std::uint8_t>(mark ? 0 : 255)});
        }
        png.rows.push_back(row);
    }
    return png.Make();
}

// Counts the pixels of value 0, which the test below takes as transparent.
int Zeros(CDIBDC* face) {
    int n = 0;
    for (int y = 0; y < face->m_height; ++y)
        for (int x = 0; x < face->m_width; ++x) n += *face->GetPixelAddress(x, y) == 0;
    return n;
}

class LogoButtonTest : public layouttest::LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        g_pIconCache = &icons;
    }
    void TearDown() override {
        // The base goes first, so that whatever it tears down still finds the cache.
        LayoutTest::TearDown();
        g_pIconCache = nullptr;
    }
    void ServeLogo() {
        const std::vector<std::uint8_t> png = Logo();
        // The handler outlives this function, hence its own copy of the PNG. The reply goes to the
        // asking sender and holds 40, 40, the byte count and then the bytes.
        controller.OnRequest(9102, [png](const WireRecord& request) {
            WireRecord reply{request.senderId, 9103, {}};
            for (int v : {40, 40, static_cast<int>(png.size())}) qmtest::AppendInt32(reply.data, v);
            reply.data.insert(reply.data.end(), png.begin(), png.end());
            return std::vector<WireRecord>{reply};
        });
    }
    CAudioLogoButton* MakeButton() {
        layoutrecords::Definition d;
        d.type = 160;
        d.id = kId;
        d.caption = "logo.png";
        d.faceColor = RGB(0, 0, 80);
        return Make<CAudioLogoButton>(d, kRect, kContext);
    }

    CIconCache icons;
};

TEST_F(LogoButtonTest, ServedLogoIsEmbossedIntoBothFacesWithoutTransparentPixels) {
    ServeLogo();
    CAudioLogoButton* button = MakeButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetLogoBackground(), RGB(0, 0, 80));
    // A plain button of the same look shares the cached face the logo button starts from.
    auto* plain = new CQM3DButton(host.get(), {200, 10, 120, 60}, 1);
    // Colour, corner, edge and bevel must all match, or the two buttons would not share a face and
    // the checks on it would prove nothing.
    plain->SetFaceColor(CAudioLogoButton::kFaceGrey);
    plain->SetShape(button->GetCornerRadius(), button->GetEdgeWidth(), button->GetBevelWidth());
    host->AddChild(plain);
    PaintAll();
    ASSERT_FALSE(button->IsUpFaceReady());
    // Both values are taken while the logo is still out; they are the baseline for the checks
    // after it has arrived.
    const int plainZeros = Zeros(button->GetUpFace());
    const std::uint16_t plainCentre = *plain->GetUpFace()->GetPixelAddress(60, 30);
    ASSERT_TRUE(PumpUntil([&] { return button->IsUpFaceReady(); }));
    // The caption gives way to the logo; in the next test, where none comes, it stays.
    EXPECT_EQ(Str(button->GetText()), "");
    PaintAll();
    // (60, 30) is the middle of the 120 x 60 button, where the red square must lie.
    const COLORREF mark = RGB565ToColorRef(ScreenAt(kRect.x + 60, kRect.y + 30));
    EXPECT_GT(GetRValue(mark), GetGValue(mark) + 60) << "the red square shows in the middle";
    // White would have equal parts of red and blue; the definition's RGB(0, 0, 80) tips the
    // balance to blue.
    const COLORREF around = RGB565ToColorRef(ScreenAt(kRect.x + 8, kRect.y + 30));
    EXPECT_GT(GetBValue(around), GetRValue(around)) << "the logo's white became the background colour";
    EXPECT_EQ(Zeros(button->GetUpFace()), plainZeros) << "no face pixel turned transparent";
    CDIBDC* down = button->GetDownFace();
    EXPECT_TRUE(button->IsDownFaceReady());
    ASSERT_NE(down, nullptr);
    // Embossing straight into the cached face would show up on the plain button too.
    EXPECT_EQ(*plain->GetUpFace()->GetPixelAddress(60, 30), plainCentre) << "the shared face stays plain";
}

TEST_F(LogoButtonTest, LogoThatNeverArrivesLeavesThePlainFace) {
    CAudioLogoButton* button = MakeButton();
    ASSERT_NE(button, nullptr);
    PaintAll();
    Fence();
    // A second paint would show the logo if one had come in the meantime.
    PaintAll();
    EXPECT_FALSE(button->IsUpFaceReady());
    EXPECT_EQ(Str(button->GetText()), "logo.png");
}

TEST_F(LogoButtonTest, SendsItsClickOnlyForItsOwnCommand) {
    CAudioLogoButton* button = MakeButton();
    ASSERT_NE(button, nullptr);
    const std::size_t mark = Mark();
    // The foreign command goes first: if it were sent too, the count below would be 2.
    button->SendCommand(kId + 1);
    button->SendCommand(kId);
    const std::vector<qmtest::WireRecord> sent = Sent(4626, mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].senderId, 0);
    EXPECT_EQ(layouttest::IntsOf(sent[0]), (Ints{kId, kContext}));
}

}  // namespace
