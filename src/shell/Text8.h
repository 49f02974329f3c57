#pragma once
// The boundary between the controls' UTF-16 text and the 8-bit text of the logic: UTF-8 on every
// system (on Windows too, where the ANSI code page would lose every letter outside it), so any name
// reaches the command lines, the batch, the settings and the log unchanged.
#include <QString>
#include <string>

namespace kodra {

inline std::string to8Bit(const QString& text) {
    return text.toStdString();
}
inline QString from8Bit(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace kodra
