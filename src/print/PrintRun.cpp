#include "print/PrintRun.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <map>

#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "data/DocumentRows.h"
#include "data/FieldValues.h"
#include "data/Kinds.h"
#include "data/ProgramLog.h"
#include "data/Settings.h"
#include "platform/AppInfo.h"
#include "platform/Seams.h"
#include "print/PrintSequences.h"
#include "platform/VbDate.h"
#include "platform/VbString.h"

namespace tolva {

using namespace print;

namespace {

const QString kTag = QStringLiteral("[K_Doc.PrintToWord]");

// The reference a field's id is printed through; kNoReference for a field printed as
// it stands.
int GetSprKind(const QString& field) {
    static const QHash<QString, int> kinds = {
        {QStringLiteral("IDOPF"), kLegalForm},         {QStringLiteral("IDLANGN"), kLanguage},
        {QStringLiteral("IDLANGI"), kLanguage},        {QStringLiteral("IDDOKFL"), kIdentityDocument},
        {QStringLiteral("IDREGORG"), kAuthorityName},  {QStringLiteral("IDREGORG1"), kAuthorityName},
        {QStringLiteral("IDOKSM"), kCountry},          {QStringLiteral("IDVIDDOLG"), kPost},
        {QStringLiteral("IDREGION"), kRegion},         {QStringLiteral("IDRAION"), kDistrict},
        {QStringLiteral("IDGOROD"), kCity},            {QStringLiteral("IDNASP"), kSettlement},
        {QStringLiteral("IDSTREET"), kStreet}};
    return kinds.value(field.toUpper(), kNoReference);
}

struct Reference {
    const char* sql;
    long kind;  // for the declared counts: the appendix kind; else 0
};

// The query of each reference code: the id (or the document's idReg) is bound first.
bool ReferenceOf(int code, Reference& out) {
    static const char* const kCount = "SELECT num2 FROM VxodPril WHERE idReg = ? AND idVidReg = ?";
    static const std::map<int, Reference> refs = {
        {kLegalForm, {"SELECT Name FROM SpOPF WHERE IdOPF = ?", 0}},
        {kLanguage, {"SELECT Name FROM SpLang WHERE IdVidLang = ?", 0}},
        {kIdentityDocument, {"SELECT Name FROM SpDUL WHERE id = ?", 0}},
        {kAuthorityName, {"SELECT NAIM FROM SPRO1 WHERE IdSPRO = ?", 0}},
        {kAuthorityCode, {"SELECT KOD FROM SPRO1 WHERE IdSPRO = ?", 0}},
        {kCountry, {"SELECT Name FROM OKSM WHERE Id = ?", 0}},
        {kPost, {"SELECT Name FROM SpVidDolg WHERE idVidDolg = ?", 0}},
        {kCountFounderEntities, {kCount, AppendixKind::FounderEntity}},
        {kCountFounderPersons, {kCount, AppendixKind::FounderPerson}},
        {kCountOfficials, {kCount, AppendixKind::Official}},
        {kCountCeasingEntities, {kCount, AppendixKind::CeasingEntity}},
        {kCountDocuments, {kCount, AppendixKind::Document}},
        {kCountActivities, {kCount, AppendixKind::Activity}},
        {kCountBranches, {kCount, AppendixKind::Branch}},
        {kCountRepresentations, {kCount, AppendixKind::Representation}},
        {kRegion, {"SELECT NAME FROM rg WHERE IDR = ?", 0}},
        {kDistrict, {"SELECT NAME FROM ds WHERE IDD = ?", 0}},
        {kCity, {"SELECT NAME FROM ct WHERE IDC = ?", 0}},
        {kSettlement, {"SELECT NAME FROM cn WHERE IDN = ?", 0}},
        {kStreet, {"SELECT NAME FROM st WHERE IDS = ?", 0}},
    };
    auto it = refs.find(code);
    if (it == refs.end()) return false;
    out = it->second;
    return true;
}

bool isZeroDate(const QDate& d) { return d == vb::kZeroDate; }

// A value as printed: dates "dd.MM.yyyy" (nothing for a missing or zero date, or a
// date column holding no date), numbers plainly, text trimmed; Null prints nothing.
QString PrintText(db::Recordset& rs, const QString& field) {
    db::Field& f = rs.field(field);
    const QVariant v = f.Value();
    if (v.isNull() || !v.isValid()) return {};
    if (v.metaType().id() == QMetaType::QDate) {
        const QDate d = v.toDate();
        return isZeroDate(d) ? QString() : vb::formatDate(d);
    }
    if (v.metaType().id() == QMetaType::QDateTime) {
        const QDate d = v.toDateTime().date();
        return isZeroDate(d) ? QString() : vb::formatDate(d);
    }
    if (f.Type() == db::adDate || f.Type() == db::adDBTimeStamp) return {};
    return FieldText(rs, field, QString());
}

// A name kept in pieces: joined as stored, then trimmed as a whole.
QString JoinedName(db::Recordset& rs, const QString& pieces) {
    QString all;
    for (const QString& p : pieces.split(QLatin1Char('|'))) {
        const QVariant v = rs.field(p).Value();
        if (!v.isNull() && v.isValid()) all += v.toString();
    }
    return all.trimmed();
}

class Runner {
public:
    explicit Runner(const PrintProgress& progress) : progress_(progress) {}

