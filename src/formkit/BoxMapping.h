#pragma once
// How a design pairs its boxes with the columns of a table: each box with the
// column or columns it moves to and from, written so that a reader sees which box
// goes with which column. The routines that move the data take a position list and
// a field list; the design keeps its position list beside the pairs, and the field
// list is made of the pairs.
#include <QString>
#include <QVector>
#include <vector>

namespace tolva {

// A box with the column or columns it moves to and from: a box split over several
// text columns is one entry ({4, {"NameP", "NameP1", "NameP2", "NameP3"}}); a column
// that several boxes join into stands at each of them.
struct BoxColumns {
    int box = 0;
    std::vector<const char*> columns;
};
using BoxMapping = std::vector<BoxColumns>;
// The mapping's field list ("|"-joined, in order) and its boxes, one per column.
QString MappedFields(const BoxMapping& mapping);
QVector<int> MappedBoxes(const BoxMapping& mapping);

// A mapping as a design writes it where the mapping stands on its own: the pairs,
// and beside them the position list that the routines take together with the pairs'
// field list.
struct ListedMapping {
    BoxMapping pairs;
    const char* positions = "";
    QString positionList() const { return QString::fromUtf8(positions); }
    QString fieldList() const { return MappedFields(pairs); }
};

// What keeps the pairs and a position list from agreeing entry by entry (a list
// that cannot be read, a box without a column or with a "|" in one, a list longer
// or shorter than the pairs' columns, an entry naming another box than its pair);
// "" when they agree. The designs' tests run every mapping through it.
QString MappingMismatch(const BoxMapping& pairs, const QString& positionList);

}  // namespace tolva
