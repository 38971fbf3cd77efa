#include "formkit/Editability.h"

#include <QApplication>
#include <QPalette>

#include "formkit/ControlHelpers.h"
#include "data/CurrentDocument.h"
#include "platform/VbString.h"

namespace tolva {

bool TakesBackground(const QString& controlName) {
    return controlName.contains(QLatin1String("text"), Qt::CaseInsensitive) ||
           controlName.contains(QLatin1String("comb"), Qt::CaseInsensitive);
}

namespace {

void enableOne(vb::Control& c, bool editable, long back) {
    if (!FollowsEditable(c)) return;
    c.setEnabled(editable);
    if (TakesBackground(c.Name())) c.setBackColor(back);
}

}  // namespace

long EditableBack() { return vb::colorToBgr(QApplication::palette().color(QPalette::Base)); }

void EnableControls(const EditableControls& controls, bool editable, bool /*perElement*/) {
    const long back = editable ? EditableBack() : kNotEditableBack;
    for (vb::ControlArrayBase* array : controls) {
        if (!array) continue;
        for (int i : array->indices())
            if (vb::Control* c = array->item(i)) enableOne(*c, editable, back);
    }
}

void EnableControls(const std::vector<vb::Control*>& controls, bool editable) {
    const long back = editable ? EditableBack() : kNotEditableBack;
    for (vb::Control* c : controls)
        if (c) enableOne(*c, editable, back);
}

void SetCheckButton(vb::TextBox& /*codeBox*/, vb::CommandButton& button) {
    if (!CurrentDocument().DocEditable) return;
    button.setVisible(false);
}

void EnableByCombo(vb::ComboBox& combo, vb::ControlArrayBase& array, const QString& posList,
                   vb::Control* extra) {
    if (!combo.Enabled()) return;
    std::vector<vb::Control*> targets;
    for (int i : PosListOf(posList, QStringLiteral("[KEP_FormFunc.EnableByCombo]")))
        if (vb::Control* c = array.item(i)) targets.push_back(c);
    if (extra) targets.push_back(extra);
    EnableControls(targets, combo.ListIndex() > 0);
}

void EnableByCombo(vb::ComboBox& combo, vb::Control& control, vb::Control* extra) {
    if (!combo.Enabled()) return;
    std::vector<vb::Control*> targets{&control};
    if (extra) targets.push_back(extra);
    EnableControls(targets, combo.ListIndex() > 0);
}

}  // namespace tolva
