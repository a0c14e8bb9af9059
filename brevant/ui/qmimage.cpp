#include "brevant/ui/qmimage.h"

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/gifdecode.h"
#include "brevant/graphics/jpegdecode.h"
#include "brevant/graphics/picturesize.h"
#include "brevant/graphics/pngload.h"
#include "brevant/ui/qmwindow.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "platform/clock.h"

namespace {

constexpr std::int16_t kMsgRequestFailed = 30;
constexpr std::int16_t kMsgNotFound = 31;
constexpr std::int16_t kMsgPicture = 9103;
constexpr std::int16_t kMsgPictureToo = 9107;
constexpr std::int16_t kMsgTypedPicture = 9125;
constexpr std::int16_t kMsgTypedPictureToo = 9127;
constexpr std::int16_t kMsgTypedPictureKind6 = 9129;
constexpr std::int16_t kMsgJpegPicture = 11000;

bool IsTypedReply(std::int16_t id) {
    return id == kMsgTypedPicture || id == kMsgTypedPictureToo || id == kMsgTypedPictureKind6;
}

bool IsPictureReply(std::int16_t id) {
    return id == kMsgPicture || id == kMsgPictureToo || id == kMsgJpegPicture || IsTypedReply(id);
}

bool EndsWith(const CQMString& name, const char* extension, int length) {
    return name.Right(length).CompareNoCase(CQMString(extension)) == 0;
}

int TypeFromName(const CQMString& name) {
    if (EndsWith(name, "PNG", 3)) return CQMImage::kTypePng;
    if (EndsWith(name, "JPG", 3) || EndsWith(name, "JPEG", 4)) return CQMImage::kTypeJpeg;
    return CQMImage::kTypeGif;
}

int IsStandardClient() { return g_pTheme ? g_pTheme->IsStandardClient() : 1; }

std::unique_ptr<CDIBDC> DecodeJpegPicture(const std::uint8_t* bytes, int size, int width, int height) {
    if (!IsPictureSizeAllowed(width, height)) return nullptr;
    auto image = std::make_unique<CDIBDC>(width, height, 0, 0, 0, 0);
    std::uint16_t* pixels = image->LockBits();
    if (!pixels || !DecodeJpeg(bytes, size, pixels, image->m_stride, image->m_height, 1)) return nullptr;
    image->m_width = width;
    return image;
}

// Searched from the root down, so that a window deleted meanwhile is never touched.
bool IsInTree(const CQMWindow* root, const void* window) {
    if (root == window) return true;
    for (const CQMWindow* child = root->GetFirstChild(); child; child = child->GetNextSibling())
        if (IsInTree(child, window)) return true;
    return false;
}

}  // namespace

CQMImage::CQMImage(const CQMString& name, COLORREF colour, int keyB, int requestKind, int keyD, int param)
    : m_strName(name), m_colour(colour), m_nKeyB(keyB), m_nRequestKind(requestKind), m_nParam(param), m_nKeyD(keyD) {
    SetPending(1);
    if (CQMServer* server = GetServer()) server->AddSink(this);
    if (!Request()) SetPending(0);
}

