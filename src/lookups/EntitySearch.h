#pragma once
// The search of a legal entity already entered in some document of the database
// (the current one included), by its OGRN, INN and KPP, copying the newest match
// into the caller's boxes at once; it has no window. Each search reads the
// document headers (GSob) or the legal-entity rows of the documents (VxodUL)
// and takes the row with the latest DtZap.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include "platform/Controls.h"

namespace tolva {

// A search statement: head, the WHERE clause of the given identifiers, tail.
struct SearchStatement {
    QString sql;           // "" when no identifier is complete (no search)
    QVariantList params;   // bound to the "?" marks of the conditions, in order
};

// The identifiers are trimmed; unless the INN has 10 characters or more, the OGRN
// 13 or more or the KPP 9 or more, "Корректно не задан ни один параметр для
// поиска!" is shown (whatever the caller's silence) and the statement is empty.
// Otherwise one equality per identifier that is not empty (OsnRegnum, INN, KPP,
// joined by AND), each value a bound parameter; tail may begin with " AND ...".
SearchStatement BuildSearchWhere(const QString& ogrn, const QString& inn, const QString& kpp,
                                 const QString& head, const QString& tail);

// The newest document header (GSob) with the identifiers. posList holds at least
// six positions of Txt cut at delim (no ranges; "*" leaves the caller's box alone):
// OsnRegNum, INN, KPP, the name (NameP..NameP3), IdOpf, DtReg. The callers pass
// "5|9|10|4|3|6|8", "5|7|8|4|3|6|*", "2|6|7|1|0|3|5" or "*|*|*|1|*|*|*". Nothing
// found: "Юридическое лицо не найдено!" unless silent, and false.
bool SearchUL(QString ogrn, QString inn, QString kpp, vb::ControlArray<vb::TextBox>& Txt,
              const QString& posList, int silent, const QString& delim = QStringLiteral("|"));

// The same search among the founders that are Russian legal entities (VxodUL,
// VidUchr 1) and among the headers, copying also the address and contact data.
// posList is a position list (ranges allowed) of 20 boxes: OsnRegNum, INN, KPP,
// index, the five address ids, Dom, Korp, Kvart, name, IdOpf, dtReg, IdRegOrg,
// RegNum, KodGorod, Telefon, fax (the legal entities sheet passes
// "3|31|32|9|-|14|20|-|22|1|0|4|8|6|23|-|25"). The boxes are greyed while the
// search runs. A header has no postal index: SearchULWithAdr empties the index box,
// copies RegNum only for a registration dated before 1 July 2002 and leaves the
// contact boxes alone.
bool SearchUchrUL(QString ogrn, QString inn, QString kpp, vb::ControlArray<vb::TextBox>& Txt,
                  const QString& posList, int silent);
bool SearchULWithAdr(QString ogrn, QString inn, QString kpp, vb::ControlArray<vb::TextBox>& Txt,
                     const QString& posList, int silent);

// A search further afield that this program does not have: it reads and writes
// nothing and gives false.
bool SearchULCommonBase(const QString& ogrn, vb::ControlArray<vb::TextBox>& Txt, const QString& posList,
                        int silent);

// Each index of a parsed position list as text.
QStringList ToStringArray(const QVector<int>& values);

// The register id (GosReg.IdUl) of the entity with the registration number, as
// decimal text ("0" for a Null id); "" when there is none or the query failed.
QString GetIdUlByRegNum(const QString& regNum);

}  // namespace tolva
