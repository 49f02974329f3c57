#pragma once
#include <QFont>
#include <QGuiApplication>

namespace kodra {

// The design font "MS Sans Serif" at a pixel size, falling back to the system's sans-serif. On Windows
// that name stands for a bitmap face that today's systems (and wine) map to whatever they have, a serif
// one included: the system's UI font is taken there, which Qt's Windows platform gives the application.
inline QFont designFont(int pixelSize) {
#ifdef _WIN32
    QFont f = QGuiApplication::font();
#else
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
#endif
    f.setPixelSize(pixelSize);
    return f;
}

}  // namespace kodra