    bool run(long idReg, DocxDocument& out, QString& titleTemplate);

private:
    // The engine's operations on a sheet.
    // The first open place of the marker takes the text. The SheetMarker's text is "%" +
    // the number with zeros in front to at least three digits (PadZeros) + "%"
    // (DocxDocument::markerText). Every fill counts in MarkerCount.
    void ReplaceMarker(DocxDocument& doc, const QString& text, int marker, bool centre) {
        if (!doc.fill(marker, text, centre)) return;
        ++markerCount_;
        showCount(false);
    }
    // The count of filled markers in the caption: counted at every fill, shown at
    // most every kCountEveryMs by the clock and always before the next caption, so
    // the last count is the one seen.
    void showCount(bool now) {
        if (!progress_) return;
        if (!now) {
            const qint64 t = seams::nowMSecs();
            const qint64 since = countShown_ ? t - lastCount_ : kCountEveryMs;
            if (since >= 0 && since < kCountEveryMs) {
                countPending_ = true;
                return;
            }
            lastCount_ = t;
            countShown_ = true;
        }
        countPending_ = false;
        progress_(QStringLiteral("Формируется документ... [%1]").arg(markerCount_));
    }
    // One character a box over first..last, blanks after the text's end (not centred).
    void TextToCells(DocxDocument& doc, const QString& text, int first, int last) {
        // A cell holds one character: a surrogate pair (an emoji) is one, never split.
        for (int i = 0; i <= last - first; ++i) {
            QString c = MidChars(text, i, 1);
            if (c.isEmpty()) c = QStringLiteral(" ");
            ReplaceMarker(doc, c, first + i, c != QLatin1String(" "));
        }
    }
    // "V" (centred) in the box of the option equal to value, one blank in the others.
    bool MarkChoice(DocxDocument& doc, const QString& value, const QString& options, int first) {
        if (options.isEmpty()) return false;
        bool any = false;
        const QStringList opts = options.split(QLatin1Char('|'));
        for (int k = 0; k < opts.size(); ++k) {
            if (opts[k] == value) {
                ReplaceMarker(doc, QStringLiteral("V"), first + k, true);
                any = true;
            } else {
                ReplaceMarker(doc, QStringLiteral(" "), first + k, false);
            }
        }
        return any;
    }
    void caption(const QString& text) {
        if (!progress_) return;
        if (countPending_) showCount(true);
        progress_(text);
    }

    // The filled sheet goes to the end of the joined document, a page break before
    // the next one.
    void AppendSheet(DocxDocument& main, DocxDocument&& sheet) { main.appendSheet(std::move(sheet)); }

    QString GetSprName(long id, int code);
    QString declaredCount(long kind);
    bool MarkSheetFlag(DocxDocument& title, int num, int marker, long countKind);
    bool openRows(RsHandle& rs, RowSource source, long code);
    void fillBlock(DocxDocument& doc, const std::vector<Fill>& fills, db::Recordset* row);
    void fillBlocks(DocxDocument& doc, const std::vector<Block>& blocks);
    bool DocAdd(const QString& name, DocxDocument& sheet);
    bool PrintSheets(DocxDocument& main, const Step& step);
    bool PrintOkvedSheets(DocxDocument& main, const QString& name, const QString& condition);
    bool PrintOkvedPair(DocxDocument& main, const QString& templateA, const QString& templateB);

    static constexpr qint64 kCountEveryMs = 50;
    // The title is the joined document's first sheet; the flags go to its markers.
    static constexpr int kTitleSheet = 0;

