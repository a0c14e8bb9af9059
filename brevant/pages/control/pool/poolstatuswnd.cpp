/*
 * Shows the pool's live status as a table of captions and values, refreshed by a timer. The
 * constructor loads a model of its own, picks the rows that suit the equipment, lays them out and
 * asks for the first status. Records arrive in OnMessage, go into the model and are then written
 * to the value labels by row id. The window is registered with the server from construction to
 * destruction.
 */
#include "brevant/pages/control/pool/poolstatuswnd.h"

#include "brevant/graphics/textfit.h"
#include "brevant/pages/control/pool/poolmessages.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/pages/control/pool/pooltextformat.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/serversend.h"

namespace {

constexpr int kTextLeft = 17;
constexpr int kSpaFunction = 1;

}  // namespace

CPoolStatusWnd::CPoolStatusWnd(CQMWindow* parent, const CQMRect& rect, COLORREF textColour, int fontSize, int)
    : CQMWindow(parent, rect, kKindPlain), m_textColour(textColour), m_nFontSize(fontSize) {
    if (CQMServer* server = GetServer()) server->AddSink(this);
    // Given no reply, the model asks for the configuration itself, so the constructor waits here.
    // The rows below depend on what it reads.
    m_pModel = std::make_unique<CPoolModel>(0, nullptr);

    // The spa rows exist only if the configuration has a circuit with the spa function.
    const bool spa = m_pModel->FindCircuitByFunction(kSpaFunction) != nullptr;
    const CQMString pool = m_pModel->PoolBodyName();
    const CQMString spaName = m_pModel->SpaBodyName();
    const auto bodyRow = [&](int id, const CQMString& body, const char* word) {
        AddRow(id, FormatPoolText(CQMString("%s %s"), body, CQMString(word, "Pool")));
    };
    AddRow(kAirTemperature, CQMString("Air Temperature", "Pool"));
    bodyRow(kPoolTemperature, pool, "Temperature");
    if (spa) bodyRow(kSpaTemperature, spaName, "Temperature");
    bodyRow(kPoolSetPoint, pool, "Set Point");
    if (spa) bodyRow(kSpaSetPoint, spaName, "Set Point");
    bodyRow(kPoolHeatMode, pool, "Heat Mode");
    bodyRow(kPoolHeatStatus, pool, "Heat Status");
    if (spa) {
        bodyRow(kSpaHeatMode, spaName, "Heat Mode");
        bodyRow(kSpaHeatStatus, spaName, "Heat Status");
    }
    if (m_pModel->m_dwEquipment & CPoolModel::kChemistryController) AddRow(kPhOrp, CQMString("pH / ORP", "Pool"));
    // A short window with ten rows already has no room for the remotes.
    if (!(m_height < kShortHeight && m_rows.size() >= kRowsBeforeRemotes))
        AddRow(kRemotes, CQMString("Spa-Side Remotes", "Pool"));
    AddRow(kFreeze, CQMString("Freeze Mode", "Pool"));
    // Must follow the last AddRow, since the row height comes from the number of rows and the
    // value labels are created here.
    LayOut();
    // Asked at once, so that the first values need not wait for the timer.
    RequestStatus();
    SetTimer(kRequestMs);
}

CPoolStatusWnd::~CPoolStatusWnd() {
    // The server must not keep a pointer to a destroyed window.
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CPoolStatusWnd::AddRow(int rowId, const CQMString& caption) { m_rows.push_back({rowId, caption}); }

void CPoolStatusWnd::LayOut() {
    if (m_rows.empty()) return;
    // Rounded down: a height of 300 with 11 rows gives 27 each and leaves 3 free at the bottom.
    const int rowHeight = m_height / static_cast<int>(m_rows.size());
    const int captionWidth = m_width * kCaptionPercent / 100;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const int y = static_cast<int>(i) * rowHeight;
        CTextLabel* caption = CreateLabelEx({0, y, captionWidth, rowHeight}, m_rows[i].caption, m_nFontSize, 0, kTextLeft, 1);
        caption->SetTextColor(m_textColour);
        // Empty until the first record is shown.
        m_rows[i].value = CreateLabelEx({captionWidth, y, m_width - captionWidth, rowHeight}, CQMString(""), m_nFontSize, 0,
                                        kTextLeft, 1);
        m_rows[i].value->SetTextColor(m_textColour);
    }
    // Runs after all labels exist, as it works on the window's label children.
    CFontFitter fitter(this);
    fitter.FitChildren(this, kKindLabel, -1);
}

// An id without a row is ignored, which lets ShowValues set spa and pH values without asking
// whether those rows were added.
void CPoolStatusWnd::SetRowValue(int rowId, const CQMString& text) {
    for (RowRecord& row : m_rows) {
        if (row.id != rowId) continue;
        // Measured with the label's own font size, which the fitting in LayOut may have changed
        // from m_nFontSize.
        if (row.value) row.value->SetText(FitTextToWidth(row.value->GetFontSize(), text, row.value->GetWidth()), 0, 1);
        return;
    }
}

void CPoolStatusWnd::RequestStatus() {
    // Sent under this window's id, unlike the model's commands, which use sender 0.
    SendInts(ID(), pool::kMsgStatusRequest, {0});
    SendInts(ID(), pool::kMsgChemistryRequest, {m_pModel->m_nControllerID});
}

void CPoolStatusWnd::OnTimer() { RequestStatus(); }

void CPoolStatusWnd::OnMessage(CQMMSG* record) {
    const int id = record->MessageID();
    if (id == pool::kMsgChemistry || id == pool::kMsgChemistryReply) m_pModel->ReadChemistry(record);
    else m_pModel->ReadStatus(record);
    // The model is already up to date here, so a blocked window loses no data; the next record
    // after the block shows it.
    if (g_pMainWnd && g_pMainWnd->IsWindowBlocked(this)) return;
    ShowValues();
}

void CPoolStatusWnd::ShowValues() {
    const CPoolModel& m = *m_pModel;
    for (int body = 0; body < CPoolModel::kBodies; ++body) {
        // Relies on the row ids of each body being consecutive, in the order temperature, set
        // point, heat mode, heat status.
        const int first = body == CPoolModel::kPool ? kPoolTemperature : kSpaTemperature;
        SetRowValue(first, m.TemperatureText(m.m_waterTemperature[body]));
        SetRowValue(first + 1, m.TemperatureText(m.m_heatSetPoint[body]));
        SetRowValue(first + 2, m.HeatModeText(m.m_heatMode[body]));
        SetRowValue(first + 3, m.HeatStatusText(m.m_heatStatus[body]));
    }
    SetRowValue(kAirTemperature, m.TemperatureText(m.m_nAirTemperature));
    SetRowValue(kPhOrp, m.PhOrpText());
    SetRowValue(kRemotes, CPoolModel::EnabledText(m.m_byRemotesEnabled));
    SetRowValue(kFreeze, m.FreezeText());
}
