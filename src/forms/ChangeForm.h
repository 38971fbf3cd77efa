#pragma once
// The input form of the applications for changes to a registered legal entity:
// changes to its constituent documents (100007), to its data without such changes
// (100008), notice of changes to its constituent documents (100009) and the
// correction of errors made in an earlier application (100054).
#include "formkit/InputForm.h"

namespace tolva {

class ChangeForm : public InputForm {
    Q_OBJECT
public:
    explicit ChangeForm(QWidget* parent = nullptr);

    // Opens the form on the current document and returns when it has been closed.
    static void Run();

    // The entry buttons (array Command) the code refers to.
    enum Button { kPersons = 2, kCompany = 3, kFoundersUl = 4, kFoundersFl = 5, kApplicant = 14, kDocuments = 15 };
    // The look-up buttons (array Command1).
    enum Lookup { kRegOrg = 0, kSearchByOgrn = 1, kSearchByInn = 2 };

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
