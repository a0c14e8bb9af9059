#include "brevant/ui/theme.h"

#include <algorithm>

#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/ui/screenlayout.h"
#include "brevant/ui/themesound.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"

CTheme* g_pTheme = nullptr;

namespace {

constexpr int kDefaultMetrics[CTheme::kMetricCount] = {
    1,  0,  20, 5,  28, 60, 4,  20, 24, 20, 32,  700, 8,   80, 45,  20, 8,  50, 90, 3,  0,   255, 155, 4,
    3,  8,  1,  0,  4,  100, 100, 50, 50, 64, 32, 95, 100, 175, 1,  8,  10, 18, 5,  75, 32, 32, 16};

struct Rgb {
    int r, g, b;
};

constexpr Rgb kDefaultColours[CTheme::kColourCount] = {
    {60, 75, 85},    {255, 255, 255}, {0, 0, 0},       {255, 255, 255}, {100, 100, 100}, {200, 0, 0},
    {150, 150, 0},   {0, 0, 200},     {0, 200, 0},     {0, 0, 150},     {175, 0, 175},   {128, 128, 128},
    {150, 150, 75},  {0, 150, 150},   {0, 0, 200},     {115, 140, 155}, {255, 255, 255}, {38, 125, 172},
    {0, 0, 0},       {85, 105, 115},  {60, 75, 85},    {0, 0, 0},       {0, 0, 0},       {0, 0, 0},
    {85, 175, 215},  {25, 85, 115},   {80, 80, 80},    {30, 30, 30},    {85, 175, 215},  {25, 85, 115},
    {57, 67, 72},    {24, 29, 31},    {200, 200, 200}, {57, 67, 72},    {24, 29, 31},    {0, 0, 0},
    {0, 0, 100},     {255, 255, 255}, {0, 0, 0},       {85, 105, 115},  {128, 128, 255}, {50, 50, 50},
    {85, 105, 115},  {60, 75, 85},    {255, 0, 0},     {255, 0, 0},     {0, 0, 255},     {0, 0, 255},
    {90, 90, 90},    {100, 100, 150}, {100, 100, 150}, {100, 100, 150}, {100, 100, 150}, {100, 100, 255},
    {0, 0, 255},     {200, 200, 0},   {200, 200, 200}, {50, 50, 50},    {0, 255, 0},     {0, 175, 0},
    {0, 255, 0},     {200, 200, 200}, {120, 120, 120}, {0, 50, 0},      {0, 0, 50},      {200, 0, 200},
    {0, 100, 0},     {0, 150, 0},     {50, 50, 50},    {200, 200, 0},   {200, 0, 0},     {100, 100, 255},
    {200, 200, 200}, {100, 100, 255}, {255, 0, 0},     {255, 255, 0},   {10, 10, 50},    {60, 60, 255},
    {0, 0, 0},       {0, 200, 0},     {0, 200, 0},     {0, 50, 0},      {0, 50, 0},      {0, 150, 0}};

}  // namespace

CTheme::CTheme() {
    if (CQMServer* server = GetServer()) server->AddSink(this);
    RestoreDefaults();
    g_pDrawMetrics = &m_drawMetrics;
}

