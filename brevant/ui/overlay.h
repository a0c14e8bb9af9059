#pragma once

class CQMDC;

// Something the main window draws over the window tree, by layer; the main window does not own it.
class COverlay {
public:
    virtual ~COverlay() = default;
    virtual void Draw(CQMDC* dc) = 0;

    int m_nLayer = 0;  // 10 and up also show over the connecting screen
};
