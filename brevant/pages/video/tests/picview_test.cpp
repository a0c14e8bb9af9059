// The layout's picture control against the fake controller: its requests, the pictures it takes
// in place and at full screen, its refreshes and its link; and the 4-bit array of the same
// records family.
#include <gtest/gtest.h>

#include "brevant/frame/webtab.h"
#include "brevant/graphics/tests/pngmaker.h"
#include "brevant/pages/video/nibblearray.h"
#include "brevant/pages/video/picturewindow.h"
#include "brevant/pages/video/picview.h"
#include "brevant/pages/video/tests/videofixture.h"
#include "brevant/pages/video/videocontrols.h"
#include "brevant/ui/controlfactory.h"
#include "brevant/ui/popuphost.h"
#include "common/qmassert.h"

namespace {

using videotest::Ints;
using videotest::VideoTest;
using qmtest::WireRecord;

// In the screen's 5-6-5 pixels this has red 250 >> 3 = 31 and blue 0, the two channels the drawing
// test looks at.
constexpr Rgb8 kOrange{250, 130, 0};

std::vector<std::uint8_t> Jpeg(int width, int height, Rgb8 colour = kOrange) {
    return MakeJpeg(width, height, [colour](int, int) { return colour; });
}

// Makes picture controls on the fixture's page and builds the records the controller would send
// them. Each record is addressed by the control's ID, so a test with two controls chooses which
// one a reply reaches.
class PictureControlTest : public VideoTest {
protected:
    // With the default rectangle the control covers x 20 .. 119 and y 20 .. 79, so (70, 50) is its
    // centre and a tap at (50, 40) hits it. A test that wants it gone takes it off the page first
    // and then deletes it.
    CPictureControl* Make(int type, const CQMRect& rect = {20, 20, 100, 60}, const char* name = "porch") {
        auto* control = new CPictureControl(page, rect, CQMString(name), type, 7, 0);
        page->AddChild(control);
        control->Show(1, 0);
        return control;
    }
    // A picture reply of the controller: two ints, then the file.
    WireRecord Picture(CPictureControl* to, const std::vector<std::uint8_t>& jpeg) {
        return Ints(to->ID(), CPictureControl::kMsgPicture, {0, 0}, jpeg);
    }
    // A count of -1 writes the true number of bytes; another value lets the record claim more than
    // it carries.
    WireRecord Image(CPictureControl* to, int format, const std::vector<std::uint8_t>& bytes, int count = -1) {
        CQMMSG record(to->ID(), CPictureControl::kMsgImage);
        record.PutInt(format);
        record.PutString(CQMString("unused"));
        record.PutInt(count < 0 ? static_cast<int>(bytes.size()) : count);
        record.PutData(bytes.data(), static_cast<int>(bytes.size()));
        return WireRecord::From(record);
    }
    WireRecord Link(CPictureControl* to, const char* link) {
        CQMMSG record(to->ID(), CPictureControl::kMsgLink);
        record.PutString(CQMString(link));
        return WireRecord::From(record);
    }
    // Down and up at the same point, in the coordinates of the controls' rectangles: x 250 hits
    // the control that starts at 200.
    void Tap(CQMWindow* window, int x, int y) {
        window->OnPenDown(x, y, 0);
        window->OnPenUp(x, y, 0);
    }
    // ClearSent sets this count back too, so tests compare it with a value taken just before the
    // record in question.
    std::size_t Asserts() { return RecordsSent(kMsgAssertReport).size(); }
};

// A control 101 wide asks for 102, the next even width, while the height of 60 goes out unchanged.
// The -1 in the table stands for the control's ID, which is known only once the control is made.
TEST_F(PictureControlTest, TheFactoryMakesEachTypeAndItAsksAtItsEvenWidth) {
    struct Case {
        int type;
        std::vector<std::int16_t> ids;
        std::vector<int> ints;  // of the picture request
    } cases[] = {
        {CPictureControl::kTypeNamed, {CPictureControl::kMsgNamedPicture}, {102, 60}},
        {CPictureControl::kTypeSource, {CPictureControl::kMsgSourcePicture}, {-1, 7, 102, 60}},
        {CPictureControl::kTypeLinked, {CPictureControl::kMsgLinkedPicture, CPictureControl::kMsgAskLink}, {-1, 7, 102, 60}},
    };
    RegisterVideoControls();
    for (const Case& c : cases) {
        // Cleared before the control exists, because the requests go out while it is made and
        // added, without a call from the test.
        ClearSent();
        // As a layout makes it: a named picture's name is the second text, the others' source the id.
        CControlDef def;
        def.m_type = c.type;
        def.m_id = 7;
        def.m_text2 = CQMString("porch");
        auto* control = dynamic_cast<CPictureControl*>(CreateControl(nullptr, page, {0, 0, 101, 60}, def, 0, nullptr, 0));
        ASSERT_NE(control, nullptr) << c.type;
        page->AddChild(control);
        EXPECT_EQ(IdsSent(), c.ids) << c.type;
        std::vector<int> expected = c.ints;
        if (expected[0] == -1) expected[0] = control->ID();
        const std::vector<WireRecord> requests = RecordsSent(c.ids[0]);
        ASSERT_EQ(requests.size(), 1u) << c.type;
        const std::vector<std::int32_t> sent = qmtest::Int32s(requests[0]);
        ASSERT_GE(sent.size(), expected.size());
        // Only the leading ints are compared, as a named request goes on with the picture's name,
        // which is no list of ints.
        EXPECT_EQ(std::vector<int>(sent.begin(), sent.begin() + static_cast<long>(expected.size())), expected);
        if (c.type == CPictureControl::kTypeNamed) {
            // The payload goes into a fresh record so that the string can be read back: the 8
            // bytes skipped are the two ints of width and height.
            CQMMSG record(0, 0);
            record.PutData(requests[0].data.data(), static_cast<int>(requests[0].data.size()));
            record.ResetRead();
            record.GetData(nullptr, 8);
            EXPECT_EQ(record.GetString(), CQMString("porch"));
        }
        if (c.type == CPictureControl::kTypeLinked) {
            EXPECT_EQ(qmtest::Int32s(RecordsSent(CPictureControl::kMsgAskLink).at(0)), std::vector<std::int32_t>{7});
        }
        page->RemoveChild(control);
        delete control;
    }
}

// The limit holds for each side on its own, and a difference of exactly 20 still counts as near
// enough. Past it the picture is stretched to the control's size without regard to its
// proportions: 80 x 60 becomes 102 x 60, and 100 x 82 becomes 100 x 60.
TEST_F(PictureControlTest, InPlacePicturesScaleOnlyWhenMoreThan20PixelsOff) {
    struct Case {
        int controlWidth, jpegWidth, jpegHeight;
        int shownWidth, shownHeight;
    } cases[] = {
        {100, 80, 60, 80, 60},    // 20 narrower: as it came
        {101, 80, 60, 102, 60},   // 21 narrower: scaled, even width
        {100, 100, 82, 100, 60},  // 22 taller: scaled
        {100, 120, 60, 120, 60},  // 20 wider
    };
    for (const Case& c : cases) {
        CPictureControl* control = Make(CPictureControl::kTypeSource, {20, 20, c.controlWidth, 60});
        Deliver(Picture(control, Jpeg(c.jpegWidth, c.jpegHeight)));
        ASSERT_NE(control->GetImage(), nullptr) << c.controlWidth << " " << c.jpegWidth;
        EXPECT_EQ(control->GetImage()->m_width, c.shownWidth) << c.controlWidth << " " << c.jpegWidth;
        EXPECT_EQ(control->GetImage()->m_height, c.shownHeight) << c.controlWidth << " " << c.jpegWidth;
        page->RemoveChild(control);
        delete control;
    }
}

TEST_F(PictureControlTest, PictureIsDrawnAndBadRepliesKeepIt) {
    CPictureControl* control = Make(CPictureControl::kTypeSource);
    PaintScreen();
    // Taken before any picture arrives, so that the next paint can be seen to have changed this
    // pixel.
    const std::uint16_t placeholder = ScreenAt(70, 50);
    Deliver(Picture(control, Jpeg(100, 60)));
    PaintScreen();
    const std::uint16_t orange = ScreenAt(70, 50);
    EXPECT_NE(orange, placeholder);
    EXPECT_NEAR((orange >> 11) & 31, 250 >> 3, 2);
    EXPECT_NEAR(orange & 31, 0, 2);

    // The pointer is compared, not just the look: a bad reply must not even replace the picture by
    // an equal one.
    CDIBDC* before = control->GetImage();
    // Blue, so that a half-decoded picture drawn over the orange one would show at once.
    std::vector<std::uint8_t> cut = Jpeg(100, 60, {0, 0, 255});
    cut.resize(cut.size() / 2);
    // In turn: bytes that are no JPEG, a JPEG cut in half, a reply with one int in place of two
    // and no file, a PNG that ends soon after its signature, and the cut JPEG again as an image
    // record.
    Deliver({Picture(control, {1, 2, 3, 4, 5, 6}), Picture(control, cut), Ints(control->ID(), CPictureControl::kMsgPicture, {0}),
             Image(control, CPictureControl::kFormatPng, {0x89, 'P', 'N', 'G', 1, 2, 3}),
             Image(control, CPictureControl::kFormatJpeg, cut)});
    EXPECT_EQ(control->GetImage(), before);
    PaintScreen();
    EXPECT_EQ(ScreenAt(70, 50), orange);
}

TEST_F(PictureControlTest, ImageRecordsAreScaledToTheControl) {
    CPictureControl* control = Make(CPictureControl::kTypeNamed);
    // Twice the control's size in both directions, so it must come out at 100 x 60.
    Deliver(Image(control, CPictureControl::kFormatJpeg, Jpeg(200, 120, {0, 0, 250})));
    ASSERT_NE(control->GetImage(), nullptr);
    EXPECT_EQ(control->GetImage()->m_width, 100);
    EXPECT_EQ(control->GetImage()->m_height, 60);

    // A half-transparent green PNG lands on the page's face through its alpha.
    PngMaker png;
    png.width = 50;
    png.height = 30;
    // Colour type 6 is RGBA, four bytes to a pixel; an alpha of 128 lets about half of the page
    // through.
    png.colorType = 6;
    for (int y = 0; y < 30; ++y) {
        png.rows.emplace_back();
        for (int x = 0; x < 50; ++x) png.rows.back().insert(png.rows.back().end(), {0, 255, 0, 128});
    }
    Deliver(Image(control, CPictureControl::kFormatPng, png.Make()));
    ASSERT_NE(control->GetImage(), nullptr);
    EXPECT_EQ(control->GetImage()->m_width, 100);
    EXPECT_EQ(control->GetImageFormat(), CPictureControl::kFormatPng);
    PaintScreen();
    const std::uint16_t shown = ScreenAt(70, 50);
    // Opaque green would give 63 here. Half of it gives about 32, and the page's own green adds to
    // that, so a value between 20 and 50 shows that the alpha was used.
    EXPECT_GT((shown >> 5) & 63, 20);
    EXPECT_LT((shown >> 5) & 63, 50);

    // A byte count past the record is refused and reported; another format keeps nothing.
    const std::size_t asserts = Asserts();
    // The record claims 1048576 bytes but carries only the small PNG. The claim is checked against
    // the record, and the picture shown before stays.
    Deliver(Image(control, CPictureControl::kFormatPng, png.Make(), 1 << 20));
    EXPECT_NE(control->GetImage(), nullptr);
    EXPECT_EQ(Asserts(), asserts + 1);
    // An unknown format differs from a bad byte count in that it drops the picture already held.
    Deliver(Image(control, 3, {1, 2, 3}));
    EXPECT_EQ(control->GetImage(), nullptr);
}

// Only the source control asks again, both when told of a change and when the time is up; the
// named one stays silent in both cases.
TEST_F(PictureControlTest, ChangesAndTheFiveMinuteRefreshAskAgain) {
    CPictureControl* named = Make(CPictureControl::kTypeNamed);
    CPictureControl* source = Make(CPictureControl::kTypeSource, {200, 20, 100, 60});
    ClearSent();
    Deliver({Ints(named->ID(), CPictureControl::kMsgChanged, {}), Ints(source->ID(), CPictureControl::kMsgChanged, {})});
    EXPECT_EQ(IdsSent(), std::vector<std::int16_t>{CPictureControl::kMsgSourcePicture});

    ClearSent();
    // The refresh is due only once more than kRefreshMs has passed: at exactly that time nothing
    // is sent, one millisecond later the request goes out.
    clock.Advance(CPictureControl::kRefreshMs);
    wnd->OnIdle(0);
    EXPECT_EQ(IdsSent(), std::vector<std::int16_t>{});
    clock.Advance(1);
    wnd->OnIdle(0);
    EXPECT_EQ(IdsSent(), std::vector<std::int16_t>{CPictureControl::kMsgSourcePicture});
}

TEST_F(PictureControlTest, TapShowsTheFullScreenPictureAndAnyTouchClosesIt) {
    CPictureControl* control = Make(CPictureControl::kTypeNamed);
    ClearSent();
    // Without a picture in place there is nothing to enlarge, so the tap sends no request.
    Tap(control, 50, 40);  // no picture yet
    EXPECT_EQ(IdsSent(), std::vector<std::int16_t>{});

    Deliver(Picture(control, Jpeg(100, 60)));
    ClearSent();
    Tap(control, 50, 40);
    ASSERT_EQ(RecordsSent(CPictureControl::kMsgNamedPicture).size(), 1u);
    // The same message as for the picture in place, but with the screen's 800 x 480 as the size
    // wanted. The reply looks the same as well, so the control that asked has to be remembered
    // until it comes.
    EXPECT_EQ(qmtest::Int32s(RecordsSent(CPictureControl::kMsgNamedPicture)[0])[0], 800);
    EXPECT_EQ(qmtest::Int32s(RecordsSent(CPictureControl::kMsgNamedPicture)[0])[1], 480);
    EXPECT_EQ(CPictureControl::FullScreenRequester(), control);
    ClearSent();
    Tap(control, 50, 40);  // one request at a time
    EXPECT_EQ(IdsSent(), std::vector<std::int16_t>{});

    Animated([&] { Deliver(Picture(control, Jpeg(400, 300, {0, 0, 250}))); });
    auto* shown = dynamic_cast<CPictureWindow*>(wnd->GetPopupContent());
    ASSERT_NE(shown, nullptr);
    // Centred at its own size: (800 - 400) / 2 = 200 and (480 - 300) / 2 = 90.
    EXPECT_EQ(shown->GetScreenRect(), CQMRect(200, 90, 400, 300));
    // The answer ends the request, which leaves the way free for the next tap.
    EXPECT_EQ(CPictureControl::FullScreenRequester(), nullptr);
    EXPECT_EQ(control->GetImage()->m_width, 100);  // the control keeps its own picture
    EXPECT_EQ(control->GetFirstChild(), nullptr);  // the loading bar is gone
    PaintScreen();
    EXPECT_NEAR(ScreenAt(400, 240) & 31, 250 >> 3, 2);

    // (10, 10) lies well outside the picture, which starts at (200, 90), so the touch need not hit
    // it to close it.
    Animated([&] { wnd->OnPenDown(10, 10, 0); });
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);

