// The content list: its items with their records, and their ticks. The records and the ticks are data
// (the first open file's items, m_ticks); the list shows them, and the user's ticks come in through it.
// The program's own changes to the list raise the same signals as the user's; they are made under
// m_fillingList, which the handlers skip.
#include <QListWidget>
#include <QScopedValueRollback>

#include "shell/Text8.h"
#include "shell/Translations.h"
#include "shell/UMain.h"

using namespace kodra;

void TMainForm::addContentItem(ContentItem record) {
    auto* item = new QListWidgetItem(shown(record.label));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);  // set before the item joins the list: no tick event
    item->setData(Qt::UserRole, static_cast<qulonglong>(contents().size()));
    item->setToolTip(item->text());  // the whole text, where the list cuts a long one
    contents().push_back(std::move(record));
    m_ticks.push_back(false);
    const QScopedValueRollback<bool> programChange(m_fillingList, true);
    chListTracks->addItem(item);
}

void TMainForm::clearContentList() {
    const QScopedValueRollback<bool> programChange(m_fillingList, true);
    chListTracks->clear();
    contents().clear();
    m_ticks.clear();
}

const ContentItem& TMainForm::contentItem(int row) const {
    return contents()[chListTracks->item(row)->data(Qt::UserRole).toULongLong()];
}

bool TMainForm::hasContentItem(ItemKind kind) const {
    for (const ContentItem& item : contents())
        if (item.kind == kind) return true;
    return false;
}

bool TMainForm::anyTicked() const {
    return std::find(m_ticks.begin(), m_ticks.end(), true) != m_ticks.end();
}

void TMainForm::setTick(int row, bool ticked) {
    QListWidgetItem* item = chListTracks->item(row);
    m_ticks[item->data(Qt::UserRole).toULongLong()] = ticked;
    const QScopedValueRollback<bool> programChange(m_fillingList, true);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}
