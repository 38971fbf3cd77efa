#pragma once
// The input form of an application to declare records of the register invalid
// (RegistrationKind::InvalidRecords): the entity's OGRN and name, its register records to choose from, and the
// documents submitted.
#include "formkit/InputForm.h"

namespace tolva {

class InvalidRecordsForm : public InputForm {
    Q_OBJECT
public:
    explicit InvalidRecordsForm(QWidget* parent = nullptr);

    // Opens the form on the current document and returns when it has been closed.
    static void Run();

    enum Button { kSearch = 0, kTickAll = 1, kUntickAll = 2, kInvert = 3 };
    enum ListColumn { kDate = 1, kKindName = 2, kRecordId = 3 };
    // The documents' entry button (array Command1).
    enum Entry { kDocuments = 0 };
    // The boxes (array Text1) and their captions (array Label1).
    enum Box { kOgrn = 0, kFullName = 1, kDocumentsDeclared = 2, kDocumentsEntered = 3 };
    enum CaptionLabel { kOgrnCaption = 0, kFullNameCaption = 1, kDocumentsCaption = 2, kDocumentsEnteredCount = 3 };

    // The register records to choose from: the one element of ListView1.
    enum RecordList { kRecords = 0 };
    vb::ListView& List() { return ListView1(kRecords); }

    // Hooks of the form's steps.
    void SetUpColumns();
    // The entity's register records into the list, none ticked.
    void SearchGRNz();
    // The stored list; false when it could not be read.
    bool ListRead();
    // Replaces the document's stored list by the list shown.
    bool ListWrite();
    // The last pre-save check: the chosen records, confirmed by the user.
    bool ConfirmChoice();

    void TickAll(int mode);  // 1 tick all, 0 untick all, -1 invert
};

const FormDesign& InvalidRecordsFormDesign();

}  // namespace tolva
