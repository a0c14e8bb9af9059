// The tour of the demo house: the gateway with the demo's house file, its simulators and the
// default look's panel folder, and the panel program headless, driven by touches through every tab
// and page the house serves. One picture per page goes into <build>/tour with a contact sheet
// (contact.png); each picture is checked for the faults a person sees first: labels too small to
// read, a side bar with holes, and parts of the screen left undrawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/headlessoutput.h"
#include "platform/pngfile.h"
#include "tests/support/builtdemoprograms.h"
#include "tests/support/headlesspanel.h"
#include "tests/support/pngread.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"

namespace {

namespace fs = std::filesystem;

// The faults a person sees first, found on a picture.
namespace picture {

struct Box {
    int x0, y0, x1, y1;  // inclusive
    int Height() const { return y1 - y0 + 1; }
};

// Text is drawn light on the theme's dark faces: its pixels are near white.
bool Ink(const RgbImage& image, int x, int y) {
    const auto p = image.At(x, y);
    return std::min({p.r, p.g, p.b}) >= 215;
}

// The connected shapes of ink: those small enough to be letters, and pictures, the shapes too
// large for a letter that fill much of their box (an icon's body; a frame's outline fills little).
struct Shapes {
    std::vector<Box> letters, pictures;
};
Shapes ShapesOf(const RgbImage& image) {
    std::vector<int> seen(static_cast<std::size_t>(image.width) * image.height, 0);
    Shapes shapes;
    std::vector<std::pair<int, int>> stack;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (seen[static_cast<std::size_t>(y) * image.width + x] || !Ink(image, x, y)) continue;
            Box box{x, y, x, y};
            int pixels = 0;
            stack.assign(1, {x, y});
            seen[static_cast<std::size_t>(y) * image.width + x] = 1;
            while (!stack.empty()) {
                const auto [cx, cy] = stack.back();
                stack.pop_back();
                ++pixels;
                box = {std::min(box.x0, cx), std::min(box.y0, cy), std::max(box.x1, cx), std::max(box.y1, cy)};
                for (int n = 0; n < 9; ++n) {  // the eight neighbours: a letter's curve steps diagonally
                    const int nx = cx + n % 3 - 1, ny = cy + n / 3 - 1;
                    if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
                    int& mark = seen[static_cast<std::size_t>(ny) * image.width + nx];
                    if (mark || !Ink(image, nx, ny)) continue;
                    mark = 1;
                    stack.push_back({nx, ny});
                }
            }
            // A letter is no wider than about twice its height: a thin line is none.
            const int width = box.x1 - box.x0 + 1;
            if (width < 40 && box.Height() < 60 && width <= 2 * box.Height() + 1)
                shapes.letters.push_back(box);
            else if (width >= 16 && box.Height() >= 16 && 3 * pixels >= width * box.Height())
                shapes.pictures.push_back(box);
        }
    return shapes;
}

// The pixels of ink in the box.
int InkIn(const RgbImage& image, const Box& box) {
    int ink = 0;
    for (int y = box.y0; y <= box.y1; ++y)
        for (int x = box.x0; x <= box.x1; ++x) ink += Ink(image, x, y);
    return ink;
}

bool Overlap(const Box& a, const Box& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

// Labels: runs of three or more letters side by side on one line. Those whose tallest letter is
// below the height a letter of the smallest font has are too small to read; the fine parts of a
// picture (a calendar's day squares) are none.
std::vector<Box> SpeckLabels(const RgbImage& image, int smallestInk) {
    Shapes shapes = ShapesOf(image);
    std::vector<Box>& letters = shapes.letters;
    std::sort(letters.begin(), letters.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
    std::vector<int> used(letters.size(), 0);
    std::vector<Box> specks;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (used[i]) continue;
        Box run = letters[i];
        int count = 1, tallest = letters[i].Height();
        used[i] = 1;
        for (std::size_t j = i + 1; j < letters.size(); ++j) {
            const Box& b = letters[j];
            if (used[j] || b.x0 > run.x1 + 6) continue;
            const bool sameLine = b.y0 <= run.y1 && b.y1 >= run.y0;
            if (!sameLine || b.x0 < run.x1 - 1) continue;
            used[j] = 1;
            run = {run.x0, std::min(run.y0, b.y0), std::max(run.x1, b.x1), std::max(run.y1, b.y1)};
            tallest = std::max(tallest, b.Height());
            ++count;
        }
        // An ellipsis is three dots, not a label; pieces of a letter that the antialiasing cut
        // apart lie beside the letter's taller pieces.
        const bool ellipsis = count == 3 && run.x1 - run.x0 < 16;
        const bool beside = std::any_of(letters.begin(), letters.end(), [&](const Box& b) {
            return b.Height() >= smallestInk && b.x0 <= run.x1 + 3 && b.x1 >= run.x0 - 3 && b.y0 <= run.y1 + 3 && b.y1 >= run.y0 - 3;
        });
        const bool inPicture =
            std::any_of(shapes.pictures.begin(), shapes.pictures.end(), [&](const Box& p) { return Overlap(p, run); });
        if (count >= 3 && tallest < smallestInk && !ellipsis && !beside && !inPicture) specks.push_back(run);
    }
    return specks;
}

// Labels cut short: the three dots a label too wide for its place ends in, each a speck of ink
// no more than 3 pixels wide and high, side by side on the baseline of the letter before them.
std::vector<Box> Ellipses(const RgbImage& image) {
    const std::vector<Box> letters = ShapesOf(image).letters;
    std::vector<Box> dots;
    std::copy_if(letters.begin(), letters.end(), std::back_inserter(dots),
                 [](const Box& b) { return b.x1 - b.x0 < 3 && b.Height() <= 3; });
    const auto after = [&](const std::vector<Box>& among, const Box& dot, int gap, int height) {
        return std::any_of(among.begin(), among.end(), [&](const Box& b) {
            return b.Height() > height && b.x1 < dot.x0 && b.x1 >= dot.x0 - gap && std::abs(b.y1 - dot.y1) <= 1;
        });
    };
    std::vector<Box> ellipses;
    for (const Box& last : dots) {
        // The dot two before this one, behind the one before it, behind a letter.
        const auto before = [&](const Box& dot) {
            return std::find_if(dots.begin(), dots.end(),
                                [&](const Box& b) { return b.x1 < dot.x0 && b.x1 >= dot.x0 - 5 && b.y1 == dot.y1; });
        };
        const auto middle = before(last);
        if (middle == dots.end()) continue;
        const auto first = before(*middle);
        if (first != dots.end() && after(letters, *first, 6, 3)) ellipses.push_back({first->x0, first->y0, last.x1, last.y1});
    }
    return ellipses;
}

// A page that shows nothing below the top bar: no ink (text, icons, pictures' light parts) there.
bool Blank(const RgbImage& image, int barHeight) { return InkIn(image, {0, barHeight, image.width - 1, image.height - 1}) < 200; }

// Squares of the screen no window painted: the theme paints no face pure black.
std::vector<Box> Undrawn(const RgbImage& image, int side) {
    std::vector<Box> holes;
    for (int y = 0; y + side <= image.height; y += side)
        for (int x = 0; x + side <= image.width; x += side) {
            bool black = true;
            for (int yy = y; black && yy < y + side; ++yy)
                for (int xx = x; black && xx < x + side; ++xx) black = image.At(xx, yy) == RgbImage::Pixel{0, 0, 0};
            if (black) holes.push_back({x, y, x + side - 1, y + side - 1});
        }
    return holes;
}

// Squares of the zone page's side bar (the column at the right) where its face is missing: the
// page's background or black shows through.
std::vector<Box> SideBarHoles(const RgbImage& image) {
    constexpr int kSide = 8, kLeft = 735, kTop = 80, kDark = 26;
    std::vector<Box> holes;
    for (int y = kTop; y + kSide <= image.height - 4; y += kSide)
        for (int x = kLeft; x + kSide <= image.width - 4; x += kSide) {
            bool dark = true;
            for (int yy = y; dark && yy < y + kSide; ++yy)
                for (int xx = x; dark && xx < x + kSide; ++xx) {
                    const auto p = image.At(xx, yy);
                    dark = std::max({p.r, p.g, p.b}) <= kDark;
                }
            if (dark) holes.push_back({x, y, x + kSide - 1, y + kSide - 1});
        }
    return holes;
}

// The pictures side by side at a quarter of their size, four to a row.
RgbImage ContactSheet(const std::vector<RgbImage>& pages) {
    constexpr int kColumns = 4, kScale = 4, kGap = 4;
    const int w = 800 / kScale, h = 600 / kScale;
    const int rows = (static_cast<int>(pages.size()) + kColumns - 1) / kColumns;
    RgbImage sheet;
    sheet.width = kColumns * (w + kGap) + kGap;
    sheet.height = rows * (h + kGap) + kGap;
    sheet.rgb.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 3, 96);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const int left = kGap + static_cast<int>(i % kColumns) * (w + kGap);
        const int top = kGap + static_cast<int>(i / kColumns) * (h + kGap);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto p = pages[i].At(x * kScale, y * kScale);
                std::uint8_t* out = &sheet.rgb[(static_cast<std::size_t>(top + y) * sheet.width + left + x) * 3];
                out[0] = static_cast<std::uint8_t>(p.r), out[1] = static_cast<std::uint8_t>(p.g), out[2] = static_cast<std::uint8_t>(p.b);
            }
    }
    return sheet;
}

}  // namespace picture

