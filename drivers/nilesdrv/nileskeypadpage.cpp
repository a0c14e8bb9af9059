// The zone's keypad page built from the keypad menu: PREV and NEXT, the soft keys, then the
// interface page, the numeric entry, the letter search or the menu's lines.
#include <string>

#include "drivers/nilesdrv/nileskeypad.h"
#include "drivers/nilesdrv/nilesgxr2.h"
#include "varkel/audio/audioserver.h"
#include "varkel/house/controldef.h"
#include "varkel/audio/zonekeypadpage.h"

namespace {

constexpr int kGap = 4;
constexpr int kRowHeight = 36;
constexpr int kPrev = 1001;
constexpr int kNext = 1002;
constexpr int kSoftKey1 = 1010;
constexpr int kNumericPage = 1013;
constexpr int kLetterPage = 1014;
constexpr int kNavigatePage = 1015;
constexpr int kControlPage = 1016;
constexpr int kNetworkAudio = 10;
constexpr std::uint32_t kHighlight = 0xAFFFFF;
constexpr const char* kListIcon = "TRANSPORT\\ICON32RIGHT";

CQMString Caption(const std::string& text) { return CQMString(text.c_str()); }

// Matches the whole caption; other texts pass through unchanged.
std::string Shown(const std::string& caption) {
    if (caption == "Shfl") return "Shuffle";
    if (caption == "Cat") return "Catagories";
    if (caption == "Favs") return "Favorites";
    return caption;
}

}  // namespace

// Takes strips off the bottom of the page, then gives what is left of area to one body, chosen in
// this order: interface page, numeric pad, letter grid, list, display lines. The entry modes come
// before the list, so a list that is still loaded does not replace the pad.
void CNilesKeypad::BuildPage() {
    const int type = SourceType();
    CZoneKeypadPage page(m_zone);
    CQMRect area = CZoneKeypadPage::Page();
    const CQMRect bottom = area.BreakOffBottom(kRowHeight, kGap);
    page.AddButton(bottom.CreateXSection(0, 2, kGap), kPrev, "PREV");
    page.AddButton(bottom.CreateXSection(1, 2, kGap), kNext, "NEXT");
    // Must run before the interface test below: it moves an out-of-range m_nInterfacePage to
    // kNavigate when the network audio keys are offered, and resets it to kNoInterface otherwise.
    AddSoftKeys(page, area.BreakOffBottom(kRowHeight + kGap, kGap));

    if (type == kNetworkAudio && m_nInterfacePage >= kNavigate && m_nInterfacePage <= kNumeric) {
        CAudioInterface* face = CAudioServer::Instance()->InterfaceByID(m_controller.InterfaceID(m_nInterfacePage));
        CFormatLayout* layout = face ? face->LayoutByFormat(0) : nullptr;
        // Without an interface or layout the page keeps just its two button rows; the return still
        // leaves out the list and display lines.
        if (CWndLayout* controls = layout ? layout->Page(0) : nullptr) page.CopyPage(*controls);
        return;
    }
    const bool tuner = type == 4 || type == 7;
    if ((Satellite(type) || tuner) && m_nMode == kNumericEntry) {
        AddNumericPad(page, area);
    } else if ((type == 3 || type == 11) && m_nMode == kLetterSearch) {
        AddLetterGrid(page, area);
    } else if (m_nListCount > 0 || m_nListCount == -1) {
        AddList(page, area);
    } else {
        AddDisplayLines(page, area);
    }
}

