/*
 * Asks the server for a panel's controls, then builds them in a grid once the answer arrives. The
 * constructor registers as a sink and sends the request; OnMessage leaves the registry at the
 * first matching answer, parses it and hands the entries to Build. The grid calculation is kept
 * apart from the window and works on plain numbers.
 */
#include "brevant/pages/lighting/lightingbuttonpanel.h"

#include <algorithm>

#include "brevant/core/controldef.h"
#include "brevant/ui/controlfactory.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/recordread.h"
#include "common/serversend.h"

namespace {
constexpr int kRowHeight = 50;
constexpr int kMinEntryBytes = 12;  // id, empty caption, type
constexpr int kCentred = 18;
}  // namespace

CButtonPanelGrid CButtonPanelGrid::For(int n, int w, int h) {
    // Below 3 pixels of width the column step truncates to 0, and the loop would not end.
    CButtonPanelGrid grid;
    // Too small for a column or a row: the growing grid below would never hold a cell.
    if (n < 1 || w < 3 || h < 1) return grid;
    // The comparison is strict: 5 controls need a height of 251 to get the single column, which
    // then uses 250 of it.
    if (static_cast<long long>(n) * kRowHeight < h) return {1, n, std::min(h, n * kRowHeight)};
    const long long columnStep = 100LL * w / 300;
    const long long rowStep = 100LL * h / 50;
    long long columns = 0, rows = 0;
    // Both counts grow with k in the panel's proportions. For 10 controls in 600 x 200 the steps
    // are 200 and 400, and k = 125 gives 2 columns of 5 rows. For 2 controls in 600 x 100 the loop
    // ends at 2 x 2, and the trimming below leaves one row.
    for (long long k = 1; columns * rows < n; ++k) {
        columns = k * columnStep / 10000;
        rows = k * rowStep / 10000;
    }
    while (rows > 0 && (rows - 1) * columns >= n) --rows;
    return {static_cast<int>(columns), static_cast<int>(rows), h};
}

CQMRect CButtonPanelGrid::CellRect(int i, int w) const {
    // Needs a grid with at least one column and one row, as it divides by both. With 5 rows, index
    // 7 falls in row 2 of column 1, counted from 0.
    const int cellWidth = w / columns, cellHeight = height / rows;
    const CQMRect panel{0, 0, w, height};
    return panel.CreateYSection(i % rows, rows, cellHeight / 20).CreateXSection(i / rows, columns, cellWidth / 20);
}

bool ReadButtonPanelEntries(CQMMSG* record, std::vector<CButtonPanelEntry>& entries) {
    record->ResetRead();
    std::int32_t count = 0;
    if (!record->GetInt(&count)) return false;
    const int room = RecordCount(record, count, kMinEntryBytes);
    // A count that RecordCount doesn't confirm exactly is refused, before the vector is sized from
    // it.
    if (room != count) return false;
    std::vector<CButtonPanelEntry> read(static_cast<std::size_t>(room));
    for (CButtonPanelEntry& entry : read)
        if (!record->GetInt(&entry.id) || !record->GetString(entry.caption) || !record->GetInt(&entry.type))
            return false;
    entries = std::move(read);
    return true;
}

CLightingButtonPanel::CLightingButtonPanel(CQMWindow* parent, const CQMRect& rect, const CControlDef& def)
    : CQMWindow(parent, rect, kKindPlain), m_defTextColor(def.m_textColor), m_defFaceColor(def.m_faceColor),
      m_nFlags(def.m_flags), m_nFontSize(def.m_fontSize) {
    if (parent) {
        SetFaceColor(parent->GetFaceColor());
        SetBackColor(parent->GetBackColor());
    }
    CQMServer* server = GetServer();
    if (!server) return;
    // Registered before the request goes out, so that the answer finds the sink in place.
    server->AddSink(this);
    m_bListening = true;
    CQMMSG request = IntRecord(ID(), kMsgRequest, {static_cast<std::int8_t>(def.m_variant)});
    server->Send(&request);
}

CLightingButtonPanel::~CLightingButtonPanel() { Leave(); }

void CLightingButtonPanel::Leave() {
    // The flag lets this run both after the answer and from the destructor, removing the sink
    // once.
    if (!m_bListening) return;
    m_bListening = false;
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CLightingButtonPanel::OnMessage(CQMMSG* record) {
    if (record->MessageID() != kMsgControls || !m_bListening) return;
    Leave();  // one answer only
    std::vector<CButtonPanelEntry> entries;
    if (!ReadButtonPanelEntries(record, entries)) return;
    Build(entries);
}

void CLightingButtonPanel::Build(const std::vector<CButtonPanelEntry>& entries) {
    const CQMRect client = GetClientRect();
    const CButtonPanelGrid grid = CButtonPanelGrid::For(static_cast<int>(entries.size()), client.width, client.height);
    if (grid.columns < 1 || grid.rows < 1) return;
    const int cells = std::min<int>(static_cast<int>(entries.size()), grid.columns * grid.rows);
    for (int i = 0; i < cells; ++i) {
        CControlDef def;
        def.m_type = entries[i].type;
        def.m_id = entries[i].id;
        def.m_caption = entries[i].caption;
        def.m_textColor = m_defTextColor;
        def.m_faceColor = m_defFaceColor;
        def.m_flags = m_nFlags;
        def.m_fontSize = static_cast<std::int8_t>(m_nFontSize);
        def.m_textFormat = kCentred;
        CQMRect cell = grid.CellRect(i, client.width);
        // CellRect counts from 0, 0, so the cell is moved to the client area's origin.
        cell.Translate(client.x, client.y);
        CQMWindow* control = CreateControl(this, this, cell, def, 0, nullptr, 0);
        // A control the factory doesn't make leaves its cell empty; the others keep their places.
        if (!control) continue;
        AddChild(control);
        if (IsOnScreen()) control->Invalidate();
    }
}
