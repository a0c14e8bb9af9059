#include "brevant/pages/media/services/audioserviceitem.h"

#include <cstdint>

#include "brevant/pages/media/services/audioservicelist.h"
#include "brevant/pages/media/services/audioservicerecords.h"
#include "brevant/pages/media/services/audioservicewnd.h"
#include "brevant/pages/media/kit/drillimage.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

namespace {

// The service's own row flags.
constexpr std::uint32_t kServiceContainer = 0x01;
constexpr std::uint32_t kServicePlayable = 0x02;
constexpr std::uint32_t kServiceAddable = 0x04;
constexpr std::uint32_t kServiceSearch = 0x08;
constexpr std::uint32_t kServiceActions = kServiceContainer | kServicePlayable | kServiceAddable;

void* IdDatum(std::int32_t id) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(id)); }

}  // namespace

CAudioServiceItem::CAudioServiceItem(CAudioServiceList* list, const CQMString& text, std::int32_t id, int indent)
    : CListTextItem(0, nullptr, 0, IdDatum(id)),
      CMessageSink(kNoID),
      m_pList(list),
      m_nId(id),
      m_nIndent(indent),
      m_nImageType(CAudioServiceImage::kNoType) {
    SetText(text);
    rowButtonMask = 0;
}

CAudioServiceItem::~CAudioServiceItem() { EndImageRequest(); }

std::uint32_t CAudioServiceItem::TranslateFlags(std::uint32_t f, int index, int count) {
    if (f & kServiceSearch) f = (f & kMasked) | kOpensKeypad;
    if ((f & kServiceActions) == kServiceContainer) f = (f & ~kServiceContainer) | kOpens;
    if (count >= 2 && index == count - 1) f |= kSpaceBelow;
    std::uint32_t flags = f & ~kServiceActions;
    if (f & kServicePlayable) flags |= kPlay;
    if (f & kServiceAddable) flags |= kAdd;
    if (f & kServiceContainer) flags |= kGo;
    return flags;
}

void CAudioServiceItem::SetFlags(std::uint32_t flags) {
    m_dwFlags = flags;
    rowButtonMask = flags & kRowButtons;
}

CQMString CAudioServiceItem::TakeSearchText() {
    CQMString text = m_strSearch;
    m_strSearch.Empty();
    return text;
}

CDrillImage* CAudioServiceItem::RequestImage() {
    if (!(m_dwFlags & kImage)) return nullptr;
    if (m_pImage) return m_pImage.get();
    CQMServer* server = GetServer();
    if (m_bImageRequested || HasImageData() || !server) return nullptr;
    NewID();
    server->AddSink(this);
    m_bImageRequested = true;
    const CAudioServiceWnd* page = m_pList->GetServiceWnd();
    CAudioServiceRequest request{page->GetServiceId(), page->GetCurrentLevel(), m_nId, kServiceImage, CQMString(u""),
                                 m_nId};
    std::unique_ptr<CQMMSG> record = request.Build(ID());
    server->Send(record.get());
    return nullptr;
}

CDIBDC* CAudioServiceItem::GetImage(int w, int h) {
    CDrillImage* image = RequestImage();
    return image ? image->FitTo(w, h) : nullptr;
}

void CAudioServiceItem::EndImageRequest() {
    if (!m_bImageRequested) return;
    m_bImageRequested = false;
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CAudioServiceItem::OnMessage(CQMMSG* record) {
    if (!record || record->MessageID() != kMsgAudioServiceReply) return;
    EndImageRequest();
    CAudioServiceImage reply;
    record->ResetRead();
    if (!reply.Read(record) || reply.data.empty()) return;
    // One block waits for decoding at a time; a newer one is the one to show.
    if (HasImageData()) QMAssert("audioservicewnd", __LINE__, 1);
    m_imageData = std::move(reply.data);
    m_nImageType = reply.type;
}

bool CAudioServiceItem::DecodeImage() {
    if (!HasImageData()) return false;
    auto image = std::make_unique<CDrillImage>(m_imageData.data(), static_cast<int>(m_imageData.size()), m_nImageType);
    m_imageData.clear();
    if (!image->GetSource()) return false;
    m_pImage = std::move(image);
    return true;
}
