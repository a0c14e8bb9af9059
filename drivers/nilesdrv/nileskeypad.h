#pragma once
#include <array>
#include <string>
#include <string_view>

#include "common/qmrect.h"
#include "common/qmstring.h"

class CNilesGXR2;
class CNilesZone;
class CZoneKeypadPage;

// The menu of a GXR2 source device (display lines, soft keys, lists, numeric entry, letter
// search) as one zone's panels show it: filled from the unit's menu status lines, built into the
// zone's keypad page, and driven by the page's button codes.
class CNilesKeypad {
public:
    enum InterfacePage { kNoInterface, kNavigate, kControl, kNumeric };
    enum Mode { kMenu = 0, kNumericEntry = 4, kLetterSearch = 5 };
    static constexpr int kDisplayLines = 5;
    static constexpr int kSoftKeys = 3;
    static constexpr int kListLines = 5;
    static constexpr int kMaxLetters = 30;
    // Button codes of the page.
    static constexpr int kDigit0 = 1030;
    static constexpr int kEnter = 1040;
    static constexpr int kClear = 1041;
    static constexpr int kLetterA = 1051;
    static constexpr int kFirstListLine = 1020;

    CNilesKeypad(CNilesZone& zone, CNilesGXR2& controller) : m_zone(zone), m_controller(controller) {}

    // A menu status line ("USC,4", 9, 10 or 11) of the zone.
    void ParseMenuLine(std::string_view line, int type);
    void BuildPage();
    void Clear();
    void MenuUnavailable();
    void ReturnToMenu();
    void SetInterfacePage(int page) { m_nInterfacePage = page; }
    void SetMode(int mode) { m_nMode = mode; }
    // A digit, Enter or Clear of the numeric entry; a letter, Enter or Clear of the search.
    void NumericEntry(int code);
    void LetterSearch(int code);

    int Mode() const { return m_nMode; }
    int InterfacePage() const { return m_nInterfacePage; }
    int ListCount() const { return m_nListCount; }
    const std::string& ListTitle() const { return m_listTitle; }
    std::string EntryText(bool forEnter) const;
    // Sirius and XM source types, whose numeric entry is a channel.
    static bool Satellite(int type) { return type == 1 || type == 2; }

private:
    struct SoftKey {
        int value = 0;
        std::string caption;
    };
    int SourceType();
    bool IsFM() const;
    void Enter();
    bool DigitAllowed(int digit) const;
    void AddSoftKeys(CZoneKeypadPage& page, CQMRect row);
    void AddNumericPad(CZoneKeypadPage& page, CQMRect area);
    void AddLetterGrid(CZoneKeypadPage& page, CQMRect area);
    void AddDisplayLines(CZoneKeypadPage& page, CQMRect area);
    void AddList(CZoneKeypadPage& page, CQMRect area);
    const std::string& DisplayLine(int item) const;

    CNilesZone& m_zone;
    CNilesGXR2& m_controller;
    int m_nSourceType = 0;
    std::array<std::string, kDisplayLines> m_lines;
    std::array<int, kDisplayLines> m_lineItems{};
    int m_nLineCount = 0;
    std::array<SoftKey, kSoftKeys> m_softKeys;
    int m_nSoftKeyCount = 0;
    std::string m_listTitle;
    int m_nListPosition = 0;
    std::array<std::string, kListLines> m_listLines;
    int m_nListCount = 0;  // -1: the menu is unavailable
    int m_nInterfacePage = kNoInterface;
    int m_nMode = kMenu;
    int m_nEntryValue = 0;
    int m_bFMBand = 1;
    std::string m_letters;
};
