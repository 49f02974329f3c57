#pragma once
// The window's language: the program's own translation and Qt's (its file and folder dialogs, standard
// buttons, line edits' menus), for the first of the locale's languages that has one (LanguageChoice.h):
// QLocale::system() names them as the system does, on Linux from LANGUAGE, else LC_ALL, LC_MESSAGES or
// LANG. English, the language of the source texts, needs none.
//
// Where the translations are (translationFolders): a folder "translations" beside the program (the
// build tree, Windows), else share/kodra-wizard/translations beside the program's bin/ folder (an install
// under any prefix, moved or not). Qt's own (qtbase_LANGUAGE.qm) come from those folders too (Windows
// ships them beside the program), else from Qt's translations folder (on Debian /usr/share/qt6/translations,
// package qt6-translations-l10n): without them the window is translated and Qt's dialogs are English.
#include <QLocale>
#include <QString>
#include <QStringList>

#include "common/Message.h"

class QTranslator;

namespace kodra {

// The folders the translations are looked for in, in order, for a program in programFolder.
QStringList translationFolders(const QString& programFolder);
// Installs the translations for the locale's languages into the application, replacing those installed
// before: the language taken ("de", "fr_CA"), or empty for English (nothing installed then).
QString installTranslations(const QLocale& locale, const QStringList& folders);
// The program's own translation installed, or null (English).
const QTranslator* programTranslator();

// A message in the window's language: each of its source texts as the program's translation has it,
// the English one where it has none (a text that is new, or a plural English needs for one).
QString shown(const Message& message);

}  // namespace kodra
