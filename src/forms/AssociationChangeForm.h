#pragma once
// The input form of the registration of changes to the charter of a public
// association (200007) or of a religious organisation (210007): the organisation's
// identification, the sections the changes also concern (ticked by the user), the
// congress date, the aims, and the applicants and documents.
#include "formkit/InputForm.h"

namespace tolva {

class AssociationChangeForm : public InputForm {
    Q_OBJECT
public:
    explicit AssociationChangeForm(QWidget* parent = nullptr);

    // Opens the form on the current document and returns when it has been closed.
    static void Run();

    enum Lookup { kSearchByOgrn = 0, kRegOrg = 1, kSearchByInn = 2 };
    enum Entry {
        kNames = 0, kLocation = 1, kManager = 2, kApplicants = 3, kDocuments = 4, kBranches = 5, kOffices = 6,
        kActivities = 7
    };
    // The check boxes are numbered as the sections they flag.
    enum Section { kNameFlag = 0, kAddressFlag = 1, kOfficialsFlag = 4, kBranchesFlag = 13, kOfficesFlag = 14,
                   kActivitiesFlag = 15 };

    // The window's caption names the kind's form.
    void SetKindCaption();
};

const FormDesign& AssociationChangeFormDesign();

}  // namespace tolva
