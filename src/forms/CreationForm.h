#pragma once
// The input form of the applications for the registration of a legal entity being
// created: by founding (RegistrationKind::Founding), by reorganisation (Transformation,
// Merger, Division, SpinOff) and one registered before 1 July 2002 (EarlierRegistered).
#include "formkit/InputForm.h"

namespace tolva {

class CreationForm : public InputForm {
    Q_OBJECT
public:
    explicit CreationForm(QWidget* parent = nullptr);

    // Opens the form on the current document and returns when it has been closed.
    static void Run();

    // The buttons (array Command1): the authority's look-up and the entry buttons.
    enum Button {
        kRegOrg = 0, kAddress = 1, kEarlierRegistration = 2, kFounderEntities = 3, kFounderPersons = 4,
        kRegisterHolder = 5, kReorganised = 6, kCapital = 7, kBranches = 8, kRepresentations = 9, kPersons = 10,
        kCompany = 11, kFarmHousehold = 12, kActivities = 13, kApplicant = 14, kDocuments = 15
    };
    // The boxes (array Text1). A count row's entered box follows its declared box.
    enum Box {
        kRegOrgName = 0, kRegOrgId = 1, kRegOrgCode = 2, kOpfCode = 3, kFullName = 4, kShortName = 5,
        kFirmName = 6, kPeoplesName = 7, kPeoplesLang = 8, kForeignName = 9, kForeignLang = 10,
        kFounderEntitiesDeclared = 11, kFounderEntitiesEntered = 12, kFounderPersonsDeclared = 13,
        kFounderPersonsEntered = 14, kReorganisedDeclared = 15, kReorganisedEntered = 16,
        kBranchesDeclared = 17, kBranchesEntered = 18, kRepresentationsDeclared = 19,
        kRepresentationsEntered = 20, kOfficialsDeclared = 21, kOfficialsEntered = 22,
        kActivitiesDeclared = 23, kActivitiesEntered = 24, kDocumentsDeclared = 25, kDocumentsEntered = 26,
        kCreatedCount = 27
    };
    // The combos (array Combo1).
    enum Combo { kOpfCombo = 0, kPeoplesLangCombo = 1, kForeignLangCombo = 2 };
    // The captions (array Label1) the checks and the layout refer to.
    enum CaptionLabel {
        kOpfCaption = 2, kFullNameCaption = 3, kPeoplesLangCaption = 7, kForeignLangCaption = 9,
        kAddressCaption = 10, kEarlierRegistrationCaption = 11, kFounderEntitiesCaption = 13,
        kFounderPersonsCaption = 15, kRegisterHolderCaption = 17, kReorgFormCaption = 18,
        kReorganisedCaption = 19, kReorganisedEnteredCaption = 20, kCapitalCaption = 21,
        kDivisionsCaption = 22, kBranchesCaption = 23, kRepresentationsCaption = 25, kOfficialsCaption = 27,
        kFarmHouseholdCaption = 29, kActivitiesCaption = 30, kApplicantCaption = 32, kDocumentsCaption = 33,
        kCreatedCaption = 35
    };

    // For the reorganisations the option of the kind is chosen and the other three disabled.
    void SelectReorgForm(short index);

    // Hooks of the form's steps.
    void SelectReorgFormOfKind();
    // The acting persons' entered box shows the managing company's count when no
    // natural persons are entered.
    void ShowManagingCompanyCount();
};

// The design of the window: its controls, lists, checks and step orders.
const FormDesign& CreationFormDesign();

}  // namespace tolva
