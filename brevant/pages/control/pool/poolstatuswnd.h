#pragma once
#include <memory>
#include <vector>

#include "brevant/ui/qmwindow.h"
#include "common/messagesink.h"

class CPoolModel;

// The pool status of a layout page: the temperatures, heat modes and states of both bodies,
// the air and the chemistry, from a model of its own that it asks the status for every 10 s.
class CPoolStatusWnd : public CQMWindow, public CMessageSink {
public:
    static constexpr int kType = 117;
    static constexpr int kRequestMs = 10000;
    static constexpr int kCaptionPercent = 65;
    static constexpr int kShortHeight = 251;
    static constexpr int kRowsBeforeRemotes = 10;
    // row ids
    enum Row {
        kPoolTemperature, kPoolSetPoint, kPoolHeatMode, kPoolHeatStatus,
        kSpaTemperature, kSpaSetPoint, kSpaHeatMode, kSpaHeatStatus,
        kAirTemperature, kRemotes, kFreeze, kPhOrp,
    };

    // The control value goes unused.
    CPoolStatusWnd(CQMWindow* parent, const CQMRect& rect, COLORREF textColour, int fontSize, int controlValue);
    ~CPoolStatusWnd() override;

    void AddRow(int rowId, const CQMString& caption);
    // The first row of the id; nothing without one.
    void SetRowValue(int rowId, const CQMString& text);
    void RequestStatus();

    void OnMessage(CQMMSG* record) override;
    void OnTimer() override;

    struct RowRecord {
        int id;
        CQMString caption;
        CTextLabel* value = nullptr;  // a child once laid out
    };
    const std::vector<RowRecord>& GetRows() const { return m_rows; }
    CPoolModel* GetModel() const { return m_pModel.get(); }

private:
    void LayOut();
    void ShowValues();

    COLORREF m_textColour;
    int m_nFontSize;
    std::vector<RowRecord> m_rows;
    std::unique_ptr<CPoolModel> m_pModel;
};
