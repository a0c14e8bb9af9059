#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/qmstring.h"

// One keypad menu of the controller's source devices: its title, rows with the key code each row
// sends, which rows are highlighted, and whether the page has up and down buttons. The device
// fills the row texts; the controller draws the menu on the zones' keypad pages.
class CKeypadMenuLayout {
public:
    static constexpr int kMaxRows = 5;
    static constexpr int kMainMenu = 30;

    CKeypadMenuLayout(int id, const char* title, int rows, int highlight, int codeScheme, int arrows, int upKey,
                      int downKey);

    int ID() const { return m_nID; }
    const CQMString& Title() const { return m_title; }
    int Rows() const { return m_nRows; }
    bool Highlighted(int row) const { return (m_nHighlight >> row) & 1; }
    int Arrows() const { return m_bArrows; }
    int UpKey() const { return m_nUpKey; }
    int DownKey() const { return m_nDownKey; }
    int RowCode(int row) const { return m_codes[static_cast<std::size_t>(row)]; }
    const CQMString& RowText(int row) const { return m_texts[static_cast<std::size_t>(row)]; }
    // The text of the row with the code, or empty.
    CQMString TextForCode(int code) const;
    // Every row with the code gets the text.
    void SetTextForCode(int code, const CQMString& text);

    // The controller's layouts, the main menu's first row reading "Music".
    static std::vector<std::unique_ptr<CKeypadMenuLayout>> BuildAll();
    static CKeypadMenuLayout* Find(const std::vector<std::unique_ptr<CKeypadMenuLayout>>& layouts, int id);

private:
    int m_nID;
    CQMString m_title;
    int m_nRows;
    int m_nHighlight;
    int m_bArrows;
    int m_nUpKey;
    int m_nDownKey;
    std::array<CQMString, kMaxRows> m_texts;
    std::array<int, kMaxRows> m_codes{};
};
