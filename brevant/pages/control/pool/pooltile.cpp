/*
 * Gets the pool model from the first usable configuration and hands it to the pages it creates.
 * The constructor tries the frame's pending reply; if that gives no model, OnViewIdle sends
 * requests and OnMessage takes the reply. Both ways go through TakeConfiguration, which also adds
 * the item. Pages hold a plain pointer to the model, so it must outlive them.
 */
#include "brevant/pages/control/pool/pooltile.h"

#include "brevant/frame/tabclasses.h"
#include "brevant/frame/tabitem.h"
#include "brevant/pages/control/pool/poolmessages.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/pages/control/pool/pooltoppage.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/serversend.h"
#include "platform/clock.h"

CPoolTile::CPoolTile(CQMQuery* configuration) : CMainTab(kType), m_dwRequestTime(platform::TickCount()) {
    CQMMSG* reply = nullptr;
    if (configuration && configuration->WaitReply(&reply) == 1 && reply) TakeConfiguration(reply);
}

CPoolTile::~CPoolTile() {
    // The pages go before the model, because a page's destructor still reads the controller id
    // from it to unsubscribe.
    ReleasePages(nullptr);
    m_pModel.reset();
    if (m_bSinkRegistered)
        if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CPoolTile::TakeConfiguration(CQMMSG* reply) {
    auto model = std::make_unique<CPoolModel>(0, reply);
    // A model that did not load is dropped here, which leaves m_pModel empty and the idle step
    // asking.
    if (!model->m_bLoaded) return;
    m_pModel = std::move(model);
    AddPoolItem();
}

void CPoolTile::AddPoolItem() {
    if (!m_pModel) return;
    ReleasePages(nullptr);
    AddItem(CQMString("Pool", "Pool"), 100);
}

CPageWnd* CPoolTile::CreateItemPage(int index, int, CQMWindow* parent, CTabItem* item, const CQMRect& rect) {
    if (!GetItem(index) || !m_pModel) return nullptr;
    auto* page = new CPoolTopPage(parent, rect, item, m_pModel.get());
    page->Show(0, 0);
    return page;
}

// The sink joins the connection once: a second registration of the same sink is refused. A reply
// that did not load waits out the 30 s as an unanswered request does.
void CPoolTile::OnViewIdle() {
    if (m_pModel) return;
    const std::uint32_t now = platform::TickCount();
    // The first request goes out without waiting. The unsigned difference survives a wrap of the
    // tick counter: from 4294967000 to 1000 is 1296 ms.
    if (m_bRequested && now - m_dwRequestTime < kRetryMs) return;
    CQMServer* server = GetServer();
    if (!server) return;
    if (!m_bSinkRegistered) {
        if (ID() == kNoID) NewID();
        server->AddSink(this);
        m_bSinkRegistered = 1;
    }
    SendInts(ID(), pool::kMsgConfiguration, {0, 0});
    m_bRequestPending = 1;
    m_bRequested = 1;
    m_dwRequestTime = now;
}

void CPoolTile::OnMessage(CQMMSG* record) {
    if (record->MessageID() != pool::kMsgConfigurationReply) return;
    m_bRequestPending = 0;
    // A late second reply must not replace the model that pages already point to.
    if (!m_pModel) TakeConfiguration(record);
}

void RegisterPoolTab() {
    RegisterTabClass(10, [](int, CQMQuery* configuration, CQMQuery*) { return new CPoolTile(configuration); });
}
