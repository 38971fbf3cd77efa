/*
 * Shows the rows of a database query in a table and keeps the grid's current row and the record
 * set's current record together. DataControl opens the record set and offers it as a table model;
 * DataGrid displays that model. Rows count from 0 in the model and from 1 in the record set, hence
 * the + 1 and - 1 throughout. Selecting a row moves the record, while a model reset moves the
 * selection to the record with the selection signals blocked. Reopening the query always happens
 * between beginResetModel and endResetModel.
 */
#include "platform/Grid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <algorithm>

namespace tolva {

namespace vb {

namespace {
constexpr long kInvalidRow = 380;  // invalid property value
}

// ---------------------------------------------------------------- DataControl

DataControl::DataControl(QObject* parent)
    : QAbstractTableModel(parent), rs_(std::make_unique<db::Recordset>()) {}

DataControl::~DataControl() = default;

// The reset makes views drop their indexes; afterwards the model reports no rows and no columns
// until the query is opened again.
void DataControl::Close() {
    beginResetModel();
    rs_->Close();
    endResetModel();
}

// Reopens the query and picks the current record: the row with the given key, else the row at the
// old place. The old rows are gone after the Close, so callers have to read key values beforehand.
void DataControl::refill(const QStringList& keyFields, const QVariantList& keyValues, int fallbackRow) {
    beginResetModel();
    try {
        rs_->Close();
        if (!conn_ || !conn_->isOpen())
            throw VbError(vberr::kNotOpen, QStringLiteral("DataControl"),
                          QStringLiteral("Операция недопустима: соединение с базой данных закрыто"));
        rs_->Open(recordSource_, *conn_, db::adOpenStatic, db::adLockReadOnly, params_);
        // The index is built only when the result holds every key field; a query without one of
        // them still opens.
        if (!keyFields_.isEmpty() &&
            std::all_of(keyFields_.begin(), keyFields_.end(), [&](const QString& f) { return rs_->hasField(f); }))
            rs_->IndexBy(keyFields_);
        const int n = rs_->RecordCount();
        // With neither a key nor a fallback above 0 the record set stays on the record that Open
        // left current.
        if (n > 0 && (fallbackRow > 0 || !keyValues.isEmpty())) {
            int row = keyValues.isEmpty() ? -1 : rs_->FindRecord(keyFields, keyValues);
            // When the key is not found, the old place is held within the new rows: fallback 7
            // with 5 rows left gives row 4, which is position 5.
            if (row < 0) row = std::clamp(fallbackRow, 0, n - 1);
            rs_->setAbsolutePosition(row + 1);
        }
    } catch (...) {
        // The view learns of the new rows (or of none) before the failure goes on.
        endResetModel();
        // The error reaches the caller after the reset is closed. With a closed connection the
        // model is empty by then, because the record set was closed first.
        throw;
    }
    endResetModel();
}

void DataControl::Refresh() { refill({}, {}, 0); }

// Key values given by the caller take precedence over those of the current row. The result is the
// new current row counted from 0, or -1 when the query returned nothing.
int DataControl::RefreshKeepRow(const QStringList& fields, const QVariantList& keyValues) {
    const QStringList keyFields = fields.isEmpty() ? keyFields_ : fields;
    if (keyFields.isEmpty())
        throw VbError(vberr::kNoSuchField, QStringLiteral("DataControl"), QStringLiteral("Ключ строк не задан"));
    QVariantList key = keyValues;
    int before = 0;
    // Place and key are read now, because refill closes the record set. Without a current record
    // the place stays 0.
    if (rs_->isOpen() && rs_->AbsolutePosition() > 0) {
        before = rs_->AbsolutePosition() - 1;
        if (key.isEmpty())
            for (const QString& f : keyFields) key << rs_->field(f).Value();
    }
    refill(keyFields, key, before);
    return rs_->RecordCount() > 0 ? rs_->AbsolutePosition() - 1 : -1;
}

// Reads one row again without a model reset, so the selection and scroll position of a view
// survive. The record set is left standing on this row.
void DataControl::RefreshRow(int row, const QString& keyField) {
    if (!rs_->isOpen() || row < 0 || row >= rowCount())
        throw VbError(kInvalidRow, QStringLiteral("DataControl"), QStringLiteral("Недопустимый номер строки"));
    rs_->setAbsolutePosition(row + 1);
    rs_->ResyncBy(keyField);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int DataControl::FindRow(const QStringList& keyFields, const QVariantList& keyValues) {
    return rs_->isOpen() ? rs_->FindRecord(keyFields, keyValues) : -1;
}

// A valid parent means a question about the children of a cell; a flat table has none. The same
// holds for columnCount.
int DataControl::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !rs_->isOpen() ? 0 : rs_->RecordCount();
}

int DataControl::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !rs_->isOpen() ? 0 : rs_->fieldCount();
}

QVariant DataControl::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    // The range check covers an index that no longer fits the rows, and a closed record set, whose
    // row count is 0.
    if (index.row() < 0 || index.row() >= rowCount() || index.column() < 0 || index.column() >= columnCount())
        return {};
    return rs_->textAt(index.row(), index.column());
}

QVariant DataControl::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole || o != Qt::Horizontal) return {};
    // A caption set by hand wins over the field name. It is tied to the column number, so it
    // outlasts a refresh and stays at that number if the query's fields change.
    auto it = captions_.find(section);
    if (it != captions_.end()) return it->second;
    if (section >= 0 && section < columnCount()) return rs_->field(section).Name();
    return {};
}