    const PrintProgress& progress_;
    long markerCount_ = 0;       // MarkerCount: the markers filled in this run
    qint64 lastCount_ = 0;       // when the count was last shown (nowMSecs)
    bool countShown_ = false;
    bool countPending_ = false;  // a count not shown yet
    long idReg_ = 0;
    std::map<QString, const DocxDocument*> templates_;  // this run's, as kept
    std::map<std::pair<int, long>, QString> names_;
};

QString Runner::GetSprName(long id, int code) {
    if (code == kOrganisationName) {
        // The organisation's name heads every sheet: read once a run.
        const auto key = std::make_pair(code, id);
        if (auto it = names_.find(key); it != names_.end()) return it->second;
        RsHandle rs;
        if (!OpenRs(rs, QStringLiteral("SELECT NameP, NameP1, NameP2, NameP3 FROM GSob WHERE idReg = ?"), {
                        QVariant::fromValue<qlonglong>(id)}))
            return {};
        QString name;
        if (!IsEmptyRs(rs)) name = JoinedName(*rs, QStringLiteral("NameP|NameP1|NameP2|NameP3"));
        CloseRs(rs);
        names_[key] = name;
        return name;
    }
    Reference ref;
    if (!ReferenceOf(code, ref)) return {};
    const auto key = std::make_pair(code, id);
    if (auto it = names_.find(key); it != names_.end()) return it->second;
    QVariantList params{QVariant::fromValue<qlonglong>(id)};
    if (ref.kind != 0) params.push_back(QVariant::fromValue<qlonglong>(ref.kind));
    RsHandle rs;
    QString text;
    if (OpenRs(rs, QString::fromLatin1(ref.sql), params)) {
        if (!IsEmptyRs(rs)) {
            const QVariant v = rs->field(0).Value();
            text = (v.isNull() || !v.isValid()) ? QStringLiteral(" ") : db::valueText(v);
        }
        CloseRs(rs);
    }
    names_[key] = text;
    return text;
}

// The declared number of sheets of an appendix kind, empty when 0 or not declared.
QString Runner::declaredCount(long kind) {
    const QString n = ReadFieldsText(QStringLiteral("VxodPril"), QStringLiteral("num2"),
                                     SqlTail(QStringLiteral(" and idVidReg = ?"), {QVariant::fromValue<qlonglong>(kind)}))
                          .trimmed();
    return (n.isEmpty() || n == QLatin1String("0")) ? QString() : n;
}

// Section flag num of the document at marker of the title: "V" when it is set, with
// the declared count of countKind (unless 0) at marker + 1; one blank when it is not
// (marker + 1 is left to the clearing). True when the flag is set.
bool Runner::MarkSheetFlag(DocxDocument& title, int num, int marker, long countKind) {
    const bool set = ReadFieldsText(QStringLiteral("VxodForm"), QStringLiteral("TextQ"),
                                    SqlTail(QStringLiteral(" and num = ?"), {num})) == QLatin1String("1");
    if (!set) {
        ReplaceMarker(title, QStringLiteral(" "), marker, false);
        return false;
    }
    ReplaceMarker(title, QStringLiteral("V"), marker, true);
    if (countKind != 0) ReplaceMarker(title, declaredCount(countKind), marker + 1, true);
    return true;
}

bool Runner::openRows(RsHandle& rs, RowSource source, long code) {
    const QVariant id = QVariant::fromValue<qlonglong>(idReg_);
    const QVariant c = QVariant::fromValue<qlonglong>(code);
    switch (source) {
    case RowSource::Document: return false;
    case RowSource::Header: return OpenRs(rs, QStringLiteral("SELECT * FROM GSob WHERE idReg = ?"), {id});
    case RowSource::Names: return OpenRs(rs, QStringLiteral("SELECT * FROM VxodName WHERE idReg = ?"), {id});
    case RowSource::Earlier: return OpenRs(rs, QStringLiteral("SELECT * FROM VxodSved WHERE idReg = ?"), {id});
    case RowSource::Capital: return OpenRs(rs, QStringLiteral("SELECT * FROM VxodCapit WHERE idReg = ?"), {id});
    case RowSource::Persons:
        return OpenRs(rs, QStringLiteral("SELECT * FROM VxodFl WHERE idReg = ? AND VidFl = ? ORDER BY Num"), {id, c});
    case RowSource::Entities:
        return OpenRs(rs, QStringLiteral("SELECT * FROM VxodUL WHERE idReg = ? AND VidUl = ? ORDER BY Num"), {id, c});
    case RowSource::Units:
        return OpenRs(rs,
                      QStringLiteral("SELECT * FROM VxodFil WHERE idReg = ? AND VidPodr = ? ORDER BY Prich, Num1"),
                      {id, c});
    case RowSource::HandedIn:
        return OpenRs(rs, QStringLiteral("SELECT * FROM VxodGDok WHERE idReg = ? AND IdVidDok = ? ORDER BY Num"),
                      {id, c});
    case RowSource::HandedInNum:
        return OpenRs(rs, QStringLiteral("SELECT * FROM VxodGDok WHERE idReg = ? AND Num = ?"), {id, c});
    }
    return false;
}

// A layout's fills on one row (none for the document's own values), entry by entry:
// a text marker as FieldsToMarkers fills it, a run of boxes as FieldsToCells, a
// choice as MarkChoice.
void Runner::fillBlock(DocxDocument& doc, const std::vector<Fill>& fills, db::Recordset* row) {
    // Inside a branch whose condition failed, fills are skipped up to its other part.
    int skipping = 0;  // 0 no branch; 1 taking this part; 2 skipping this part
    for (const Fill& f : fills) {
        const QString field = QString::fromLatin1(f.field);
        if (f.op == FillOp::When) {
            skipping = row && FieldLong(*row, field, 0) == f.code ? 1 : 2;
            continue;
        }
        if (f.op == FillOp::Else) {
            skipping = skipping == 1 ? 2 : 1;
            continue;
        }
        if (f.op == FillOp::End) {
            skipping = 0;
            continue;
        }
        if (skipping == 2) continue;
        const QString options = QString::fromLatin1(f.options);
        switch (f.op) {
        case FillOp::Text: {
            const int kind = GetSprKind(field);
            const QString v =
                kind != kNoReference ? GetSprName(FieldLong(*row, field, 0), kind) : PrintText(*row, field);
            ReplaceMarker(doc, v, f.first, false);
            break;
        }
        case FillOp::Cells: TextToCells(doc, PrintText(*row, field), f.first, f.last); break;
        case FillOp::Choice: MarkChoice(doc, PrintText(*row, field), options, f.first); break;
        case FillOp::ChoiceNum:
            MarkChoice(doc, QString::number(FieldLong(*row, field, 0)), options, f.first);
            break;
        case FillOp::Blanks: TextToCells(doc, QString(), f.first, f.last); break;
        case FillOp::Name: ReplaceMarker(doc, JoinedName(*row, field), f.first, false); break;
        case FillOp::Lookup:
            ReplaceMarker(doc, GetSprName(FieldLong(*row, field, 0), static_cast<int>(f.code)), f.first, false);
            break;
        case FillOp::OrgName: ReplaceMarker(doc, GetSprName(idReg_, kOrganisationName), f.first, false); break;
        case FillOp::Count: ReplaceMarker(doc, GetSprName(idReg_, static_cast<int>(f.code)), f.first, false); break;
        case FillOp::KindChoice: {
            // The kinds compared as their decimal texts.
            QStringList kinds;
            for (long k : f.kinds) kinds << QString::number(k);
            MarkChoice(doc, QString::number(CurrentDocument().RegistrationKind), kinds.join(QLatin1Char('|')),
                       f.first);
            break;
        }
        case FillOp::DocText:
        case FillOp::DocCells:
        case FillOp::DocChoice: {
            const QString v =
                ReadFieldsText(QString::fromLatin1(f.table), field, SqlTail(QString::fromLatin1(f.tail)));
            if (f.op == FillOp::DocText) ReplaceMarker(doc, v, f.first, false);
            else if (f.op == FillOp::DocCells) TextToCells(doc, v, f.first, f.last);
            else MarkChoice(doc, v, options, f.first);
            break;
        }
        default: break;
        }
    }
}

void Runner::fillBlocks(DocxDocument& doc, const std::vector<Block>& blocks) {
    for (const Block& b : blocks) {
        try {
            if (b.source == RowSource::Document) {
                fillBlock(doc, b.fills, nullptr);
                continue;
            }
            RsHandle rs;
            if (!openRows(rs, b.source, b.code)) continue;  // reported; counts as no row
            if (!IsEmptyRs(rs)) fillBlock(doc, b.fills, rs.get());
            CloseRs(rs);
        } catch (const VbError& e) {
            LogError(kTag, e, LogMode::Write);
        }
    }
}

QString TemplatePath(const QString& name) { return PathJoin(TemplateFolder(), name); }

// The templates read so far, kept from one run to the next while their files stay
// as they were (same size, same time of change): a run reads only what changed.
struct KeptTemplate {
    qint64 size = -1;
    QDateTime changed;
    DocxDocument sheet;
};
std::map<QString, KeptTemplate>& keptTemplates() {
    static std::map<QString, KeptTemplate> kept;
    return kept;
}

// A new sheet from the template name (SheetTemplate): a copy of the template as read
// once; a template that cannot be read is reported and stops the run.
bool Runner::DocAdd(const QString& name, DocxDocument& sheet) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        const QString path = TemplatePath(name);
        const QFileInfo file(path);
        KeptTemplate& kept = keptTemplates()[path];
        if (!file.isFile() || kept.size != file.size() || kept.changed != file.lastModified() || !kept.sheet.isOpen()) {
            kept = KeptTemplate();
            DocxDocument t;
            QString why;
            if (!t.open(path, &why)) {
                keptTemplates().erase(path);
                MsgLog(QStringLiteral("[kep_doc.DocAdd]: ") + why + QStringLiteral(" Не найден документ ") + name,
                       LogMode::WriteAndShow);
                return false;
            }
            kept.size = file.size();
            kept.changed = file.lastModified();
            kept.sheet = std::move(t);
        }
        it = templates_.emplace(name, &kept.sheet).first;
    }
    sheet = it->second->copy();
    return true;
}

