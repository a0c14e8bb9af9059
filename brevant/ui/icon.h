#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "common/qmrect.h"
#include "brevant/graphics/dibdc.h"
#include "common/messagesink.h"
#include "common/qmstring.h"
#include "common/qmtypes.h"

class CQMDC;
class CQMMSG;
class CQMWindow;

// One named icon of the controller's icon library: asked for with 9116, received as GIF, JPEG or
// PNG in 9117, kept decoded and drawn fitted into any rectangle, with the last ten scaled copies
// kept for reuse.
class CIcon : public CMessageSink {
public:
    static constexpr std::int16_t kMsgIconRequest = 9116;
    static constexpr std::int16_t kMsgIcon = 9117;
    static constexpr std::int16_t kMsgFailed = 31;
    // states
    static constexpr int kNotRequested = 0;
    static constexpr int kPending = 1;
    static constexpr int kLoaded = 2;
    static constexpr int kFailed = 3;
    // formats of the reply
    static constexpr int kFormatGif = 1;
    static constexpr int kFormatJpeg = 2;
    static constexpr int kFormatPng = 5;
    static constexpr int kFormatNone = 6;
    // variants (button flags): recoloured by the theme
    static constexpr std::uint32_t kVariantTinted = 0x4000;
    static constexpr std::uint32_t kVariantFaded = 0x10000;
    // draw flags
    static constexpr int kDrawDisabled = 0x1;
    static constexpr int kDrawOnKeyColour = 0x8;
    static constexpr int kDrawIntoTargetImage = 0x20;
    static constexpr int kDrawEraseShape = 0x80;
    static constexpr int kScaledCopyLimit = 10;
    static constexpr int kMaxPixels = 144400;
    static constexpr std::uint32_t kWaitLimitMs = 30000;

    CIcon() = default;
    ~CIcon() override;

    void SetName(const CQMString& name);
    void Request();
    // True once the image is there; pumps the connection for it up to 30 s.
    bool WaitForImage();
    // False while the image is pending (the window is repainted when it comes). A tint recolours
    // a throw-away copy; the kept scaled copies stay untinted.
    bool Draw(CQMWindow* window, CQMDC* dc, COLORREF colour, const CQMRect& rect, int flags,
              std::optional<COLORREF> tint, int opacity);
    void AddWaiter(CIcon* icon);
    void RemoveWaiter(CIcon* icon);
    // Drops the image; the next use fetches it again.
    void Flush();
    void DeleteImage();
    CDIBDC* GetAlphaImage() const;
    void CopyFrom(const CIcon& other);
    static CIcon* Clone(const CIcon& other);

    // An image item read from a record in place of a fetched icon (format, byte count, the bytes
    // padded to 4; format 0x7fff alone for none): false when the record ends inside it. An image
    // that cannot be decoded leaves the icon without one.
    bool ReadImageItem(CQMMSG* record);

    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int connected) override;

    int GetState() const { return m_nState; }
    int GetFormat() const { return m_nFormat; }
    const CQMString& GetName() const { return m_strName; }
    std::uint32_t GetVariant() const { return m_dwVariant; }
    void SetVariant(std::uint32_t variant) { m_dwVariant = variant; }
    CDIBDC* GetImage() const { return m_pImage.get(); }
    int ScaledCopyCount() const { return static_cast<int>(m_scaled.size()); }

private:
    struct ScaledCopy {
        int width, height;
        COLORREF key;
        int flags;
        std::unique_ptr<CDIBDC> image;
    };

    bool ReadReply(CQMMSG* record);
    std::unique_ptr<CDIBDC> DecodeJpegIcon(const std::uint8_t* data, int size) const;
    void ApplyVariant();
    void Unregister();
    void RepaintWindow();
    CDIBDC* FindScaled(int w, int h, COLORREF key, int flags);
    std::unique_ptr<CDIBDC> MakeScaled(int w, int h, COLORREF key, int flags);
    CDIBDC* FindOrMakeScaled(int w, int h, COLORREF key, int flags);
    // The window's background painted into the icon's shape.
    void DrawErased(CQMWindow* window, CQMDC* dc, int x, int y, int w, int h);
    static void DrawScaled(CQMDC* dc, CDIBDC* copy, int x, int y, int flags, int opacity);

    int m_nState = kNotRequested;
    std::vector<CIcon*> m_waiters;  // not owned
    CQMString m_strName;
    int m_nFormat = kFormatNone;
    std::uint32_t m_dwVariant = 0;
    std::unique_ptr<CDIBDC> m_pImage;
    CQMWindow* m_pRepaintWindow = nullptr;
    CIcon* m_pAlias = nullptr;
    std::deque<ScaledCopy> m_scaled;  // oldest first
    bool m_bRegistered = false;
};

// An alpha-keeping copy of an image at another size: the colours smoothly scaled (or all by area
// with byArea), the alpha plane by area.
std::unique_ptr<CDIBDC> ScaleIconImage(CDIBDC* image, int width, int height, bool byArea = false);