void DataControl::setCaption(int column, const QString& caption) {
    captions_[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

// ---------------------------------------------------------------- DataGrid

DataGrid::DataGrid(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setVisible(false);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { emit DblClick(); });
}

void DataGrid::setDataSource(DataControl* dc) {
    // The old connections go first, since setModel below gives the view a new selection model and
    // the old one could no longer be reached through selectionModel().
    if (selectionModel()) disconnect(selectionModel(), nullptr, this, nullptr);
    if (dc_) disconnect(dc_, nullptr, this, nullptr);
    dc_ = dc;
    setModel(dc);
    if (!dc) return;
    // Has to follow setModel, which creates the selection model this connects to.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                if (dc_ && current.isValid() && dc_->Recordset() && dc_->Recordset()->isOpen()) {
                    try {
                        // A VbError from the move is dropped here, so RowColChange is emitted all
                        // the same.
                        dc_->Recordset()->setAbsolutePosition(current.row() + 1);
                    } catch (const VbError&) {
                    }
                }
                emit RowColChange();
            });
    // After a refresh the record set's current record is the current row: the first
    // one, or the one a refresh kept.
    connect(dc, &QAbstractItemModel::modelReset, this, [this] {
        if (!dc_ || dc_->rowCount() == 0) return;
        const db::Recordset* rs = dc_->Recordset();
        const int row = rs && rs->AbsolutePosition() > 0 ? rs->AbsolutePosition() - 1 : 0;
        const QModelIndex current = dc_->index(row, 0);
        // Blocked so that the new selection neither writes the position back nor emits
        // RowColChange. The view does not hear of the change either, which is why the scrolling
        // and the repaint below are done by hand.
        QSignalBlocker block(selectionModel());
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        if (row > 0) scrollTo(current);
        viewport()->update();
    });
    // Data that was loaded before it was attached sends no reset, so the current row is taken over
    // here in the same way.
    if (dc->rowCount() > 0) {
        const db::Recordset* rs = dc->Recordset();
        const int row = rs && rs->AbsolutePosition() > 0 ? rs->AbsolutePosition() - 1 : 0;
        QSignalBlocker block(selectionModel());
        selectionModel()->setCurrentIndex(dc->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

int DataGrid::Row() const {
    QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

// Keeps the current column, or takes column 0 when there is no current cell. An empty grid has no
// valid row, so every number throws.
void DataGrid::setRow(int row) {
    if (!dc_ || row < 0 || row >= dc_->rowCount())
        throw VbError(kInvalidRow, QStringLiteral("DataGrid"),
                      QStringLiteral("Недопустимый номер строки: %1").arg(row));
    int col = currentIndex().isValid() ? currentIndex().column() : 0;
    selectionModel()->setCurrentIndex(dc_->index(row, col),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Usually the selection signal has already moved the record. If the row was current before, no
    // signal comes, and a record set that stood elsewhere is moved here.
    if (dc_->Recordset() && dc_->Recordset()->isOpen() && dc_->Recordset()->AbsolutePosition() != row + 1)
        dc_->Recordset()->setAbsolutePosition(row + 1);
}

// How many whole rows fit, not how many are filled: 200 pixels at 30 a row give 6. It goes by the
// default row height and ignores rows resized one by one.
int DataGrid::VisibleRows() const {
    const int h = verticalHeader()->defaultSectionSize();
    if (h <= 0) return 0;
    return viewport()->height() / h;
}

void DataGrid::setColumnWidthTwips(int column, int twips) { setColumnWidth(column, twips / kTwipsPerPixel); }

// ---------------------------------------------------------------- DataGrid caption

QString DataGrid::Caption() const { return caption_ ? caption_->text() : QString(); }

void DataGrid::setCaption(const QString& caption) {
    // The label is made with the first caption and owned by the grid as its child; an empty
    // caption later hides it but keeps it.
    if (!caption_) {
        caption_ = new QLabel(this);
        caption_->setAlignment(Qt::AlignCenter);
        caption_->setAutoFillBackground(true);
        caption_->setBackgroundRole(QPalette::Button);
    }
    caption_->setText(caption);
    caption_->setVisible(!caption.isEmpty());
    // Runs the layout at once, so the room for the bar is taken or given back as the caption
    // appears or goes.
    updateGeometries();
}

void DataGrid::updateGeometries() {
    // Changing the viewport margins resizes the viewport, which calls this method again. The flag
    // ends such nested calls.
    if (captionLayout_) return;
    captionLayout_ = true;
    // The base class sets the margins afresh from the headers. The bar's height is added to that
    // result, so it does not pile up from one layout to the next.
    QTableView::updateGeometries();
    if (caption_ && !caption_->text().isEmpty()) {
        // The caption bar takes the top of the grid; the headers and the rows move down.
        const int bar = caption_->sizeHint().height();
        const QMargins m = viewportMargins();
        // With a 24 pixel header and a 20 pixel bar the top margin becomes 44. The header is then
        // placed 24 above the viewport, which leaves the 20 above it for the bar.
        setViewportMargins(m.left(), m.top() + bar, m.right(), m.bottom());
        const QRect vg = viewport()->geometry();
        QHeaderView* h = horizontalHeader();
        h->setGeometry(vg.left(), vg.top() - h->height(), vg.width(), h->height());
        QHeaderView* v = verticalHeader();
        v->setGeometry(vg.left() - v->width(), vg.top(), v->width(), vg.height());
        const int f = frameWidth();
        caption_->setGeometry(f, f, width() - 2 * f, bar);
        caption_->raise();
    }
    captionLayout_ = false;
}

}  // namespace vb

}  // namespace tolva
