#include "data/ProgramLog.h"

#include <QFile>

#include "platform/AppInfo.h"
#include "platform/RecordSet.h"
#include "platform/Seams.h"
#include "platform/VbString.h"

namespace tolva {

namespace {

bool g_headerWritten = false;
const QString kCrLf = QStringLiteral("\r\n");

// Appends text to the log and closes it again; false when it could not be written.
bool append(const QString& text) {
    try {
        QFile f(programlog::path());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
        const QByteArray bytes = text.toUtf8();
        const bool ok = f.write(bytes) == bytes.size();
        f.close();
        return ok;
    } catch (...) {
        return false;
    }
}

void appendLine(const QString& text) { append(programlog::stamp() + QLatin1Char('\t') + text + kCrLf); }

void showPlain(const QString& text) {
    try {
        seams::messageBox({app::kTitle, text, seams::Buttons::Ok, seams::Icon::None});
    } catch (...) {
    }
}

}  // namespace

namespace programlog {

QString path() { return app::dir() + QLatin1Char('/') + app::exeName() + QStringLiteral(".log"); }

QString stamp() { return seams::now().toString(QStringLiteral("dd.MM.yyyy H:mm:ss")); }

QString recordDump(const QString& prefix, db::Recordset& rs) {
    QString out = prefix + QLatin1Char('{');
    const int n = rs.fieldCount();
    for (int i = 0; i < n; ++i) {
        db::Field& f = rs.field(i);
        if (f.isNull()) out += f.Name() + QStringLiteral("{_Null_}");
        else out += f.Name() + QLatin1Char('{') + trimBlanks(f.text()) + QLatin1Char('}');
    }
    return out + QLatin1Char('}');
}

void resetForTests() { g_headerWritten = false; }

}  // namespace programlog

void WriteLogHeader() {
    if (g_headerWritten) return;
    const QString s = programlog::stamp();
    const QString header = s + QStringLiteral("\t-------[") + app::exeName() + QStringLiteral("() Ver:") +
                           QString::number(app::kVersionMajor) + QLatin1Char('.') +
                           QString::number(app::kVersionMinor) + QLatin1Char('.') +
                           QString::number(app::kVersionPatch) + QStringLiteral("(1) ]----------") + kCrLf +
                           s + QLatin1Char('\t') + QString(80, QLatin1Char('-')) + kCrLf;
    if (append(header)) g_headerWritten = true;
}

void MsgLog(const QVariant& text, LogMode logMode) {
    if (logMode == LogMode::None) return;
    const QString s = text.metaType().id() == QMetaType::QString ? text.toString() : db::valueText(text);
    WriteLogHeader();
    if (logMode == LogMode::WriteAndShow) {
        const int cut = s.indexOf(QLatin1Char(']'));
        showPlain(cut >= 0 ? s.mid(cut + 1) : s);
    }
    appendLine(s);
}

void LogRaw(const QString& text, LogMode logMode) {
    if (logMode == LogMode::None) return;
    WriteLogHeader();
    append(text);
}

void LogError(const QString& logTag, const VbError& err, LogMode logMode) {
    // The error's properties first, before anything else can replace it.
    const QString number = QString::number(static_cast<qint32>(err.number));
    const QString source = err.source;
    const QString description = err.description;
    const QString detail = err.detail;
    if (logMode == LogMode::None) return;
    WriteLogHeader();
    const QString report = logTag + QStringLiteral("\tError:") + number + QStringLiteral("\tSrc:") + source +
                           QStringLiteral("\tDiscription:") + description;
    if (logMode == LogMode::WriteAndShow) showPlain(report);
    // The log keeps the database engine's own text beside the description shown.
    appendLine(detail.isEmpty() ? report : report + QStringLiteral(" (") + detail + QLatin1Char(')'));
}

void Add_Log_Fl(const QString& prefix, db::Recordset& rs, LogMode logMode) {
    if (logMode == LogMode::None) return;
    QString dump;
    try {
        dump = programlog::recordDump(prefix, rs);
    } catch (const VbError& e) {
        LogError(QStringLiteral("[Add_Log_Fl]"), e, LogMode::Write);
        return;
    }
    LogRaw(QStringLiteral("\t\t\t") + dump + kCrLf, LogMode::WriteAndShow);
}

}  // namespace tolva
