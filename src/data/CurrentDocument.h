#pragma once
// The program-wide context of the open document.
#include <QDate>
#include <QString>

struct CurrentDocumentData {
    long idReg = 0;
    long RegistrationKind = 0;
    bool DocEditable = false;
    QDate DocDate;
    QString Caption;
    QString Ogrn;
};

CurrentDocumentData& CurrentDocument();

// The id that stands for the current document's idReg in keyed row access.
constexpr long CurrentDocId = -1111;
