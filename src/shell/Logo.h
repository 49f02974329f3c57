#pragma once
#include <QPixmap>

namespace kodra {
// The page picture: the project's own 72 x 57 drawing (a film frame with a stream arrow).
QPixmap pagePicture();
}  // namespace kodra
