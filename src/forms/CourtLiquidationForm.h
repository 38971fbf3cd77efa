#pragma once
// The input form of the registrations that follow a court's decision on a legal
// entity (bankruptcy and its proceedings, liquidation by a court, a registration
// declared invalid): the entity by its OGRN and full name, the managers, the
// documents submitted and the applicant.
#include "formkit/InputForm.h"

namespace tolva {

class CourtLiquidationForm : public InputForm {
    Q_OBJECT
public:
    explicit CourtLiquidationForm(QWidget* parent = nullptr);

    // Opens the form on the current document and returns when it has been closed.
    static void Run();

    // The search button (Command) and the entry buttons (Command1).
    enum LookupButtonIndex { kSearchByOgrn = 0 };
    enum EntryButtonIndex { kManagers = 0, kDocuments = 1, kApplicant = 2 };
    // The boxes (array Text1) and their captions (array Label1).
    enum Box {
        kOgrn = 0, kFullName = 1, kManagersDeclared = 2, kManagersEntered = 3, kDocumentsDeclared = 4,
        kDocumentsEntered = 5
    };
    enum CaptionLabel { kOgrnCaption = 0, kFullNameCaption = 1, kManagersCaption = 2, kDocumentsCaption = 4,
                   kApplicantCaption = 6 };
};

// The design of the window: its controls, lists, checks and step orders.
const FormDesign& CourtLiquidationFormDesign();

}  // namespace tolva
