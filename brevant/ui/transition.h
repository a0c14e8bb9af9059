#pragma once
#include <memory>

#include "common/qmrect.h"
#include "brevant/ui/animation.h"

class CAnimationSet;
class CDIBDC;
class CQMDC;

// A sideways cross-fade over one rectangle of a base picture: the leaving picture slides a
// quarter width away while it fades out, the arriving one slides in from a quarter width while it
// fades in. Owns all three pictures.
class CCrossFadeAnimation : public CAnimation {
public:
    static constexpr int kSlideRight = 2;

    CCrossFadeAnimation(CAnimationSet* set, CDIBDC* base, CDIBDC* imageOut, CDIBDC* imageIn, int direction,
                        const CQMRect& rect);
    ~CCrossFadeAnimation() override;

    int Update(int progress) override;
    void Draw(CQMDC* dc, CRectList* dirty, int progress) override;

private:
    std::unique_ptr<CDIBDC> m_pImageIn;
    std::unique_ptr<CDIBDC> m_pImageOut;
    std::unique_ptr<CDIBDC> m_pWork;
    int m_nDirection;
    int m_nOffset = 0;
    int m_nPercent = 0;
};

// A morph that stretches one picture into another while blending them, as the rectangle goes
// from the first to the second. The pictures are destroyed with the item only with kOwnsImage.
class CStretchAnimation : public CAnimation {
public:
    CStretchAnimation(CAnimationSet* set, CDIBDC* imageA, CDIBDC* imageB, const CQMRect& first, const CQMRect& second,
                      const CQMRect* sourceA, const CQMRect* sourceB);
    ~CStretchAnimation() override;

    int Update(int progress) override;
    void Draw(CQMDC* dc, CRectList* dirty, int progress) override;

private:
    // Equal widths: each row of the rectangle mixes a row of each picture, in sixteenths.
    void DrawRows(CQMDC* dc, int progress);
    void DrawStretched(CQMDC* dc, int percent);

    CQMRect m_sourceA;
    CQMRect m_sourceB;
    CDIBDC* m_pImageA;
    CDIBDC* m_pImageB;
    std::unique_ptr<CDIBDC> m_pWork1;
    std::unique_ptr<CDIBDC> m_pWork2;
    int m_bSameWidth;
    int m_nLastPercent = -1;
};

// Magnifies the old picture around its centre while it fades away over the new one; builds, runs
// and destroys a set of its own. The pictures stay the caller's.
void ZoomTransition(CDIBDC* oldPicture, CDIBDC* newPicture);