// Where the tour touches, on the 800 x 600 screen.
struct Spot {
    int x, y;
};
constexpr Spot kMainMenu = {50, 37};  // the top bar's first button
constexpr Spot kBarTab = {150, 37};   // the top bar's second button: the tab's own, back to its tiles
// The home page's area buttons and the main menu's tab buttons.
constexpr Spot kHomeClimate = {90, 345}, kHomePhotos = {705, 345};
constexpr Spot kMenuHome = {66, 328};
constexpr Spot kMenuLighting = {333, 328}, kMenuMedia = {466, 328};
constexpr Spot kFirstZone = {227, 250};
// The zone page's side bar and source page.
constexpr Spot kVolumeUp = {765, 380}, kSideSource = {765, 205}, kTunerSource = {153, 375};
constexpr Spot kTunerKeypad = {167, 120};  // the tuner page's keypad tab
// The theatre receiver's first zone on the media tab, and its disc player on its source page.
constexpr Spot kTheatreZone = {467, 250}, kDiscSource = {223, 375};
constexpr Spot kDiscPadUp = {365, 300};  // the up arrow of the disc player's direction pad
constexpr Spot kMenuMessages = {604, 328};

class DemoTour : public ::testing::Test {
protected:
    void SetUp() override {
        // The demo's pictures, voice message and mail, as the demo makes them.
        ASSERT_EQ(std::system(("cd '" + root.Path().string() + "' && QM_ROOT='" + root.Path().string() + "' '" + QM_DEMOCONTENT + "'").c_str()), 0);
        const std::string failure = house.Start();
        ASSERT_TRUE(failure.empty()) << failure;
        fs::create_directories(kTourDir);
    }
    void TearDown() override {
        panel.reset();
        house.Gateway().Stop();
    }

