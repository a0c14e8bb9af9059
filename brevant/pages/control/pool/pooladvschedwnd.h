#pragma once
#include <memory>
#include <vector>

#include "brevant/pages/control/pool/poolviewwnd.h"
#include "common/messagesink.h"

class CColumnListRow;
class CColumnListWnd;
class CPoolProgramEditor;
class CQM3DButton;
struct CPoolProgramEntry;

// The controller's programs of one kind (0 schedules, 1 run-once programs) in a list, by circuit
// in the model's order, with the editor of the selected program below it and the buttons that
// add and delete programs beside it.
class CPoolScheduleWnd : public CPoolViewWnd, public CMessageSink {
public:
    enum Command { kCmdChoose = 1000, kCmdStore = 1001, kCmdCancel = 1002, kCmdAdd = 1003, kCmdDelete = 1004 };
    static constexpr int kButtonStrip = 90;
    static constexpr int kButtonHeight = 80;

    CPoolScheduleWnd(CQMWindow* parent, const CQMRect& rect, CPoolModel* model, int kind);
    ~CPoolScheduleWnd() override;

    // Asks 12542 again; the program numbered last goes to the end (-1: none).
    void LoadPrograms(int redraw, int last);
    void FillRow(CColumnListRow* row, int redraw);
    void CloseEditor(int redraw);
    void UpdateAddButton(int animate);

    CQMWindow* SendCommand(int id) override;
    int OnCommand(int id, int fromChild) override;
    void OnMessage(CQMMSG* record) override;

    CColumnListWnd* GetList() const { return m_pList; }
    CPoolProgramEditor* GetEditor() const { return m_pEditor; }
    CQM3DButton* GetAddButton() const { return m_pAddButton; }
    CQM3DButton* GetDeleteButton() const { return m_pDeleteButton; }
    CPoolProgramEntry* GetProgram(int row) const;
    // The row of the program number; -1 when none has it.
    int FindProgramRow(int number) const;
    int GetOtherKindCount() const { return m_nOtherKindCount; }

private:
    using Programs = std::vector<std::unique_ptr<CPoolProgramEntry>>;
    // Rows by circuit in the model's order, the held program last.
    void BuildRows(Programs programs, int last);
    void AddProgramRow(std::unique_ptr<CPoolProgramEntry> program);
    // The rows' programs, in row order, the rows gone.
    Programs TakePrograms(int redraw);
    void OpenEditor();
    void StoreSelected();
    void AddProgram();
    void DeleteSelected();
    void OnProgramsChanged();
    void OnRunTimeChanged(CQMMSG* record);

    int m_nKind;
    CColumnListWnd* m_pList = nullptr;
    CQMRect m_editorRect;
    CQMRect m_deleteRect;
    CPoolProgramEditor* m_pEditor = nullptr;
    CQM3DButton* m_pAddButton = nullptr;
    CQM3DButton* m_pDeleteButton = nullptr;
    int m_nOtherKindCount = 0;
};
