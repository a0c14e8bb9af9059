// The picture library's records: the album tree (its first byte asks for names or not) and an
// image answer to a picture that someone waits for, decoded at once without a main window.
#include <cstddef>
#include <cstdint>

#include "brevant/pages/photos/imageobserver.h"
#include "brevant/pages/photos/photoalbum.h"
#include "brevant/pages/photos/photoitem.h"
#include "fuzz/fuzzrecord.h"
#include "fuzz/keptstate.h"

namespace {
enum Pick : std::uint8_t { kTree = 0, kTreeWithNames = 1, kImage = 2 };

class Watcher : public CImageObserver {
public:
    void OnImageReady(int) override {}
};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { return KeepStateBetweenInputs(argc, argv); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || !FuzzRecord::Fits(size - 1)) return 0;
    const std::uint8_t pick = data[0] % 3;
    CPhotoAlbum root(nullptr);
    if (pick != kImage) {
        CQMMSG record = BytesRecord(11017, data + 1, size - 1);
        root.ReadTree(&record, pick == kTreeWithNames);
        root.GetTotalCount();
        return 0;
    }
    CQMMSG tree = BytesRecord(11017, nullptr, 0);
    for (int value : {1, 0, 1, 0}) tree.PutInt(value);
    tree.ResetRead();
    root.ReadTree(&tree, 0);
    Watcher watcher;
    CPhotoItem* item = root.GetItem(0);
    item->RequestImage(0, &watcher);
    FuzzRecord answer(CPhotoItem::kMsgImage, data + 1, size - 1);
    item->OnMessage(answer.Get());
    item->RemoveSink(&watcher);
    return 0;
}
