#pragma once
// "Поиск физических лиц": a natural person already entered in any document found by
// surname, name, patronymic and INN, the matches paged through, and the one chosen
// with "Выбрать" copied into the caller's boxes. The matches are kept for the whole
// run of the program, from one showing of the window to the next.
#include <vector>

#include "formkit/BoxMapping.h"
#include "platform/Form.h"

namespace tolva {

// A person row of VxodFl.
struct PersonKey {
    long IdReg = 0;
    long VidFl = 0;
    long Num = 0;
};

// What the search keeps for the whole run: the matches at 1 .. count (index 0 is
// never used; the list grows in steps of 500), the position of the match shown
// (0 none), and the match taken with "Выбрать" (IdReg 0: none).
struct PersonMatches {
    std::vector<PersonKey> list;
    long count = 0;
    long position = 0;
    PersonKey chosen;
};

class PersonSearch : public vb::Form {
    Q_OBJECT
public:
    // Shows the window; when a person was chosen, copies that person's VxodFl row
    // into Txt by the position list TxtNums and the field list RsFields (paired
    // element by element, as RsToText pairs them). Divide is not read. The persons
    // sheet passes "0|-|2|4|-|17|23|-|30" with 25 fields, the location dialog
    // "2|-|18|24|-|29" with 23. The close box copies nothing.
    static void SearchFL(vb::ControlArray<vb::TextBox>& Txt, const QString& TxtNums, const QString& RsFields,
                         const QString& Divide = QStringLiteral("|"));
    // The program-wide matches.
    static PersonMatches& Matches();

    explicit PersonSearch(QWidget* parent = nullptr);

    // "Поиск".
    void Search();
    // Shows the match at the current position.
    void ShowVariant();
    // The arrows: the next and the previous match.
    void NextVariant();
    void PreviousVariant();
    // "Выбрать".
    void Choose();
    // Fills the name combo of a level: 0 surnames, 1 names, 2 patronymics.
    void LoadCombo(int level);

    static constexpr int kComboClosed = 345;
    static constexpr int kComboOpen = 1300;

    // The search boxes (Text2); the name combos (Combo1) lie over the first three, one
    // per level: surnames, names, patronymics.
    enum SearchBox { kSurnameSearch = 0, kNameSearch = 1, kPatronymicSearch = 2, kInnSearch = 3 };
    static constexpr int kNameLevels = 3;
    // The counters (Text3).
    enum Counter { kTotal = 0, kCurrent = 1 };
    // The display boxes of the match shown (Text1, from 1): the person, the identity
    // document, the address in Russia (the levels shown by name) and abroad.
    enum Shown {
        kSurname = 1, kName = 2, kPatronymic = 3, kInn = 4, kDocKind = 5, kSeries = 6, kNumber = 7, kIssueDate = 8,
        kIssuer = 9, kSubdivisionCode = 10, kIndex = 11, kRegion = 12, kDistrict = 13, kCity = 14, kSettlement = 15,
        kStreet = 16, kHouse = 17, kBuilding = 18, kFlat = 19, kCountry = 20, kForeignAddress = 21
    };
    // The match's row into the display boxes, and the names of its address's levels
    // (the columns of the names' query) over their ids.
    static const ListedMapping kShownRow;
    static const ListedMapping kAddressNames;

    vb::Frame* Frame1 = nullptr;
    vb::Frame* Frame2 = nullptr;
    vb::ControlArray<vb::Label> Label1{"Label1"};  // the search boxes' labels
    vb::ControlArray<vb::Label> Label2{"Label2"};  // the counters' labels
    vb::ControlArray<vb::Label> Label3{"Label3"};  // the display boxes' labels
    vb::ControlArray<vb::Label> Label4{"Label4"};  // the display's headings
    vb::ControlArray<vb::TextBox> Text1{"Text1"};
    vb::ControlArray<vb::TextBox> Text2{"Text2"};
    vb::ControlArray<vb::TextBox> Text3{"Text3"};
    vb::ControlArray<vb::ComboBox> Combo1{"Combo1"};
    vb::CheckBox* Check1 = nullptr;
    vb::CommandButton* CommandSearch = nullptr;
    vb::CommandButton* CommandChoise = nullptr;
    vb::UpDown* UpDown1 = nullptr;

private:
    void FillVariants(const QString& sql, const QVariantList& params);
    void ClearFields();
    void applyCheck();
    void comboGotFocus(int level);
    void page(bool up);

    bool shownHere_ = false;  // a match was shown in this showing
    bool syncing_ = false;
};

}  // namespace tolva
