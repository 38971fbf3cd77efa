#include "shell/FormDispatcher.h"

#include <vector>

#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "data/Kinds.h"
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
    using namespace RegistrationKind;
    return {
        {"Vx_P11001", {Founding, Transformation, Merger, Division, SpinOff, EarlierRegistered},
         [] { CreationForm::Run(); }},
        {"vx_P14001", {CharterChange, DataChange, ChangeNotice, ErrorCorrection}, [] { ChangeForm::Run(); }},
        {"vx_P15001",
         {LiquidationDecision, InterimBalance, Liquidation, CourtLiquidation, LiquidationCancel,
          AssociationLiquidationDecision, AssociationLiquidation, AssociationCourtLiquidation,
          AssociationLiquidationCancel, ReligiousLiquidationDecision, ReligiousLiquidation,
          ReligiousCourtLiquidation, ReligiousLiquidationCancel},
         [] { LiquidationForm::Run(); }},
        {"vx_P16003", {LiquidationCommission, JoiningCessation, MergerCessation, JoinedCessation},
         [] { CessationForm::Run(); }},
        {"vx_FermHoz",
         {FarmHeadEntrepreneur, FarmLiquidation, StateEnterpriseLiquidation, MunicipalEnterpriseLiquidation},
         [] { FarmHouseholdForm::Run(); }},
        {"vx_LikvSud",
         {Bankruptcy, BankruptcyLiquidation, BankruptcyStopped, CourtDecision, CourtDecisionLiquidation,
          AssociationBan, ReligiousBan, InvalidRegistration},
         [] { CourtLiquidationForm::Run(); }},
        {"vx_PO_1", {Association, Religious}, [] { AssociationForm::Run(); }},
        {"vx_PO_2", {AssociationChange, ReligiousChange}, [] { AssociationChangeForm::Run(); }},
        {"vx_701101", {InvalidRecords}, [] { InvalidRecordsForm::Run(); }},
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
