#pragma once
// Whole-file reading and writing for the settings, batch and log files. Writes go to a temporary file
// that is renamed into place, so a failed write (full disk, crash) leaves the old file as it was.
#include <QFileDevice>
#include <QString>
#include <string>

namespace kodra {

// A regular file's bytes; empty for anything else (nothing there, a FIFO, a device, a folder).
std::string readWholeFile(const QString& path);
// false with the system's reason in error when the file can't be written.
// permissions: those of the file written, or the default ones when empty.
bool writeWholeFile(const QString& path, const std::string& bytes, QString* error = nullptr,
                    QFileDevice::Permissions permissions = {});
// Creates the folder of path when it is missing, readable by its owner only; false when it can't be made.
bool makeFolderFor(const QString& path);
// An executable regular file.
bool isExecutableFile(const QString& path);
// Reads the settings file (when it exists), writes one key, and saves the file again.
bool writeSetting(const QString& path, const std::string& section, const std::string& key, const std::string& value);

}  // namespace kodra
