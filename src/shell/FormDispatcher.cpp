#include "shell/FormDispatcher.h"

#include <vector>

#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "formkit/MessageBoxes.h"
#include "forms/AssociationChangeForm.h"
#include "forms/AssociationForm.h"
#include "forms/CessationForm.h"
#include "forms/ChangeForm.h"
#include "forms/CourtLiquidationForm.h"
#include "forms/CreationForm.h"
#include "forms/EntryTargets.h"
#include "forms/FarmHouseholdForm.h"
#include "forms/InvalidRecordsForm.h"
#include "forms/LiquidationForm.h"

namespace tolva {

namespace {

// One input form and the registration kinds it serves. A form is added by giving
// its start function here; until then its kinds are refused.
struct KindForm {
    const char* form;
    std::vector<long> kinds;
    FormStart start;
};

std::vector<KindForm> builtInForms() {
    return {
        {"Vx_P11001", {100001, 100002, 100003, 100004, 100005, 100006}, [] { CreationForm::Run(); }},
        {"vx_P14001", {100007, 100008, 100009, 100054}, [] { ChangeForm::Run(); }},
        {"vx_P15001",
         {100010, 100013, 100018, 100019, 100026, 200010, 200018, 200019, 200026, 210010, 210018, 210019, 210026},
         [] { LiquidationForm::Run(); }},
        {"vx_P16003", {100011, 100012, 100021, 100027}, [] { CessationForm::Run(); }},
        {"vx_FermHoz", {100062, 100063, 100064, 100065}, [] { FarmHouseholdForm::Run(); }},
        {"vx_LikvSud", {101010, 101019, 101026, 102010, 102019, 200062, 201063, 701001},
         [] { CourtLiquidationForm::Run(); }},
        {"vx_PO_1", {200001, 210001}, [] { AssociationForm::Run(); }},
        {"vx_PO_2", {200007, 210007}, [] { AssociationChangeForm::Run(); }},
        {"vx_701101", {701101}, [] { InvalidRecordsForm::Run(); }},
    };
}

std::map<long, FormStart>& table() {
    static std::map<long, FormStart> forms = [] {
        std::map<long, FormStart> m;
        for (const KindForm& f : builtInForms())
            if (f.start)
                for (long k : f.kinds) m[k] = f.start;
        return m;
    }();
    return forms;
}

}  // namespace

std::map<long, FormStart> KindFormTable() { return table(); }

void SetKindForm(long kind, FormStart start) {
    if (start) table()[kind] = std::move(start);
    else table().erase(kind);
}

FormDispatcher::FormDispatcher() { RegisterEntryTargets(); }

FormDispatcher::~FormDispatcher() { CloseConnection(ConnectionKind::Shared); }

void FormDispatcher::ChooseForm(long idReg) {
    if (!LoadContext(idReg)) return;
    const long kind = CurrentDocument().RegistrationKind;
    auto it = table().find(kind);
    if (it == table().end() || !it->second) {
        ShowPlain(QStringLiteral("Для данного вида регистрации нет входной формы. (") + QString::number(kind) +
                  QLatin1Char(')'));
        return;
    }
    const FormStart start = it->second;  // a copy: the form may change the table
    start();
}

}  // namespace tolva
