// Timing of the unload file of one document with 1,000 rows over all its tables.
//
//   tolva_export_bench [benchmark flags] [database]
//
// The database is a copy of the one the build makes (TOLVA_BUILT_DB, or the file
// named), into which one document is written: its header, names, earlier
// registration, capital, 200 legal entities, 300 persons, 150 documents handed in,
// 200 kinds of activity, 126 other values, 10 counts and 10 section flags (1,000 rows
// with the four single ones), and 50 branches that the file leaves out. Each
// iteration writes the whole file (temporary file, renamed over the last one).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "data/Database.h"
#include "data/Settings.h"
#include "export/ExportFile.h"
#include "platform/AppInfo.h"

using namespace tolva;

namespace {

constexpr long kDoc = 1;
QString g_outPath;

void exec(const QString& sql, const QVariantList& params = {}) {
    if (EXEC_SQL(sql, &SharedConnection(), LogMode::Write, params) != DB_OK) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(sql));
        std::exit(1);
    }
}

void insertMany(const QString& sql, int count, const std::function<QVariantList(int)>& row) {
    for (int i = 1; i <= count; ++i) exec(sql, row(i));
}

void makeDocument() {
    const qlonglong d = kDoc;
    exec(QStringLiteral("BEGIN"));
    exec(QStringLiteral("INSERT INTO Katalog (idReg, idVidReg, Name, NoErr, Work) VALUES (?, 100001, 'ООО «Ромашка»', 1, 1)"), {d});
    exec(QStringLiteral("INSERT INTO GSob (idReg, IdSostReg, IdRegOrg, IdOpf, NameP, NameC, NameF, OsnRegNum, DtReg, "
                        "INN, KPP, IdRegion, IdGorod, IdStreet, Dom, Korp, Kvart, DtZap) VALUES (?, 100201, 12, 12300, "
                        "'Общество с ограниченной ответственностью «Ромашка»', 'ООО «Ромашка»', 'Ромашка', "
                        "'1027700132195', '2002-08-14', '7701234567', '770101001', 77, 1, 55, '12', '3', '45', '2026-12-20')"),
         {d});
    exec(QStringLiteral("INSERT INTO VxodName (idReg, idOpf, NameP, NameC, NameI, IdLangI, DtZap) VALUES "
                        "(?, 12300, 'Общество «Ромашка»', 'ООО «Ромашка»', 'Romashka LLC', 100045, '2026-12-20')"), {d});
    exec(QStringLiteral("INSERT INTO VxodSved (idReg, Num1, RegNum, DtReg, idRegOrg, INN, KPP, DtZap) VALUES "
                        "(?, 1, '12345', '1999-03-04', 7, '7701234567', '770101001', '2026-12-20')"), {d});
    exec(QStringLiteral("INSERT INTO VxodCapit (idReg, idVidKap, idVidIzm, Summa, DtZap) VALUES (?, 1, 1, '10000.00', '2026-12-20')"), {d});
    insertMany(QStringLiteral("INSERT INTO VxodUL (idReg, VidUl, Num, idOpf, Name, Num1, OsnRegNum, DtReg, Indeks, idRegion, "
                              "idGorod, idStreet, Dom, Kvart, KodGorod, Telefon, INN, KPP, VidUchr, DtZap) VALUES "
                              "(?, 100044, ?, 12300, ?, 5000, '1027700132195', '2002-08-14', '101000', 77, 1, 55, "
                              "'7', '1', '495', '123-45-67', '7701234567', '770101001', 1, '2026-12-20')"),
               200, [&](int i) { return QVariantList{d, i, QStringLiteral("ООО «Учредитель %1»").arg(i)}; });
    insertMany(QStringLiteral("INSERT INTO VxodFl (idReg, VidFl, Num, FamFl, NameFl, OtchFl, Txt1, INN, IdDokFl, SerDok, "
                              "NumDok, DtDok, NameOrg, KodOrg, Indeks, IdRegion, IdGorod, IdStreet, Dom, Kvart, nasp, "
                              "street, IdOKSM, Num1, Pstatus, DtZap) VALUES (?, 100045, ?, 'Иванов', 'Пётр', 'Сергеевич', "
                              "'Генеральный директор', '770123456789', 21, '45 06', ?, '2005-06-07', "
                              "'ОВД района Хамовники города Москвы', '772-001', '119021', 77, 1, 55, '3', '17', "
                              "'Москва', 'Льва Толстого', 643, 5000, 0, '2026-12-20')"),
               300, [&](int i) { return QVariantList{d, i, QString::number(100000 + i)}; });
    insertMany(QStringLiteral("INSERT INTO VxodGDok (idReg, Num, IdVidDok, VidDokText, NumDok, DtDok, NameDok, NameOrg, "
                              "KolList, VidPost, DtZap) VALUES (?, ?, 5, 'Устав юридического лица', ?, '1899-12-30', "
                              "'Устав', 'Общее собрание участников', 12, 1, '2026-12-20')"),
               150, [&](int i) { return QVariantList{d, i, QStringLiteral("№ %1").arg(i)}; });
    insertMany(QStringLiteral("INSERT INTO VxodOKVED (idReg, Num, OKVED, Name, IdTYPE, DtZap) VALUES (?, ?, ?, "
                              "'Разработка компьютерного программного обеспечения', 0, '2026-12-20')"),
               200, [&](int i) { return QVariantList{d, i, QStringLiteral("62.%1").arg(i)}; });
    insertMany(QStringLiteral("INSERT INTO VxodProch (idReg, Num, TextQ, TextN, Num1, Num2, DtReg, DtZap) VALUES "
                              "(?, ?, 'Сведения', 'Текст значения', 1, 2, '2026-01-31', '2026-12-20')"),
               126, [&](int i) { return QVariantList{d, i}; });
    insertMany(QStringLiteral("INSERT INTO VxodPril (idReg, idVidReg, num2, num1, DtZap) VALUES (?, ?, 1, 1, '2026-12-20')"),
               10, [&](int i) { return QVariantList{d, 100040 + i}; });
    insertMany(QStringLiteral("INSERT INTO VxodForm (idReg, Num, TextQ, DtZap) VALUES (?, ?, '1', '2026-12-20')"),
               10, [&](int i) { return QVariantList{d, i}; });
    insertMany(QStringLiteral("INSERT INTO VxodFil (idReg, VidPodr, Num1, Prich, AdresText) VALUES (?, 100080, ?, 1, 'филиал')"),
               50, [&](int i) { return QVariantList{d, i}; });
    exec(QStringLiteral("COMMIT"));
}

void BM_WriteUnloadFile(benchmark::State& state) {
    for (auto _ : state)
        if (!WriteUnloadFile(kDoc, g_outPath)) state.SkipWithError("the file was not written");
    state.counters["bytes"] = static_cast<double>(QFile(g_outPath).size());
}

BENCHMARK(BM_WriteUnloadFile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    const QString source = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TOLVA_BUILT_DB);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    app::setDir(dir.path());
    ProgramSettings().BasePath = dir.path();
    ProgramSettings().SavePath = dir.path();
    const QString db = dir.filePath(ProgramSettings().BaseName);
    if (!QFile::copy(source, db)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(source));
        return 1;
    }
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    if (!EnsureSharedConnection()) return 1;
    makeDocument();
    g_outPath = dir.filePath(QStringLiteral("document.tvf"));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    CloseConnection(ConnectionKind::Shared);
    return 0;
}
