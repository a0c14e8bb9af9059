// The media drivers' stored records read back from their files: a browse list's query cache and
// a film library's genre with its films, each from any bytes.
#include <cstddef>
#include <cstdint>

#include "common/memoryfile.h"
#include "varkel/audio/dbquery.h"
#include "varkel/audio/discgenre.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int length = static_cast<int>(size);
    CMemoryFile cache;
    cache.Write(data, length);
    CDBQuery query(1, 0, 0, 0, 0);
    if (query.Read(&cache, 1)) {
        CMemoryFile again;
        query.Write(&again, 1);
    }
    CMemoryFile library;
    library.Write(data, length);
    CDiscGenre genre;
    genre.Read(&library, 1);
    return 0;
}
