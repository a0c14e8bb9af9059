#pragma once
#include <cstdint>
#include <memory>

class CDIBDC;

// A decoded picture of a browse level or a service row, with the last copy scaled to fit a box
// kept for as long as the box keeps its size. A picture that does not decode leaves the holder
// empty: it fits to nothing and draws nothing.
class CDrillImage {
public:
    static constexpr int kTypeJpeg = 2;
    static constexpr int kTypePng = 5;

    // A copy of the image at its own size; none gives an empty holder.
    explicit CDrillImage(CDIBDC* image);
    // Encoded bytes of the type: a JPEG, or a PNG cut to its visible pixels.
    CDrillImage(const std::uint8_t* data, int size, int type);
    virtual ~CDrillImage();
    CDrillImage(const CDrillImage&) = delete;
    CDrillImage& operator=(const CDrillImage&) = delete;

    static std::unique_ptr<CDrillImage> Copy(const CDrillImage& holder);

    // The picture scaled into w x h with its aspect kept; the holder's, or none without a source.
    CDIBDC* FitTo(int w, int h);
    // The width of the picture at height h; 0 without a source.
    int WidthForHeight(int h) const;
    CDIBDC* GetSource() const { return m_pSource.get(); }

private:
    std::unique_ptr<CDIBDC> m_pSource;
    std::unique_ptr<CDIBDC> m_pScaled;
};
