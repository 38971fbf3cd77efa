#pragma once
// Printing a document: its title sheet and appendix sheets filled from the templates
// in the program's "_doc_" folder and joined into one .docx, written into the save
// folder as "<title template>_<idReg>.docx" and opened with the desktop's default
// application.
#include <QString>
#include <functional>

#include "platform/DocxDocument.h"

namespace tolva {

// Told each new caption of the run ("Подготовка документа...", "Формируется
// документ... [n]", "Очистка документа...", "Документ сформирован...").
using PrintProgress = std::function<void(const QString& caption)>;

// The whole run for a document. True when the file was written (also when it could
// then not be opened; a message gives its path). False when the run stopped: the
// document could not be loaded, its kind prints nothing, a template is missing, or
// the file could not be written; each has been reported.
bool PrintToWord(long idReg, const PrintProgress& progress = {});

// The filling alone: the joined, cleared document and the name of its title
// template. False as PrintToWord (nothing written).
bool BuildPrint(long idReg, DocxDocument& out, QString& titleTemplate, const PrintProgress& progress = {});

// Where a print of the document goes: the save folder, "<title base>_<idReg>.docx".
QString PrintFilePath(const QString& titleTemplate, long idReg);

// The folder of the templates.
QString TemplateFolder();

}  // namespace tolva