// Collects the keys first and draws them afterwards, because the width of each button depends on
// how many there are. Also settles m_nInterfacePage for BuildPage.
void CNilesKeypad::AddSoftKeys(CZoneKeypadPage& page, CQMRect row) {
    struct Key {
        int code;
        std::string caption;
        int key = -1;  // the device soft key it shows
    };
    std::vector<Key> keys;
    // Keeps the soft key's index beside its code: index 2 has code 1012 and differs from an added
    // button, whose key stays -1.
    const auto device = [&](int i) { keys.push_back({kSoftKey1 + i, Shown(m_softKeys[i].caption), i}); };
    const std::string& first = m_softKeys[0].caption;
    const std::string& second = m_softKeys[1].caption;
    if (m_nSourceType == kNetworkAudio && (second == "Play" || second == "Control")) {
        // Each of the three page buttons needs a nonzero interface ID. Favorites takes the code of
        // soft key index 2, 1012, whatever caption the device gave that key.
        if (m_controller.InterfaceID(kNumeric)) keys.push_back({kNumericPage, "123..."});
        if (m_controller.InterfaceID(kNavigate)) keys.push_back({kNavigatePage, "Navigate"});
        if (m_controller.InterfaceID(kControl)) keys.push_back({kControlPage, "Control"});
        keys.push_back({kSoftKey1 + 2, "Favorites"});
        if (m_nInterfacePage < kNavigate || m_nInterfacePage > kNumeric) m_nInterfacePage = kNavigate;
    } else {
        m_nInterfacePage = kNoInterface;
        // These are the raw captions, before Shown changes them, and the space in " AM" is part of
        // the match.
        if (((Satellite(m_nSourceType)) && first == "Cat") ||
            ((m_nSourceType == 7 || m_nSourceType == 4) && first == " AM")) {
            keys.push_back({kNumericPage, "123..."});
            for (int i = 0; i < kSoftKeys; ++i) device(i);
        } else if (m_nListPosition > 0) {
            // Puts the letter search between the second and third soft keys: codes 1010, 1011,
            // 1014, 1012.
            device(0);
            device(1);
            keys.push_back({kLetterPage, "ABC..."});
            device(2);
        } else {
            for (int i = 0; i < kSoftKeys; ++i) device(i);
        }
    }
    const int n = static_cast<int>(keys.size());
    for (int i = 0; i < n; ++i) {
        const Key& key = keys[static_cast<std::size_t>(i)];
        // Play is drawn by style and colour without a caption, and just for soft key index 2; the
        // same word on another key stays text.
        const bool play = key.key == 2 && key.caption == "Play";
        CControlDef& button = page.AddButton(row.CreateXSection(i, n, kGap), key.code, play ? "" : Caption(key.caption));
        if (play) {
            // Two looks by the menu's source mode.
            button.m_style2 = m_zone.m_nMenuSourceMode ? 1 : 3;
            button.m_faceColor = m_zone.m_nMenuSourceMode ? 0xFFFF : 0xFF00;
        } else if (key.caption == "Shuffle" && m_zone.m_nMenuField) {
            button.SetFaceColor(kHighlight);
        }
    }
}

void CNilesKeypad::AddNumericPad(CZoneKeypadPage& page, CQMRect area) {
    CQMRect entry = area.BreakOffTop(kRowHeight * 2 + kGap, kGap);
    page.AddEntryFrame(entry);
    // The frame is added before the inset, so the texts sit 4 units inside it.
    entry.Inset(kGap, kGap);
    if (Satellite(m_nSourceType)) {
        const CQMRect labels = entry.BreakOffLeft(entry.width / 2, kGap);
        page.AddText(labels.CreateYSection(0, 2, 0), 0, "Sirius");
        page.AddText(labels.CreateYSection(1, 2, 0), 0, "Channel");
    } else {
        page.AddText(entry.BreakOffLeft(entry.width / 2, kGap), 0, "Frequency");
    }
    page.AddText(entry, 0, Caption(EntryText(false)));
    static constexpr const char* kLabels[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "Clear", "0", "Enter"};
    // Matched to kLabels by index, so both tables must change together.
    static constexpr int kCodes[12] = {1031, 1032, 1033, 1034, 1035, 1036, 1037, 1038, 1039, kClear, kDigit0, kEnter};
    for (int cell = 0; cell < 12; ++cell) {
        // Three columns by four rows: cell 7 ("8") goes to row 2, column 1, and cell 10 ("0") to
        // row 3, column 1, between Clear and Enter.
        const CQMRect row = area.CreateYSection(cell / 3, 4, kGap);
        page.AddButton(row.CreateXSection(cell % 3, 3, kGap), kCodes[cell], kLabels[cell]);
    }
}

