#include "formkit/PosList.h"

#include <limits>

namespace {

long long entryValue(const QString& s) {
    bool ok = false;
    const long long v = s.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

}  // namespace

QStringList ParsePosListTexts(const QString& list) {
    if (list.isEmpty()) return {};
    const QStringList raw = list.split(QLatin1Char('|'));

    // Ranges: "-" stands for the whole numbers strictly between its neighbours.
    QStringList entries;
    for (int i = 0; i < raw.size(); ++i) {
        if (raw[i].trimmed() == QLatin1String("-")) {
            if (i == 0 || i + 1 >= raw.size()) continue;
            const long long from = entryValue(raw[i - 1]) + 1;
            const long long to = entryValue(raw[i + 1]) - 1;
            for (long long v = from; v <= to && v - from <= std::numeric_limits<short>::max(); ++v)
                entries.append(QString::number(v));
        } else {
            entries.append(raw[i]);
        }
    }

    // A negative entry -n removes itself and the earliest entry n still in the list.
    int pos = 0;
    while (pos < entries.size()) {
        const long long x = entryValue(entries[pos]);
        bool removed = false;
        if (x != 0) {
            for (int j = pos + 1; j < entries.size(); ++j) {
                if (entryValue(entries[j]) == -x) {
                    entries.removeAt(j);
                    entries.removeAt(pos);
                    removed = true;
                    break;
                }
            }
        }
        if (!removed) ++pos;
    }

    QStringList out;
    for (const QString& e : entries)
        if (entryValue(e) >= 0) out.append(e.trimmed());
    return out;
}

QVector<int> ParsePosList(const QString& list) {
    QVector<int> out;
    for (const QString& e : ParsePosListTexts(list)) {
        const long long v = entryValue(e);
        if (v > std::numeric_limits<short>::max()) return {};
        out.append(static_cast<int>(v));
    }
    return out;
}
