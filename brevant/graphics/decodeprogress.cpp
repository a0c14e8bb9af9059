/*
 * Keeps the process-wide busy flag for picture decoding and its getter.
 */
#include "brevant/graphics/decodeprogress.h"

int g_nJpegDecodeBusy = 0;

int IsJpegDecodeBusy() { return g_nJpegDecodeBusy; }
