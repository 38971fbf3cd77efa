#pragma once
// "Выбор регистрирующего органа": a region, then one of the region's registering
// authorities in force on a date; the caller's name, id and code boxes get the
// choice on "OK" only.
#include <QDate>

#include "platform/Form.h"

namespace tolva {

class AuthorityPicker : public vb::Form {
    Q_OBJECT
public:
    // The caller's boxes: NazIdKod names three positions of Txt joined by "|", the
    // name box, the id box and the code box; "*" stands for a box the caller lacks.
    // The id box supplies the authority handed in. The authorities listed are
    // those in force on DtAct (a null or invalid date: today). On "OK" every given
    // box gets the authority's name (NAIMK, else NAIM), IdSPRO or KOD; "Отмена" and
    // the close box write nothing. Callers: "0|1|2", "7|8|*", "30|31|*", "11|12|*",
    // "4|5|*" with today, "3|4|*" with the earlier registration's date.
    static void GetRegOrg(vb::ControlArray<vb::TextBox>& Txt, const QString& NazIdKod, QDate DtAct);

    // The three positions of NazIdKod, and the hidden boxes the choice is kept in
    // until "OK" (Vixod).
    enum Returned { kName = 0, kId = 1, kCode = 2 };
    static constexpr int kReturned = 3;

    // The window as GetRegOrg shows it: the regions listed, nothing chosen.
    AuthorityPicker(QDate date, QWidget* parent = nullptr);

    // Chooses the region and the authority of the id in Vxod (Activate).
    void Preselect();
    // Fills the authority list of the chosen region on the date.
    void LoadAuthorities();
    // "OK": refused while no authority is chosen.
    void Confirm();
    bool Result() const { return result_; }

    vb::Label* Label1 = nullptr;
    vb::Label* Label2 = nullptr;
    vb::ComboBox* Combo1 = nullptr;
    vb::ComboBox* Combo2 = nullptr;
    vb::CommandButton* Command1 = nullptr;
    vb::CommandButton* Command2 = nullptr;
    vb::TextBox* Vxod = nullptr;
    vb::ControlArray<vb::TextBox> Vixod{"Vixod"};

private:
    void fillList(long regionCode);
    void regionChosen();
    void authorityChosen();

    QDate date_;
    bool busy_ = false;
    bool result_ = false;
};

}  // namespace tolva
