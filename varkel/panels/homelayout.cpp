#include "varkel/panels/homelayout.h"

#include <algorithm>

#include "common/qmmsg.h"
#include "varkel/house/controldef.h"

namespace {

constexpr int kLabelControl = 100;
constexpr int kDateAndTimeLabel = 107;
constexpr int kAreaButton = 121;
constexpr int kClimateTable = 119;
constexpr int kMovieCovers = 148;
constexpr int kNamedIcon = 22;
constexpr int kTabTypeBase = 5000;
constexpr int kGrid = 255;
constexpr int kMargin = 8;
constexpr int kGap = 6;
constexpr std::size_t kMaxModes = 10;
// A film library needs half the bottom row for its covers and page arrows: the first two
// changers show theirs.
constexpr std::size_t kMaxLibraries = 2;

// House modes 0-2 are types 101-103, modes 3-9 types 133-139.
int HouseModeType(int mode) { return mode < 3 ? 101 + mode : 130 + mode; }

const char* AreaIcon(int kind) {
    switch (kind) {
        case 1: return "MAIN\\128PT\\SYS\\SECURITY";
        case 2:
        case 3:
        case 4: return "MAIN\\128PT\\SYS\\CLIMATE";
        case 5: return "MAIN\\128PT\\SYS\\LIGHTING";
        case 6: return "MAIN\\128PT\\SYS\\MEDIA";
        case 7: return "MAIN\\128PT\\SYS\\MESSAGING";
        case 8: return "MAIN\\128PT\\SYS\\IRRIGATION";
        case 9: return "MAIN\\128PT\\SYS\\VIDEO";
        case 10: return "MAIN\\128PT\\SYS\\POOL_SPA";
        case 11: return "MAIN\\128PT\\SYS\\PHOTOS";
        default: return "MAIN\\128PT\\SYS\\HOME_MAIN";
    }
}

CControlDef Control(const CQ8WRect& rect, int type, int id, const std::string& caption) {
    return CControlDef(rect, type, id, CQMString(caption.c_str()), 0, CControlDef::kGridCoordinates);
}

constexpr int kCentred = 0x12;
constexpr int kNameSize = 36;
// Past seven areas a name has less than a hundred pixels of an 800-pixel screen: "Messages" and
// "Irrigation" fit it in a smaller font.
constexpr int kRoomyAreas = 7;
constexpr int kNarrowCaptionSize = 16;

// Rectangle i of n side by side across the row.
CQ8WRect Cell(int i, int n, int y, int height) {
    const int width = (kGrid - 2 * kMargin - (n - 1) * kGap) / n;
    return CQ8WRect(kMargin + i * (width + kGap), y, width, height);
}

}  // namespace

std::vector<std::string> DefaultHouseModes() { return {"Home", "Away", "Vacation"}; }

int AreaOfCommand(int controlId, const std::vector<PanelTab>& areas) {
    const int kind = controlId - kTabTypeBase;
    const bool known = std::any_of(areas.begin(), areas.end(), [kind](const PanelTab& tab) { return tab.kind == kind; });
    return known && kind > 0 ? kind : -1;
}

void WriteHomeLayout(CQMMSG& answer, const HomeLayoutContent& content) {
    std::vector<CControlDef> controls;
    CControlDef name = Control(CQ8WRect(kMargin, 4, kGrid - 2 * kMargin, 30), kLabelControl, 0, content.systemName);
    name.SetFontSize(kNameSize);
    controls.push_back(name);
    controls.push_back(Control(CQ8WRect(kMargin, 36, kGrid - 2 * kMargin, 18), kDateAndTimeLabel, 0, ""));
    const int modes = static_cast<int>(std::min(content.houseModes.size(), kMaxModes));
    for (int mode = 0; mode < modes; ++mode)
        controls.push_back(Control(Cell(mode, modes, 62, 30), HouseModeType(mode), 0, content.houseModes[static_cast<std::size_t>(mode)]));
    // A command button shows its icon or its caption, not both: the area's name is a label below.
    const int areas = static_cast<int>(content.areas.size());
    // The bottom row is too narrow for the thermostat table beside a film library: the library,
    // found nowhere else, takes it, and the thermostats stay on the Climate page.
    const bool table = content.thermostats && content.changers.empty();
    const std::vector<int> changers(content.changers.begin(),
                                    content.changers.begin() + static_cast<std::ptrdiff_t>(std::min(content.changers.size(), kMaxLibraries)));
    const int below = (table ? 1 : 0) + static_cast<int>(changers.size());
    const int areaHeight = below ? 62 : 104;
    for (int i = 0; i < areas; ++i) {
        const PanelTab& tab = content.areas[static_cast<std::size_t>(i)];
        const CQ8WRect cell = Cell(i, std::max(areas, 3), 100, areaHeight);
        CControlDef button = Control(cell, kAreaButton, kTabTypeBase + tab.kind, tab.name);
        button.m_bSelected = kNamedIcon;
        button.m_text2 = CQMString(AreaIcon(tab.kind));
        controls.push_back(button);
        // The name takes the gaps beside its button too: with seven areas "Messages" is wider
        // than its button.
        CControlDef caption = Control(CQ8WRect(cell.x - kGap / 2, cell.y + cell.height + 2, cell.width + kGap, 16), kLabelControl, 0, tab.name);
        caption.m_textFormat = kCentred;
        if (areas > kRoomyAreas) caption.SetFontSize(kNarrowCaptionSize);
        controls.push_back(caption);
    }
    const int top = 100 + (areas ? areaHeight + 18 + kGap : 0);
    int cell = 0;
    if (table) controls.push_back(Control(Cell(cell++, below, top, kGrid - top - 4), kClimateTable, 0, ""));
    for (int changer : changers)
        // Its size value (the eighth style byte) 0: covers of 60 x 80 pixels.
        controls.push_back(Control(Cell(cell++, below, top, kGrid - top - 4), kMovieCovers, changer, ""));
    answer.PutInt(static_cast<std::int32_t>(controls.size()));
    for (const CControlDef& control : controls) control.Write(&answer, 0);
}