CTheme::~CTheme() {
    if (g_pDrawMetrics == &m_drawMetrics) g_pDrawMetrics = nullptr;
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

int CTheme::IsStandardClient() const { return m_nClientKind >= 2 && m_nClientKind <= 5 ? 0 : 1; }

void CTheme::Download() {
    m_nState &= ~kStateParsed;
    CQMQuery query;
    query.SetTimeout(kDownloadTimeoutMs);
    CQMMSG* reply = nullptr;
    if (query.AskReply(&reply, kMsgThemeRequest, {GetScreenLayoutType()}) && reply) ParseReply(reply);
}

int CTheme::ParseReply(CQMMSG* record) {
    m_nState |= kStateParsed;
    std::int32_t clientKind = 0;
    if (!record->GetInt(&clientKind)) return 0;
    m_nClientKind = clientKind;
    RestoreDefaults();
    std::int32_t value = 0;
    if (record->GetInt(&value)) m_nFlags = value;
    record->GetString(m_strFontFile);
    record->GetString(m_strFontFace);
    CQMString ignored;
    for (int i = 0; i < 5; ++i) record->GetString(ignored);  // four not used, then the first name
    record->GetString(m_strPressSound);
    record->GetString(m_strReleaseSound);
    record->GetString(m_strConnectSound);
    record->GetString(m_strDisconnectSound);
    std::int32_t count = 0;
    record->GetInt(&count);
    for (int i = 0; i < count && !record->Error(); ++i)
        if (record->GetInt(&value)) SetMetric(i, value);
    count = 0;
    record->GetInt(&count);
    for (int i = 0; i < count && !record->Error(); ++i) {
        COLORREF colour = 0;
        if (record->GetColor(colour)) SetColour(i, colour);
    }
    record->GetInt(&value);
    if (record->GetInt(&value)) m_nFontVersion = value;
    if (g_pFontServer) g_pFontServer->SetFont(m_strFontFile, m_strFontFace, m_nFontVersion);
    // A short reply keeps the flags, the client kind and the sound names, nothing else.
    if (record->Error()) RestoreDefaults();
    return 1;
}

void CTheme::OnMessage(CQMMSG* record) {
    static bool handling = false;  // a message that comes while one is handled is dropped
    if (handling) return;
    handling = true;
    if (record->MessageID() == kMsgConfigVersion) {
        std::int32_t version = 0;
        if (record->GetInt(&version) && g_pMainWnd) g_pMainWnd->RequestRebuild(version);
    } else if (record->MessageID() == kMsgThemeChanged) {
        Download();
        if (g_pMainWnd) g_pMainWnd->RequestRebuild(-1);
    }
    handling = false;
}

CThemeSound* CTheme::FindSound(const CQMString& name) {
    for (const auto& sound : m_sounds)
        if (sound->GetName() == name) return sound.get();
    return nullptr;
}

CThemeSound* CTheme::GetSound(const CQMString& name) {
    if (CThemeSound* sound = FindSound(name)) return sound;
    m_sounds.push_back(std::make_unique<CThemeSound>(name));
    return m_sounds.back().get();
}

void CTheme::PlayConnectionSound(int connected) {
    if (!connected) {
        if (m_pDisconnectSound) m_pDisconnectSound->Play(0);
        return;
    }
    // A challenge-login link makes no entries of its own.
    CQMServer* server = GetServer();
    if (server && !server->IsLoginMode()) {
        if (!m_pConnectSound) m_pConnectSound = GetSound(m_strConnectSound);
        if (!m_pDisconnectSound) m_pDisconnectSound = GetSound(m_strDisconnectSound);
    }
    if (m_pConnectSound) m_pConnectSound->Play(0);
}

void CTheme::OnConnectionChanged(int connected) {
    if (!g_pMainWnd) return;
    PlayConnectionSound(connected);
    if (!connected || (m_nState & kStateParsed)) return;
    Download();
    if ((m_nState & kStateParsed) && g_pMainWnd) g_pMainWnd->RequestRebuild(-1);
}

int CTheme::Metric(int i) const { return i >= 0 && i < kMetricCount ? m_metrics[i] : 0; }

void CTheme::SetMetric(int i, int value) {
    if (i < 0 || i >= kMetricCount) return;
    m_metrics[i] = value;
    UpdateDrawMetrics();
}

COLORREF CTheme::Colour(int i) const { return i >= 0 && i < kColourCount ? m_colours[i] : 0; }

void CTheme::SetColour(int i, COLORREF value) {
    if (i < 0 || i >= kColourCount) return;
    m_colours[i] = value;
    UpdateDrawMetrics();
}

std::uint16_t CTheme::Colour565(int i) const { return ToRGB565(Colour(i)); }

int CTheme::CurrentMetric(int i) { return g_pTheme ? g_pTheme->Metric(i) : 0; }

COLORREF CTheme::CurrentColour(int i) { return g_pTheme ? g_pTheme->Colour(i) : 0; }

void CTheme::RestoreDefaults() {
    m_strFontFile = CQMString("");
    m_strFontFace = CQMString("TAHOMA");
    std::copy(std::begin(kDefaultMetrics), std::end(kDefaultMetrics), m_metrics);
    for (int i = 0; i < kColourCount; ++i)
        m_colours[i] = RGB(kDefaultColours[i].r, kDefaultColours[i].g, kDefaultColours[i].b);
    UpdateDrawMetrics();
}

void CTheme::UpdateDrawMetrics() {
    CDrawMetrics& d = m_drawMetrics;
    d.shadowBlur = Metric(12);
    d.shadowStrength = Metric(13);
    d.shadowPercent = Metric(14);
    d.shadowSecondStrength = Metric(15);
    d.highlightTop = Metric(21);
    d.highlightBottom = Metric(22);
    d.rampFlags = Metric(27);
    d.faceColour = Colour(15);
    d.highlightColour = Colour(17);
    d.rimColour = Colour(41);
    const int strips[2][3] = {{30, 81, 31}, {33, 82, 34}};
    for (int kind = 0; kind < 2; ++kind)
        for (int band = 0; band < 3; ++band) d.stripColours[kind][band] = Colour(strips[kind][band]);
}

int CTheme::KindFontSize(int kind) const {
    switch (kind) {
        case 0:
        case 1: return Metric(8);
        case 2:
        case 4: return Metric(2);
        case 3: return Metric(7);
        default: return 0;
    }
}

COLORREF CTheme::KindFaceColour(int kind) const {
    switch (kind) {
        case 0:
        case 1:
        case 3: return Colour(23);
        case 2: return Colour(2);
        case 4: return Colour(0);
        default: return 0;
    }
}

COLORREF CTheme::KindTextColour(int kind) const { return kind == 2 || kind == 4 ? Colour(1) : Colour(3); }

int CTheme::KindCornerRadius(int kind) const { return kind == 2 ? Metric(9) : kind == 4 ? Metric(3) : 0; }

int CTheme::KindEdgeWidth(int kind) const { return kind == 4 ? Metric(0) : 0; }

int CTheme::KindBevelWidth(int kind) const { return kind == 4 ? Metric(1) : 0; }
