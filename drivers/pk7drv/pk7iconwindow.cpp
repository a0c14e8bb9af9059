#include "drivers/pk7drv/pk7iconwindow.h"

#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7resource.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "drivers/pk7drv/pk7stream.h"

void CPK7IconWindow::Draw(CPK7Stream& stream) {
    if (!IsVisible()) return;
    CPK7Device* device = Device();
    const CPK7ResourceFile* file = device ? device->ResourceFile(m_nResourceSet, false) : nullptr;
    if (file && file->FindResource(m_name)) stream.DrawPicture(Rect(), file, m_name);
}

bool CPK7IconWindow::SetPicture(const CQMString& name, bool redraw) {
    if (m_name.CompareNoCase(name) == 0) return false;
    m_name = name;
    if (redraw) Redraw();
    return true;
}

std::pair<int, int> CPK7IconWindow::PictureSize() const {
    CPK7Device* device = Device();
    const CPK7ResourceFile* file = device ? device->ResourceFile(m_nResourceSet, false) : nullptr;
    const CPK7Resource* picture = file ? file->FindResource(m_name) : nullptr;
    return picture ? std::pair{picture->Width(), picture->Height()} : std::pair{0, 0};
}
