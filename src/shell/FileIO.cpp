#include "shell/FileIO.h"

#include <QFile>
#include <QSaveFile>

#include "common/PathRules.h"
#include "shell/IniFile.h"

namespace kodra {

std::string readWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

bool writeWholeFile(const QString& path, const std::string& bytes, QString* error, QFileDevice::Permissions permissions) {
    QSaveFile file(path);
    const bool ok = file.open(QIODevice::WriteOnly) && (!permissions || file.setPermissions(permissions)) &&
                    file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
                    file.commit();
    if (!ok && error) *error = file.errorString();
    return ok;
}

bool writeSetting(const QString& path, const std::string& section, const std::string& key, const std::string& value) {
    IniFile ini(readWholeFile(path));
    ini.writeString(section, key, value);
    return writeWholeFile(path, ini.text(lineEnd(nativePathStyle())));
}

}  // namespace kodra
