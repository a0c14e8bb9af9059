#pragma once
#include <utility>

#include "drivers/pk7drv/pk7window.h"

// One picture of one of the device's resource files, centred in the window.
class CPK7IconWindow : public CPK7Window {
public:
    CPK7IconWindow(CPK7BaseWindow* owner, const CQMRect& rect, int resourceSet, const CQMString& name)
        : CPK7Window(owner, rect), m_nResourceSet(resourceSet), m_name(name) {}

    void Draw(CPK7Stream& stream) override;
    // Without regard to case; true when it changed.
    bool SetPicture(const CQMString& name, bool redraw);
    // Another file's picture, without drawing.
    void SetPictureIn(int resourceSet, const CQMString& name) {
        m_nResourceSet = resourceSet;
        m_name = name;
    }
    CQMString Picture() const { return m_name; }
    int ResourceSet() const { return m_nResourceSet; }
    // (0, 0) without the file or the picture.
    std::pair<int, int> PictureSize() const;

private:
    int m_nResourceSet;
    CQMString m_name;
};
