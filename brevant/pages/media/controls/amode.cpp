#include "brevant/pages/media/controls/amode.h"

#include <algorithm>

#include "brevant/graphics/textfit.h"
#include "brevant/pages/media/kit/levellist.h"
#include "brevant/ui/gridlayout.h"
#include "brevant/ui/qmpushbutton.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "common/serversend.h"

namespace {

constexpr int kCellInset = 2;
constexpr int kWrapOption = 12;
constexpr int kTextFormatWrapped = 0x4;

// Sends the request through a new query; the query is kept for the first paint to wait on.
std::unique_ptr<CQMQuery> Ask(int useCache, std::int16_t messageId, std::initializer_list<std::int32_t> ints) {
    auto query = std::make_unique<CQMQuery>(useCache);
    CQMMSG request(0, messageId);
    for (std::int32_t value : ints) request.PutInt(value);
    query->Send(&request);
    return query;
}

// Waits for the query's answer; null without one. The answer stays the query's.
CQMMSG* Answer(CQMQuery* query) {
    CQMMSG* reply = nullptr;
    return query && query->WaitReply(&reply) ? reply : nullptr;
}

}  // namespace

CAudioModeWnd::CAudioModeWnd(CQMWindow* parent, const CQMRect& rect, int modeKey, const CQMString& caption, int,
                             COLORREF, COLORREF, int controlID, int)
    : CQMWindow(parent, rect, kKindPlain), m_nControlID(controlID), m_nModeKey(modeKey & 0xFF) {
    SetText(caption, 0, 0);
    if (parent) {
        SetFaceColor(parent->GetFaceColor());
        SetBackColor(parent->GetFaceColor());
    }
    if (CQMServer* server = GetServer()) server->AddSink(this);
    m_pOptionQuery = Ask(1, kMsgOptionsRequest, {m_nControlID, m_nModeKey});
    m_pValueQuery = Ask(0, kMsgLevelRequest, {m_nControlID});
}

CAudioModeWnd::~CAudioModeWnd() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

CQMPushButton* CAudioModeWnd::GetOption(int index) const {
    return index >= 0 && index < GetOptionCount() ? m_options[static_cast<std::size_t>(index)] : nullptr;
}

void CAudioModeWnd::SetOpacity(int percent) {
    CQMWindow::SetOpacity(percent);
    for (CQMPushButton* button : m_options) button->SetOpacity(percent);
}

void CAudioModeWnd::Paint(CQMDC* dc, int erase) {
    if (!IsVisibleIn(dc)) return;
    if (m_pOptionQuery) {
        if (CQMMSG* reply = Answer(m_pOptionQuery.get())) BuildOptions(reply);
        m_pOptionQuery.reset();
    }
    if (m_pValueQuery) {
        if (CQMMSG* reply = Answer(m_pValueQuery.get())) ApplyLevels(reply, 0);
        m_pValueQuery.reset();
    }
    CQMWindow::Paint(dc, erase);
}

bool CAudioModeWnd::ReadOptions(CQMMSG* record, int controlID, int modeKey, std::vector<CQMString>& names) {
    record->ResetRead();
    std::int32_t object = 0, key = 0, count = 0;
    if (!record->GetInt(&object) || !record->GetInt(&key) || object != controlID || key != modeKey) return false;
    if (!record->GetInt(&count)) return false;
    // The count claims; the names the record holds decide.
    for (std::int32_t i = 0; i < count; ++i) {
        CQMString name;
        if (!record->GetString(name)) break;
        names.push_back(name);
    }
    return true;
}

void CAudioModeWnd::BuildOptions(CQMMSG* reply) {
    std::vector<CQMString> names;
    if (!ReadOptions(reply, m_nControlID, m_nModeKey, names) || names.empty()) return;
    const int n = static_cast<int>(names.size());
    const int fontSize = std::max(1, m_nFontSize);
    const int tileHeight = std::max(kMinTileHeight, (m_nFontSize + 4) * 2);
    int columns = 1, rows = 1;
    ComputeGridLayout(m_width, m_height, kTileWidth, tileHeight, n, &columns, &rows);
    CQMRect area = GetClientRect();
    area.CenterDownTo(columns * kTileWidth, rows * tileHeight);
    m_options.reserve(names.size());
    for (int i = 0; i < n; ++i) {
        CQMRect cell = area.CreateYSection(i / columns, rows, 0).CreateXSection(i % columns, columns, 0);
        cell.Inset(kCellInset, kCellInset);
        auto* button = new CQMPushButton(this, cell, kFirstOptionCommand + i);
        button->SetOwner(this);
        button->SetOpacity(m_nOpacity);
        AddChild(button);
        int lines = button->GetHeight() / fontSize;
        const CQMString wrapped =
            WrapTextEx(m_nFontSize, names[static_cast<std::size_t>(i)], button->GetClientRect().width, kWrapOption, &lines);
        button->SetFontSize(m_nFontSize);
        button->SetTextFormat(button->GetTextFormat() | kTextFormatWrapped);
        button->SetText(wrapped, 0, 0);
        m_options.push_back(button);
    }
}

void CAudioModeWnd::SelectOption(int index, int repaint) {
    for (int i = 0; i < GetOptionCount(); ++i) m_options[static_cast<std::size_t>(i)]->SetSelected(i == index, 0, repaint);
}

CQMWindow* CAudioModeWnd::SendCommand(int id) {
    if (id < kFirstOptionCommand || id > kLastOptionCommand) return this;
    const int index = id - kFirstOptionCommand;
    SendInts(ID(), kMsgSetLevel, {m_nControlID, LevelKey(), index});
    SelectOption(index, 1);
    return this;
}

void CAudioModeWnd::ApplyLevels(CQMMSG* record, int repaint) {
    std::int32_t value = 0;
    if (FindLevel(record, m_nControlID, LevelKey(), &value)) SelectOption(value, repaint);
}

void CAudioModeWnd::OnMessage(CQMMSG* record) {
    if (record->MessageID() == kMsgLevels || record->MessageID() == kMsgObjectState) ApplyLevels(record, 1);
}
