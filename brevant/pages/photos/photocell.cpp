/*
 * Lets a grid cell watch one picture and fade it in, while its row hands requests, fade steps and
 * freeing on to the cells. RequestThumbnails adds the cell as the picture's observer; OnImageReady
 * then starts the fade and marks the cell dirty in the list, and StepFades advances it on later
 * idle passes.
 */
#include "brevant/pages/photos/photocell.h"

#include "brevant/pages/photos/photoalbum.h"
#include "brevant/pages/photos/photoitem.h"
#include "brevant/pages/photos/photolist.h"
#include "brevant/ui/navgeo.h"
#include "platform/clock.h"

CPhotoCell::CPhotoCell(CPhotoItem* item, CPhotoRow* row) : m_pItem(item), m_pRow(row) {
    // A picture already decoded refuses a new request and sends no notice, so its fade has to
    // start here.
    if (m_pItem->GetImage(CPhotoItem::kLevelThumb)) StartFade();
}

// The picture belongs to the album and may outlive the cell; it must not keep a pointer to a
// destroyed observer.
CPhotoCell::~CPhotoCell() { m_pItem->RemoveSink(this); }

void CPhotoCell::OnImageReady(int) {
    StartFade();
    m_pRow->GetList()->AddDirtyCell(this);
}

void CPhotoCell::StartFade() { m_pFade = std::make_unique<CNavLinear>(m_nFade, 100, kFadeMs); }

bool CPhotoCell::StepFade() {
    if (!m_pFade) return false;
    int value = m_nFade;
    const bool changed = m_pFade->Step(&value) && value != m_nFade;
    m_nFade = value;
    // Once the ramp is dropped, further steps answer false and cause no repaint.
    if (m_pFade->IsDone()) m_pFade.reset();
    return changed;
}

CPhotoRow::CPhotoRow(CPhotoList* list, int index)
    : CListTextItem(index, nullptr, 0, nullptr), m_pList(list), m_dwCreated(platform::TickCount()) {}

CPhotoRow::~CPhotoRow() = default;

CPhotoCell* CPhotoRow::GetCell(int column) const {
    if (column < 0 || column >= GetCellCount()) return nullptr;
    return m_cells[static_cast<std::size_t>(column)].get();
}

int CPhotoRow::ColumnOf(const CPhotoCell* cell) const {
    for (int i = 0; i < GetCellCount(); ++i)
        if (m_cells[static_cast<std::size_t>(i)].get() == cell) return i;
    return -1;
}

bool CPhotoRow::Saturated() const { return m_pList->IsSaturated(); }

int CPhotoRow::RequestThumbnails() {
    int sent = 0;
    for (auto& cell : m_cells) {
        // Tested before each cell, because every request sent raises the root's count.
        if (Saturated()) break;
        if (cell->GetItem()->RequestImage(CPhotoItem::kLevelThumb, cell.get())) sent = 1;
    }
    return sent;
}

void CPhotoRow::StepFades() {
    for (auto& cell : m_cells) {
        if (Saturated()) break;
        if (cell->StepFade()) m_pList->AddDirtyCell(cell.get());
    }
}

// Measuring and freeing never wait for requests in flight: memory must come back even while
// the controller is slow to answer.
std::int64_t CPhotoRow::GetMemoryUsage() const {
    std::int64_t usage = 0;
    for (const auto& cell : m_cells) usage += cell->GetItem()->GetMemoryUsage();
    return usage;
}

int CPhotoRow::FreeImages() {
    int freed = 0;
    for (auto& cell : m_cells)
        if (cell->GetItem()->FreeImages()) freed = 1;
    return freed;
}
