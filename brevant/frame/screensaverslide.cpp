// The screen saver's slides: the queued decode of a picture and the cross-fade that shows it.
#include "brevant/core/gcudisplay.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/screensaver.h"
#include "brevant/frame/slidepicture.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/ui/fadefacebutton.h"
#include "brevant/ui/navgeo.h"

void CScreenSaver::Run(CDecodeProgress* progress) {
    m_bDecodeQueued = 0;
    // The decode may pump the link: a picture arriving meanwhile must not pull the bytes away.
    const std::vector<std::uint8_t> jpeg = std::move(m_jpeg);
    m_jpeg.clear();
    if (!ComposeSlide(jpeg, m_pNextFrame.get(), progress)) return;
    const CQMRect strip = GetStripRect();
    m_pStripImage->BltFrom(0, 0, m_pNextFrame.get(), 0, strip.y, m_width, kStripHeight, 0);
    RemoveButtons();
    BuildButtons();
    for (CFadeFaceButton* button : m_buttons)
        if (button) button->Paint(m_pNextFrame.get(), 1);
    m_pFade = std::make_unique<CNavLinear>(0, 255, kFadeMs);
}

void CScreenSaver::StepFade() {
    int value = 0;
    if (m_pFade->Step(&value)) {
        if (!m_pBlend) m_pBlend = std::make_unique<CDIBDC>(m_width, m_height, 0, 0, 2, 0);
        m_pBlend->BltFrom(0, 0, m_pPreviousFrame.get(), 0, 0, m_width, m_height, 0);
        // The ramp's value is taken as a percentage: from 100 on the new frame stands alone.
        m_pBlend->BltBlend(m_pNextFrame.get(), 0, 0, 0, 0, m_width, m_height, value);
        ShowFrame(m_pBlend.get());
    }
    if (m_pFade->IsDone()) {
        std::swap(m_pNextFrame, m_pPreviousFrame);
        m_pFade.reset();
    }
}

void CScreenSaver::ShowFrame(CDIBDC* image) {
    CQMDC dc(m_pMainWnd);
    AttachToScreen(dc);
    dc.BltFrom(0, 0, image, 0, 0, m_width, m_height, 0);
    if (g_pDisplay) g_pDisplay->WaitForSync(nullptr, nullptr);
}
