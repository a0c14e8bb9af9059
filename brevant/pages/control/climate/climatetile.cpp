#include "brevant/pages/control/climate/climatetile.h"

#include "brevant/frame/tabclasses.h"
#include "brevant/frame/tabitem.h"
#include "brevant/pages/control/climate/temperaturetext.h"
#include "brevant/pages/control/climate/tstat.h"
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
    if (CQMMSG* reply = WaitReply(displayCode)) ReadTemperatureDisplayCode(*reply);
    CQMMSG* reply = WaitReply(items);
    if (!reply) return;
    ReadItems(*reply);
    if (CQMServer* server = GetServer()) {
        server->AddSink(&m_sink);
        m_bSinkRegistered = 1;
    }
}

CClimateTile::~CClimateTile() {
    CMainTab::ReleasePages(nullptr);
    for (auto& model : m_models) model->RemoveSink(this);
    m_models.clear();
    if (m_bSinkRegistered)
        if (CQMServer* server = GetServer()) server->RemoveSink(&m_sink);
}

bool CClimateTile::ReadItem(CQMMSG& reply, int& id, CQMString& name, int& flags) {
    std::int32_t readId = 0, readFlags = 0, reserved = 0;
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
        AddGroup(groupName, first, GetItemCount() - first);
        if (!whole) return;
    }
}

void CClimateTile::AddThermostat(int id, const CQMString& name, int flags) {
    CTabItem* item = AddItem(name, kTileShareBase / (200 + GetTileIconInset()));
    item->SetKey(id);
    item->SetFlags(flags);
    if (flags & kNoModel) return;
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

void CClimateTile::OnIdle() {
    for (auto& model : m_models) model->OnIdle();
}

void CClimateTile::ReleasePages(CPageWnd* keep) {
    CMainTab::ReleasePages(keep);
    g_nLastView = kViewTemperature;
}

void CClimateTile::OnSinkNotify(int id, int) {
    for (int i = 0; i < GetItemCount(); ++i)
        if (CTabItem* item = GetItem(i); item->GetKey() == id) item->InvalidateAll();
}

void RegisterClimateTab() {
    RegisterTabClass(2, [](int, CQMQuery* items, CQMQuery* displayCode) { return new CClimateTile(items, displayCode); });
}
