#pragma once
// KEP_Basefunc: the mapping between control arrays and the current record of a
// record set, the field getters, and keyed row access to the document tables on
// the shared connection.
//
// Position lists are "|"-joined control indices (ParsePosList); field lists are
// "|"-joined column names; element k of one goes with element k of the other.
#include <QDate>
#include <QString>

#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "platform/Controls.h"
#include "platform/RecordSet.h"

namespace vb {
class DataControl;
class DataGrid;
}

// ---- Field getters ------------------------------------------------------------
// They raise VbError for a missing field or a value that does not convert.

// The value as a 32-bit integer, or def when Null.
long FieldLong(db::Recordset& rs, const QString& field, long def);
long FieldLong(RsHandle& rs, const QString& field, long def);
// The value as a double, or def when Null.
double FieldDouble(db::Recordset& rs, const QString& field, double def);
double FieldDouble(RsHandle& rs, const QString& field, double def);
// The value as text trimmed at both ends, or def (untrimmed) when Null.
QString FieldText(db::Recordset& rs, const QString& field, const QString& def);
QString FieldText(RsHandle& rs, const QString& field, const QString& def);
// The value as a date (time part dropped), or today's date when Null.
QDate FieldDate(db::Recordset& rs, const QString& field);
QDate FieldDate(RsHandle& rs, const QString& field);
// The value as a yes/no, or false when Null.
bool FieldBool(db::Recordset& rs, const QString& field);
bool FieldBool(RsHandle& rs, const QString& field);

// VB's Val: the number at the start of the text (blanks skipped, "." the decimal
// point); 0 when the text does not start with a number.
double VbVal(const QString& text);

// ---- Record mapping -----------------------------------------------------------

// Controls into the current record (not updated). A blank number box clears the
// field (Null). True when every pair was moved.
bool TextToRs(vb::ControlArray<vb::TextBox>* controls, db::Recordset& rs,
              const QString& posList, const QString& fieldList);
// The current record into the controls.
void RsToText(vb::ControlArray<vb::TextBox>* controls, db::Recordset& rs,
              const QString& posList, const QString& fieldList);

// ---- Keyed row access ---------------------------------------------------------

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
                  const QString& tail = QString(), const QString& delim = QStringLiteral("|"));

// Reads the first keyed row: outText := the outCols values ("|"-joined, Null as
// " "), and the controls by RsToText. False (outText untouched) when no row or the
// query failed.
bool ReadFromTable(const QString& table, long id, vb::ControlArray<vb::TextBox>* controls,
                   const QString& posList, const QString& fieldList, const QString& outCols,
                   QString& outText, const QString& keyCol = QStringLiteral("idReg"),
                   const QString& tail = QString());

// The outCols of the current document's row of table ("" when none).
QString ReadFieldsText(const QString& table, const QString& cols, const QString& tail = QString());

// "select count(*) as cnt from " + text [+ " where idReg = " + id when id != 0]; 0 on failure.
long GetNumRecs(const QString& text, long id);

// Runs the data control's query again and keeps the same record current.
void RefreshKeepRow(vb::DataControl& dc, vb::DataGrid& grid);