    // A full-screen picture that fails to decode opens nothing and leaves no loading bar.
    Tap(control, 50, 40);
    std::vector<std::uint8_t> cut = Jpeg(400, 300);
    cut.resize(cut.size() / 3);
    Deliver(Picture(control, cut));
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    EXPECT_EQ(control->GetFirstChild(), nullptr);
    EXPECT_EQ(CPictureControl::FullScreenRequester(), nullptr);
    // The failed full-screen reply leaves the control's own picture as it was.
    EXPECT_EQ(control->GetImage()->m_width, 100);
}

// The requester is shared by all picture controls, so one waiting request holds for the whole
// screen. A reply goes full screen only if it is addressed to that control; replies to others are
// taken in place as usual.
TEST_F(PictureControlTest, OnlyTheAskingControlsReplyGoesFullScreen) {
    CPictureControl* first = Make(CPictureControl::kTypeSource);
    CPictureControl* second = Make(CPictureControl::kTypeSource, {200, 20, 100, 60});
    Deliver({Picture(first, Jpeg(100, 60)), Picture(second, Jpeg(100, 60))});
    Tap(first, 50, 40);
    ASSERT_EQ(CPictureControl::FullScreenRequester(), first);

    // The other control's refresh lands in place.
    Deliver(Picture(second, Jpeg(100, 60, {0, 250, 0})));
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    EXPECT_EQ(CPictureControl::FullScreenRequester(), first);

    // Unanswered for 30 s, the request is given up and a tap asks again.
    ClearSent();
    // Unlike the refresh, this wait ends at exactly its limit: one millisecond before it the
    // request still stands, and at the limit it is gone.
    clock.Advance(CPictureControl::kFullScreenWaitMs - 1);
    wnd->OnIdle(0);
    EXPECT_EQ(CPictureControl::FullScreenRequester(), first);
    clock.Advance(1);
    wnd->OnIdle(0);
    EXPECT_EQ(CPictureControl::FullScreenRequester(), nullptr);
    Tap(second, 250, 40);
    EXPECT_EQ(CPictureControl::FullScreenRequester(), second);
    // One request in all since the clearing, the tap's own: giving up the first request does not
    // send it again.
    EXPECT_EQ(RecordsSent(CPictureControl::kMsgSourcePicture).size(), 1u);

    // A new control ends the request: the late reply lands in place, scaled to the control.
    Make(CPictureControl::kTypeNamed, {400, 20, 100, 60});
    EXPECT_EQ(CPictureControl::FullScreenRequester(), nullptr);
    Deliver(Picture(second, Jpeg(800, 480)));
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    // 800 is far more than 20 pixels off the control's 100, so the late picture is scaled down
    // like any other.
    EXPECT_EQ(second->GetImage()->m_width, 100);
}

