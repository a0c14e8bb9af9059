#include "brevant/pages/media/kit/genrepopup.h"

#include <algorithm>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/qmpushbutton.h"
#include "common/localstring.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/serversend.h"

namespace {
constexpr COLORREF kOffTint = 0xFF6464;
constexpr COLORREF kPlayTint = 0x64FF64;
constexpr double kTintShare = 0.25;
constexpr int kPlaySymbol = 1;
constexpr int kSymbolPlacement = 2;
constexpr int kFitKind = 4;
}  // namespace

CGenrePopup::CGenrePopup(CQMWindow* parent, const CQMRect& rect, int zoneID)
    : CPopupWnd(parent, rect, LoadLocalString("Genres", "Media", 0)), m_nZoneID(zoneID) {
    const COLORREF face = parent ? parent->GetFaceColor() : GetFaceColor();
    SetColors(face, face);
    if (CQMServer* server = GetServer()) server->AddSink(this);
    CQMMSG request(ID(), kMsgGenresRequest);
    SendToServer(request);
    CQMRect client;
    m_pBody = BuildTitleBar(&client);
    BuildButtonRow(client);
}

CGenrePopup::~CGenrePopup() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
    if (m_bChanged) SendSelection();
}

void CGenrePopup::BuildButtonRow(const CQMRect& client) {
    CQMRect row = client;
    row.y = client.y + client.height - kRowHeight;
    row.height = kRowHeight - 2;
    m_grid = {client.x, client.y, client.width, std::max(0, client.height - kRowHeight - kGap)};
    const COLORREF face = m_pBody->GetFaceColor();
    struct RowButton {
        const char* text;
        int command;
        COLORREF tint;
    };
    static constexpr RowButton kRowButtons[] = {{"All On", kAllOn, kOffTint}, {"All Off", kAllOff, kOffTint},
                                      {"Play Random", kPlayRandom, kPlayTint}};
    for (int i = 0; i < 3; ++i) {
        CQM3DButton* button = m_pBody->CreateTextButton(row.CreateXSection(i, 3, kCellGap), kRowButtons[i].command,
                                                        CQMString(kRowButtons[i].text));
        button->SetFaceColor(BlendColor(face, kRowButtons[i].tint, kTintShare));
        m_buttons[i] = button;
    }
    auto* play = static_cast<CQM3DButton*>(m_buttons[2]);
    play->SetSymbol(kPlaySymbol);
    const CQMString symbol = play->GetIconName();
    play->SetIcon(symbol, kSymbolPlacement);
}

CQMWindow* CGenrePopup::GetButton(int command) const {
    for (CQMWindow* button : m_buttons)
        if (button && static_cast<CQMButton*>(button)->GetCommandId() == command) return button;
    return nullptr;
}

void CGenrePopup::GridShape(int count, int height, int* columns, int* rows) {
    *columns = 1;
    *rows = count;
    int rowHeight = height / count;
    if (rowHeight < kSparseRow) {
        while (rowHeight < kSmallestRow && *columns < count) {
            ++*columns;
            *rows = (count + *columns - 1) / *columns;
            rowHeight = height / *rows;
        }
    } else {
        *rows = std::max(1, height / kSparseRowHeight);
    }
}

void CGenrePopup::RemoveGenres() {
    for (CQMPushButton* button : m_genres) {
        m_pBody->RemoveChild(button);
        delete button;
    }
    m_genres.clear();
}

void CGenrePopup::BuildGrid(CQMMSG* record) {
    std::int32_t count = 0;
    if (!record->GetInt(&count) || count <= 0) return;
    // The count is the controller's word; the bytes after it say how many genres can be there.
    count = std::min(count, (record->DataSize() - record->Position()) / kSmallestGenreBytes);
    if (count <= 0) return;
    RemoveGenres();
    int columns = 1;
    int rows = 1;
    GridShape(count, m_grid.height, &columns, &rows);
    CQMRect area = m_grid;
    if (columns == 1) area.width = std::min(area.width, kSingleColumnWidth);
    m_genres.reserve(static_cast<std::size_t>(count));
    int column = 0;
    int row = 0;
    for (int i = 0; i < count; ++i) {
        std::int16_t selected = 0;
        std::int16_t id = 0;
        CQMString name;
        if (!record->GetShort(&selected) || !record->GetShort(&id) || !record->GetString(name)) break;
        const CQMRect cell = area.CreateXSection(column, columns, kCellGap).CreateYSection(row, rows, kCellGap);
        auto* button = new CQMPushButton(m_pBody, cell, kGenreToggled);
        button->SetText(name, 0, 0);
        button->SetSelected(selected != 0, 0, 0);
        button->SetUserValue(id);
        m_pBody->AddChild(button);
        m_genres.push_back(button);
        if (++row == rows) {
            row = 0;
            ++column;
        }
    }
    CFontFitter(this).FitChildren(this, kFitKind, -1);
    if (IsShown()) Invalidate();
}

void CGenrePopup::OnMessage(CQMMSG* record) {
    if (record->MessageID() != kMsgGenres) return;
    record->ResetRead();
    BuildGrid(record);
}

void CGenrePopup::SendSelection() {
    CQMMSG record(0, kMsgSelection);
    record.PutInt(static_cast<std::int32_t>(m_genres.size()));
    for (const CQMPushButton* button : m_genres) {
        record.PutShort(button->IsSelected() ? 1 : 0);
        record.PutShort(static_cast<std::int16_t>(button->GetUserValue()));
    }
    SendToServer(record);
}

CQMWindow* CGenrePopup::SendCommand(int id) {
    switch (id) {
        case kGenreToggled: m_bChanged = 1; break;
        case kAllOn:
        case kAllOff:
            for (CQMPushButton* button : m_genres) button->SetSelected(id == kAllOn, 0, 1);
            // Without genres there is nothing to change, and nothing to send.
            if (!m_genres.empty()) m_bChanged = 1;
            break;
        case kPlayRandom:
            if (m_bChanged) SendSelection();
            SendInts(0, kMsgPlayRandom, {m_nZoneID});
            break;
        default: break;
    }
    return CPopupWnd::SendCommand(id);
}
