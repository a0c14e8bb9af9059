/*
 * Builds the climate tab from the controller's replies and draws its tiles. The constructor waits
 * for both replies, reads the items and gives each one not flagged kNoModel a model, owned here
 * and pointed to by the item. A change in a model comes back through NotifyState and invalidates
 * the items with its id. Drawing an active set point starts the item's level moving;
 * OnLevelChanged redraws the set-point part and OnLevelDone starts the next leg, so the pulse
 * keeps itself going. Pages borrow the models and the shared zoom, so they must go before either.
 */
#include "brevant/pages/control/climate/climatetile.h"

#include "brevant/frame/tabclasses.h"
#include "brevant/frame/timezoom.h"
#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/pages/control/climate/hvacpage.h"
#include "brevant/pages/control/climate/setpointpane.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/frame/tabitem.h"
#include "brevant/core/temperaturetext.h"
#include "brevant/pages/control/climate/tstat.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"

namespace {

constexpr int kViewTemperature = 1;
constexpr int kTileShareBase = 17000;

int g_nLastView = kViewTemperature;

// The query's reply, or null when there was no query or no answer came.
CQMMSG* WaitReply(CQMQuery* query) {
    CQMMSG* reply = nullptr;
    return query && query->WaitReply(&reply) ? reply : nullptr;
}

}  // namespace

int CClimateTile::GetLastView() { return g_nLastView; }
void CClimateTile::SetLastView(int view) { g_nLastView = view; }

CClimateTile::CClimateTile(CQMQuery* items, CQMQuery* displayCode) : CMainTab(kType) {
    // The display code is read first and on its own, so it takes effect even when no item list
    // arrives.
    if (CQMMSG* reply = WaitReply(displayCode)) ReadTemperatureDisplayCode(*reply);
    CQMMSG* reply = WaitReply(items);
    if (!reply) return;
    ReadItems(*reply);
    if (CQMServer* server = GetServer()) {
        server->AddSink(&m_sink);
        // Remembered because a tab without a list or a server does not register, and the
        // destructor must not unregister it then.
        m_bSinkRegistered = 1;
    }
}

CClimateTile::~CClimateTile() {
    // The pages were given plain pointers to the models and the zoom, so they go first. The base
    // version is called directly, which skips the reset of g_nLastView in this class's own
    // ReleasePages.
    CMainTab::ReleasePages(nullptr);
    for (auto& model : m_models) model->RemoveSink(this);
    m_models.clear();
    if (m_bSinkRegistered)
        if (CQMServer* server = GetServer()) server->RemoveSink(&m_sink);
    m_pZoom.reset();
}

bool CClimateTile::ReadItem(CQMMSG& reply, int& id, CQMString& name, int& flags) {
    std::int32_t readId = 0, readFlags = 0, reserved = 0;
    // The reserved number is read and dropped to bring the reply to the next item. id and flags
    // are set only when all four reads succeed.
    if (!reply.GetInt(&readId) || !reply.GetString(name) || !reply.GetInt(&readFlags) || !reply.GetInt(&reserved))
        return false;
    id = readId;
    flags = readFlags;
    return true;
}

void CClimateTile::ReadItems(CQMMSG& reply) {
    reply.ResetRead();
    std::int32_t unused = 0, flags = 0, current = 0, count = 0;
    if (!reply.GetInt(&unused) || !reply.GetInt(&flags) || !reply.GetInt(&current) || !reply.GetInt(&count)) return;
    SetFlags(static_cast<unsigned>(flags));
    SetCurrentKey(current);
    for (int i = 0; i < count; ++i) {
        int id = 0, itemFlags = 0;
        CQMString name;
        if (!ReadItem(reply, id, name, itemFlags)) return;
        // A header has its group's name and member count after the plain item fields; its own id
        // and name are not used.
        if (itemFlags != kGroupHeader) {
            AddThermostat(id, name, itemFlags);
            continue;
        }
        CQMString groupName;
        std::int32_t members = 0;
        if (!reply.GetString(groupName) || !reply.GetInt(&members)) return;
        const int first = GetItemCount();
        bool whole = true;
        for (int m = 0; m < members && whole; ++m) {
            whole = ReadItem(reply, id, name, itemFlags);
            if (whole) AddThermostat(id, name, itemFlags);
        }
        // A group cut short is still made from the members that were read: if three are announced
        // and the reply ends inside the third, it gets two.
        AddGroup(groupName, first, GetItemCount() - first);
        if (!whole) return;
    }
}

void CClimateTile::AddThermostat(int id, const CQMString& name, int flags) {
    CTabItem* item = AddItem(name, kTileShareBase / (200 + GetTileIconInset()));
    item->SetKey(id);
    item->SetFlags(flags);
    if (flags & kNoModel) return;
    // The models are held by pointer, so growth of the vector does not move them and the plain
    // pointer in the item stays valid.
    auto& model = m_models.emplace_back(std::make_unique<CThermostat>(id, name));
    model->AddSink(this);
    item->SetUserData(model.get());
}