TEST_F(PictureControlTest, LinkedControlHandsOnlyWebLinksToTheWebPage) {
    CPictureControl* control = Make(CPictureControl::kTypeLinked);
    struct Case {
        std::string link;
        bool taken;
    } cases[] = {
        {"http://cams.example/porch", true},
        {"HTTPS://cams.example/", true},
        {"file:///windows/secret", false},
        {"javascript:alert(1)", false},
        {"http://", false},
        {"http://" + std::string(2042, 'a'), false},  // past 2048
        {"http://" + std::string(2041, 'a'), true},
    };
    ClearSent();
    // The start page is static and outlives the test, so it is emptied here and again at the end.
    CWebTab::SetStartPage(0, CQMString(""));
    // A tap without a link neither asks for the web tab nor touches the start page.
    Tap(control, 50, 40);  // no link yet
    EXPECT_EQ(wnd->GetPendingTab(), -1);
    EXPECT_TRUE(CWebTab::GetStartPage().IsEmpty());
    for (const Case& c : cases) {
        const CQMString before = control->GetLink();
        const std::size_t asserts = Asserts();
        Deliver(Link(control, c.link.c_str()));
        // Each refused link is reported once, and the control goes on with the last one taken:
        // after the file: link it still holds the HTTPS one.
        EXPECT_EQ(Asserts(), asserts + (c.taken ? 0 : 1)) << c.link;
        EXPECT_EQ(control->GetLink(), c.taken ? CQMString(c.link.c_str()) : before) << c.link;
    }
    Tap(control, 50, 40);
    // The list ends with a link that is taken, so this is the one of 2048 characters, passed on
    // uncut.
    EXPECT_EQ(CWebTab::GetStartPage(), control->GetLink());
    EXPECT_EQ(CWebTab::GetStartFlags(), CPictureControl::kLinkFlags);
    // The tap only leaves the change of tab pending; the window has not made it yet.
    EXPECT_EQ(wnd->GetPendingTab(), CWebTab::kType);
    EXPECT_EQ(wnd->GetPendingItem(), 0);
    CWebTab::SetStartPage(0, CQMString(""));
    EXPECT_EQ(RecordsSent(CPictureControl::kMsgLinkedPicture).size(), 0u);  // a link tap asks for no picture
}

