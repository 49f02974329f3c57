#pragma once
// The boundary between the controls' UTF-16 text and the 8-bit text of the logic (the system code
// page: UTF-8 on Linux). A character the code page lacks becomes its substitute character.
#include <QString>
#include <string>

namespace kodra {

inline std::string to8Bit(const QString& text) { return text.toLocal8Bit().toStdString(); }
inline QString from8Bit(const std::string& text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace kodra
