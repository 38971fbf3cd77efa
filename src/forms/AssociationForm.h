#pragma once
// The input form of the registration of a public association (RegistrationKind::
// Association) and of a religious organisation (Religious): its names, address, aims, founding date, sphere of
// activity and the declared numbers of founders, applicants, officials, documents and
// kinds of activity.
#include "formkit/InputForm.h"

namespace tolva {

class AssociationForm : public InputForm {
    Q_OBJECT
public:
    explicit AssociationForm(QWidget* parent = nullptr);

    // Opens the form on the current document and returns when it has been closed.
    static void Run();

    enum Entry {
        kAddress = 0, kFounderEntities = 1, kFounderPersons = 2, kApplicants = 3, kOfficials = 4, kDocuments = 5,
        kActivities = 6
    };
    // The boxes (array Text1). A count row's entered box follows its declared box.
    enum Box {
        kOpfCode = 0, kFullName = 1, kShortName = 2, kBriefName = 3, kPeoplesName = 4, kPeoplesLang = 5,
        kForeignName = 6, kForeignLang = 7, kAims = 8, kFoundingDate = 9, kFounderEntitiesDeclared = 10,
        kFounderEntitiesEntered = 11, kFounderPersonsDeclared = 12, kFounderPersonsEntered = 13,
        kApplicantsDeclared = 14, kApplicantsEntered = 15, kOfficialsDeclared = 16, kOfficialsEntered = 17,
        kDocumentsDeclared = 18, kDocumentsEntered = 19, kSphere = 20, kActivitiesDeclared = 21,
        kActivitiesEntered = 22
    };
    enum Combo { kOpfCombo = 0, kPeoplesLangCombo = 1, kForeignLangCombo = 2 };
    enum Picker { kFoundingDatePicker = 0 };
    // The captions (array Label1).
    enum CaptionLabel {
        kOpfCaption = 0, kNameHeading = 1, kFullNameCaption = 2, kShortNameCaption = 3, kBriefNameCaption = 4,
        kPeoplesNameCaption = 5, kPeoplesLangCaption = 6, kForeignNameCaption = 7, kForeignLangCaption = 8,
        kAddressCaption = 9, kAimsCaption = 10, kFoundingDateCaption = 11, kFoundersHeading = 12,
        kFounderEntitiesCaption = 13, kFounderPersonsCaption = 15, kApplicantsCaption = 17, kOfficialsCaption = 19,
        kDocumentsCaption = 21, kSphereCaption = 23, kActivitiesCaption = 24
    };

    // A founding date of today or later asks whether to correct it; Yes ends the check.
    bool AskFoundingDate();
};

const FormDesign& AssociationFormDesign();

}  // namespace tolva
