#include "brevant/pages/control/pool/poolcircuitgrid.h"

#include <algorithm>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/graphics/roundrect.h"
#include "brevant/pages/control/pool/poolmessages.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/serversend.h"

namespace {

constexpr int kInsetMetric = 39;
constexpr int kRadiusMetric = 9;
constexpr int kEdgeMetric = 26;
constexpr int kShadeColour = 3;
constexpr int kRimColour = 4;
constexpr int kFacePercent = 15;
constexpr int kOffTextPercent = 60;
constexpr double kWantedAspect = 9.0;
constexpr double kLowestAspect = 7.0;
constexpr int kGroups = 5;  // pool, spa, features, lights, listed before the lights
constexpr int kTextCentred = 18;

// A label on a rounded face of its own.
class CGridTile : public CTextLabel {
public:
    CGridTile(CQMWindow* parent, const CQMRect& rect, const CQMString& text) : CTextLabel(parent, rect, text) {}
    void Draw(CQMDC* dc) override {
        dc->FillRoundRect(m_faceColor, 0, 0, m_width, m_height, GetCornerRadius(), 0);
        CTextLabel::Draw(dc);
    }
};

}  // namespace

// A tile height of 0 (an area lower than its rows) is taken as 1: the tiles are then one pixel
// high, with a font of one pixel, instead of the division failing.
CPoolCircuitGrid::Shape CPoolCircuitGrid::ComputeShape(int count, int width, int height, int fontSize) {
    const int n = std::max(1, count);
    const auto tileHeight = [height](int rows) { return std::max(1, height / rows); };
    Shape s{1, n, width, tileHeight(n), 0};
    double wanted = kWantedAspect;
    for (;;) {
        while (s.tileWidth * 10 / s.tileHeight > wanted * 10) {
            ++s.columns;
            s.rows = (n + s.columns - 1) / s.columns;
            s.tileWidth = width / s.columns;
            s.tileHeight = tileHeight(s.rows);
        }
        if (fontSize <= s.tileHeight || wanted <= kLowestAspect) break;
        wanted -= 1.0;
    }
    s.font = std::max(1, std::min(fontSize, s.tileHeight - 2));
    return s;
}

CPoolCircuitGrid::CPoolCircuitGrid(CQMWindow* parent, const CQMRect& rect, int fontSize, int)
    : CQMWindow(parent, rect, kKindPlain) {
    if (CQMServer* server = GetServer()) server->AddSink(this);
    m_pModel = std::make_unique<CPoolModel>(0, nullptr);
    const COLORREF face = parent ? parent->GetFaceColor() : m_faceColor;
    SetColors(face, face);
    m_tileFace = BlendColorPercent(face, CTheme::CurrentColour(kShadeColour), kFacePercent);
    m_offText = BlendColorPercent(m_tileFace, CTheme::CurrentColour(kShadeColour), kOffTextPercent);
    m_pBackground = std::make_unique<CRoundRect>(m_width, m_height, CTheme::CurrentMetric(kRadiusMetric),
                                                 CTheme::CurrentMetric(kEdgeMetric), CTheme::CurrentColour(kRimColour),
                                                 face, face, ~0u, 0);

    PoolCircuitList circuits;
    for (int group = 0; group < kGroups; ++group) m_pModel->CollectGroup(circuits, group);
    for (int function : {5, 2, 1}) CPoolModel::MoveFunctionToFront(circuits, function);

    CQMRect area = GetClientRect();
    const int inset = CTheme::CurrentMetric(kInsetMetric);
    area.Inset(inset, inset);
    const int n = static_cast<int>(circuits.size()) + 1;
    const Shape shape = ComputeShape(n, area.width, area.height, fontSize);
    // Down each column first.
    const auto cell = [&](int i) {
        return CQMRect{area.x + i / shape.rows * shape.tileWidth, area.y + i % shape.rows * shape.tileHeight,
                       shape.tileWidth, shape.tileHeight};
    };
    for (int i = 0; i < n - 1; ++i) {
        const CPoolCircuitEntry* circuit = circuits[static_cast<std::size_t>(i)];
        m_tiles.push_back({circuit->m_nID, AddTile(cell(i), circuit->m_strName, shape.font)});
    }
    m_pAlerts = AddTile(cell(n - 1), CQMString("See Alerts", "Pool"), shape.font);
    ShowAlerts();
    RequestStatus();
    SetTimer(kRequestMs);
}

CPoolCircuitGrid::~CPoolCircuitGrid() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

CTextLabel* CPoolCircuitGrid::AddTile(const CQMRect& cell, const CQMString& text, int font) {
    CQMRect place = cell;
    place.Inset(3, 1);
    auto* tile = new CGridTile(this, place, text);
    tile->SetFontSize(font);
    tile->SetTextFormat(kTextCentred);
    tile->SetCornerRadius(kTileRadius);
    tile->SetFaceColor(m_tileFace);
    tile->SetTextColor(m_offText);
    AddChild(tile);
    return tile;
}

void CPoolCircuitGrid::RequestStatus() { SendInts(ID(), pool::kMsgStatusRequest, {0}); }

void CPoolCircuitGrid::OnTimer() { RequestStatus(); }

void CPoolCircuitGrid::Draw(CQMDC* dc) {
    dc->FillRect(m_faceColor, 0, 0, m_width, m_height);
    m_pBackground->Draw(dc, 0, 0);
}

// Hidden, the tile takes the face around it.
void CPoolCircuitGrid::ShowAlerts() {
    const bool shown = m_pModel->HasAlerts() && m_pModel->m_nAlertsAvailable;
    m_pAlerts->SetFaceColor(shown ? m_tileFace : m_faceColor);
    m_pAlerts->SetTextColor(shown ? kAlertText : m_faceColor);
}

void CPoolCircuitGrid::OnMessage(CQMMSG* record) {
    m_pModel->ReadStatus(record);
    if (g_pMainWnd && g_pMainWnd->IsWindowBlocked(this)) return;
    for (const Tile& tile : m_tiles) {
        const CPoolCircuitEntry* circuit = m_pModel->FindCircuit(tile.circuitId);
        tile.label->SetTextColor(circuit && circuit->m_nState != 0 ? kOnText : m_offText);
        tile.label->PaintNow(0);
    }
    ShowAlerts();
    m_pAlerts->PaintNow(0);
}
