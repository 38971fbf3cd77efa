#pragma once
// The input form of the registration of changes to the charter of a public
// association (RegistrationKind::AssociationChange) or of a religious organisation
// (ReligiousChange): the organisation's
// identification, the sections the changes also concern (ticked by the user), the
// congress date, the aims, and the applicants and documents.
#include "formkit/InputForm.h"

namespace tolva {

class AssociationChangeForm : public InputForm {
    Q_OBJECT
public:
    explicit AssociationChangeForm(QWidget* parent = nullptr);

    // Opens the form on the current document and returns when it has been closed.
    static void Run();

    enum Lookup { kSearchByOgrn = 0, kRegOrg = 1, kSearchByInn = 2 };
    enum Entry {
        kNames = 0, kLocation = 1, kManager = 2, kApplicants = 3, kDocuments = 4, kBranches = 5, kOffices = 6,
        kActivities = 7
    };
    // The check boxes are numbered as the sections they flag.
    enum Section { kNameFlag = 0, kAddressFlag = 1, kOfficialsFlag = 4, kBranchesFlag = 13, kOfficesFlag = 14,
                   kActivitiesFlag = 15 };
    // The boxes (array Text1). A count row's entered box follows its declared box.
    enum Box {
        kOpfCode = 0, kFullName = 1, kOgrn = 2, kRegDate = 3, kRegOrgName = 4, kRegOrgId = 5, kInn = 6, kKpp = 7,
        kManagersDeclared = 8, kManagersEntered = 9, kCongressDate = 10, kAims = 11, kApplicantsDeclared = 12,
        kApplicantsEntered = 13, kDocumentsDeclared = 14, kDocumentsEntered = 15, kBranchesDeclared = 16,
        kBranchesEntered = 17, kOfficesDeclared = 18, kOfficesEntered = 19, kActivitiesDeclared = 20,
        kActivitiesEntered = 21
    };
    enum Combo { kOpfCombo = 0 };
    enum Picker { kRegDatePicker = 0, kCongressDatePicker = 1 };
    // The captions (array Label1). A row's "Количество" caption is followed by its
    // ", введено".
    enum CaptionLabel {
        kNameHeading = 0, kOpfCaption = 1, kFullNameCaption = 2, kFirstRecordHeading = 3, kOgrnCaption = 4,
        kRegDateCaption = 5, kRegOrgCaption = 6, kInnKppCaption = 7, kSectionsHeading = 8, kManagersCount = 9,
        kCongressDateCaption = 11, kAimsCaption = 12, kApplicantsCount = 13, kDocumentsCount = 15,
        kBranchesCount = 17, kOfficesCount = 19, kActivitiesCount = 21, kNamesCaption = 23, kLocationCaption = 24,
        kManagerCaption = 25, kBranchesCaption = 26, kOfficesCaption = 27, kActivitiesCaption = 28
    };

    // The window's caption names the kind's form.
    void SetKindCaption();
};

const FormDesign& AssociationChangeFormDesign();

}  // namespace tolva
