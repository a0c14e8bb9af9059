#pragma once
#include <functional>
#include <string>

#include "platform/headlessoutput.h"
#include "tests/support/childprocess.h"
#include "tests/support/pngread.h"
#include "tests/support/temproot.h"

namespace qmtest {

// The panel program, headless on an 800 x 600 screen, connected to a gateway on this machine: its
// screenshot in the root, touched through its touch queue.
class HeadlessPanel {
public:
    HeadlessPanel(const std::string& program, const TempRoot& root, int port, const std::string& name);
    // Delivers one pen event, waiting for the program's queue; false when it never came up.
    bool Pen(platform::PenEvent::Kind kind, int x, int y);
    // The latest screenshot, once the program has drawn one.
    bool Shot(RgbImage& image) const { return ReadPng(m_screenshot, image) && image.width == 800; }
    // For a failing picture test: the latest screenshot copied to NAME.png in the working folder;
    // where it went.
    std::string KeepShot(const std::string& name) const;
    // A touch: down and up at the point.
    bool Tap(int x, int y);
    // A touch given again, three times in all, until the screen shows what shown() looks for
    // within eachMs of a touch (a busy program may let a touch go by, or take it for the slide
    // still under way); false when it never did. The last screenshot is left in image.
    bool TapUntil(int x, int y, RgbImage& image, const std::function<bool(const RgbImage&)>& shown, int eachMs = 10000);
    // Opens the house's one tab beside the home tab from the main menu (the bar's left button),
    // touching again while the program is still building its frame, until the screen shows
    // what shown() looks for; false when it never did. The last screenshot is left in image.
    bool OpenTab(RgbImage& image, const std::function<bool(const RgbImage&)>& shown, int ceilingMs = 10000);
    // The screen once changed() holds for it (the touch has been taken) and it has then held
    // still for stillMs (a page's slide and the answers it waits for are over); a black screen is
    // not drawn yet. The last screenshot when it never settles.
    RgbImage Settled(const std::function<bool(const RgbImage&)>& changed, int stillMs) const;
    // Ends the program; its exit code.
    int Stop();

private:
    std::string m_screenshot;
    std::string m_touch;
    // The settings the program reads at start, set in the environment while it is started.
    bool m_bSettings;
    ChildProcess m_process;
};

}  // namespace qmtest
