#include "formkit/SaveCommand.h"

#include "formkit/ControlHelpers.h"
#include "data/FieldValues.h"
#include "data/Kinds.h"
#include "formkit/RecordMapping.h"
#include "formkit/SheetBookkeeping.h"
#include "formkit/MessageBoxes.h"
#include "platform/VbString.h"

namespace tolva {

namespace {

struct PrilTable {
    long kind;
    const char* table;
    const char* kindField;
};

const PrilTable kPrilTables[] = {
    {AppendixKind::LocationPerson, "VxodFl", "VidFl"},
    {AppendixKind::FounderPerson, "VxodFl", "VidFl"},
    {AppendixKind::Official, "VxodFl", "VidFl"},
    {AppendixKind::Applicant, "VxodFl", "VidFl"},
    {AppendixKind::OtherApplicant, "VxodFl", "VidFl"},
    {AppendixKind::FarmHousehold, "VxodFl", "VidFl"},
    {AppendixKind::FounderEntity, "VxodUl", "VidUl"},
    {AppendixKind::CeasingEntity, "VxodUl", "VidUl"},
    {AppendixKind::JoinedToEntity, "VxodUl", "VidUl"},
    {AppendixKind::RegisterHolder, "VxodUl", "VidUl"},
    {AppendixKind::ManagingCompany, "VxodUl", "VidUl"},
    {AppendixKind::Document, "VxodGdok", ""},
    {AppendixKind::Branch, "VxodFil", "VidPodr"},
    {AppendixKind::Representation, "VxodFil", "VidPodr"},
    {AppendixKind::Activity, "VxodOKVED", ""},
    {AppendixKind::Names, "VxodName", ""},
    {AppendixKind::EarlierRegistration, "VxodSved", ""},
    {AppendixKind::Capital, "VxodCapit", ""},
};

const PrilTable* find(long kind) {
    for (const PrilTable& t : kPrilTables)
        if (t.kind == kind) return &t;
    return nullptr;
}

}  // namespace

void SetupSaveMenu(vb::ControlArray<vb::CommandButton>& saveCommands) {
    saveCommands(kSaveCommand).setCaption(QStringLiteral("   &Сохранить   "));
    if (vb::CommandButton* second = saveCommands.at(kSecondSaveCommand)) second->setVisible(false);
}

void SaveDoneMessage(bool) { ShowPlain(QStringLiteral("Информация сохранена.")); }

QString SostRegCode(bool) { return QString::number(RegistrationState::SavedTemporarily); }

QDate NewFormsDate() { return QDate(2004, 1, 1); }

QString GetPrilTable(long kind) {
    const PrilTable* t = find(kind);
    return t ? QString::fromLatin1(t->table) : QString();
}

QString GetPrilKindField(long kind) {
    const PrilTable* t = find(kind);
    return t ? QString::fromLatin1(t->kindField) : QString();
}

void ShowPrilCounts(vb::ControlArray<vb::TextBox>& texts, const QString& posList, int parity,
                    const QVector<long>& kinds) {
    const PositionList boxes = PosListOf(posList, QStringLiteral("[KEP_PRILS.ShowPrilCounts]"));
    for (int i = 0; i < boxes.size(); ++i) {
        if (parity >= 0 && i % 2 != parity) continue;
        if (i / 2 >= kinds.size()) break;
        texts(boxes[i]).setText(ReadPrilCount(kinds[i / 2], i % 2 == 0));
    }
}

bool SavePrilCounts(vb::ControlArray<vb::TextBox>& texts, const QString& posList, const QVector<long>& kinds) {
    const PositionList boxes = PosListOf(posList, QStringLiteral("[KEP_PRILS.SavePrilCounts]"));
    bool ok = true;
    for (int i = 0; i < boxes.size() && i < kinds.size(); ++i) {
        const vb::TextBox& box = texts(boxes[i]);
        if (!box.Visible()) continue;
        const double value = Val(box.Text());
        if (value > 32767 || value < -32768) {
            // Storing a cut number would misstate the declared sheets: the save fails.
            ShowInfo(WarnTitle, QStringLiteral("Неправильно указано количество приложений: ") + box.Text());
            ok = false;
            continue;
        }
        if (!WritePrilCount(kinds[i], static_cast<short>(value), true)) ok = false;
    }
    return ok;
}

void MarkPrilButtons(vb::ControlArray<vb::CommandButton>& buttons, const QString& posList,
                     const QVector<long>& kinds) {
    const PositionList list = PosListOf(posList, QStringLiteral("[KEP_PRILS.MarkPrilButtons]"));
    for (int i = 0; i < list.size() && i < kinds.size(); ++i) MarkPrilButton(&buttons(list[i]), kinds[i]);
}

}  // namespace tolva
