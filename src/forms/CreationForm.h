#pragma once
// The input form of the applications for the registration of a legal entity being
// created: by founding (100001), by reorganisation (100002 transformation, 100003
// merger, 100004 division, 100005 separation) and one registered before 1 July 2002
// (100006).
#include "formkit/InputForm.h"

namespace tolva {

class CreationForm : public InputForm {
    Q_OBJECT
public:
    explicit CreationForm(QWidget* parent = nullptr);

    // Opens the form on the current document and returns when it has been closed.
    static void Run();

    // The buttons and boxes the code refers to.
    enum Button { kRegOrg = 0, kAddress = 1, kEarlierRegistration = 2, kReorganised = 6, kPersons = 10, kCompany = 11 };

    // For 100002 to 100005 the option of the kind is chosen and the other three disabled.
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
