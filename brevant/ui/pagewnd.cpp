#include "brevant/ui/pagewnd.h"

#include "brevant/graphics/dibdc.h"
#include "brevant/ui/pagehost.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

CPageWnd::CPageWnd(CQMWindow* parent, const CQMRect& rect, CPageHost* pageHost)
    : CQMWindow(parent, rect, kKindPlain), m_pPageHost(pageHost) {
    m_nEdgeWidth = 0;
    m_nBevelWidth = 0;
}

CPageWnd::~CPageWnd() {
    m_bShown = 0;
    m_pBuffer.reset();
    m_controls.RemoveAll();
}

int CPageWnd::OnIdle(int busy) {
    if (!m_bActive && !m_pBuffer) return busy;
    return CQMWindow::OnIdle(busy);
}

void CPageWnd::OnShow(int show, int) {
    if (show) SendPageState(-1);
}

void CPageWnd::SendPageState(int value) {
    CQMServer* server = GetServer();
    if (!server) return;
    CQMMSG record(0, kMsgPageState);
    record.PutInt(m_nPageTypeId - kPageTypeBase);
    record.PutInt(value);
    server->Send(&record);
}

void CPageWnd::SetActive(int flag) {
    if (m_bActive != flag) m_bActive = flag;
}

void CPageWnd::SetBuffered(int on) {
    if (!on) {
        m_pBuffer.reset();
        return;
    }
    if (m_pBuffer) return;
    m_pBuffer = std::make_unique<CDIBDC>(m_width, m_height, ToScreenX(0), ToScreenY(0), 0, 0u);
    m_pBuffer->SetFlags(m_pBuffer->GetFlags() | CDIBDC::kRecordChanges);
    m_bBufferValid = 0;
    Show(1, 0);
}

CDIBDC* CPageWnd::GetBuffer() {
    if (!m_pBuffer) return nullptr;
    if (!m_bBufferValid) {
        m_pBuffer->SetOriginFromWindow(this);
        Paint(m_pBuffer.get(), 1);
        m_bBufferValid = 1;
    }
    return m_pBuffer.get();
}

// A child's change is painted into the buffer alone, and what the painting changed goes to the
// tile; the screen learns of it through the tile.
int CPageWnd::InvalidateChild(CQMWindow* child) {
    if (child == this || !m_pBuffer) return 0;
    CDIBDC* buffer = m_pBuffer.get();
    buffer->SetOriginFromWindow(this);
    buffer->ClearChangedRects();
    const CQMRect childRect = child->GetRectIn(this, child);
    buffer->PushClip(&childRect);
    Paint(buffer, 1);
    buffer->PopClip();
    buffer->SetFlags(buffer->GetFlags() & ~CDIBDC::kRecordChanges);
    if (const CRectList* changed = buffer->GetChangedRects(); changed && m_pPageHost) {
        for (int i = 0; i < changed->count; ++i) m_pPageHost->UpdateTile(changed->RectAtIndex(i), buffer);
    }
    buffer->ClearChangedRects();
    buffer->SetFlags(buffer->GetFlags() | CDIBDC::kRecordChanges);
    return 1;
}

std::unique_ptr<CQMRect> CPageWnd::GetAnchorRect(int a, int b) {
    CQMWindow* anchor = GetAnchorWindow(a, b);
    return anchor ? std::make_unique<CQMRect>(anchor->GetScreenRect()) : nullptr;
}