CThermostat* CClimateTile::FindModel(int id) const {
    for (const auto& model : m_models)
        if (model->GetThermostatID() == id) return model.get();
    return nullptr;
}

CThermostat* CClimateTile::GetModel(const CTabItem* item) const {
    return item ? static_cast<CThermostat*>(item->GetUserData()) : nullptr;
}

void CClimateTile::OnViewIdle() {
    for (auto& model : m_models) model->OnIdle();
}

void CClimateTile::ReleasePages(CPageWnd* keep) {
    CMainTab::ReleasePages(keep);
    // A page that stays keeps the zoom it shares.
    if (NoItemHasPage()) m_pZoom.reset();
    g_nLastView = kViewTemperature;
}

CPageWnd* CClimateTile::CreateItemPage(int, int, CQMWindow* parent, CTabItem* item, const CQMRect& rect) {
    if (!m_pZoom) m_pZoom = std::make_unique<CTimeZoom>();
    auto* page = new CHVACPage(parent, rect, item, GetModel(item), item->GetKey(), m_pZoom.get());
    page->Show(0, 0);
    return page;
}

void CClimateTile::OnSinkNotify(int id, int) {
    // The loop goes on after a match, since ReadItems does not keep a thermostat from being listed
    // twice.
    for (int i = 0; i < GetItemCount(); ++i)
        if (CTabItem* item = GetItem(i); item->GetKey() == id) item->InvalidateAll();
}

void RegisterClimateTab() {
    RegisterTabClass(2, [](int, CQMQuery* items, CQMQuery* displayCode) { return new CClimateTile(items, displayCode); });
}

namespace {

constexpr int kPulseRampMs = 250;
constexpr int kPulseHoldMs = 750;
constexpr int kActiveBits = 0x3;
constexpr int kTextCentred = 2 | 16;
constexpr int kSetPointMargin = 3;  // pixels each side of a set point

// Bit 0 of the active bits is set-point type 1, bit 1 type 2.
int ActiveBit(int typeId) { return typeId == 1 ? 1 : typeId == 2 ? 2 : 0; }

}  // namespace

COLORREF CClimateTile::DimTextColor() {
    return BlendColorPercent(CTheme::CurrentColour(1), CTheme::CurrentColour(2), 30);
}

CQMRect CClimateTile::BodyRect(const CTabItem* item) const {
    CQMRect rect = GetItemSize(item);
    const int inset = GetTileIconInset();
    rect.y += inset;
    rect.height -= inset;
    rect.Inset(4, 4);
    return rect;
}

int CClimateTile::DrawItem(CTabView* view, CQMDC* dc, CTabItem* item, int flags) {
    const CThermostat* model = GetModel(item);
    if (!model) return CMainTab::DrawItem(view, dc, item, flags);
    // Below the label band, or above it in a reflection.
    const CQMRect body = DrawItemFrame(view, dc, item, flags);
    DrawItemBackground(dc, item);
    if (model->GetHVACMode() == CThermostat::kModeOffline) {
        dc->SelectFont(CTheme::CurrentMetric(4));
        dc->SetColor(CTheme::CurrentColour(3));
        dc->DrawText(CQMString("OffLine", "HVAC"), body, kTextCentred);
        return 1;
    }
    const int mask = model->GetModeSetPoints() & 0xFF;
    CQMRect textRect = body;
    // The set points take the right third: of a body 100 wide they get 33 and the temperature
    // keeps 67. Without set points it has the full width.
    if (mask) textRect.width -= body.width / 3;
    const CQMRect area{textRect.x + textRect.width, body.y, body.width - textRect.width, body.height};
    const auto setPointRect = [&](int typeId) {
        CQMRect rect = area;
        // With both set points, type 1 gets the upper half and type 2 the lower; a single one has
        // the whole height.
        if (mask == 3) {
            rect.height = area.height / 2;
            if (typeId == 2) rect.y += rect.height;
        }
        return rect;
    };
    const CQMString temperature = model->FormatTemperature();
    // The set points are drawn in the temperature's font, so it is one at which they fit their
    // parts too: a font wider than the temperature's part alone allows drew them over it.
    // A set point keeps clear of the tile's frame at its right: fitted to its whole part it was
    // drawn up to the frame's line.
    CFontFitter fitter(nullptr);
    fitter.AddText(temperature, textRect);
    for (int typeId : {1, 2}) {
        if (!(mask & ActiveBit(typeId))) continue;
        CQMRect clear = setPointRect(typeId);
        clear.Inset(kSetPointMargin, 0);
        fitter.AddText(model->FormatSetPoint(typeId), clear);
    }
    dc->SelectFont(fitter.FitFont(true, true, body.height / 2));
    dc->SetColor(mask ? CTheme::CurrentColour(3) : DimTextColor());
    dc->DrawText(temperature, textRect, kTextCentred);

    for (int typeId : {1, 2}) {
        if (!(mask & ActiveBit(typeId))) continue;
        // A set point that is not pulsing is drawn at full level, whatever level the item was left
        // at.
        const bool pulsing = model->IsSetPointPulsed(typeId) && (model->GetActiveBits() & ActiveBit(typeId));
        DrawSetPointValue(dc, setPointRect(typeId), *model, typeId, pulsing ? item->GetLevel() : 100);
    }
    // Started only while the level is at rest, because OnLevelChanged also draws through here and
    // would otherwise begin the rise anew at each step.
    if (!item->IsLevelMoving() && (model->GetActiveBits() & kActiveBits)) item->AnimateLevel(100, kPulseRampMs, 0);
    return 1;
}

