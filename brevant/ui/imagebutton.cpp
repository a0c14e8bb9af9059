#include "brevant/ui/imagebutton.h"

#include "brevant/graphics/dibserv.h"
#include "brevant/graphics/shadedib.h"
#include "brevant/ui/iconcache.h"
#include "brevant/ui/qmimage.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

CImageButton::CImageButton(CQMWindow* parent, const CQMRect& rect, const CQMString& imageName, int, int,
                           int controlType, int commandId, int value)
    : CQM3DButton(parent, rect, commandId), m_nValue(value), m_nControlType(controlType),
      m_pImage(g_pIconCache ? g_pIconCache->FindOrCreateImage(imageName) : nullptr) {
    SetShape(0, 0, 0);
}

CQMWindow* CImageButton::SendCommand(int id) {
    if (id == m_nCommandId) {
        const bool withValue = m_nControlType == kValueType;
        CQMMSG record(0, withValue ? kMsgValueCommand : kMsgCommand, 0, 1);
        record.PutInt(withValue ? m_nCommandId : 0);
        record.PutInt(withValue ? m_nValue : m_nCommandId);
        if (CQMServer* server = GetServer()) server->Send(&record);
        if (!withValue) return this;
    }
    return CQMWindow::SendCommand(id);
}

int CImageButton::OnImageArrived(CDIBDC*) {
    DropFaces();
    CQMDC dc(this);
    Paint(&dc, 0);
    return 1;
}

void CImageButton::RenderFace(int state) {
    std::unique_ptr<CDIBRef>* slot = FaceSlot(state);
    if (!slot) return;
    slot->reset();
    CDIBDC* picture = m_pImage ? m_pImage->Fetch(this, 0, 0) : nullptr;
    if (!picture || m_width < 1 || m_height < 1) return;
    // Opaque: lighting an image with alpha would make a light overlay instead of lighting it.
    auto face = std::make_unique<CDIBDC>(m_width, m_height);
    CDIBDC::StretchBlt({0, 0, picture->m_width, picture->m_height}, {0, 0, m_width, m_height}, picture, face.get());
    if (const int bevel = GetBevelWidth(); bevel > 0) {
        CShadeDIB rim(m_width, m_height, 0);
        rim.BuildBevelShape(GetCornerRadius() + bevel, bevel, 1, 0, 0, 0);
        rim.ApplyLighting(face.get(), 0, 0);
        if (m_width > 2 * bevel && m_height > 2 * bevel) {
            CShadeDIB inner(m_width - 2 * bevel, m_height - 2 * bevel, 0);
            inner.BuildBevelShape(GetCornerRadius(), GetEdgeWidth(), 0, 0, 0, 0);
            inner.ApplyLighting(face.get(), bevel, bevel);
        }
    }
    *slot = std::make_unique<CDIBRef>(std::move(face));
}
