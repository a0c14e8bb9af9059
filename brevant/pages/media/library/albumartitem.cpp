/*
 * Loads one album's text and cover on demand and paints them. Request registers the item as a sink
 * and sends; OnMessage stores the text of the answer, and TakeArt keeps the compressed cover until
 * a queued task calls Run, which makes the thumbnail and tells the row. Draw works at every stage,
 * with a placeholder title and an empty frame until the real ones are there. Each request counts
 * against the list's limit, so the paths that end one must keep the outstanding flag, the
 * registration and the list's count in step.
 */
#include "brevant/pages/media/library/albumartitem.h"

#include <algorithm>

#include "brevant/frame/mainwnd.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/jpegdecode.h"
#include "brevant/graphics/picturesize.h"
#include "brevant/pages/media/library/albumartlist.h"
#include "brevant/pages/media/library/albumartrow.h"
#include "brevant/pages/media/kit/coverart.h"
#include "brevant/ui/theme.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

namespace {
constexpr int kPictureGap = 8;
constexpr int kMinSecondSize = 16;
constexpr int kTitleColour = 3;
constexpr int kSecondFade = 40;
constexpr int kLeftCentred = 0x11;
constexpr COLORREF kFrameColour = RGB(150, 150, 150);
// A cover this many thumbnails high is decoded at this fraction of its size.
constexpr int kQuarterFrom = 4;
constexpr int kHalfFrom = 2;

// The initial 'B' gives "B...", shown until the answer brings the real title.
CQMString Placeholder(char16_t initial) {
    const char16_t text[] = {initial, u'.', u'.', u'.', 0};
    return CQMString(text);
}

std::unique_ptr<CDIBDC> Decode(const std::uint8_t* data, int size, int width, int height, int scale,
                               CDecodeProgress* progress) {
    // Width and height are those of the reduced picture, since the decoder writes straight into
    // this image. If decoding fails, the partly filled image is thrown away.
    auto image = std::make_unique<CDIBDC>(width, height);
    if (!DecodeJpegScaledWithProgress(data, size, image->GetPixelAddress(0, 0), image->GetRowPixels(), height, scale,
                                      progress))
        return nullptr;
    return image;
}
}  // namespace

CAlbumArtItem::CAlbumArtItem(CAlbumArtList* list, int index, char16_t initial, int sourceID)
    : CMessageSink(kNoID), m_pList(list), m_strShown(Placeholder(initial)), m_nIndex(index), m_nSourceID(sourceID) {}

CAlbumArtItem::~CAlbumArtItem() {
    // A task left in the queue would run on a deleted item.
    if (m_bTaskQueued && g_pLiveMainWnd) g_pLiveMainWnd->CancelTasks(this);
    Unregister();
}

