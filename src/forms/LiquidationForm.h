#pragma once
// The input form of the liquidation notices and registrations of a legal entity
// (100010, 100013, 100018, 100019, 100026) and of their sister kinds for public
// associations (2000xx) and religious organisations (2100xx): the entity being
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
};

// The design of the window: its controls, lists, checks and step orders.
const FormDesign& LiquidationFormDesign();

}  // namespace tolva
