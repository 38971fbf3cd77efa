#pragma once
// The input form of the registration of a public association (200001) and of a
// religious organisation (210001): its names, address, aims, founding date, sphere of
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

    // A founding date of today or later asks whether to correct it; Yes ends the check.
    bool AskFoundingDate();
};

const FormDesign& AssociationFormDesign();

}  // namespace tolva
