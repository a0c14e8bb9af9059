#pragma once

// What a long decode calls between its steps, so that the panel stays alive meanwhile.
class CDecodeProgress {
public:
    virtual ~CDecodeProgress() = default;
    // Non-zero to go on.
    virtual int Continue() { return 1; }
};

// 1 while a picture decode with progress runs; the main loop holds its queued tasks back then.
extern int g_nJpegDecodeBusy;
int IsJpegDecodeBusy();
