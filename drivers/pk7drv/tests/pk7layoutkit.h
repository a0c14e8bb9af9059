#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7highlightwindow.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "varkel/audio/audiointerface.h"
#include "varkel/audio/audiozonectlr.h"
#include "tests/support/controldefreadback.h"
#include "tests/support/scriptedcore.h"
#include "varkel/house/controldef.h"
#include "varkel/runtime/serverhost.h"

// What the remote's layout windows are tested with: definitions as the controller sends them and
// the core's answerers, scripted.
namespace pk7test {

// The remote's screen class: its coordinates in the lowest byte lane.
inline constexpr int kRemoteClass = 9;

using qmtest::ScriptedCore;

// The definition as the controller sends it, read back by the core's class.
inline CControlDef Read(const layoutrecords::Definition& d) {
    CControlDef def;
    EXPECT_TRUE(layoutrecords::ReadBack(d, kRemoteClass, def));
    return def;
}

inline layoutrecords::Definition Def(int type, int x, int y, int width, int height) {
    layoutrecords::Definition d;
    d.type = type;
    d.id = 40;
    d.x = x;
    d.y = y;
    d.width = width;
    d.height = height;
    return d;
}

// Pages of the remote's layout format named "P0", "P1", ... with that many texts each.
inline void AddRemotePages(CAudioInterface& audio, const std::vector<int>& controls) {
    CFormatLayout* layout = audio.LayoutByFormat(CPK7Device::kRemoteLayoutFormat);
    for (int n : controls) {
        CWndLayout& added = layout->AddPage();
        added.SetName(CQMString(("P" + std::to_string(layout->NPages() - 1)).c_str()));
        for (int i = 0; i < n; ++i) added.AddControl(new CControlDef(Read(Def(100, 0, 0, 255, 40))));
    }
}

// A listen-mode control on the first of those pages for a new category of n options of the
// zones' controller: its button over the top of the page's area.
inline void AddListenModeControl(CAudioInterface& audio, CAudioZoneCtlr& controller, int options) {
    CModeCategory* modes = controller.AddModeCategory(CQMString("Surround"));
    for (int i = 0; i < options; ++i) modes->AddOption(CQMString(("Mode " + std::to_string(i)).c_str()), static_cast<std::uint8_t>(i));
    layoutrecords::Definition d = Def(152, 0, 0, 255, 40);
    d.caption = "Surround";
    d.style[7] = static_cast<std::int8_t>(controller.NModeCategories() - 1);
    audio.LayoutByFormat(CPK7Device::kRemoteLayoutFormat)->Page(0)->AddControl(new CControlDef(Read(d)));
}

// The title in the middle of the page's navigation bar.
inline CQMString NavTitle(const CPK7BaseWindow& page) {
    return dynamic_cast<const CPK7TextWindow*>(page.NavigationBar()->Children()[4].get())->Text();
}

}  // namespace pk7test
