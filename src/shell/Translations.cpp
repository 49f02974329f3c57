#include "shell/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "shell/LanguageChoice.h"
#include "shell/Text8.h"

namespace kodra {

namespace {

struct Installed {
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> qt;
};

Installed& installed() {
    static Installed translators;
    return translators;
}

// The first of the folders that holds the file, or empty.
QString findIn(const QStringList& folders, const QString& name) {
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

}  // namespace

QStringList translationFolders(const QString& programFolder) {
    const QDir program(programFolder);
    return {QDir::cleanPath(program.filePath(QStringLiteral("translations"))),
            QDir::cleanPath(program.filePath(QStringLiteral("../share/kodra-wizard/translations")))};
}

QString installTranslations(const QLocale& locale, const QStringList& folders) {
    Installed& now = installed();
    if (now.program) QCoreApplication::removeTranslator(now.program.get());
    if (now.qt) QCoreApplication::removeTranslator(now.qt.get());
    now = Installed{};

    std::vector<std::string> languages;
    for (const QString& language : locale.uiLanguages()) languages.push_back(to8Bit(language));
    QString file;  // of the language chosen: the last one asked for
    const QString language = from8Bit(chooseLanguage(languages, [&](const std::string& candidate) {
        file = findIn(folders, QStringLiteral("kodra_%1.qm").arg(from8Bit(candidate)));
        return !file.isEmpty();
    }));
    if (language.isEmpty()) return {};
    auto program = std::make_unique<QTranslator>();
    if (!program->load(file)) return {};

    // Qt's own in the same language; "qtbase_de_CH" is looked for as "qtbase_de" too.
    QStringList qtFolders = folders;
    qtFolders << QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto qt = std::make_unique<QTranslator>();
    for (const QString& folder : qtFolders) {
        if (qt->load(QStringLiteral("qtbase_") + language, folder)) {
            QCoreApplication::installTranslator(qt.get());
            now.qt = std::move(qt);
            break;
        }
    }
    QCoreApplication::installTranslator(program.get());
    now.program = std::move(program);
    return language;
}

const QTranslator* programTranslator() {
    return installed().program.get();
}

QString shown(const Message& message) {
    const QTranslator* translator = programTranslator();
    if (!translator) return from8Bit(message.english());
    return from8Bit(message.in([translator](const TextKey& key, int64_t count) {
        const int n = count < 0 ? -1 : static_cast<int>(std::min<int64_t>(count, INT_MAX));
        return to8Bit(translator->translate(key.context, key.source, nullptr, n));
    }));
}

}  // namespace kodra