// Cells 1-23 'A'-'W', 24 Clear, 25-27 'X'-'Z', 29 Enter; 0 and 28 stay empty.
void CNilesKeypad::AddLetterGrid(CZoneKeypadPage& page, CQMRect area) {
    page.AddText(area.BreakOffTop(kRowHeight, kGap), 0, Caption(m_letters));
    for (int cell = 1; cell < 30; ++cell) {
        if (cell == 28) continue;
        const CQMRect rect = area.CreateYSection(cell / 6, 5, kGap).CreateXSection(cell % 6, 6, kGap);
        if (cell == 24) {
            page.AddButton(rect, kClear, "Clear");
        } else if (cell == 29) {
            page.AddButton(rect, kEnter, "Enter");
        } else {
            // Clear takes cell 24, so the letters after it shift by one more: cell 23 gives 22,
            // 'W', and cell 25 gives 23, 'X'.
            const int letter = cell < 24 ? cell - 1 : cell - 2;
            page.AddButton(rect, kLetterA + letter, CQMString(std::string(1, static_cast<char>('A' + letter)).c_str()));
        }
    }
}

void CNilesKeypad::AddList(CZoneKeypadPage& page, CQMRect area) {
    page.AddText(area.BreakOffTop(kRowHeight, kGap), 0, Caption(m_listTitle));
    // Draws the full number of rows even when the list is shorter, so m_listLines must hold
    // kListLines entries.
    for (int i = 0; i < kListLines; ++i) {
        CQMRect row = area.CreateYSection(i, kListLines, kGap);
        const CQMRect button = row.BreakOffRight(kRowHeight + kGap, kGap);
        page.AddText(row, kFirstListLine + i, Caption(m_listLines[static_cast<std::size_t>(i)]),
                     CZoneKeypadPage::kTextSize, CZoneKeypadPage::kListLine);
        page.AddButton(button, kFirstListLine + i, CQMString()).m_text2 = kListIcon;
    }
}

// Each source type shows its own items of the display, row by row.
void CNilesKeypad::AddDisplayLines(CZoneKeypadPage& page, CQMRect area) {
    const auto text = [&](const CQMRect& rect, int item, int size = CZoneKeypadPage::kTextSize) {
        page.AddText(rect, 0, Caption(DisplayLine(item)), size);
    };
    const auto row = [&](int i, int n) { return area.CreateYSection(i, n, kGap); };
    switch (m_nSourceType) {
        case 1:
        case 2:
            text(row(0, 4), 7);
            text(row(1, 4).CreateXSection(0, 2, kGap), 5);
            text(row(1, 4).CreateXSection(1, 2, kGap), 6);
            text(row(2, 4), 3);
            text(row(3, 4), 4, 18);
            break;
        case 3: {
            std::vector<int> others;
            // Items 3 and 4 have rows of their own below; the rest share the top row in equal
            // parts. With no others the top row stays empty.
            for (int i = 0; i < m_nLineCount; ++i)
                if (m_lineItems[i] != 3 && m_lineItems[i] != 4) others.push_back(m_lineItems[i]);
            for (std::size_t i = 0; i < others.size(); ++i)
                text(row(0, 3).CreateXSection(static_cast<int>(i), static_cast<int>(others.size()), kGap), others[i]);
            text(row(1, 3), 3, 32);
            text(row(2, 3), 4);
            break;
        }
        case 4: text(row(0, 1), 12); break;
        case 7: text(row(0, 1), 3); break;
        case 11: {
            // Rounds up to rows of four: 5 lines give (5 + 3) / 4 = 2 rows, with the fifth at row
            // 1, column 0. Without lines rows is 0, but then the loop does not run and nothing is
            // divided by it.
            const int rows = (m_nLineCount + 3) / 4;
            for (int i = 0; i < m_nLineCount; ++i) {
                const int item = m_lineItems[i];
                text(row(i / 4, rows).CreateXSection(i % 4, 4, kGap), item, item == 3 ? 24 : 18);
            }
            break;
        }
        default: break;
    }
}
