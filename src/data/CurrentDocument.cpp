#include "data/CurrentDocument.h"

#include <QStringList>

#include "data/DocumentRows.h"
#include "data/Database.h"
#include "data/Kinds.h"
#include "data/ProgramLog.h"
#include "platform/VbString.h"
#include "platform/Seams.h"

namespace tolva {

namespace {
// The wait for a catalogue row that was just added: this many counts, with a
// pause between them.
constexpr int kVisibleTries = 20;
constexpr int kVisiblePauseMs = 50;
}  // namespace

CurrentDocumentData& CurrentDocument() {
    static CurrentDocumentData doc;
    return doc;
}

bool LoadContext(long idReg) {
    const QString tag = QStringLiteral("[KEP_LoadSpr.LoadContext]");
    // The new context is built aside and takes the place of the old one only whole.
    CurrentDocumentData next = CurrentDocument();
    next.idReg = idReg;
    next.Ogrn.clear();

    bool visible = false;
    for (int attempt = 0; attempt < kVisibleTries; ++attempt) {
        if (GetNumRecs(QStringLiteral("Katalog"), idReg) > 0) {
            visible = true;
            break;
        }
        // A count that failed has been reported already; trying again would only repeat it.
        if (!SharedConnected() || LastDbResult() != DB_OK) break;
        seams::pause(kVisiblePauseMs);
    }
    if (!visible) {
        MsgLog(tag + QStringLiteral(": Не удалось прочитать запись документа в каталоге (idReg = ") +
                   QString::number(idReg) + QStringLiteral(")."),
               LogMode::WriteAndShow);
        return false;
    }

    QString row;
    if (!ReadRow(QStringLiteral("Katalog"), idReg, QStringLiteral("idVidReg|idSostReg"), row, nullptr,
                 QStringLiteral("idReg")))
        return false;
    const QStringList parts = row.split(QLatin1Char('|'));
    next.RegistrationKind = static_cast<long>(Val(parts.value(0)));
    // A document may be edited only while it is saved for further editing.
    next.DocEditable = Val(parts.value(1)) == static_cast<double>(RegistrationState::SavedTemporarily);
    next.DocDate = QDate(3001, 1, 1);

    // A kind without a row in the kinds' table has no caption (never the last document's).
    QString caption;
    ReadRow(QStringLiteral("SpVidReg"), next.RegistrationKind, QStringLiteral("NameReg"), caption, nullptr,
            QStringLiteral("IdVidReg"));
    next.Caption = caption;

    CurrentDocument() = next;
    return true;
}

}  // namespace tolva