void CClimateTile::DrawSetPointValue(CQMDC* dc, const CQMRect& rect, const CThermostat& model, int typeId, int level) {
    // A level below full fades the text into the tile's face.
    dc->SetColor(ColourAtLevel(CTheme::CurrentColour(model.GetSetPointColour(typeId)), CTheme::CurrentColour(2), level));
    dc->DrawText(model.FormatSetPoint(typeId), rect, kTextCentred);
}

void CClimateTile::OnLevelDone(CTabItem* item) {
    const CThermostat* model = GetModel(item);
    const bool active = model && (model->GetActiveBits() & kActiveBits);
    // Finished at 0, the level of an active item rises again; finished at 100, it waits and then
    // falls, so a full round takes 250 + 750 + 250 = 1250 ms.
    if (item->GetLevel() == 0 && active)
        item->AnimateLevel(100, kPulseRampMs, 0);
    else
        item->AnimateLevel(0, kPulseRampMs, kPulseHoldMs);
}

namespace {

// A COLORREF keeps red in its lowest byte and blue in its third, so this is the bluish colour and
// the next the reddish one.
constexpr COLORREF kCoolBand = 0x963232;
constexpr COLORREF kHeatBand = 0x323296;
constexpr int kBandEdge = 4;
constexpr int kBandAlpha = 200;
constexpr int kInnerAlpha = 50;

}  // namespace

void CClimateTile::DrawItemBackground(CQMDC* dc, CTabItem* item) {
    CDIBDC* image = dc->GetDIB();
    if (!image) return;
    CQMRect inner = GetItemSize(item);
    inner.Inset(4, 4);
    if (inner.IsEmpty()) return;
    const std::uint16_t black = ToRGB565(RGB(0, 0, 0)), white = ToRGB565(RGB(255, 255, 255));
    image->FillRectAlpha({inner.x, inner.y, inner.width, 1}, black, kInnerAlpha);
    image->FillRectAlpha({inner.x, inner.y, 1, inner.height}, black, kInnerAlpha);
    image->FillRectAlpha({inner.Right(), inner.y, 1, inner.height}, white, kInnerAlpha);
    image->FillRectAlpha({inner.x, inner.Bottom(), inner.width, 1}, white, kInnerAlpha);

    const CThermostat* model = GetModel(item);
    const int mask = model ? model->GetModeSetPoints() & 0xFF : 0;
    if (mask < 1 || mask > 3) return;
    const CQMRect body = BodyRect(item);
    if (body.IsEmpty()) return;
    // Type 1 alone runs from cool to cool, type 2 alone from heat to heat, and both together from
    // cool to heat.
    const COLORREF from = mask == 2 ? kHeatBand : kCoolBand;
    const COLORREF to = mask == 1 ? kCoolBand : kHeatBand;
    // The band fades in over its outer 4 pixels.
    CAlphaDIBDC band(body.width, body.height, 0, 0, 0);
    band.FillGradient({0, 0, body.width, body.height}, from, to, 3, nullptr);
    band.FillAlpha(0);
    for (int ring = 0; ring <= kBandEdge; ++ring) {
        CQMRect r{ring, ring, body.width - 2 * ring, body.height - 2 * ring};
        if (r.IsEmpty()) break;
        // Each ring fills a smaller rectangle over the one before: alpha 50, 100, 150, then 200
        // for the rest. A body too small for all the rings ends the loop early.
        band.FillAlphaRect(r, static_cast<std::uint8_t>(kBandAlpha * std::min(ring + 1, kBandEdge) / kBandEdge));
    }
    image->DrawAlphaImage(&band, body.x, body.y, 0, 0, body.width, body.height, 16);
}

bool CClimateTile::OnLevelChanged(CTabView* view, int, CTabItem* item, CDIBDC* image, CQMRect* rect) {
    if (!image || !GetModel(item)) return false;
    CQMRect area{0, 0, image->m_width, image->m_height};
    // These steps must match BodyRect and the split into thirds in DrawItem, or the part redrawn
    // would miss the set points.
    area.BreakOffTop(GetTileIconInset(), 0);
    area.Inset(4, 4);
    const CQMRect part = area.BreakOffRight(area.width / 3, 0);
    // DrawItem goes through the whole tile again; the clip confines it to the set points and has
    // to come off again afterwards.
    image->PushClip(&part);
    DrawItem(view, image, item, 0);
    image->PopClip();
    *rect = part;
    return true;
}
