#pragma once
// The input form of the cessation of a legal entity joined to another (RegistrationKind::
// JoiningCessation, MergerCessation, JoinedCessation) and of the forming of a liquidation
// commission (LiquidationCommission): the entity as the
// register holds it, the applicant, the entity it is joined to or the head of the
// commission, and the documents handed in.
#include "formkit/InputForm.h"

namespace tolva {

class CessationForm : public InputForm {
    Q_OBJECT
public:
    explicit CessationForm(QWidget* parent = nullptr);

    // Opens the form on the current document and returns when it has been closed.
    static void Run();

    // The buttons the code refers to: look-ups (Command1) and entry buttons (Command).
    enum LookupButtonIndex { kRegOrg = 0, kSearchByOgrn = 1, kFirstRecordRegOrg = 2, kSearchByInn = 3 };
    enum EntryButtonIndex { kAddress = 0, kApplicant = 1, kJoinedTo = 2, kDocuments = 3, kCommissionHead = 4 };
    // The boxes (array Text1); kFirstRecordRegOrg* are the first record's authority.
    enum Box {
        kRegOrgName = 0, kRegOrgId = 1, kRegOrgCode = 2, kOpfCode = 3, kFullName = 4, kOgrn = 5, kRegDate = 6,
        kInn = 7, kKpp = 8, kDocumentsDeclared = 9, kDocumentsEntered = 10, kFirstRecordRegOrgName = 11,
        kFirstRecordRegOrgId = 12
    };
    enum Combo { kOpfCombo = 0 };
    enum Picker { kRegDatePicker = 0 };
    // The captions (array Label1).
    enum CaptionLabel {
        kOpfCaption = 3, kFullNameCaption = 4, kOgrnCaption = 5, kRegDateCaption = 6, kInnKppCaption = 7,
        kAddressCaption = 8, kApplicantCaption = 9, kJoinedToCaption = 10, kDocumentsCaption = 11,
        kDocumentsCount = 12, kDocumentsEnteredCount = 13, kCommissionHeadCaption = 14,
        kFirstRecordRegOrgCaption = 15
    };
};

// The design of the window: its controls, lists, checks and step orders.
const FormDesign& CessationFormDesign();

}  // namespace tolva
