#pragma once
// The JPEG library's headers need size_t and FILE declared first.
#include <cstddef>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>

// A decompressor over JPEG bytes in memory whose library errors come back as false, for every
// decoder of the system (the panel's and the core's): a damaged picture must not end the program.
namespace jpegsession {

// Library errors jump back into the decode that ran into them.
struct ErrorExit {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool ranOut;  // the data ended before the end-of-image marker
};

inline void OnError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorExit*>(cinfo->err)->jump, 1); }

inline void OnMessage(j_common_ptr cinfo, int level) {
    // The memory source ends data that run out with an end-of-image marker and warns about it.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) reinterpret_cast<ErrorExit*>(cinfo->err)->ranOut = true;
}

inline void Quiet(j_common_ptr) {}

inline jpeg_error_mgr* InitErrors(ErrorExit& errors) {
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnError;
    errors.manager.emit_message = OnMessage;
    errors.manager.output_message = Quiet;
    errors.ranOut = false;
    return &errors.manager;
}

// Runs body on a decompressor over data with its header read. Any library error ends it with
// false, and so do data that ran out before their end-of-image marker. Only C structures live in
// this frame, and the bodies keep to them too: the jump back skips no destructor.
template <class Body>
bool WithDecompressor(const std::uint8_t* data, int size, Body body) {
    if (!data || size <= 0) return false;
    jpeg_decompress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    ErrorExit errors;
    cinfo.err = InitErrors(errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    const bool ok = body(cinfo);
    jpeg_destroy_decompress(&cinfo);
    return ok && !errors.ranOut;
}

}  // namespace jpegsession
