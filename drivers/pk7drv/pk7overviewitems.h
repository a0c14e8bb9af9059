#pragma once
#include <string>

#include "drivers/pk7drv/pk7listwnd.h"
#include "varkel/runtime/objectsink.h"

class CAudioZone;
class CHVACSystem;
class CLightingKeypad;
class CPK7Device;
class CSecPartition;

// A row of an overview page: an entry of one of the remote's tab lists with its live state at the
// row's right end, its name shortened to leave that part free. Rows whose object tells of its
// changes mark the list; the others are asked on the page's refresh (RefreshState).
class CPK7_Overview_Item : public CPK7ListItem, public CObjectSink {
public:
    CPK7_Overview_Item(CPK7ListWnd* list, const CQMString& text, int reservedWidth);

    // True when the shown state must change.
    virtual bool RefreshState() { return false; }
    using CObjectSink::NotifyState;
    int NotifyState(int sender, int flags) override;

protected:
    CPK7ListWnd* List() const { return m_pList; }

private:
    CPK7ListWnd* m_pList;
};

// An audio zone: its active source's picture and, while it is on, a 19-segment volume bar.
class CPK7_Media_Item : public CPK7_Overview_Item {
public:
    CPK7_Media_Item(CPK7ListWnd* list, CAudioZone* zone);
    ~CPK7_Media_Item() override;

    // 0 to 18, or -1 for no bar.
    static int VolumeStep(const CAudioZone& zone);
    int NotifyState(int sender, int flags) override;
    void DrawExtra(CPK7Stream& stream, const CQMRect& row) override;

private:
    CAudioZone* m_pZone;
    CQMString m_picture;
    int m_nStep;
};

// A thermostat: its room temperature and the set points its mode uses; it draws its own name.
class CPK7_Climate_Item : public CPK7_Overview_Item {
public:
    CPK7_Climate_Item(CPK7ListWnd* list, CHVACSystem* system);
    ~CPK7_Climate_Item() override;

    bool DrawCustom(CPK7Stream&, const CQMRect&, int, CPK7Device*) override { return true; }
    void DrawExtra(CPK7Stream& stream, const CQMRect& row) override;

private:
    CHVACSystem* m_pSystem;
};

// A security partition: armed, ready or not ready in a box of its colour.
class CPK7_Security_Item : public CPK7_Overview_Item {
public:
    enum State { kArmed, kReady, kNotReady };
    CPK7_Security_Item(CPK7ListWnd* list, CSecPartition* partition);

    static int StateOf(int status);
    int State() const { return m_nState; }
    bool RefreshState() override;
    void DrawExtra(CPK7Stream& stream, const CQMRect& row) override;

private:
    int m_nPartitionID;
    int m_nState;
};

// A lighting keypad: the mean level of its devices in 13 bars.
class CPK7_Lighting_Item : public CPK7_Overview_Item {
public:
    static constexpr int kBars = 13;
    CPK7_Lighting_Item(CPK7ListWnd* list, CLightingKeypad* keypad);

    // 0 to 12 from the keypad's devices.
    static int LevelOf(const CLightingKeypad& keypad);
    int Level() const { return m_nLevel; }
    bool RefreshState() override;
    void DrawExtra(CPK7Stream& stream, const CQMRect& row) override;

private:
    int m_nKeypadID;
    int m_nLevel;
};

// The rows of a tab list (0 home sub-pages, 1 zones, 2 thermostats, 3 partitions, 4 keypads).
void AddOverviewItems(CPK7Device& device, CPK7ListWnd& list, int kind);
