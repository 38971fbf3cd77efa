#pragma once
// The input form of the liquidation of a farm household (100062) and of a unitary
// enterprise (100063 to 100065): the entity's identification, for 100062 the head's
// registration as an individual entrepreneur, the applicant and the documents.
#include "formkit/InputForm.h"

namespace tolva {

class FarmHouseholdForm : public InputForm {
    Q_OBJECT
public:
    explicit FarmHouseholdForm(QWidget* parent = nullptr);

    // Opens the form on the current document and returns when it has been closed.
    static void Run();

    enum Lookup { kRegOrg = 0, kSearchByOgrn = 1, kFirstRegOrg = 2, kSearchByInn = 3 };
    enum Entry { kApplicant = 0, kDocuments = 1 };

    // A pre-save check that warns and lets the check go on.
    void WarnAuthorityMissing();
};

const FormDesign& FarmHouseholdFormDesign();

}  // namespace tolva
