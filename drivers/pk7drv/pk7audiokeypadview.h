#pragma once
#include <memory>

#include "drivers/pk7drv/pk7serverclient.h"
#include "drivers/pk7drv/pk7window.h"

class CSystemComponent;

// The keys of a keypad source, built from the layout the core sends for that component.
class CPK7AudioKeypadView : public CPK7Window, public CPK7SocketSink {
public:
    CPK7AudioKeypadView(CPK7BaseWindow* page, const CQMRect& rect, int componentId, CPK7ServerClient* client);

    void OnRecord(CQMMSG* record) override;

private:
    int m_nComponentID;
};

// The media page's area for a keypad source: the view over a client of its own.
class CPK7AudioKeypadContainer : public CPK7Window {
public:
    CPK7AudioKeypadContainer(CPK7BaseWindow* page, const CQMRect& rect, CSystemComponent* keypadSource);
    // The view before the client it is registered with.
    ~CPK7AudioKeypadContainer() override { DeleteChildren(); }

private:
    std::unique_ptr<CPK7ServerClient> m_client;
};
