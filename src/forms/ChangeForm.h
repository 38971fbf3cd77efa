#pragma once
// The input form of the applications for changes to a registered legal entity:
// changes to its constituent documents (RegistrationKind::CharterChange), to its data
// without such changes (DataChange), notice of changes to its constituent documents
// (ChangeNotice) and the correction of errors made in an earlier application
// (ErrorCorrection).
#include "formkit/InputForm.h"

namespace tolva {

class ChangeForm : public InputForm {
    Q_OBJECT
public:
    explicit ChangeForm(QWidget* parent = nullptr);

    // Opens the form on the current document and returns when it has been closed.
    static void Run();

    // The entry buttons (array Command).
    enum Button {
        kAddress = 0, kNames = 1, kPersons = 2, kCompany = 3, kFoundersUl = 4, kFoundersFl = 5,
        kRegisterHolder = 6, kCapital = 7, kEarlierRegistration = 8, kOtherApplicants = 9, kSuccession = 10,
        kBranches = 11, kRepresentations = 12, kActivities = 13, kApplicant = 14, kDocuments = 15
    };
    // The look-up buttons (array Command1); kOldRegOrg chooses the older layout's second authority.
    enum Lookup { kRegOrg = 0, kSearchByOgrn = 1, kSearchByInn = 2, kOldRegOrg = 4 };
    // The boxes (array Text1). A count row's entered box follows its declared box.
    enum Box {
        kRegOrgName = 0, kRegOrgId = 1, kRegOrgCode = 2, kOpfCode = 3, kFullName = 4, kOgrn = 5, kRegDate = 6,
        kInn = 7, kKpp = 8, kRecordNumber = 9, kOfficialsDeclared = 10, kOfficialsEntered = 11,
        kFoundersUlDeclared = 12, kFoundersUlEntered = 13, kFoundersFlDeclared = 14, kFoundersFlEntered = 15,
        kOtherApplicantsDeclared = 16, kOtherApplicantsEntered = 17, kSuccessionDeclared = 18,
        kSuccessionEntered = 19, kBranchesDeclared = 20, kBranchesEntered = 21, kRepresentationsDeclared = 22,
        kRepresentationsEntered = 23, kActivitiesDeclared = 24, kActivitiesEntered = 25, kArticle = 26, kLaw = 27,
        kDocumentsDeclared = 28, kDocumentsEntered = 29, kOldRegOrgName = 30, kOldRegOrgId = 31,
        kRecordNumberCode = 32
    };
    // The combos (array Combo1): the legal form, the number of the erroneous record.
    enum Combo { kOpfCombo = 0, kRecordNumberCombo = 1 };
    enum Picker { kRegDatePicker = 0 };
    // The change flags (array check); kFoundersUlAbsent and kFoundersFlAbsent are the
    // founders' rows' "absent" flags.
    enum Flag {
        kNamesFlag = 0, kAddressFlag = 1, kCapitalFlag = 2, kOtherFlag = 3, kOfficialsFlag = 4,
        kFoundersUlFlag = 5, kFoundersFlFlag = 6, kFoundersUlAbsent = 7, kFoundersFlAbsent = 8,
        kRegisterHolderFlag = 9, kEarlierRegistrationFlag = 10, kOtherApplicantsFlag = 11, kSuccessionFlag = 12,
        kBranchesFlag = 13, kRepresentationsFlag = 14, kActivitiesFlag = 15
    };
    // The captions (array Label1). A count row's "Количество" caption is followed by
    // its ", введено".
    enum CaptionLabel {
        kOpfCaption = 3, kFullNameCaption = 4, kOgrnCaption = 5, kRegDateCaption = 6, kInnKppCaption = 7,
        kReasonCaption = 8, kRecordNumberCaption = 9, kChangesCaption = 10, kAddressCaption = 11,
        kNamesCaption = 12, kOfficialsCaption = 13, kOfficialsCount = 14, kFoundersUlCaption = 16,
        kFoundersUlCount = 17, kFoundersFlCaption = 19, kFoundersFlCount = 20, kRegisterHolderCaption = 22,
        kCapitalCaption = 23, kEarlierRegistrationCaption = 24, kOtherApplicantsCaption = 25,
        kSuccessionCaption = 28, kBranchesCaption = 31, kRepresentationsCaption = 34, kActivitiesCaption = 37,
        kOtherCaption = 40, kArticleCaption = 41, kLawCaption = 42, kApplicantCaption = 44,
        kDocumentsCaption = 45, kDocumentsCount = 46, kDocumentsEnteredCount = 47, kOldRegOrgCaption = 48
    };

    // The reason of the changes is fixed by the kind: reason n is chosen, the other
    // two disabled; the number row of the erroneous record shows for reason 2 only.
    void SelectReason(short n);

    // Hooks of the form's steps.
    void ChooseFormVersion();
    void SelectReasonOfKind();
    // The officials' entered box shows the managing company's count when no persons
    // are entered; a declared box disabled by its "absent" flag shows nothing.
    void LoadCounts();
};

// The design of the window: its controls, lists, checks and step orders.
const FormDesign& ChangeFormDesign();

}  // namespace tolva
