#include "drivers/russounddrv/keypadmenulayout.h"

#include <algorithm>

namespace {
// Row i sends 90 + i; the second scheme gives row 0 the code 94 and row i 89 + i.
constexpr int kFirstRowCode = 90;
constexpr int kSchemeFirstRow = 94;
}  // namespace

CKeypadMenuLayout::CKeypadMenuLayout(int id, const char* title, int rows, int highlight, int codeScheme, int arrows,
                                     int upKey, int downKey)
    : m_nID(id),
      m_title(title),
      m_nRows(std::clamp(rows, 1, kMaxRows)),
      m_nHighlight(highlight),
      m_bArrows(arrows),
      m_nUpKey(upKey),
      m_nDownKey(downKey) {
    for (int i = 0; i < kMaxRows; ++i)
        m_codes[static_cast<std::size_t>(i)] =
            codeScheme == 0 ? kFirstRowCode + i : (i == 0 ? kSchemeFirstRow : kFirstRowCode - 1 + i);
}

CQMString CKeypadMenuLayout::TextForCode(int code) const {
    for (int i = 0; i < m_nRows; ++i)
        if (RowCode(i) == code) return RowText(i);
    return CQMString();
}

void CKeypadMenuLayout::SetTextForCode(int code, const CQMString& text) {
    for (int i = 0; i < m_nRows; ++i)
        if (RowCode(i) == code) m_texts[static_cast<std::size_t>(i)] = text;
}

std::vector<std::unique_ptr<CKeypadMenuLayout>> CKeypadMenuLayout::BuildAll() {
    struct Row {
        int id;
        const char* title;
        int rows, highlight, scheme, arrows, up, down;
    };
    constexpr Row kRows[] = {
        {31, "Request", 5, 0, 0, 1, 106, 105},   {32, "Playlists", 5, 0, 0, 1, 106, 105},
        {36, "Songs", 5, 255, 0, 1, 106, 105},   {33, "Genres", 5, 0, 0, 1, 106, 105},
        {34, "Artists", 5, 1, 1, 1, 106, 105},   {35, "Albums", 5, 1, 1, 1, 42, 41},
        {23, "View", 5, 1, 0, 0, 106, 105},      {39, "View", 4, 1, 1, 0, 106, 105},
        {40, "View", 3, 1, 1, 0, 106, 105},      {41, "View", 2, 1, 1, 0, 106, 105},
        {37, "Playlist Options", 4, 1, 1, 0, 106, 105}, {kMainMenu, "Main Menu", 1, 1, 0, 0, 106, 105},
    };
    std::vector<std::unique_ptr<CKeypadMenuLayout>> layouts;
    for (const Row& r : kRows)
        layouts.push_back(std::make_unique<CKeypadMenuLayout>(r.id, r.title, r.rows, r.highlight, r.scheme, r.arrows,
                                                              r.up, r.down));
    Find(layouts, kMainMenu)->SetTextForCode(kFirstRowCode, CQMString("Music"));
    return layouts;
}

CKeypadMenuLayout* CKeypadMenuLayout::Find(const std::vector<std::unique_ptr<CKeypadMenuLayout>>& layouts, int id) {
    for (const auto& layout : layouts)
        if (layout->ID() == id) return layout.get();
    return nullptr;
}
