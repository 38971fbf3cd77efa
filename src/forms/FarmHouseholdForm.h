#pragma once
// The input form of the liquidation of a farm household (RegistrationKind::
// FarmHeadEntrepreneur) and of a unitary enterprise (FarmLiquidation to
// MunicipalEnterpriseLiquidation): the entity's identification, for the farm household
// the head's registration as an individual entrepreneur, the applicant and the documents.
#include "formkit/InputForm.h"

namespace tolva {

class FarmHouseholdForm : public InputForm {
    Q_OBJECT
public:
    explicit FarmHouseholdForm(QWidget* parent = nullptr);

    // Opens the form on the current document and returns when it has been closed.
    static void Run();

    enum Lookup { kRegOrg = 0, kSearchByOgrn = 1, kFirstRegOrg = 2, kSearchByInn = 3 };
    enum Entry { kApplicant = 0, kDocuments = 1 };
    // The boxes (array Text1); kFirstRegOrg* are the first record's authority, kHead*
    // the head's registration as an entrepreneur.
    enum Box {
        kRegOrgName = 0, kRegOrgId = 1, kRegOrgCode = 2, kOpfCode = 3, kFullName = 4, kOgrn = 5, kRegDate = 6,
        kFirstRegOrgName = 7, kFirstRegOrgId = 8, kInn = 9, kKpp = 10, kHeadRegNumber = 11, kHeadRegDate = 12,
        kDocumentsDeclared = 13, kDocumentsEntered = 14
    };
    enum Combo { kOpfCombo = 0 };
    enum Picker { kRegDatePicker = 0, kHeadRegDatePicker = 1 };
    // The captions (array Label1).
    enum CaptionLabel {
        kRegOrgCaption = 0, kOpfCaption = 3, kFullNameCaption = 4, kOgrnCaption = 6, kRegDateCaption = 7,
        kFirstRegOrgCaption = 8, kInnKppCaption = 9, kHeadCaption = 10, kHeadRegNumberCaption = 11,
        kHeadRegDateCaption = 12, kApplicantCaption = 14, kDocumentsCaption = 15, kDocumentsEnteredCount = 16
    };

    // A pre-save check that warns and lets the check go on.
    void WarnAuthorityMissing();
};

const FormDesign& FarmHouseholdFormDesign();

}  // namespace tolva
