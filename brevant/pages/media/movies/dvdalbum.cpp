#include "brevant/pages/media/movies/dvdalbum.h"

#include "brevant/graphics/dibdc.h"
#include "brevant/pages/photos/photoitem.h"
#include "common/qmassert.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kNameFormat = 0x822;
constexpr int kCentredText = 0x12;
constexpr int kSlotPrefixLength = 5;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The slot number of a changer's "Slot 12 - ..." cover; empty for a name without one, or one
// that ends right after the digits (the slot has no title to tell it from).
CQMString SlotDigits(const CQMString& name) {
    CQMString wide = name;
    const char16_t* text = wide;
    const int length = wide.GetLength();
    int end = kSlotPrefixLength;
    while (end < length && IsDigit(text[end])) ++end;
    if (end == kSlotPrefixLength || end == length) return CQMString();
    return wide.Mid(kSlotPrefixLength, end - kSlotPrefixLength);
}

bool IsSlotName(const CQMString& name) { return name.Left(kSlotPrefixLength) == "Slot "; }

void WriteOn(CDIBDC* picture, const CQMString& text, int fontSize, int format) {
    picture->SelectFont(fontSize);
    picture->SetColor(kWhite);
    picture->DrawText(text, CQMRect(0, 0, picture->m_width, picture->m_height), format);
}

}  // namespace

// The root of its own little tree: it registers with the connection as any photo library does.
CDvdAlbum::CDvdAlbum(int genreIndex, int thumbWidth, int thumbHeight)
    : CPhotoAlbum(nullptr), m_nGenreIndex(genreIndex), m_nThumbWidth(thumbWidth), m_nThumbHeight(thumbHeight) {
    m_nRequestID = kMsgCoverRequest;
    m_nRequestExtra = genreIndex;
}

CPhotoItem* CDvdAlbum::AddCover(int titleId, const CQMString& name) {
    auto* cover = new CPhotoItem(this, name, titleId);
    GetItems().AddTail(cover);
    return cover;
}

void CDvdAlbum::OnImageLoaded(int, CPhotoItem* item) {
    if (!item) return;
    CDIBDC* picture = item->GetImage(CPhotoItem::kLevelThumb);
    const CQMString& name = item->GetName();
    if (!picture) {
        // The decode failed: the cover stays as the controller sent it.
        QMAssert("dvdalbum", __LINE__, 1);
        return;
    }
    if (!IsSlotName(name)) {
        if (*picture->GetPixelAddress(0, 0) == 0) WriteOn(picture, name, picture->m_height / 6, kNameFormat);
        return;
    }
    const CQMString digits = SlotDigits(name);
    if (!digits.IsEmpty()) WriteOn(picture, digits, picture->m_height / 2, kCentredText);
}
