#pragma once
// The input form of the liquidation notices and registrations of a legal entity
// (RegistrationKind::LiquidationDecision, InterimBalance, Liquidation, CourtLiquidation,
// LiquidationCancel) and of their sister kinds for public associations (Association...)
// and religious organisations (Religious...): the entity being
// liquidated, the way of liquidation where the kind has one, the applicant, the
// documents submitted and the officials.
#include "formkit/InputForm.h"

namespace tolva {

class LiquidationForm : public InputForm {
    Q_OBJECT
public:
    explicit LiquidationForm(QWidget* parent = nullptr);

    // Opens the form on the current document and returns when it has been closed.
    static void Run();

    // The buttons the code refers to: look-ups (Command1) and entry buttons (Command).
    enum LookupButtonIndex { kRegOrg = 0, kSearchByOgrn = 1, kFirstRecordRegOrg = 2, kSearchByInn = 3 };
    enum EntryButtonIndex { kApplicant = 0, kDocuments = 1, kOfficials = 2 };
    // The boxes (array Text1); kFirstRecordRegOrg* are the first record's authority.
    enum Box {
        kRegOrgName = 0, kRegOrgId = 1, kRegOrgCode = 2, kOpfCode = 3, kFullName = 4, kOgrn = 5, kRegDate = 6,
        kFirstRecordRegOrgName = 7, kFirstRecordRegOrgId = 8, kInn = 9, kKpp = 10, kArticle = 11, kLaw = 12,
        kDocumentsDeclared = 13, kDocumentsEntered = 14, kOfficialsDeclared = 15, kOfficialsEntered = 16
    };
    enum Combo { kOpfCombo = 0 };
    enum Picker { kRegDatePicker = 0 };
    // The ways of liquidation (array Option1).
    enum Way { kByDecision = 0, kByCourt = 1 };
    // The captions (array Label1).
    enum CaptionLabel {
        kRegOrgCaption = 0, kNameHeading = 2, kOpfCaption = 3, kFullNameCaption = 4, kFirstRecordHeading = 5,
        kOgrnCaption = 6, kRegDateCaption = 7, kFirstRecordRegOrgCaption = 8, kInnKppCaption = 9,
        kWayCaption = 10, kArticleCaption = 11, kLawCaption = 12, kArticleNote = 13, kApplicantCaption = 14,
        kDocumentsCaption = 15, kOfficialsCaption = 17
    };
};

// The design of the window: its controls, lists, checks and step orders.
const FormDesign& LiquidationFormDesign();

}  // namespace tolva
