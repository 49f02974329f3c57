#include "shell/Dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "shell/DialogFilter.h"
#include "shell/Text8.h"

QStringList dialogFilters(const std::string& filter) {
    QStringList out;
    for (const auto& entry : kodra::toQtFilters(filter)) out << kodra::from8Bit(entry);
    return out;
}

QString TQtDialogs::openFile(QWidget* parent, const QStringList& filters, int selected, const QString& proposedName,
                             const QString& startFolder) {
    QFileDialog dialog(parent);
    if (!startFolder.isEmpty()) dialog.setDirectory(startFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);  // the file need not exist
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setNameFilters(filters);
    if (selected >= 0 && selected < filters.size()) dialog.selectNameFilter(filters[selected]);
    if (!proposedName.isEmpty()) dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

QStringList TQtDialogs::openFiles(QWidget* parent, const QStringList& filters, int selected,
                                  const QString& startFolder) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (!startFolder.isEmpty()) dialog.setDirectory(startFolder);
    dialog.setNameFilters(filters);
    if (selected >= 0 && selected < filters.size()) dialog.selectNameFilter(filters[selected]);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

QString TQtDialogs::saveFile(QWidget* parent, const QStringList& filters, const QString& proposedName) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);  // asks before replacing a file
    dialog.setNameFilters(filters);
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

QString TQtDialogs::chooseFolder(QWidget* parent, const QString& statusText, const QString& startFolder) {
    return QFileDialog::getExistingDirectory(parent, statusText, startFolder);
}

void TQtDialogs::information(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, tr("Information"), text, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setText(tr("OK"));
    box.exec();
}

bool TQtDialogs::confirm(QWidget* parent, const QString& text, Default pressed) {
    QMessageBox box(QMessageBox::Question, tr("Confirm"), text, QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(tr("&Yes"));
    box.button(QMessageBox::No)->setText(tr("&No"));
    box.setDefaultButton(pressed == Default::Yes ? QMessageBox::Yes : QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void TQtDialogs::message(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

void TQtDialogs::error(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    box.exec();
}
