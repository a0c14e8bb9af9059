#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/graphics/drawmetrics.h"
#include "common/messagesink.h"
#include "common/qmstring.h"
#include "common/qmtypes.h"

class CQMMSG;
class CThemeSound;

// The look of the panel: integer metrics and colours (0x00BBGGRR), the font and the names of the
// theme's sounds. Built-in until the controller's theme arrives (9611 -> 9612); 9600 announces a
// new one. While it exists, drawing reads its metrics through g_pDrawMetrics.
class CTheme : public CMessageSink {
public:
    static constexpr int kMetricCount = 47;
    static constexpr int kColourCount = 84;
    static constexpr std::int16_t kMsgThemeRequest = 9611;
    static constexpr std::int16_t kMsgThemeChanged = 9600;
    static constexpr std::int16_t kMsgConfigVersion = 8000;
    static constexpr int kDownloadTimeoutMs = 5000;
    static constexpr int kStateParsed = 0x1;

    CTheme();
    ~CTheme() override;

    void OnMessage(CQMMSG* record) override;
    void OnConnectionChanged(int connected) override;
    void Download();
    // 0 when the record holds not even the client kind; then nothing changes.
    int ParseReply(CQMMSG* record);

    int Metric(int i) const;
    void SetMetric(int i, int value);
    COLORREF Colour(int i) const;
    void SetColour(int i, COLORREF value);
    std::uint16_t Colour565(int i) const;
    // The running theme's values; 0 while there is no theme.
    static int CurrentMetric(int i);
    static COLORREF CurrentColour(int i);

    // Defaults of the window kinds (plain, label, region, list, button).
    int KindFontSize(int kind) const;
    COLORREF KindFaceColour(int kind) const;
    COLORREF KindTextColour(int kind) const;
    int KindCornerRadius(int kind) const;
    int KindEdgeWidth(int kind) const;
    int KindBevelWidth(int kind) const;

    void RestoreDefaults();

    int IsStandardClient() const;
    int GetFlags() const { return m_nFlags; }
    int GetClientKind() const { return m_nClientKind; }
    int GetState() const { return m_nState; }
    const CQMString& GetFontFile() const { return m_strFontFile; }
    const CQMString& GetFontFace() const { return m_strFontFace; }
    int GetFontVersion() const { return m_nFontVersion; }
    const CQMString& GetPressSoundName() const { return m_strPressSound; }
    const CQMString& GetReleaseSoundName() const { return m_strReleaseSound; }
    const CQMString& GetConnectSoundName() const { return m_strConnectSound; }
    const CQMString& GetDisconnectSoundName() const { return m_strDisconnectSound; }

    // The theme's sound entries, each fetched once: the entry of that name, or null; GetSound
    // makes the entry when there is none.
    CThemeSound* FindSound(const CQMString& name);
    CThemeSound* GetSound(const CQMString& name);

private:
    void PlayConnectionSound(int connected);
    void UpdateDrawMetrics();

    CThemeSound* m_pConnectSound = nullptr;
    CThemeSound* m_pDisconnectSound = nullptr;
    std::vector<std::unique_ptr<CThemeSound>> m_sounds;
    int m_nFlags = 0;
    int m_nClientKind = 1;
    int m_nState = 0;
    int m_metrics[kMetricCount];
    COLORREF m_colours[kColourCount];
    CDrawMetrics m_drawMetrics;
    CQMString m_strFontFile;
    CQMString m_strFontFace;
    int m_nFontVersion = 0;
    CQMString m_strPressSound;
    CQMString m_strReleaseSound;
    CQMString m_strConnectSound;
    CQMString m_strDisconnectSound;
};

// Made at start-up before any window and kept until shut-down.
extern CTheme* g_pTheme;
