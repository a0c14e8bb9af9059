#pragma once
#include <cstdint>
#include <memory>

#include "brevant/frame/maintab.h"
#include "common/messagesink.h"

class CPoolModel;
class CQMQuery;

// The pool and spa tab: it owns the one pool model of the pool pages and lists the item "Pool"
// once a configuration has loaded. Until then its idle step asks for the configuration again.
class CPoolTile : public CMainTab, public CMessageSink {
public:
    static constexpr int kType = kTypeBase + 10;
    static constexpr std::uint32_t kRetryMs = 30000;

    // The frame's pending configuration request (12532).
    explicit CPoolTile(CQMQuery* configuration);
    ~CPoolTile() override;

    CPoolModel* GetModel() const { return m_pModel.get(); }
    int IsRequestPending() const { return m_bRequestPending; }
    void AddPoolItem();

    CPageWnd* CreateItemPage(int index, int tileSized, CQMWindow* parent, CTabItem* item, const CQMRect& rect) override;
    // Without a model: asks 12532 from the tab's own sink, at most every 30 s.
    void OnViewIdle() override;
    // The reply 12533 of that request.
    void OnMessage(CQMMSG* record) override;

private:
    // Keeps the model when the configuration loads it.
    void TakeConfiguration(CQMMSG* reply);

    std::unique_ptr<CPoolModel> m_pModel;
    int m_bRequestPending = 0;
    int m_bRequested = 0;  // a repeated request went out
    std::uint32_t m_dwRequestTime;
    int m_bSinkRegistered = 0;
};

// Tab kind 10 becomes the pool tab.
void RegisterPoolTab();
