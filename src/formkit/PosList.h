#pragma once
// Position lists: "|"-separated control indices, with "-" for the numbers strictly
// between its neighbours and a negative entry cancelling the earliest equal entry.
#include <QString>
#include <QStringList>
#include <QVector>

// The indices in list order. An entry that does not fit a 16-bit signed integer
// cannot be an index: such a list parses to no indices (see ParsePosListTexts).
QVector<int> ParsePosList(const QString& list);

// The entries after expansion and cancelling, as texts (what the parser returns
// when an entry does not fit 16 bits).
QStringList ParsePosListTexts(const QString& list);
