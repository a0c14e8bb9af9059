#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevant/graphics/dibserv.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/qmimage.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/tests/windowhostfixture.h"
#include "platform/programpath.h"
#include "tests/support/fontfilemaker.h"

namespace buttontest {

// The window a button reports to: it notes what arrives through either path.
class Owner : public CQMWindow {
public:
    explicit Owner(CQMWindow* parent) : CQMWindow(parent, {0, 0, 320, 240}, kKindPlain) {}

    int OnCommand(int id, int count) override {
        onCommand.push_back({id, count});
        return answer;
    }
    CQMWindow* SendCommand(int id) override {
        sent.push_back(id);
        return this;
    }

    struct Call {
        int id;
        int count;
    };
    std::vector<Call> onCommand;
    std::vector<int> sent;
    int answer = 0;
};

inline constexpr int kFontSize = 20;  // every glyph of the test font 10 pixels wide

// A host, an owner window on it, and the services buttons draw with: theme, icon cache, face
// cache and a font.
class ButtonTest : public hosttest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        // The font file lies where the panel's launcher entry says.
        root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
        qmtest::FontFileLayout layout{"Tahoma", 1252, {qmtest::FontSize{kFontSize, qmtest::FontSize::kCoverage, {}}}};
        for (char16_t c : glyphs)
            layout.sizes[0].glyphs.push_back(qmtest::SolidGlyph(c, 10, kFontSize, 3));
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        ASSERT_TRUE(fonts.LoadFontFile(0));
        g_pFontServer = &fonts;
        g_pIconCache = &icons;
        g_pImageService = &faces;
        MakeHost();
        owner = new Owner(host.get());
        host->AddChild(owner);
    }
    void TearDown() override {
        HostTest::TearDown();
        g_pImageService = nullptr;
        g_pIconCache = nullptr;
        g_pFontServer = nullptr;
        platform::OverrideProgramPath(u"");
    }

    // Plain faces of one colour each: no gradient, the selected face wholly the selection colour.
    void UsePlainFaces(COLORREF pressedFace, COLORREF selection) {
        theme.SetMetric(33, 0);
        theme.SetMetric(21, 255);
        theme.SetMetric(22, 255);
        theme.SetColour(15, pressedFace);
        theme.SetColour(17, selection);
    }
    // Time passes in idle passes of 10 ms, as the main loop gives them.
    void Run(int ms) {
        for (int t = 0; t < ms; t += 10) {
            clock.Advance(10);
            host->OnIdle(0);
        }
    }
    static int X(CQMWindow* w) { return w->ToScreenX(0) + w->GetWidth() / 2; }
    static int Y(CQMWindow* w) { return w->ToScreenY(0) + w->GetHeight() / 2; }
    // A record of int32 values from sender 0, and the next record of that id the controller got.
    static qmtest::WireRecord IntRecord(std::int16_t id, std::initializer_list<int> values) {
        qmtest::WireRecord record{0, id, {}};
        for (int v : values) qmtest::AppendInt32(record.data, v);
        return record;
    }
    qmtest::WireRecord Received(std::int16_t id) {
        qmtest::WireRecord record;
        EXPECT_TRUE(controller.WaitForRecord(id, &record));
        return record;
    }
    static void Tap(CQMWindow* w) {
        w->OnPenDown(X(w), Y(w), 0);
        w->OnPenUp(X(w), Y(w), 0);
    }

    // The characters the test font has; a derived fixture may set more before SetUp.
    std::u16string glyphs = u"ABCDEFGHOKabcdefgh .\r\n";
    CFontServer fonts;
    CIconCache icons;
    CDIBServer faces;
    Owner* owner = nullptr;
};

}  // namespace buttontest