    void Start() { panel = std::make_unique<qmtest::HeadlessPanel>(QM_BREVANT, root, house.Gateway().Port(), "tour"); }
    std::vector<RgbImage> WalkTheHouse();
    void Tap(int x, int y) { ASSERT_TRUE(panel->Tap(x, y)); }
    // The screen once it has drawn, changed from the picture before by more than a pressed
    // button's lit face (the touch has been taken: on a loaded machine the press shows seconds
    // before the page it opens) and then held still for a while (a page's slide and the answers
    // it waits for are over).
    // A page that waits for a device's answer (the zone turning on) says what shows it: the
    // touch's own change can hold still for longer than the answer takes on a loaded machine.
    RgbImage Settled(const std::function<bool(const RgbImage&)>& shown) {
        if (shown) return panel->Settled(shown, 3000);
        return panel->Settled([&](const RgbImage& now) { return pages.empty() || ChangedPixels(now, pages.back()) > kPageChange; }, 3000);
    }
    // The page once it has settled, kept as <name>.png and checked; the picture for more checks.
    RgbImage Visit(const std::string& name, const std::function<bool(const RgbImage&)>& shown = {}) {
        const RgbImage page = Settled(shown);
        platform::WritePng((kTourDir / (name + ".png")).string(), page.width, page.height, page.rgb);
        pages.push_back(page);
        // The bar's two left buttons (the menu and the tab's icon) hold pictures, whose fine parts
        // are no labels.
        const auto label = [](const picture::Box& b) { return b.x0 >= kBarIconsWidth || b.y0 >= kBarHeight; };
        for (const picture::Box& b : picture::SpeckLabels(page, SmallestInk()))
            if (label(b)) ADD_FAILURE() << name << ": a label too small to read at " << b.x0 << "," << b.y0 << ", " << b.Height() << " pixels high";
        for (const picture::Box& b : picture::Ellipses(page))
            if (label(b)) ADD_FAILURE() << name << ": a label cut short at " << b.x0 << "," << b.y0;
        EXPECT_FALSE(picture::Blank(page, kBarHeight)) << name << ": nothing shown below the bar";
        const std::vector<picture::Box> holes = picture::Undrawn(page, 16);
        EXPECT_TRUE(holes.empty()) << name << ": " << holes.size() << " squares undrawn, the first at " << holes[0].x0 << "," << holes[0].y0;
        return page;
    }
    static int ChangedPixels(const RgbImage& a, const RgbImage& b) {
        int n = 0;
        for (std::size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3)
            n += a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2];
        return n;
    }
    static constexpr int kPageChange = 20000;  // a top-bar button is 100 x 75
    static constexpr int kBarIconsWidth = 200;
    static constexpr int kBarHeight = 75;
    // A letter of the theme's smallest font is at least half its height high.
    static int SmallestInk() {
        std::ifstream in(QM_LOOK_THEME);
        const nlohmann::json sizes = nlohmann::json::parse(in)["font"]["sizes"];
        return std::min_element(sizes.begin(), sizes.end())->get<int>() / 2;
    }
    // The pages the panel reported showing, newest last: what a touch that missed opened instead.
    std::string PageReports() {
        std::istringstream trace(house.Gateway().Trace());
        std::deque<std::string> reports;
        for (std::string line; std::getline(trace, line);)
            if (line.find("page report") != std::string::npos) {
                reports.push_back(line);
                if (reports.size() > 6) reports.pop_front();
            }
        std::string text = "the panel's last page reports:\n";
        for (const std::string& line : reports) text += line + "\n";
        return text;
    }
    void WriteContactSheet() {
        const RgbImage sheet = picture::ContactSheet(pages);
        platform::WritePng((kTourDir / "contact.png").string(), sheet.width, sheet.height, sheet.rgb);
    }

    const fs::path kTourDir = fs::path(QM_TOUR_DIR);
    qmtest::TempRoot root;
    qmtest::DemoGateway house{root, qmtest::BuiltDemoPrograms()};
    std::unique_ptr<qmtest::HeadlessPanel> panel;
    std::vector<RgbImage> pages;
};


