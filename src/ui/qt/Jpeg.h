#pragma once
// JPEG decoding through libjpeg, for the About box picture.
#include <QByteArray>
#include <QImage>

namespace sweepora {

// Decodes a whole JPEG file held in memory into an RGB image. Any fault in the data (not a JPEG,
// truncated, corrupt, a colour space that has no RGB form) gives a null QImage; nothing is thrown
// and nothing is printed.
QImage DecodeJpeg(const QByteArray& data);

} // namespace sweepora
