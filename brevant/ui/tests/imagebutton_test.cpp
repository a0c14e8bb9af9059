/*
 * Taps image buttons and checks what reaches the controller and the owner window, then follows a
 * picture from request to screen. The fake controller is told to ignore picture requests, so each
 * test decides whether and when SendPicture answers. The screen starts filled with a marker
 * colour, which makes an undrawn button visible as unchanged pixels.
 */
#include "brevant/ui/imagebutton.h"

#include <gtest/gtest.h>

#include "brevant/graphics/tests/pngmaker.h"
#include "brevant/ui/qmimage.h"
#include "brevant/ui/tests/buttonfixture.h"

namespace {

using qmtest::WireRecord;

constexpr int kCommand = 321, kValue = 9;
constexpr std::int16_t kMsgPicture = 9103;
// In RGB565 red has the top 5 bits, green the middle 6 and blue the low 5, so these are full red
// and full blue.
constexpr std::uint16_t kRed565 = 0xF800, kBlue565 = 0x001F;

// A 4 x 4 picture, its left half pure red and its right half pure blue.
std::vector<std::uint8_t> Picture() {
    // Three bytes a pixel: bytes 0 and 3 are the red of pixels 0 and 1, bytes 8 and 11 the blue of
    // pixels 2 and 3.
    PngMaker png;
    png.width = 4;
    png.height = 4;
    std::vector<std::uint8_t> row(4 * 3, 0);
    row[0] = row[3] = 255;
    row[8] = row[11] = 255;
    png.rows.assign(4, row);
    return png.Make();
}

class ImageButtonTest : public buttontest::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        LogInToController();
        controller.Ignore(CQMImage::kMsgRequestByName);  // the test answers when it wants
        Screen().Fill(nullptr, hosttest::kMarker);
    }
    CImageButton* Make(int type) {
        auto* button = new CImageButton(owner, {20, 30, 60, 40}, CQMString("FRONT DOOR.PNG"), 4, 9, type, kCommand,
                                        kValue);
        owner->AddChild(button);
        return button;
    }
    void SendPicture(std::int16_t sender) {
        const std::vector<std::uint8_t> png = Picture();
        WireRecord reply{sender, kMsgPicture, {}};
        for (int v : {4, 4, static_cast<int>(png.size())}) qmtest::AppendInt32(reply.data, v);
        reply.data.insert(reply.data.end(), png.begin(), png.end());
        controller.SendNow(qmtest::Frame({reply}));
    }
};

TEST_F(ImageButtonTest, Type171SendsItsValueAndPassesTheCommandOnOnce) {
    CImageButton* button = Make(CImageButton::kValueType);
    Tap(button);
    EXPECT_EQ(Received(CImageButton::kMsgValueCommand), IntRecord(4626, {kCommand, kValue}));
    ASSERT_EQ(owner->onCommand.size(), 1u);
    EXPECT_EQ(owner->onCommand[0].id, kCommand);
    EXPECT_EQ(owner->sent, std::vector<int>{kCommand});
    // Other ids only pass on.
    button->SendCommand(5);
    EXPECT_EQ(owner->sent, (std::vector<int>{kCommand, 5}));
}

TEST_F(ImageButtonTest, OtherTypesSendTheCommandToTheControllerOnly) {
    CImageButton* button = Make(172);
    Tap(button);
    EXPECT_EQ(Received(CImageButton::kMsgCommand), IntRecord(10023, {0, kCommand}));
    EXPECT_TRUE(owner->onCommand.empty());
    EXPECT_TRUE(owner->sent.empty());
}

TEST_F(ImageButtonTest, ThePictureArrivingIsShownAtOnceScaledAndLitByTheBevel) {
    CImageButton* button = Make(172);
    button->SetBevelWidth(3);
    WireRecord request;
    // The reply has to carry the sender id of this request, so it can only be built once the
    // request has come in.
    ASSERT_TRUE(controller.WaitForRecord(CQMImage::kMsgRequestByName, &request));
    {
        CQMDC dc(host.get());
        host->Paint(&dc, 0);
    }
    EXPECT_EQ(ScreenAt(50, 50), hosttest::kMarker);  // no picture, no face
    SendPicture(request.senderId);
    ASSERT_TRUE(PumpUntil([&] { return ScreenAt(35, 50) != hosttest::kMarker; }));
    // The picture scaled to the button: red on the left, blue on the right.
    EXPECT_EQ(ScreenAt(20 + 15, 50), kRed565);
    // The 4 pixels spread over 60 columns, 15 each: column 15 falls in source pixel 1, which is
    // red, and column 45 in source pixel 3, which is blue.
    EXPECT_EQ(ScreenAt(20 + 45, 50), kBlue565);
    // Lit by the bevel: the sides of the rim darker, its bottom lighter.
    EXPECT_LT(ScreenAt(22, 50) >> 11, 31);
    // With a bevel of 3 the rim covers columns 0 to 2 and 57 to 59. The shift and the mask take
    // out red and blue, where 31 is full strength, so less than 31 means darkened.
    EXPECT_LT(ScreenAt(20 + 57, 50) & 31, 31);
    // Row 38 of 40 lies in the bottom rim. Pure red has no green bits, so any green here comes
    // from the lightening.
    EXPECT_GT(ScreenAt(20 + 15, 30 + 38) & 0x7E0, 0);
}

TEST_F(ImageButtonTest, APictureThatNeverComesLeavesNoFaceAndTheCommandsStillGo) {
    CImageButton* button = Make(CImageButton::kValueType);
    {
        CQMDC dc(host.get());
        host->Paint(&dc, 0);
    }
    EXPECT_EQ(ScreenAt(50, 50), hosttest::kMarker);
    EXPECT_EQ(button->GetUpFace(), nullptr);
    Tap(button);
    EXPECT_EQ(Received(CImageButton::kMsgValueCommand), IntRecord(4626, {kCommand, kValue}));
}

}  // namespace