// The tour's checks on a drawn picture: letters of a readable height pass, a label drawn in specks,
// a label cut short and a square nothing painted are found.
TEST(TourChecks, FindSpeckLabelsAndUndrawnSquares) {
    RgbImage image;
    image.width = 200, image.height = 100;
    image.rgb.assign(static_cast<std::size_t>(image.width) * image.height * 3, 20);
    auto paint = [&](int x0, int y0, int w, int h, std::uint8_t value) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                for (int c = 0; c < 3; ++c) image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3 + c] = value;
    };
    for (int i = 0; i < 4; ++i) paint(10 + 6 * i, 10, 3, 8, 255);  // letters 8 pixels high
    for (int i = 0; i < 4; ++i) paint(100 + 4 * i, 10, 2, 2, 255);  // the same label in specks
    paint(100, 40, 40, 40, 255);                                      // a picture with squares cut out:
    for (int i = 0; i < 4; ++i) paint(104 + 8 * i, 60, 4, 4, 20);   // its day squares are no label
    for (int i = 0; i < 4; ++i) paint(105 + 8 * i, 61, 2, 2, 255);
    paint(160, 64, 16, 16, 0);
    for (int i = 0; i < 3; ++i) paint(32 + 4 * i, 16, 2, 2, 255);  // the letters cut short
    const std::vector<picture::Box> cut = picture::Ellipses(image);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0].x0, 32);
    const std::vector<picture::Box> specks = picture::SpeckLabels(image, 5);
    ASSERT_EQ(specks.size(), 1u);
    EXPECT_EQ(specks[0].x0, 100);
    EXPECT_FALSE(picture::Blank(image, 0));
    EXPECT_TRUE(picture::Blank(image, 90));  // the rows below the labels and the picture hold no ink
    const std::vector<picture::Box> holes = picture::Undrawn(image, 16);
    ASSERT_EQ(holes.size(), 1u);
    EXPECT_EQ(holes[0].x0, 160);
    EXPECT_EQ(holes[0].y0, 64);
}

// The tuner page's strip shows its selected tab lit (the highlight's blue) at its left end.
bool ShowsTheTunerTabs(const RgbImage& page) {
    const auto p = page.At(40, 150);
    return p.b > p.r + 60;
}

