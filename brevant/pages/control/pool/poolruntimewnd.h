#pragma once
#include "brevant/pages/control/pool/poolviewwnd.h"
#include "common/messagesink.h"

class CColumnListRow;
class CColumnListWnd;
struct CPoolCircuitEntry;

// The circuits with their automatic switch-off times ("Egg Timer"), changed with the rows'
// More and Less buttons. While the program table is full only circuits that already keep a run
// time of their own can change it.
class CPoolRunTimeWnd : public CPoolViewWnd, public CMessageSink {
public:
    enum Command { kCmdMore = 1000, kCmdLess = 1001 };
    static constexpr int kDontStop = 1620;

    CPoolRunTimeWnd(CQMWindow* parent, const CQMRect& rect, CPoolModel* model);
    ~CPoolRunTimeWnd() override;

    CQMWindow* SendCommand(int id) override;
    void OnMessage(CQMMSG* record) override;

    CColumnListWnd* GetList() const { return m_pList; }
    CPoolCircuitEntry* GetCircuit(int row) const;
    int GetProgramCount() const { return m_nProgramCount; }
    // Whether the row's buttons act.
    static bool IsRowUsable(const CColumnListRow* row);

private:
    void Step(int command);
    void UpdateUsability();

    CColumnListWnd* m_pList = nullptr;
    int m_nProgramCount = 0;
};
