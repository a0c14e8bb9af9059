#pragma once
#include <array>
#include <initializer_list>

#include "brevant/pages/weather/weathertexts.h"
#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CTextLabel;

// The present conditions for a wide, low area: ten captioned values in three columns when
// fewer than five rows fit, else in two. It asks for the report itself and follows every change.
class CCurrentWeatherWnd : public CQMWindow, public CMessageSink {
public:
    static constexpr int kFontMetric = 7;
    static constexpr int kThreeColumnRows = 5;
    static constexpr int kValueFormat = 4;  // right-aligned

    CCurrentWeatherWnd(CQMWindow* parent, const CQMRect& rect);
    ~CCurrentWeatherWnd() override;

    void OnMessage(CQMMSG* record) override;
    // Sets the ten values from a weather record; a record cut short changes none.
    void Update(CQMMSG& record);

    int IsTwoColumns() const { return m_bTwoColumns; }
    int GetCaptionWidth() const { return m_nCaptionWidth; }
    CTextLabel* GetValueLabel(int field) const { return m_values[field]; }
    CTextLabel* GetCaptionLabel(int field) const { return m_captions[field]; }

private:
    void LayOutTwoColumns(CQMRect client);
    void LayOutThreeColumns(CQMRect client);
    // The column's rows, one per field from the top.
    void AddRows(CQMRect column, std::initializer_list<int> fields);
    // A side column no wider than three captions.
    CQMRect Narrowed(CQMRect column) const;
    int Extent(const CQMString& text) const;

    int m_nFont;
    int m_nCaptionWidth;
    int m_bTwoColumns = 0;
    std::array<CTextLabel*, CWeatherTexts::kCount> m_values{};    // children
    std::array<CTextLabel*, CWeatherTexts::kCount> m_captions{};  // children
};