// A sheet procedure (PrintUchrUlSheets, PrintFlSheets, PrintFilSheets, ...): its
// layout's rows, one sheet per row or of the first row only, each from the step's
// template with the organisation's name at marker 1.
bool Runner::PrintSheets(DocxDocument& main, const Step& step) {
    const SheetLayout& layout = step.layout;
    RsHandle rs;
    if (!openRows(rs, layout.source, layout.code)) return true;  // reported; no sheet
    bool ok = true;
    try {
        while (!IsEmptyRs(rs)) {
            DocxDocument sheet;
            if (!DocAdd(step.templateName, sheet)) {
                ok = false;
                break;
            }
            ReplaceMarker(sheet, GetSprName(idReg_, kOrganisationName), kOrganisationNameMarker, false);
            fillBlock(sheet, layout.fills, rs.get());
            AppendSheet(main, std::move(sheet));
            if (!layout.eachRow) break;
            rs->MoveNext();
        }
    } catch (const VbError& e) {
        LogError(kTag, e, LogMode::Write);
    }
    CloseRs(rs);
    return ok;
}

// The activities whose IdTYPE meets condition, ten to a sheet of template name;
// nothing for an empty name.
bool Runner::PrintOkvedSheets(DocxDocument& main, const QString& name, const QString& condition) {
    if (name.isEmpty()) return true;
    RsHandle rs;
    const QString order = condition == QLatin1String("< 2") ? QStringLiteral(" ORDER BY IdTYPE DESC, Num")
                                                            : QStringLiteral(" ORDER BY Num");
    if (!OpenRs(rs, QStringLiteral("SELECT * FROM VxodOKVED WHERE idReg = ? AND IdTYPE ") + condition + order,
                {QVariant::fromValue<qlonglong>(idReg_)}))
        return true;
    bool ok = true;
    try {
        DocxDocument sheet;
        int i = 0;
        bool open = false;
        while (!IsEmptyRs(rs)) {
            if (!open || i == kActivitiesPerSheet) {
                if (open) AppendSheet(main, std::move(sheet));
                if (!DocAdd(name, sheet)) {
                    ok = false;
                    open = false;
                    break;
                }
                open = true;
                i = 0;
                ReplaceMarker(sheet, GetSprName(idReg_, kOrganisationName), kOrganisationNameMarker, false);
            }
            ReplaceMarker(sheet, QString::number(i + 1), ActivityNumberMarker(i), true);
            ReplaceMarker(sheet, PrintText(*rs, QStringLiteral("Name")), ActivityNameMarker(i), true);
            TextToCells(sheet, PrintText(*rs, QStringLiteral("OKVED")), ActivityCodeFirst(i), ActivityCodeLast(i));
            ++i;
            rs->MoveNext();
        }
        if (open) AppendSheet(main, std::move(sheet));
    } catch (const VbError& e) {
        LogError(kTag, e, LogMode::Write);
    }
    CloseRs(rs);
    return ok;
}

