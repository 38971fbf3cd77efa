#pragma once
// The input form of the cessation of a legal entity joined to another (100012, 100021,
// 100027) and of the forming of a liquidation commission (100011): the entity as the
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
};

// The design of the window: its controls, lists, checks and step orders.
const FormDesign& CessationFormDesign();

}  // namespace tolva
