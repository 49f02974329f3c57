#pragma once
// The content table's model: a row per item of the first open file, its tick in the first column. The
// items and their ticks are the window's data (TMainForm's records and m_ticks); the model shows them,
// keeps each row's texts once made, and hands the user's ticks to the window through onUserTick. Sorting
// reorders the rows only: row r shows item itemAt(r).
#include <QAbstractTableModel>
#include <QLocale>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "planning/ContentColumns.h"

class ContentModel : public QAbstractTableModel {
public:
    // ticks: the window's, one per item; it outlives the model's use of it.
    explicit ContentModel(std::vector<bool>& ticks, QObject* parent = nullptr);

    // Appends an item's row (its tick as the window has it); its texts in the window's language.
    void append(const kodra::ContentItem& item, const kodra::NumberSeparators& separators, const QLocale& locale);
    void clear();
    // The item a row shows, and the row that shows an item.
    std::size_t itemAt(int row) const { return m_order[static_cast<std::size_t>(row)]; }
    // The window changed ticks: the tick boxes follow (one signal for all).
    void ticksChanged();

    // A tick the user gave (a click, the space key): the window's m_ticks holds it already.
    std::function<void(std::size_t item)> onUserTick;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    struct Row {
        std::array<QString, kodra::kContentColumns> texts;
        qint64 size = -1;
    };
    // Item a's row comes before item b's in the table's sort.
    bool before(std::size_t a, std::size_t b) const;
    std::vector<bool>& m_ticks;
    std::vector<Row> m_rows;           // by item
    std::vector<std::size_t> m_order;  // by row: the item shown
    int m_sortColumn = -1;             // -1: the file's order
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
