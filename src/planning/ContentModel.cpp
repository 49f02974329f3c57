#include "planning/ContentModel.h"

#include <QCoreApplication>
#include <algorithm>

#include "shell/Text8.h"
#include "shell/Translations.h"

using namespace kodra;

namespace {

// The column headers, in the order of ContentColumn.
const char* const kHeaders[kContentColumns] = {
    QT_TRANSLATE_NOOP("ContentModel", "Item"),    QT_TRANSLATE_NOOP("ContentModel", "Type"),
    QT_TRANSLATE_NOOP("ContentModel", "Codec"),   QT_TRANSLATE_NOOP("ContentModel", "Language"),
    QT_TRANSLATE_NOOP("ContentModel", "Name"),    QT_TRANSLATE_NOOP("ContentModel", "Flags"),
    QT_TRANSLATE_NOOP("ContentModel", "Details"), QT_TRANSLATE_NOOP("ContentModel", "Size"),
};

constexpr int kSizeColumn = static_cast<int>(ContentColumn::Size);

}  // namespace

ContentModel::ContentModel(std::vector<bool>& ticks, QObject* parent) : QAbstractTableModel(parent), m_ticks(ticks) {}

void ContentModel::append(const ContentItem& item, const NumberSeparators& separators, const QLocale& locale) {
    const ContentColumns columns = contentColumns(item, separators);
    Row row;
    row.texts = {shown(item.label),      shown(columns.type),  from8Bit(columns.codec), from8Bit(columns.language),
                 from8Bit(columns.name), shown(columns.flags), shown(columns.details),  QString()};
    row.size = columns.size;
    if (columns.size >= 0) row.texts[kSizeColumn] = locale.formattedDataSize(columns.size);
    // In a sorted table the row goes where the sort puts it: after the items of the same text.
    m_rows.push_back(std::move(row));
    const std::size_t added = m_rows.size() - 1;
    const auto place = m_sortColumn < 0
                           ? m_order.end()
                           : std::upper_bound(m_order.begin(), m_order.end(), added,
                                              [this](std::size_t a, std::size_t b) { return before(a, b); });
    const int at = static_cast<int>(place - m_order.begin());
    beginInsertRows({}, at, at);
    m_order.insert(place, added);
    endInsertRows();
}

void ContentModel::clear() {
    beginResetModel();
    m_rows.clear();
    m_order.clear();
    endResetModel();
}

void ContentModel::ticksChanged() {
    if (!m_order.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

int ContentModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_order.size());
}

int ContentModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kContentColumns;
}

QVariant ContentModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const std::size_t item = itemAt(index.row());
    const Row& row = m_rows[item];
    switch (role) {
        case Qt::DisplayRole:
            return row.texts[static_cast<std::size_t>(index.column())];
        case Qt::CheckStateRole:
            if (index.column() == 0) return m_ticks[item] ? Qt::Checked : Qt::Unchecked;
            return {};
        // The item's whole line, where a column cuts it short; screen readers read it as the row's name.
        case Qt::ToolTipRole:
            return row.texts[0];
        case Qt::AccessibleTextRole:
            if (index.column() == 0) return row.texts[0];
            return {};
        case Qt::TextAlignmentRole:
            if (index.column() == kSizeColumn) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        default:
            return {};
    }
}

bool ContentModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0) return false;
    const std::size_t item = itemAt(index.row());
    const bool ticked = value.toInt() == Qt::Checked;
    if (m_ticks[item] == ticked) return true;
    m_ticks[item] = ticked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    if (onUserTick) onUserTick(item);
    return true;
}

Qt::ItemFlags ContentModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0) flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant ContentModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kContentColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QCoreApplication::translate("ContentModel", kHeaders[section]);
}

bool ContentModel::before(std::size_t a, std::size_t b) const {
    if (m_sortOrder == Qt::DescendingOrder) std::swap(a, b);
    if (m_sortColumn == kSizeColumn) return m_rows[a].size < m_rows[b].size;
    const auto key = static_cast<std::size_t>(m_sortColumn);
    return QString::localeAwareCompare(m_rows[a].texts[key], m_rows[b].texts[key]) < 0;
}

// Rows in the order of a column's texts (sizes by their bytes, the unknown first), items of the same text
// in the file's order; no column (-1): the file's order.
void ContentModel::sort(int column, Qt::SortOrder order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList persistent = persistentIndexList();
    std::vector<std::size_t> itemsBefore;
    itemsBefore.reserve(static_cast<std::size_t>(persistent.size()));
    for (const QModelIndex& index : persistent) itemsBefore.push_back(itemAt(index.row()));
    m_sortColumn = column >= 0 && column < kContentColumns ? column : -1;
    m_sortOrder = order;
    std::sort(m_order.begin(), m_order.end());
    if (m_sortColumn >= 0)
        std::stable_sort(m_order.begin(), m_order.end(), [this](std::size_t a, std::size_t b) { return before(a, b); });
    std::vector<int> rowOf(m_order.size());
    for (std::size_t r = 0; r < m_order.size(); ++r) rowOf[m_order[r]] = static_cast<int>(r);
    QModelIndexList after;
    after.reserve(persistent.size());
    for (qsizetype i = 0; i < persistent.size(); ++i)
        after.push_back(index(rowOf[itemsBefore[static_cast<std::size_t>(i)]], persistent[i].column()));
    changePersistentIndexList(persistent, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
