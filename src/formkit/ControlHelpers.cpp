#include "formkit/ControlHelpers.h"

#include <QDate>

#include "data/Database.h"
#include "platform/Form.h"
#include "platform/HandlerGuard.h"
#include "platform/Seams.h"
#include "data/ProgramLog.h"
#include "platform/VbDate.h"
#include "platform/VbString.h"

namespace tolva {

namespace {

bool focusable(const vb::Control& c) {
    static const QStringList kinds = {"combobox", "textbox", "dtpicker", "optionbutton", "checkbox",
                                      "commandbutton"};
    return kinds.contains(c.typeName().toLower());
}

}  // namespace

void EnterToNext(vb::Form& window, int& keyCode) {
    if (keyCode != 13) return;
    vb::Control* active = window.ActiveControl();
    if (!active) return;
    const auto& all = window.allControls();
    const int n = static_cast<int>(all.size());
    for (int a = 1; a <= n; ++a) {
        for (vb::Control* c : all) {
            if (!focusable(*c) || c->TabIndex() != active->TabIndex() + a) continue;
            if (!c->Visible() || !c->Enabled()) continue;
            c->SetFocus();
            if (auto* t = dynamic_cast<vb::TextBox*>(c)) t->selectAll();
            return;
        }
    }
}

void SwapPair(vb::Control& a, vb::Control& b, int) {
    const int al = a.Left(), at = a.Top();
    a.setLeft(b.Left());
    a.setTop(b.Top());
    b.setLeft(al);
    b.setTop(at);
}

void SwapControls(int centred, vb::ControlArrayBase& controls) {
    const int last = controls.UBound();
    for (int i = 0; i + 1 <= last; i += 2) SwapPair(controls.control(i), controls.control(i + 1), centred);
}

void AlignTops(const vb::Control& control, vb::ControlArrayBase& controls) {
    for (int i : controls.indices()) controls.control(i).setTop(control.Top());
}

void BuildOptions(vb::ControlArray<vb::OptionButton>& options, const QString& captions,
                  const QString& codes, bool proportional) {
    const QStringList caps = captions.split(QLatin1Char('|'));
    const QStringList tags = codes.split(QLatin1Char('|'));
    for (int i = 0; i < caps.size(); ++i)
        if (!options.exists(i)) options.Load(i);
    vb::OptionButton& first = options(0);
    const int left0 = first.Left();
    const QWidget* host = first.parentWidget();
    const int w = static_cast<short>((host ? vb::toTwips(host->width()) : 0) - 200);
    const int count = options.Count();
    const int totalLen = static_cast<int>(captions.size());
    int prevLeft = left0, prevWidth = 0;
    int k = 0;
    for (int i : options.indices()) {
        vb::OptionButton& o = options(i);
        o.setVisible(true);
        o.setCaption(k < caps.size() ? caps[k] : QString());
        o.setTag(k < tags.size() ? tags[k] : QString());
        o.setValue(false);
        int width, left;
        if (proportional) {
            const int len = k < caps.size() ? static_cast<int>(caps[k].size()) : 0;
            width = (w - left0) * (len + 1) / (totalLen + 1) - 200;
            left = k == 0 ? left0 : prevLeft + prevWidth + 200;
        } else {
            width = (w - left0) / count - 200;
            left = left0 + (width + 200) * k;
        }
        o.setWidth(width);
        o.setLeft(left);
        prevLeft = left;
        prevWidth = width;
        ++k;
    }
    options(options.LBound()).setValue(true);
}

void TextToPicker(vb::TextBox& text, vb::DatePicker& picker) {
    // Any date the program reads from a typed text ("1.2.2003" as well as "01.02.2003").
    QDate typed;
    if (vb::readDate(text.Text(), typed, true)) {
        picker.setValue(typed);
        return;
    }
    const QDate today = seams::today();
    picker.setValue(today);
    text.setText(vb::formatDate(today));
}

void PrefixWithCombo(vb::TextBox& text, vb::ComboBox& combo) {
    if (!text.Enabled()) return;
    if (combo.ListIndex() <= 0) {
        combo.SetFocus();
        return;
    }
    const QString prefix = combo.Text();
    if (!text.Text().startsWith(prefix)) text.setText(prefix + QLatin1Char(' ') + text.Text());
    text.deselect();
    text.setCursorPosition(static_cast<int>(text.Text().size()));
    text.SetFocus();
}

void ComboToText(vb::ComboBox& combo, vb::TextBox& codeBox) {
    if (combo.ListIndex() >= 0) codeBox.setText(QString::number(combo.ItemData(combo.ListIndex())));
}

void ClearTexts(vb::ControlArray<vb::TextBox>& texts, const QString& posList) {
    if (posList.isEmpty()) {
        for (int i : texts.indices()) texts(i).setText(QString());
        return;
    }
    for (int i : PosListOf(posList, QStringLiteral("[KEP_FormFunc.ClearTexts]")))
        if (i != kNoBox) texts(i).setText(QString());
}

void OptionByTag(vb::ControlArray<vb::OptionButton>& options, vb::TextBox& codeBox) {
    if (!options(0).Visible()) return;
    bool matched = false;
    for (int i : options.indices()) {
        const bool on = options(i).Tag() == codeBox.Text();
        if (on && !matched) {
            options(i).setValue(true);
            matched = true;
        } else {
            options(i).setValue(false);
        }
    }
    if (!matched) options(0).setValue(true);
}

void SelectByCode(vb::ComboBox& combo, const QString& code, bool byText) {
    if (combo.ListCount() == 0) return;
    if (Val(code) < 0) {
        combo.setListIndex(-1);
        return;
    }
    // The first item is chosen first (its handling runs), then the match replaces it.
    combo.setListIndex(0);
    if (code.trimmed().isEmpty()) return;
    for (int i = 0; i < combo.ListCount(); ++i) {
        const bool match =
            byText ? combo.List(i) == code : static_cast<double>(combo.ItemData(i)) == Val(code);
        if (match) {
            if (i > 0) combo.setListIndex(i);
            return;
        }
    }
}

void ComboAutoComplete(vb::ComboBox& combo, int keyCode) {
    if (combo.Style() != 0 || combo.ListCount() == 0) return;
    static const int kIgnored[] = {8, 16, 17, 18, 20, 33, 34, 35, 36, 37, 38, 39, 40, 45, 46, 91, 144};
    for (int k : kIgnored)
        if (keyCode == k) return;
    if (keyCode == 27) {
        combo.setListIndex(0);
        return;
    }
    const QString typed = combo.Text();
    const int n = static_cast<int>(typed.size());
    for (int i = 0; i < combo.ListCount(); ++i) {
        const QString item = combo.List(i);
        if (item.left(n).compare(typed, Qt::CaseInsensitive) == 0) {
            combo.setListIndex(i);
            combo.setSelection(n, static_cast<int>(item.size()) - n);
            return;
        }
    }
}

void FillTexts(vb::ControlArray<vb::TextBox>& texts, const QString& posList, const QString& value) {
    for (int i : PosListOf(posList, QStringLiteral("[KEP_FormFunc.FillTexts]")))
        if (i != kNoBox) texts(i).setText(value);
}

void ColorTexts(vb::ControlArray<vb::TextBox>& texts, const QString& posList, long backColor,
                long foreColor) {
    for (int i : PosListOf(posList, QStringLiteral("[KEP_FormFunc.ColorTexts]"))) {
        if (i == kNoBox) continue;
        texts(i).setBackColor(backColor);
        texts(i).setForeColor(foreColor);
    }
}

void ShowByCheck(const vb::CheckBox& check, vb::ControlArrayBase& controls) {
    const bool on = check.Value() != 0;
    for (int i : controls.indices()) controls.control(i).setVisible(on);
}

void EditLabels(vb::ControlArray<vb::Label>&, int) {}

PositionList PosListOf(const QString& list, const QString& logTag) {
    PositionList p = ParsePosList(list);
    if (!p.ok())
        MsgLog(logTag + QStringLiteral(": в списке позиций \"") + list + QStringLiteral("\" неверный номер элемента: ") +
                   p.badEntry,
               LogMode::WriteAndShow);
    return p;
}

void ConnectCombos(vb::ControlArray<vb::ComboBox>& combos, QObject* window, const std::function<void(int)>& changed) {
    for (int i : combos.indices()) {
        vb::ComboBox* combo = &combos(i);
        const QString index = QStringLiteral("(%1)").arg(i);
        vb::guardConnect(combo, &vb::ComboBox::Click, window, QStringLiteral("Combo1_Click") + index,
                         [changed, i] { changed(i); });
        vb::guardConnect(combo, &vb::ComboBox::Change, window, QStringLiteral("Combo1_Change") + index,
                         [changed, i] { changed(i); });
        combo->onKeyUp = [combo](int& keyCode, int) { ComboAutoComplete(*combo, keyCode); };
    }
}

}  // namespace tolva