// The activities added and the main one on the sheets of template A, the excluded
// ones on those of template B.
bool Runner::PrintOkvedPair(DocxDocument& main, const QString& templateA, const QString& templateB) {
    return PrintOkvedSheets(main, templateA, QStringLiteral("< 2")) &&
           PrintOkvedSheets(main, templateB, QStringLiteral("= 2"));
}

// main is the joined document (MainDocument): the title, then every appendix sheet.
bool Runner::run(long idReg, DocxDocument& main, QString& titleTemplate) {
    caption(QStringLiteral("Подготовка документа..."));
    if (!LoadContext(idReg)) return false;
    idReg_ = idReg;
    PrintSequence seq;
    if (!SequenceOf(CurrentDocument().RegistrationKind, seq)) {
        seams::messageBox({app::kTitle,
                           QStringLiteral("Для вида регистрации %1 печатная форма не предусмотрена.")
                               .arg(CurrentDocument().RegistrationKind),
                           seams::Buttons::Ok, seams::Icon::Information});
        return false;
    }
    titleTemplate = seq.titleTemplate;
    main = DocxDocument();
    DocxDocument title;
    if (!DocAdd(seq.titleTemplate, title)) return false;
    fillBlocks(title, seq.title);
    AppendSheet(main, std::move(title));
    // The flags and counts go to the title's own markers, never to a later sheet's.
    bool lastFlag = false;
    for (const Step& step : seq.steps) {
        if (step.ifFlag && !lastFlag) continue;
        DocxDocument& onTitle = main.sheet(kTitleSheet);
        switch (step.kind) {
        case StepKind::Flag:
            try {
                lastFlag = MarkSheetFlag(onTitle, step.flag, step.marker, step.countKind);
            } catch (const VbError& e) {
                LogError(kTag, e, LogMode::Write);
                lastFlag = false;
            }
            break;
        case StepKind::OfficialsCount: {
            QString n = declaredCount(AppendixKind::Official);
            if (n.isEmpty()) n = declaredCount(AppendixKind::ManagingCompany);
            ReplaceMarker(onTitle, n, step.marker, true);
            break;
        }
        case StepKind::Sheets:
            if (!PrintSheets(main, step)) return false;
            break;
        case StepKind::OkvedPair:
            if (!PrintOkvedPair(main, step.templateName, step.template2)) return false;
            break;
        }
    }
    caption(QStringLiteral("Очистка документа..."));
    main.clearMarkers();  // ClearMarkers: every marker left unfilled is emptied
    caption(QStringLiteral("Документ сформирован..."));
    return true;
}

