#include "formkit/InputHistory.h"

#include <QStringList>

#include "formkit/RecordMapping.h"
#include "formkit/ReferenceLists.h"
#include "platform/VbString.h"

namespace tolva {

void InputHistory::LoadPersons() {
    if (combo_) LoadPersonsCombo(*combo_);
}

long InputHistory::Key(long kind, long num) {
    return (QString::number(kind) + QString::number(num)).toLong();
}

bool InputHistory::SplitKey(long key, long& kind, long& num) {
    const QString digits = QString::number(key);
    if (digits.size() < 7) return false;
    bool okKind = false, okNum = false;
    kind = digits.left(6).toLong(&okKind);
    num = digits.mid(6).toLong(&okNum);
    return okKind && okNum;
}

bool InputHistory::Chosen(long& kind, long& num) const {
    if (!combo_ || combo_->ListIndex() < 0) return false;
    return SplitKey(combo_->ItemData(combo_->ListIndex()), kind, num);
}

bool InputHistory::CopyPerson(vb::ControlArray<vb::TextBox>& boxes, const QString& posList,
                              const QString& fieldList) const {
    long kind = 0, num = 0;
    if (!Chosen(kind, num)) return false;
    QString pos = posList, fields = fieldList;
    if (kind == kFarmHeadKind) {
        // The mapping without its InAdr pair.
        const QStringList p = ParsePosListTexts(posList);
        const QStringList f = fieldList.split(QLatin1Char('|'));
        QStringList keepP, keepF;
        for (qsizetype k = 0; k < std::min(p.size(), f.size()); ++k) {
            if (f[k].compare(QLatin1String("inAdr"), Qt::CaseInsensitive) == 0) continue;
            keepP << p[k];
            keepF << f[k];
        }
        pos = keepP.join(QLatin1Char('|'));
        fields = keepF.join(QLatin1Char('|'));
    }
    QString out;
    return ReadFromTable(QStringLiteral("VxodFl"), CurrentDocId, &boxes, pos, fields, QString(), out,
                         QStringLiteral("idReg"),
                         SqlTail(QStringLiteral("and (VidFl = ?) and (Num = ?)"),
                                 {QVariant(qlonglong(kind)), QVariant(qlonglong(num))}))
        .found();
}

}  // namespace tolva
