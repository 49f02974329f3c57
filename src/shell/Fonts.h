#pragma once
#include <QFont>

namespace kodra {

// The design font "MS Sans Serif" at a pixel size, falling back to the system's sans-serif.
inline QFont designFont(int pixelSize) {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    return f;
}

}  // namespace kodra