// The record holds the number of entries, the number of bytes and then the bytes, two entries to
// each. 0xF8, 0x3A reads as 8, 15, 10, 3. An entry with no byte behind it reads as 0, like the
// third of three entries in one byte.
TEST(NibbleArray, ReadsEntriesLowHalfFirst) {
    struct Case {
        std::vector<int> ints;
        std::vector<std::uint8_t> bytes;
        bool read;
        std::vector<int> entries;  // 0 .. n - 1, then -1 and two past the end
    } cases[] = {
        {{3, 1}, {0x21}, true, {1, 2, 0}},
        {{4, 2}, {0xF8, 0x3A}, true, {8, 15, 10, 3}},
        {{5, 0}, {}, true, {0, 0}},
        {{2, 9}, {0x21}, false, {0, 0}},  // more bytes than the record holds
        {{2, -1}, {}, true, {0}},
        {{2}, {}, false, {0}},
    };
    for (const Case& c : cases) {
        CQMMSG record(0, 6521);
        for (int v : c.ints) record.PutInt(v);
        if (!c.bytes.empty()) record.PutData(c.bytes.data(), static_cast<int>(c.bytes.size()));
        record.ResetRead();
        // A new array for each case, so that the zeros after a failed read cannot be hidden by
        // entries of the case before.
        CNibbleArray array;
        EXPECT_EQ(array.Read(&record), c.read);
        for (std::size_t i = 0; i < c.entries.size(); ++i) EXPECT_EQ(array.Get(static_cast<int>(i)), c.entries[i]) << i;
        // An index below zero gives 0 as well, whether or not the read succeeded.
        EXPECT_EQ(array.Get(-1), 0);
    }
}

}  // namespace
