#pragma once
// The electronic unload file of a document: a short header, one record line for each
// non-empty row of the document's tables, "}", and a check string folded from the
// kind and every record line. Windows-1251, lines ended by CR LF. The save dialog and
// the messages go through the seams; the unload knows no widgets.
#include <QByteArray>
#include <QString>

class QIODevice;
class QObject;

namespace tolva {

// The start value of every check string: 615 bytes of Windows-1251 text, the same in
// every file.
const QByteArray& CheckSeed();

// The check folded with text: the two byte by byte added modulo 256 as far as the
// shorter goes, then the rest of the longer. An empty check stands for CheckSeed.
QByteArray MixCheckString(const QByteArray& text, const QByteArray& check);

// The registration kind of the document's catalogue row; 0 when there is no row.
long GetVidReg(long idReg);

// Writes the record lines of the document's rows of one table, in the order of the
// table's key, folding each into check. False when the rows could not be read (the
// database layer has shown and logged why) or the file could not be written.
bool TableUnload(long idReg, QIODevice& file, const QString& table, QByteArray& check);

// Writes the document's whole unload file to path: into a temporary file beside it,
// renamed over path only when complete, so that a failure leaves an earlier file as
// it was. False on failure (a database failure has been shown; a file failure logged).
bool WriteUnloadFile(long idReg, const QString& path);

// "Сохранить в файл": asks where to save (the save folder, today's date and the idReg
// as the name, ".tvf" added to a name without an extension), asks before replacing a
// file, writes it and says whether it was written. The save dialog belongs to
// dialogParent (the calling window; nullptr for none).
void FileUnload(long idReg, QObject* dialogParent = nullptr);

}  // namespace tolva