// The source page's title, "Source" in the page font's white, stands at the content's top left.
bool ShowsTheSourcePage(const RgbImage& page) { return picture::InkIn(page, {80, 100, 199, 139}) > 450; }

// The zone tile's picture above its text, the icon of the source it plays (a zone that is off
// shows only its "Off"); tiles counted from the left.
bool ShowsTileIcon(const RgbImage& page, int tile) {
    constexpr int kPitch = 133, kFirstCentre = 68, kTop = 236, kSide = 56;
    const int x0 = kFirstCentre + tile * kPitch - kSide / 2;
    return picture::InkIn(page, {x0, kTop, x0 + kSide - 1, kTop + kSide - 1}) >= 100;
}

// The tuner's display row, between the tabs and the Add button, shows the frequency in the
// display's large white digits.
bool ShowsTheFrequency(const RgbImage& page) { return picture::InkIn(page, {220, 95, 509, 144}) > 500; }

// The disc player's page: its transport buttons' light faces where the source page is dark.
bool ShowsTheDiscPage(const RgbImage& page) {
    const auto lit = [&](int x, int y) {
        const auto p = page.At(x, y);
        return std::max({p.r, p.g, p.b}) > 100;
    };
    return lit(250, 200) && lit(250, 110);
}

// Thumbnails beside the album column: the pictures' colours, where an empty list shows only
// "No Photos" in dark grey on the page's face; the albums' names on the left, and a top bar with
// no buttons at its right end (the tabs that have pages show them there).
bool ShowsThumbnails(const RgbImage& page) {
    int bright = 0;
    for (int y = 80; y < page.height; ++y)
        for (int x = 200; x < page.width; ++x) {
            const auto p = page.At(x, y);
            bright += std::max({p.r, p.g, p.b}) > 90;
        }
    return bright > 5000 && picture::InkIn(page, {0, 80, 199, page.height - 1}) > 100 &&
           picture::InkIn(page, {610, 5, 795, 70}) == 0;
}

// The volume popup's level strip covers the top bar; without it the bar left of the zone's title
// is dark.
bool WithoutTheVolumePopup(const RgbImage& page) {
    int light = 0;
    for (int x = 200; x < 340; ++x) {
        const auto p = page.At(x, 30);
        light += std::max({p.r, p.g, p.b}) > 120;
    }
    return light < 10;
}

