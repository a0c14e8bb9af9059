/*
 * Gives an IPv4 address as text by way of QMFormatAddress.
 */
#include "brevant/core/socketpoll.h"

CQMString FormatIPv4(std::uint32_t address) {
    CQMString text;
    QMFormatAddress(text, address);
    return text;
}
