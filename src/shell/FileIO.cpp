/*
 * Reads and replaces whole files, and builds the change of a single setting from those steps:
 * read, edit in memory, make the folder, write.
 */
#include "shell/FileIO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "common/PathRules.h"
#include "shell/IniFile.h"

namespace kodra {

// An empty result doesn't tell an empty file from one that couldn't be read.
std::string readWholeFile(const QString& path) {
    // Only a regular file: a FIFO or a device there would hold the program up for good.
    if (!QFileInfo(path).isFile()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

bool writeWholeFile(const QString& path, const std::string& bytes, QString* error,
                    QFileDevice::Permissions permissions) {
    QSaveFile file(path);
    // The order counts, and the first failure stops the chain: permissions are set before any byte
    // is written, a short write is a failure, and only commit puts the new file in place.
    const bool ok = file.open(QIODevice::WriteOnly) && (!permissions || file.setPermissions(permissions)) &&
                    file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
                    file.commit();
    if (!ok && error) *error = file.errorString();
    return ok;
}

bool makeFolderFor(const QString& path) {
    const QFileInfo file(path);
    QDir folder = file.absoluteDir();
    if (folder.exists()) return true;
    if (!folder.mkpath(QStringLiteral("."))) return false;
    // Only the last folder is restricted; parents that mkpath made on the way keep default
    // permissions, and a folder that already existed is left alone above.
    return QFile::setPermissions(folder.absolutePath(),
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool isExecutableFile(const QString& path) {
    const QFileInfo file(path);
    return !path.isEmpty() && file.isFile() && file.isExecutable();
}

bool writeSetting(const QString& path, const std::string& section, const std::string& key, const std::string& value) {
    IniFile ini(readWholeFile(path));
    if (!ini.writeString(section, key, value)) return false;
    // The folder comes first, since QSaveFile doesn't create one.
    return makeFolderFor(path) && writeWholeFile(path, ini.text(lineEnd(nativePathStyle())));
}

}  // namespace kodra