// Every tab the demo house serves, from the home page and the main menu, then a zone of the
// living-room receiver: the source page, the zone on with its tuner's page, a volume press, the
// Source toggle opening and closing the source page, the tuner's keypad, the theatre receiver's
// zone turned on with its disc player, then the messaging and photos tabs. The side bar's
// pictures after the volume press, the Source toggle and the keypad's slide are answered.
std::vector<RgbImage> DemoTour::WalkTheHouse() {
    Start();
    int n = 0;
    auto visit = [&](const std::string& name, const std::function<bool(const RgbImage&)>& shown = {}) {
        ++n;
        return Visit((n < 10 ? "0" : "") + std::to_string(n) + "-" + name, shown);
    };
    using Shown = std::function<bool(const RgbImage&)>;
    // A touch that a busy panel let go by (nothing on the screen shows it taken) is given again, as
    // a person would, three times in all; the page is then visited as it shows.
    auto go = [&](Spot spot, const std::string& name, const Shown& shown = {}, const Shown& taken = {}) {
        const Shown changed = [before = pages.back()](const RgbImage& now) { return ChangedPixels(now, before) > kPageChange; };
        const Shown& took = taken ? taken : shown ? shown : changed;
        RgbImage now;
        bool shows = false;
        for (int attempt = 0; attempt < 3 && !shows; ++attempt) {
            Tap(spot.x, spot.y);
            shows = qmtest::WaitUntil([&] { return panel->Shot(now) && took(now); }, 10000);
        }
        if (!shows) std::cerr << name << ": the touch at " << spot.x << "," << spot.y << " did not show; " << PageReports();
        return visit(name, shown);
    };
    visit("home");
    // The panel draws with the default look's font, which it fetched from the panel folder.
    EXPECT_TRUE(root.ReadFile("NANDFlash/BREVANT.FONT") == root.ReadFile("panel/DEJAVUSANS.FONT"));
    go(kHomeClimate, "climate");
    go(kMainMenu, "menu");
    go(kMenuLighting, "lighting");
    go(kMainMenu, "menu");
    go(kMenuMedia, "media");
    // The zone is off: its page opens on the source page, whose buttons the next touch takes.
    EXPECT_TRUE(ShowsTheSourcePage(go(kFirstZone, "zone", ShowsTheSourcePage))) << "the zone page opened without its source page";
    // The source page gives way to the tuner's page once the zone is on with it.
    EXPECT_TRUE(ShowsTheTunerTabs(go(kTunerSource, "zone-on", ShowsTheTunerTabs))) << "the source page stayed up over the tuner";
    const RgbImage afterVolume = go(kVolumeUp, "zone-volume", {}, [](const RgbImage& now) { return !WithoutTheVolumePopup(now); });
    // The volume popup takes every touch while it shows, as a popup does: the toggle waits for it.
    panel->Settled(WithoutTheVolumePopup, 1000);
    EXPECT_TRUE(ShowsTheSourcePage(go(kSideSource, "source", ShowsTheSourcePage))) << "the Source toggle did not open the source page";
    const RgbImage afterSource = go(kSideSource, "tuner", ShowsTheTunerTabs);
    EXPECT_TRUE(ShowsTheTunerTabs(afterSource)) << "the Source toggle did not close the source page";
    EXPECT_TRUE(ShowsTheFrequency(afterSource)) << "the tuner page shows no frequency";
    const RgbImage afterKeypad = go(kTunerKeypad, "tuner-keypad");
    go(kMainMenu, "menu");
    go(kMenuMedia, "media-again");
    // The zone the walk turned on (the second tile) plays the tuner now: its tile shows its icon.
    const Shown zonePlays = [](const RgbImage& now) { return ShowsTileIcon(now, 1); };
    EXPECT_TRUE(zonePlays(go(kBarTab, "media-tiles", zonePlays))) << "the media tab's button did not bring back its tiles";
    EXPECT_TRUE(ShowsTheSourcePage(go(kTheatreZone, "theatre-zone", ShowsTheSourcePage))) << "the theatre zone opened without its source page";
    EXPECT_TRUE(ShowsTheDiscPage(go(kDiscSource, "disc", ShowsTheDiscPage))) << "the disc source did not open the disc player's page";
    // The pad's up arrow reaches the disc player's line as its cursor-up command.
    const auto playerHeardUp = [&] { return house.Denon().Output().find("received player 4D 32") != std::string::npos; };
    for (int attempt = 0; attempt < 3 && !playerHeardUp(); ++attempt) {
        Tap(kDiscPadUp.x, kDiscPadUp.y);
        qmtest::WaitUntil(playerHeardUp, 10000);
    }
    EXPECT_TRUE(playerHeardUp()) << "the disc pad's up arrow did not reach the player: " << house.Denon().Output();
    go(kMainMenu, "menu");
    go(kMenuMessages, "messages");
    go(kMainMenu, "menu");
    // Photos is past the menu's right edge: the home page has a button for it.
    go(kMenuHome, "home-again");
    // The thumbnails come a while after the page: the controller scales them, the panel decodes them.
    const Shown left = [home = pages.back()](const RgbImage& now) { return ChangedPixels(now, home) > kPageChange; };
    EXPECT_TRUE(ShowsThumbnails(go(kHomePhotos, "photos", ShowsThumbnails, left))) << "the photos tab shows no pictures beside its albums";
    WriteContactSheet();
    return {afterVolume, afterSource, afterKeypad};
}

// The zone page's side bar has its face where a picture shows none.
void ExpectWholeSideBar(const RgbImage& picture, const char* after) {
    const std::vector<picture::Box> holes = picture::SideBarHoles(picture);
    EXPECT_TRUE(holes.empty()) << after << ": " << holes.size() << " squares of the side bar without its face, the first at y "
                               << holes[0].y0;
}

// Every page, and the zone page's side bar stays whole after a volume press, after the Source
// toggle closes the source page over the zone that has just turned on with its tuner, and after
// the keypad tab slid in. One walk serves all three: it takes minutes on a loaded machine.
TEST_F(DemoTour, EveryPage) {
    const std::vector<RgbImage> pictures = WalkTheHouse();
    ASSERT_EQ(pictures.size(), 3u);
    ExpectWholeSideBar(pictures[0], "after a volume press");
    ExpectWholeSideBar(pictures[1], "after the Source toggle");
    ExpectWholeSideBar(pictures[2], "after the keypad tab slid in");
}

}  // namespace