void showPlain(const QString& text) {
    seams::messageBox({app::kTitle, text, seams::Buttons::Ok, seams::Icon::None});
}

}  // namespace

QString TemplateFolder() { return PathJoin(app::dir(), QStringLiteral("_doc_")); }

QString PrintFilePath(const QString& titleTemplate, long idReg) {
    QString base = titleTemplate;
    if (base.endsWith(QLatin1String(".docx"), Qt::CaseInsensitive)) base.chop(5);
    return PathJoin(ProgramSettings().SavePath, base + QLatin1Char('_') + QString::number(idReg) +
                                                    QStringLiteral(".docx"));
}

bool BuildPrint(long idReg, DocxDocument& out, QString& titleTemplate, const PrintProgress& progress) {
    seams::BusyCursor busy;
    Runner runner(progress);
    return runner.run(idReg, out, titleTemplate);
}

bool PrintToWord(long idReg, const PrintProgress& progress) {
    seams::BusyCursor busy;
    DocxDocument doc;
    QString titleTemplate;
    {
        Runner runner(progress);
        if (!runner.run(idReg, doc, titleTemplate)) return false;
    }
    const QString path = PrintFilePath(titleTemplate, idReg);
    QDir().mkpath(ProgramSettings().SavePath);
    QString why;
    if (!doc.save(path, &why)) {
        MsgLog(kTag + QStringLiteral(": ") + why, LogMode::Write);
        showPlain(QStringLiteral("Не удалось записать документ в файл ") + QDir::toNativeSeparators(path) +
                  QStringLiteral("."));
        return false;
    }
    if (!seams::openWithDesktop(path)) {
        MsgLog(kTag + QStringLiteral(": не открыт файл ") + path, LogMode::Write);
        showPlain(QStringLiteral("Документ записан в файл ") + QDir::toNativeSeparators(path) +
                  QStringLiteral(", но открыть его не удалось. Откройте файл в текстовом редакторе."));
    }
    return true;
}

}  // namespace tolva
