#include "formkit/BoxMapping.h"

#include <QStringList>

#include "platform/VbString.h"

namespace tolva {

QString MappedFields(const BoxMapping& mapping) {
    QStringList fields;
    for (const BoxColumns& b : mapping)
        for (const char* c : b.columns) fields << QString::fromUtf8(c);
    return fields.join(QLatin1Char('|'));
}

QVector<int> MappedBoxes(const BoxMapping& mapping) {
    QVector<int> boxes;
    for (const BoxColumns& b : mapping)
        for (size_t k = 0; k < b.columns.size(); ++k) boxes << b.box;
    return boxes;
}

QString MappingMismatch(const BoxMapping& pairs, const QString& positionList) {
    const PositionList parsed = ParsePosList(positionList);
    if (!parsed.ok()) return QStringLiteral("the position list holds ") + parsed.badEntry;
    for (const BoxColumns& b : pairs) {
        if (b.columns.empty()) return QStringLiteral("box %1 has no column").arg(b.box);
        for (const char* c : b.columns)
            if (!*c || QByteArrayView(c).contains('|'))
                return QStringLiteral("box %1 has the column \"%2\"").arg(b.box).arg(QString::fromUtf8(c));
    }
    const QVector<int> boxes = MappedBoxes(pairs);
    const QStringList fields = MappedFields(pairs).split(QLatin1Char('|'));
    if (fields.size() != boxes.size()) return QStringLiteral("the field list is not one column per pair");
    if (parsed.size() != boxes.size())
        return QStringLiteral("the position list has %1 entries, the pairs %2").arg(parsed.size()).arg(boxes.size());
    for (qsizetype k = 0; k < boxes.size(); ++k)
        if (parsed[k] != boxes[k])
            return QStringLiteral("entry %1: the position list says box %2, the pairs say box %3 (%4)")
                .arg(k)
                .arg(parsed[k])
                .arg(boxes[k])
                .arg(fields[k]);
    return QString();
}

}  // namespace tolva
