#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/pages/photos/imageobserver.h"
#include "brevant/ui/textlistwnd.h"

class CNavLinear;
class CPhotoItem;
class CPhotoList;
class CPhotoRow;

// One thumbnail of the photo list: it watches its picture and fades it in when it arrives.
class CPhotoCell : public CImageObserver {
public:
    static constexpr std::uint32_t kFadeMs = 500;

    CPhotoCell(CPhotoItem* item, CPhotoRow* row);
    ~CPhotoCell() override;

    void OnImageReady(int flags) override;
    // A fade from the current value to 100.
    void StartFade();
    // True when the fade value changed.
    bool StepFade();

    CPhotoItem* GetItem() const { return m_pItem; }
    int GetFade() const { return m_nFade; }

private:
    int m_nFade = 0;
    std::unique_ptr<CNavLinear> m_pFade;
    CPhotoItem* m_pItem;
    CPhotoRow* m_pRow;
};

// A grid row of the photo list: its cells, owned.
class CPhotoRow : public CListTextItem {
public:
    CPhotoRow(CPhotoList* list, int index);
    ~CPhotoRow() override;

    virtual int FreeImages();
    // Both stop once the library has its fill of requests in flight.
    int RequestThumbnails();
    void StepFades();
    std::int64_t GetMemoryUsage() const;

    void AddCell(CPhotoCell* cell) { m_cells.emplace_back(cell); }
    int GetCellCount() const { return static_cast<int>(m_cells.size()); }
    CPhotoCell* GetCell(int column) const;
    int ColumnOf(const CPhotoCell* cell) const;
    CPhotoList* GetList() const { return m_pList; }

private:
    bool Saturated() const;

    std::vector<std::unique_ptr<CPhotoCell>> m_cells;
    CPhotoList* m_pList;
    std::uint32_t m_dwCreated;
};
