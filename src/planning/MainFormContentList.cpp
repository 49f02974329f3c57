// The content table: its items with their records, and their ticks. The records and the ticks are data
// (the first open file's items, m_ticks); the table's model shows them, and the user's ticks come in
// through it. The program's own tick changes go to m_ticks and are then shown, raising no tick event.
#include <QComboBox>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QTableView>
#include <algorithm>

#include "planning/ContentModel.h"
#include "planning/Selection.h"
#include "shell/Text8.h"
#include "shell/Translations.h"
#include "shell/UMain.h"

using namespace kodra;

void TMainForm::addContentItem(ContentItem record) {
    m_ticks.push_back(false);
    contents().push_back(std::move(record));
    const QScopedValueRollback<bool> programChange(m_fillingList, true);
    m_contentModel->append(contents().back(), numberSeparators(), m_options.locale);
}

void TMainForm::clearContentList() {
    const QScopedValueRollback<bool> programChange(m_fillingList, true);
    m_contentModel->clear();
    contents().clear();
    m_ticks.clear();
}

bool TMainForm::hasContentItem(ItemKind kind) const {
    for (const ContentItem& item : contents())
        if (item.kind == kind) return true;
    return false;
}

bool TMainForm::anyTicked() const {
    return std::find(m_ticks.begin(), m_ticks.end(), true) != m_ticks.end();
}

void TMainForm::contentListFilled() {
    // The languages of every open file's tracks, each once, by the name the window shows for it.
    const QString kept = cbTickLanguage->currentData().toString();
    std::vector<std::pair<QString, QString>> languages;  // shown name, code
    std::vector<std::vector<ContentItem>> lists;
    for (const JobFile& file : m_files) lists.push_back(file.items);
    for (const std::string& code : trackLanguages(lists))
        languages.emplace_back(shown(languageNameMessage(code)), from8Bit(code));
    std::sort(languages.begin(), languages.end(),
              [](const auto& a, const auto& b) { return QString::localeAwareCompare(a.first, b.first) < 0; });
    cbTickLanguage->clear();
    cbTickLanguage->addItem(tr("any language"), QString());
    for (const auto& [name, code] : languages) cbTickLanguage->addItem(name, code);
    cbTickLanguage->setCurrentIndex(std::max(0, cbTickLanguage->findData(kept)));

    if (m_columnsByUser || contents().empty()) return;
    // Each column but the item's (which takes the rest) as wide as its texts and its header;
    // a name takes no more than a few words' room (the item's line and its tooltip have it whole).
    const QScopedValueRollback<bool> programChange(m_fittingColumns, true);
    QHeaderView* header = chListTracks->horizontalHeader();
    const QAbstractItemView* view = chListTracks;
    const int widestName = 24 * chListTracks->fontMetrics().averageCharWidth();
    for (int c = 1; c < kContentColumns; ++c) {
        int width = std::max(view->sizeHintForColumn(c), header->sectionSizeHint(c));
        if (c == static_cast<int>(ContentColumn::Name)) width = std::min(width, widestName);
        header->resizeSection(c, width);
    }
}

void TMainForm::btnTickClick() {
    TrackFilter filter;
    filter.type = cbTickType->currentData().toLongLong();
    filter.language = to8Bit(cbTickLanguage->currentData().toString());
    const QString flag = cbTickFlag->currentData().toString();
    filter.forcedOnly = flag == QLatin1String("forced");
    filter.defaultOnly = flag == QLatin1String("default");
    bool changed = false;
    for (std::size_t i = 0; i < contents().size(); ++i)
        if (!m_ticks[i] && filterTakes(filter, contents()[i])) changed = m_ticks[i] = true;
    if (!changed) return;
    m_contentModel->ticksChanged();
    chListTracksClickCheck();
}
