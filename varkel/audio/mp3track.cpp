#include "varkel/audio/mp3track.h"

#include <mpg123.h>

#include <cmath>
#include <mutex>

#include "common/suppliedpath.h"
#include "platform/rootfolder.h"
#include "platform/utf8.h"
#include "varkel/runtime/narrowtext.h"

namespace {

// A share's network path (\\host\share\...) lies under the network root; any other path below
// the root folder. A network path that does not reduce names no file.
std::string NativePath(const CQMString& path) {
    const std::u16string windows = platform::FromUtf8(NarrowText(path));
    if (windows.rfind(u"\\\\", 0) != 0) return platform::MapPath(windows).string();
    const auto mapped = MapNetworkPath(windows);
    return mapped ? mapped->string() : std::string();
}

void InitDecoderLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

}  // namespace

CMP3Track::CMP3Track(const QMT_TRACK& track, int fileType)
    : CAudioFile(fileType, track), m_path(NativePath(track.PathName())) {
    InitDecoderLibrary();
    int error = MPG123_OK;
    m_pDecoder = mpg123_new(nullptr, &error);
    long rate = 0;
    int channels = 0, encoding = 0;
    // A file with no frame near its start is not MP3: no search through the whole of it.
    if (m_pDecoder) {
        mpg123_param(m_pDecoder, MPG123_RESYNC_LIMIT, 16384, 0);
        mpg123_param(m_pDecoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    }
    if (!m_pDecoder || mpg123_open(m_pDecoder, m_path.c_str()) != MPG123_OK ||
        mpg123_getformat(m_pDecoder, &rate, &channels, &encoding) != MPG123_OK) {
        m_bFormatError = 1;
        return;
    }
    mpg123_frameinfo info{};
    if (mpg123_info(m_pDecoder, &info) == MPG123_OK && info.vbr != MPG123_CBR) m_nVBR = kVBR;
}

CMP3Track::~CMP3Track() {
    if (m_pFile) std::fclose(m_pFile);
    if (m_pDecoder) {
        mpg123_close(m_pDecoder);
        mpg123_delete(m_pDecoder);
    }
}

int CMP3Track::CalcTrackLengthFromFrames() {
    if (m_bFormatError) return 0;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(m_pDecoder, &rate, &channels, &encoding) != MPG123_OK || rate <= 0) return 0;
    // A variable file without a header that says so shows it in its frames' bit rates.
    mpg123_frameinfo info{};
    int firstRate = -1;
    while (m_nVBR != kVBR && mpg123_framebyframe_next(m_pDecoder) == MPG123_OK && mpg123_info(m_pDecoder, &info) == MPG123_OK) {
        if (firstRate < 0) firstRate = info.bitrate;
        if (info.bitrate != firstRate || info.vbr != MPG123_CBR) m_nVBR = kVBR;
    }
    if (mpg123_scan(m_pDecoder) != MPG123_OK) return 0;
    const auto samples = mpg123_length(m_pDecoder);
    if (samples <= 0) return 0;
    m_nSeconds = static_cast<int>(std::lround(static_cast<double>(samples) / static_cast<double>(rate)));
    return m_nSeconds;
}

int CMP3Track::TotalSeconds() {
    if (m_nSeconds < 0) CalcTrackLengthFromFrames();
    return m_nSeconds > 0 ? m_nSeconds : Track().nLength;
}

int CMP3Track::ReadBytes(void* bytes, int count) {
    if (m_bFormatError || !bytes || count <= 0) return 0;
    if (!m_pFile) m_pFile = std::fopen(m_path.c_str(), "rb");
    if (!m_pFile) return 0;
    return static_cast<int>(std::fread(bytes, 1, static_cast<std::size_t>(count), m_pFile));
}
