#pragma once
// A data control and its grid: the rows of a query, all fetched (no statement stays
// open) into the control's record set, which is the only copy of them, shown in a
// read-only table view whose current row is the record set's current record.
#include <QAbstractTableModel>
#include <QLabel>
#include <QTableView>
#include <map>
#include <memory>

#include "platform/Controls.h"
#include "platform/RecordSet.h"

namespace tolva {

namespace vb {

class DataControl : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataControl(QObject* parent = nullptr);
    ~DataControl() override;
    QString RecordSource() const { return recordSource_; }
    void setRecordSource(const QString& sql) {
        recordSource_ = sql;
        params_.clear();
    }
    // A record source with values bound to its "?" marks (a user's text never
    // enters the statement text).
    void setRecordSource(const QString& sql, const QVariantList& params) {
        recordSource_ = sql;
        params_ = params;
    }
    QVariantList RecordParams() const { return params_; }
    void setConnection(db::Connection* conn) { conn_ = conn; }
    db::Connection* connection() const { return conn_; }
    // Runs the record source again, its first row current; raises VbError when it
    // fails, and then holds no rows.
    void Refresh();
    // Lets go of the rows: the control holds no record set until the next refresh.
    void Close();
    // Runs the record source again and makes current the row whose key fields (none
    // given: KeyFields()) hold the values given, or, with none given, the values the
    // current row held before. Where no row holds them, the row of the same number is
    // current (the last one when there are fewer rows). Returns the current row, -1
    // when there are no rows; raises VbError as Refresh does.
    int RefreshKeepRow(const QStringList& keyFields = {}, const QVariantList& keyValues = {});
    // Reads one row again from the database by its key field, keeping the order
    // and position of the list; raises VbError when it fails.
    void RefreshRow(int row, const QString& keyField);
    // The fields that identify a row: each refresh indexes the rows by them.
    QStringList KeyFields() const { return keyFields_; }
    void setKeyFields(const QStringList& fields) { keyFields_ = fields; }
    // The row whose key fields hold the values, -1 when none, in constant time: the
    // rows are indexed by the key fields at a refresh, or else at the first search by
    // a set of fields after it.
    int FindRow(const QStringList& keyFields, const QVariantList& keyValues);
    // The rows: one record set for the life of the control, so that a pointer to it
    // stays valid across refreshes (it is closed while a refresh fails); null while
    // it holds no query.
    db::Recordset* Recordset() const { return rs_->isOpen() ? rs_.get() : nullptr; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    void setCaption(int column, const QString& caption);

private:
    void refill(const QStringList& keyFields, const QVariantList& keyValues, int fallbackRow);

    QString recordSource_;
    QVariantList params_;
    db::Connection* conn_ = nullptr;
    QStringList keyFields_;
    const std::unique_ptr<db::Recordset> rs_;
    std::map<int, QString> captions_;
};

class DataGrid : public QTableView, public Control {
    Q_OBJECT
    VB_CONTROL_MEMBERS
public:
    explicit DataGrid(QWidget* parent = nullptr);
    QWidget* widget() override { return this; }
    QString typeName() const override { return QStringLiteral("DataGrid"); }
    void setDataSource(DataControl* dc);
    DataControl* DataSource() const { return dc_; }
    // The current row, 0-based; -1 when there is none. Setting it moves the data
    // control's record set to that row.
    int Row() const;
    void setRow(int row);
    int VisibleRows() const;
    void setColumnWidthTwips(int column, int twips);
signals:
    void RowColChange();
    void DblClick();

private:
    DataControl* dc_ = nullptr;

    // The grid's caption, shown in a bar above its column headers; "" shows none.
public:
    QString Caption() const;
    void setCaption(const QString& caption);

protected:
    void updateGeometries() override;

private:
    QLabel* caption_ = nullptr;
    bool captionLayout_ = false;
};

}  // namespace vb

}  // namespace tolva