CQMImage::~CQMImage() {
    if (!m_pImage)
        if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CQMImage::SetPending(int pending) {
    m_bPending = pending;
    m_nMark = pending;
}

bool CQMImage::Request() {
    CQMServer* server = GetServer();
    std::int16_t id;
    switch (m_nRequestKind) {
    case 1:
        id = kMsgRequestByName;
        break;
    case 4:
        id = kMsgRequestKind4;
        break;
    case 5:
        id = IsStandardClient() ? kMsgRequestSized : kMsgRequestByName;
        break;
    case 6:
        id = IsStandardClient() ? kMsgRequestKind6 : kMsgRequestByName;
        break;
    default:
        QMAssert("qmimage", 474, 1);
        return true;
    }
    CQMMSG request(ID(), id);
    if (m_nRequestKind == 5) {
        request.PutInt(kSizedRequestWidth);
        request.PutInt(kSizedRequestHeight);
    }
    request.PutString(m_strName);
    if (m_nRequestKind == 1) {
        request.PutInt(GetRValue(m_colour));
        request.PutInt(GetGValue(m_colour));
        request.PutInt(GetBValue(m_colour));
        request.PutInt(m_nParam);
    }
    return server && server->Send(&request);
}

void CQMImage::OnMessage(CQMMSG* record) {
    const std::int16_t id = record->MessageID();
    CQMServer* server = GetServer();
    if (id == kMsgRequestFailed || id == kMsgNotFound) {
        SetPending(0);
        if (server) server->RemoveSink(this);
        return;
    }
    if (!IsPictureReply(id)) return;
    if (m_pImage) QMAssert("qmimage", 107, 1);
    SetPending(0);
    m_pImage = DecodeReply(record);
    if (server) server->RemoveSink(this);
    if (m_pImage) NotifyObservers();
}

// The sizes in a reply come from outside: the bytes they announce must be in the record.
std::unique_ptr<CDIBDC> CQMImage::DecodeReply(CQMMSG* record) const {
    const std::int16_t id = record->MessageID();
    std::int32_t type = id == kMsgJpegPicture ? kTypeJpeg : TypeFromName(m_strName);
    std::int32_t width = 0, height = 0, size = 0;
    if (IsTypedReply(id) && !record->GetInt(&type)) return nullptr;
    if (!record->GetInt(&width) || !record->GetInt(&height)) return nullptr;
    if (id != kMsgJpegPicture && !record->GetInt(&size)) return nullptr;
    const int left = record->DataSize() - record->Position();
    if (id == kMsgJpegPicture) size = left;
    const std::uint8_t* bytes = record->DataAtPosition();
    if (!bytes || size < 0 || size > left) return nullptr;
    switch (type) {
    case kTypeGif:
        return DecodeGif(bytes, size, m_bGifAlpha, 0);
    case kTypePng:
        return LoadPNGImage(bytes, size, static_cast<std::uint32_t>(m_nParam));
    case kTypeJpeg:
        return DecodeJpegPicture(bytes, size, width, height);
    default:
        return nullptr;
    }
}

void CQMImage::NotifyObservers() {
    for (CQMPos pos = m_observers.GetHeadPosition(); pos;) {
        auto* observer = static_cast<CQMWindow*>(m_observers.GetNext(pos));
        if (!g_pMainWnd || !IsInTree(g_pMainWnd, observer)) continue;
        if (observer->OnImageArrived(m_pImage.get()) == 0) break;
    }
}

void CQMImage::OnConnectionChanged(int connected) {
    if (!connected) {
        SetPending(0);
        return;
    }
    if (!m_bPending) Request();
}

CDIBDC* CQMImage::Fetch(CQMWindow* observer, int width, int height) {
    if (m_pImage) {
        if (width > 0 && height > 0 && (width != m_pImage->m_stride || height != m_pImage->m_height))
            m_pImage = m_pImage->CreateSmoothScaledCopy(width, height, 0);
        return m_pImage.get();
    }
    CQMServer* server = GetServer();
    if (!server || !server->IsConnected() || !m_bPending) return nullptr;
    if (observer) {
        if (!m_observers.Contains(observer)) m_observers.AddTail(observer);
        return nullptr;
    }
    return WaitForImage(width, height);
}

CDIBDC* CQMImage::WaitForImage(int width, int height) {
    CQMServer* server = GetServer();
    const std::uint32_t start = platform::TickCount();
    while (!m_pImage && m_bPending && platform::TickCount() - start < kFetchTimeoutMs) {
        const int pumped = server->ProcessMessages(nullptr, ID(), kFetchStepMs);
        if (pumped == 0) return nullptr;
        if (pumped == 1) platform::Sleep(kFetchStepMs);
        if (!server->IsConnected()) return nullptr;
    }
    if (!m_pImage) return nullptr;
    if (width > 0 && height > 0 && (m_pImage->m_stride < width || m_pImage->m_height < height))
        m_pImage = m_pImage->CreateScaledCopy(width, height, 0);
    return m_pImage.get();
}

int CQMImage::GetWidth() const { return m_pImage ? m_pImage->m_stride : 0; }

int CQMImage::GetHeight() const { return m_pImage ? m_pImage->m_height : 0; }

CQMImage* CQMImage::FindOrCreate(std::vector<std::unique_ptr<CQMImage>>& list, const CQMString& name,
                                  COLORREF colour, int keyB, int requestKind, int keyD, int param) {
    for (const auto& image : list)
        if (image->MatchName(name, colour, keyB, requestKind, keyD, param)) return image.get();
    list.push_back(std::make_unique<CQMImage>(name, colour, keyB, requestKind, keyD, param));
    return list.back().get();
}

bool CQMImage::MatchName(const CQMString& name, COLORREF colour, int keyB, int requestKind, int keyD, int param) const {
    return m_strName.CompareNoCase(name) == 0 && m_colour == colour && m_nKeyB == keyB &&
           m_nRequestKind == requestKind && m_nKeyD == keyD && m_nParam == param;
}
