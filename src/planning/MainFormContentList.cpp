// The content list: its items with their records, and their ticks. The program's own changes to the list
// raise the same signals as the user's; they are made under m_fillingList, which the handlers skip.
#include <QListWidget>
#include <QScopedValueRollback>

#include "shell/Text8.h"
#include "shell/UMain.h"

using namespace kodra;

void TMainForm::addContentItem(ContentItem record) {
    auto* item = new QListWidgetItem(from8Bit(record.text));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);  // set before the item joins the list: no tick event
    item->setData(Qt::UserRole, static_cast<qulonglong>(m_contents.size()));
    item->setToolTip(item->text());  // the whole text, where the list cuts a long one
    m_contents.push_back(std::move(record));
    const QScopedValueRollback<bool> programChange(m_fillingList, true);
    chListTracks->addItem(item);
}

void TMainForm::clearContentList() {
    const QScopedValueRollback<bool> programChange(m_fillingList, true);
    chListTracks->clear();
    m_contents.clear();
}

const ContentItem& TMainForm::contentItem(int row) const {
    return m_contents[chListTracks->item(row)->data(Qt::UserRole).toULongLong()];
}

bool TMainForm::hasContentItem(ItemKind kind) const {
    for (const ContentItem& item : m_contents)
        if (item.kind == kind) return true;
    return false;
}

bool TMainForm::isTicked(int row) const {
    return chListTracks->item(row)->checkState() == Qt::Checked;
}

bool TMainForm::anyTicked() const {
    for (int row = 0; row < chListTracks->count(); ++row)
        if (isTicked(row)) return true;
    return false;
}

void TMainForm::setTick(int row, bool ticked) {
    const QScopedValueRollback<bool> programChange(m_fillingList, true);
    chListTracks->item(row)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}
