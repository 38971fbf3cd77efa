#pragma once
// The mapping between control arrays and the current record of a record set, and
// the keyed reads and writes of a document's row into and from a window's boxes.
//
// Position lists are "|"-joined control indices (ParsePosList); field lists are
// "|"-joined column names; element k of one goes with element k of the other.
#include <QString>

#include "data/CurrentDocument.h"
#include "data/DocumentRows.h"
#include "platform/Controls.h"
#include "platform/RecordSet.h"

namespace tolva {

namespace vb {
class DataControl;
class DataGrid;
}

// Controls into the current record (not updated). A blank number box clears the
// field (Null). True when every pair was moved.
bool TextToRs(vb::ControlArray<vb::TextBox>* controls, db::Recordset& rs,
              const QString& posList, const QString& fieldList);
// The current record into the controls. False when a pair could not be moved (a
// field the record lacks, a control the array lacks, a bad position list): shown
// and logged, the controls of the remaining pairs keep their texts.
bool RsToText(vb::ControlArray<vb::TextBox>* controls, db::Recordset& rs,
              const QString& posList, const QString& fieldList);

// Sets a date field from a date box's text (DateParam; an empty or unreadable text is
// Null). A stored date that carries a time keeps it while the box holds the same date.
void SetDateFromBox(db::Field& field, const QString& text);

// Writes the first row of "SELECT * FROM table WHERE (keyCol = id) tail", adding
// one (key set) when none exists or forceNew is non-zero; stamps dateCol with
// today's date, sets the extra names to the extra values (split at delim) and maps
// the controls. id CurrentDocId stands for the current document. Errors raised
// while setting the key, date or extra columns reach the caller (VbError).
bool WriteToTable(const QString& table, long id, vb::ControlArray<vb::TextBox>* controls,
                  const QString& posList, const QString& fieldList,
                  const QString& extraNames, const QString& extraValues,
                  const QString& keyCol = QStringLiteral("idReg"),
                  const QString& dateCol = QStringLiteral("DtZap"), int forceNew = 0,
                  const SqlTail& tail = {}, const QString& delim = QStringLiteral("|"));

// Reads the first keyed row: outText := the outCols values ("|"-joined, Null as
// " "), and the controls by RsToText. NoRow: outText and the controls untouched,
// nothing shown. Failed: the query, an output column or RsToText failed, shown and
// logged. As a Boolean the result is true only when the row was found and read.
ReadResult ReadFromTable(const QString& table, long id, vb::ControlArray<vb::TextBox>* controls,
                         const QString& posList, const QString& fieldList, const QString& outCols,
                         QString& outText, const QString& keyCol = QStringLiteral("idReg"),
                         const SqlTail& tail = {});

// Whether a window's load went through whole. The load begins it and passes every
// read through Note; the save asks SaveAllowed first, so that a window whose load
// failed part-way never writes its half-filled boxes over the stored data. A row
// that is not there is no failure: the window shows empty boxes.
class LoadState {
public:
    // A new load: nothing has failed yet.
    void Begin() { failed_ = false; }
    void MarkFailed() { failed_ = true; }
    bool Failed() const { return failed_; }
    // Marks a failed read and gives its result back:
    //   if (load.Note(ReadFromTable(...))) ...   load.Note(RsToText(...));
    ReadResult Note(ReadResult r) {
        if (r.failed()) failed_ = true;
        return r;
    }
    bool Note(bool ok) {
        if (!ok) failed_ = true;
        return ok;
    }
    // True when the load went through. After a failed load false, with MsgLog in
    // LogMode 2 of logTag + ": Данные документа прочитаны не полностью. Сохранение
    // отменено, чтобы не записать неполные данные поверх сохранённых."
    bool SaveAllowed(const QString& logTag) const;

private:
    bool failed_ = false;
};

// Runs the data control's query again and keeps the same record current.
void RefreshKeepRow(vb::DataControl& dc, vb::DataGrid& grid);

// Binds a grid's data control to a query, served by the shared connection.
bool OpenAdodc(vb::DataControl& dc, const QString& fileName, const QString& recordSource);
// The same with values bound to the record source's "?" marks.
bool OpenAdodc(vb::DataControl& dc, const QString& fileName, const QString& recordSource,
               const QVariantList& params);
// Binds the data control to the query as OpenAdodc does, with the same box when it
// fails, but only prepares the query without reading a row: the rows come with the
// data control's next Refresh.
bool PrepareAdodc(vb::DataControl& dc, const QString& fileName, const QString& recordSource);

}  // namespace tolva