void CAlbumArtItem::Unregister() {
    if (!m_bRegistered) return;
    m_bRegistered = 0;
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CAlbumArtItem::Changed() {
    // An item can be without a row, and then there is nothing to repaint.
    if (m_pRow) m_pRow->AlbumChanged();
}

bool CAlbumArtItem::Request() {
    // Returns false without side effects when the list's limit is reached or there is no server,
    // so the caller can simply try again later.
    if (!m_pList->CanRequest()) return false;
    CQMServer* server = GetServer();
    if (!server) return false;
    if (!m_bRegistered) {
        // The item gets its ID and is registered before the request goes out, because the request
        // carries that ID and the answer has to find the sink.
        NewID();
        server->AddSink(this);
        m_bRegistered = 1;
    }
    CQMMSG request(ID(), kMsgRowRequest);
    for (int value : {kAllWithArt, 0, 0, m_nIndex, m_nSourceID, 1}) request.PutInt(value);
    server->Send(&request);
    m_bOutstanding = 1;
    m_pList->CountRequest();
    return true;
}

bool CAlbumArtItem::Release() {
    // Compressed art is still waiting for Run, and its request has already been counted as
    // answered, so there is nothing to give up yet.
    if (!m_art.empty()) return false;
    if (m_pImage) {
        // The text stays, so a row that scrolls back shows its title at once, but the cover needs
        // a new Request.
        m_pImage.reset();
        m_bHasArt = 0;
    } else if (m_bOutstanding) {
        // Gives the request's place back to the list so that another album can be asked for.
        m_pList->CountAnswer();
    } else {
        return false;
    }
    m_bOutstanding = 0;
    Unregister();
    return true;
}

void CAlbumArtItem::ForgetRequest() {
    // Does not call CountAnswer, unlike Release: the list's own count is left as it is.
    if (!m_bOutstanding) return;
    m_bOutstanding = 0;
    Unregister();
}

void CAlbumArtItem::OnMessage(CQMMSG* record) {
    if (record->MessageID() != kMsgRowReply) return;
    std::int32_t id = 0;
    std::int32_t second = 0;
    std::int32_t value = 0;
    CQMString text;
    // The fields are read into locals first, so a record that is too short changes nothing in the
    // item.
    if (!record->GetInt(&id) || !record->GetInt(&second) || !record->GetInt(&value) || !record->GetString(text)) {
        QMAssert("albumartitem", __LINE__, 1);
        return;
    }
    m_nID = id;
    m_nSecondID = second;
    m_nValue = value;
    // One string carries both lines: in "Blue\tRow" the tab is at 4, so the title is "Blue" and
    // Mid(5, 3) gives "Row". Without a tab the whole text is the title and the second line is
    // empty.
    const int tab = text.Find(u'\t');
    m_strSecondLine = tab < 0 ? CQMString("") : text.Mid(tab + 1, text.GetLength() - tab - 1);
    m_strShown = tab < 0 ? text : text.Left(tab);
    m_strTitle = m_strShown;
    m_bTextLoaded = 1;
    TakeArt(record);
}

// Without art the album stays registered and counted until its row lets it go.
void CAlbumArtItem::TakeArt(CQMMSG* record) {
    std::int32_t size = 0;
    if (!record->GetInt(&size)) {
        Changed();
        return;
    }
    m_bHasArt = 1;
    // The request is closed before the art is read, so refused art does not keep a place in the
    // list's limit.
    m_bOutstanding = 0;
    Unregister();
    m_pList->CountAnswer();
    // Art refused is treated as a cover that does not decode: the frame stays.
    if (!coverart::Read(record, size, m_art, "albumartitem")) {
        Changed();
        return;
    }
    coverart::Decode(this, m_bTaskQueued);
}

void CAlbumArtItem::Run(CDecodeProgress* progress) {
    m_bTaskQueued = 0;
    m_pImage = MakeThumbnail(m_art.data(), static_cast<int>(m_art.size()), progress);
    // Frees the compressed data and lets Release work again, as it refuses while m_art is filled.
    // Changed follows even when no thumbnail came out, so the row still shows its new text.
    m_art.clear();
    m_art.shrink_to_fit();
    Changed();
}

// Large covers cost little: libjpeg decodes them at a quarter or a half of their size, and only
// that is scaled down to the thumbnail.
std::unique_ptr<CDIBDC> CAlbumArtItem::MakeThumbnail(const std::uint8_t* data, int size, CDecodeProgress* progress) {
    constexpr int t = kThumbSize;
    int width = 0;
    int height = 0;
    if (!data || !GetJpegSize(data, size, width, height) || width <= 0 || height <= 0) return nullptr;
    // The height alone decides: with a thumbnail of 50, covers from 200 high are decoded at a
    // quarter, from 100 at a half, and lower ones in full.
    const int factor = height >= kQuarterFrom * t ? 4 : height >= kHalfFrom * t ? 2 : 1;
    // The size comes from outside: what is decoded must fit the panel's memory.
    if (!IsPictureSizeAllowed((width + factor - 1) / factor, (height + factor - 1) / factor)) return nullptr;
    std::unique_ptr<CDIBDC> image;
    // A cover of exactly 50 by 50 also comes this way and is used unscaled.
    if (factor > 1 || (width == t && height == t)) {
        // The decoder rounds the reduced size up.
        image = Decode(data, size, (width + factor - 1) / factor, (height + factor - 1) / factor, factor, progress);
        // Rounding up can miss the thumbnail by a pixel: 201 by 201 decodes to 51 by 51 and is
        // scaled. Proportions are not kept, so 400 by 200 becomes 100 by 50 and is then squeezed
        // into the square.
        if (image && (image->m_width != t || image->m_height != t)) image = image->CreateSmoothScaledCopy(t, t, 0);
    } else {
        image = Decode(data, size, width, height, 1, progress);
        if (image) image = image->CreateSmoothScaledCopy(t, t, 0);
    }
    if (image) image->DrawBevelEdge();
    return image;
}

void CAlbumArtItem::Draw(CQMDC* dc, const CQMRect& place) {
    const int fontSize = std::min(m_pList->GetFontSize(), place.height * 2 / 3);
    // The second line is two thirds of the title but at least 16, and stays smaller than the
    // title: title 20 gives 13, raised to 16, while title 15 gives 14.
    const int secondSize = std::min(std::max(fontSize * 2 / 3, kMinSecondSize), fontSize - 1);
    // The box is as wide as the row is high plus the gap. In a row 60 high it is 68 wide, so the
    // 50 pixel thumbnail starts 9 in and 5 down, and the text starts at 76.
    const CQMRect box{place.x, place.y, place.height + kPictureGap, place.height};
    if (m_pImage) {
        if (dc->GetDIB())
            m_pImage->MoveToSystemMemory();
        else
            m_pImage->MoveToVideoMemory();
        const int w = m_pImage->m_width;
        const int h = m_pImage->m_height;
        dc->BltFrom(box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, m_pImage.get(), 0, 0, w, h, 0);
    } else {
        const int x = box.x + (box.width - kThumbSize) / 2;
        const int y = box.y + (box.height - kThumbSize) / 2;
        dc->FillRect(kFrameColour, x, y, kThumbSize, 1);
        dc->FillRect(kFrameColour, x, y + kThumbSize - 1, kThumbSize, 1);
        dc->FillRect(kFrameColour, x, y, 1, kThumbSize);
        dc->FillRect(kFrameColour, x + kThumbSize - 1, y, 1, kThumbSize);
    }
    const int textX = box.x + box.width + kPictureGap;
    // In a place too narrow for any text the width stops at 0 instead of going negative.
    const int textWidth = std::max(0, place.x + place.width - textX);
    // Both lines are centred as one block: 60 high with sizes 20 and 16 leaves 12 above.
    const int blockTop = place.y + (place.height - fontSize - secondSize) / 2;
    const COLORREF title = CTheme::CurrentColour(kTitleColour);
    dc->SelectFont(fontSize);
    dc->SetColor(title);
    dc->DrawText(m_strShown, {textX, blockTop, textWidth, fontSize}, kLeftCentred);
    dc->SelectFont(secondSize);
    dc->SetColor(BlendColorPercent(title, m_pList->GetFaceColor(), kSecondFade));
    dc->DrawText(m_strSecondLine, {textX, blockTop + fontSize, textWidth, secondSize}, kLeftCentred);
}
