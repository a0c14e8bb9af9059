// A row's cover art, decoded by the main window's task queue one row per loop pass.
#include <memory>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/jpegdecode.h"
#include "brevant/graphics/picturesize.h"
#include "brevant/pages/media/kit/audiolb.h"
#include "brevant/pages/media/kit/lbaudioitem.h"

// The size is read from the JPEG before anything is allocated, so a picture of a size that is not
// allowed costs no full-size buffer. A list whose art size is 0 skips decoding altogether.
void CLBAudioItem::Run(CDecodeProgress* progress) {
    m_bTaskQueued = 0;
    const int size = static_cast<int>(m_art.size());
    int width = 0;
    int height = 0;
    const int side = m_pList->GetArtSize();
    if (side > 0 && GetJpegSize(m_art.data(), size, width, height) && IsPictureSizeAllowed(width, height)) {
        auto full = std::make_unique<CDIBDC>(width, height);
        if (DecodeJpegWithProgress(m_art.data(), size, full->GetPixelAddress(0, 0), full->GetRowPixels(), height, 0, 0,
                                   0, 0, progress)) {
            m_pArt = full->CreateSmoothScaledCopy(side, side, 0);
            if (m_pArt) m_pArt->DrawBevelEdge();
        }
    }
    // The bytes go whether or not decoding worked, so HasArtData turns false; shrink_to_fit asks
    // for the memory back too, since clear keeps the capacity.
    m_art.clear();
    m_art.shrink_to_fit();
    m_pList->ItemUpdated(this, 1);
}
