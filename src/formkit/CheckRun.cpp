#include "formkit/CheckRun.h"

#include <QApplication>
#include <algorithm>

#include "formkit/ControlHelpers.h"
#include "formkit/MessageBoxes.h"
#include "platform/VbString.h"
#include "formkit/ErrorListDialog.h"
#include "formkit/SheetBookkeeping.h"
#include "platform/Seams.h"
#include "platform/VbDate.h"

namespace tolva {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kNotChosen = QStringLiteral("[Не выбрано]");

QString& errorList() {
    static QString list;
    return list;
}


void setUnderline(vb::CommandButton& button, bool on) {
    QFont f = button.font();
    f.setUnderline(on);
    button.setFont(f);
}

}  // namespace

// ---- the error list and the marks ----

void ClearErrors() { errorList().clear(); }
QString GetErrors() { return errorList(); }
void AddError(const QString& line) { errorList() += line + kCrLf; }

void MarkError(vb::Label& label, const QString& message) {
    label.setForeColor(vb::kRed);
    AddError(message.isEmpty() ? label.Caption() : label.Caption() + QStringLiteral(": ") + message);
}

void MarkOk(vb::Label& label) { label.setForeColor(vb::kBlack); }
void MarkOptional(vb::Label& label) { label.setForeColor(vb::kGreen); }

void ResetLabels(vb::ControlArray<vb::Label>& labels) {
    for (int i : labels.indices()) MarkOk(labels(i));
}

// ---- required and optional fields ----

bool IsTextEmpty(const vb::TextBox& text) { return text.Visible() && text.Text().isEmpty(); }

bool IsComboEmpty(const vb::ComboBox& combo) {
    return combo.Visible() && (combo.ListIndex() <= 0 || combo.Text() == kNotChosen);
}

void CheckText(const vb::TextBox& text, vb::Label& label) {
    if (IsTextEmpty(text)) MarkError(label);
    else MarkOk(label);
}

void CheckTextOptional(const vb::TextBox& text, vb::Label& label) {
    if (IsTextEmpty(text)) MarkOptional(label);
    else MarkOk(label);
}

void CheckCombo(const vb::ComboBox& combo, vb::Label& label, const QString& message) {
    if (IsComboEmpty(combo)) MarkError(label, message);
    else MarkOk(label);
}

void CheckTexts(bool required, vb::ControlArray<vb::TextBox>& texts, const QString& textList,
                vb::ControlArray<vb::Label>& labels, const QString& labelList) {
    const PositionList boxes = PosListOf(textList, QStringLiteral("[KEP_CheckFields.CheckTexts]"));
    const PositionList marks = PosListOf(labelList, QStringLiteral("[KEP_CheckFields.CheckTexts]"));
    const int n = static_cast<int>(std::min(boxes.size(), marks.size()));
    for (int i = 0; i < n; ++i) {
        if (required) CheckText(texts(boxes[i]), labels(marks[i]));
        else CheckTextOptional(texts(boxes[i]), labels(marks[i]));
    }
}

void CheckCombos(bool required, vb::ControlArray<vb::ComboBox>& combos, const QString& comboList,
                 vb::ControlArray<vb::Label>& labels, const QString& labelList) {
    const PositionList boxes = PosListOf(comboList, QStringLiteral("[KEP_CheckFields.CheckCombos]"));
    const PositionList marks = PosListOf(labelList, QStringLiteral("[KEP_CheckFields.CheckCombos]"));
    const int n = static_cast<int>(std::min(boxes.size(), marks.size()));
    for (int i = 0; i < n; ++i) {
        vb::ComboBox& combo = combos(boxes[i]);
        vb::Label& label = labels(marks[i]);
        if (required) CheckCombo(combo, label);
        else if (IsComboEmpty(combo)) MarkOptional(label);
        else MarkOk(label);
    }
}

// ---- end of a run ----

bool ShowErrors(bool silent) {
    if (!errorList().isEmpty()) {
        ErrorListDialog window(QApplication::activeWindow());
        window.ShowList(QStringLiteral("Не заполнены cледующие разделы:"), errorList());
        return false;
    }
    if (!silent) ShowPlain(QStringLiteral("Ошибок не найдено."));
    return true;
}

bool FinishInputCheck() { return true; }

// ---- dates, counts and sections ----

void CheckDate(const vb::DatePicker& picker, vb::Label& label) {
    if (!picker.Visible()) return;
    const QDate value = picker.Value();
    if (!value.isValid()) return;
    const QDate today = seams::today();
    if (value > today)
        MarkError(label, QStringLiteral("введенная дата ") + vb::formatDate(value) +
                             QStringLiteral(" больше сегодняшней даты ") + vb::formatDate(today));
    if (value == today)
        MarkError(label, QStringLiteral("введенная дата ") + vb::formatDate(value) +
                             QStringLiteral(" равна сегодняшней дате ") + vb::formatDate(today));
    if (value < today) MarkOk(label);
}

bool CheckCountPair(const vb::TextBox& declared, const vb::TextBox& entered, const vb::Label& label) {
    if (!declared.Visible() || !entered.Visible()) return false;
    const QString text = declared.Text();
    bool digits = std::all_of(text.begin(), text.end(),
                              [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    // The declared number is compared as a 16-bit number: a larger one is no count.
    if (digits && Val(text) > 32767) digits = false;
    if (!digits) {
        ShowInfo(WarnTitle, QStringLiteral("Неправильно указано количество введёных приложений: ") + kCrLf +
                                label.Caption());
        return true;
    }
    const int declaredNumber = static_cast<int>(Val(text));
    if (Val(entered.Text()) == declaredNumber) return false;
    const QString prompt =
        QStringLiteral("Количество приложений, указанное на форме не соответствует реально введенному:") +
        kCrLf + label.Caption() + QStringLiteral(", заявлено: ") + text +
        QStringLiteral(", введено приложений: ") + entered.Text() + kCrLf + QStringLiteral("Сохранять данные ?");
    return AskYesNo(AskTitle, prompt) != seams::vbYes;
}

bool CheckCountPairs(vb::ControlArray<vb::TextBox>& texts, vb::ControlArray<vb::Label>& labels,
                     const QString& boxList, const QString& labelList) {
    const PositionList boxes = PosListOf(boxList, QStringLiteral("[KEP_CheckFields.CheckCountPairs]"));
    const PositionList marks = PosListOf(labelList, QStringLiteral("[KEP_CheckFields.CheckCountPairs]"));
    for (int i = 0; i + 1 < boxes.size(); i += 2) {
        if (CheckCountPair(texts(boxes[i]), texts(boxes[i + 1]), labels(marks.value(i / 2, -1))))
            return true;
    }
    return false;
}

void CheckSections(vb::ControlArray<vb::CommandButton>& buttons, vb::ControlArray<vb::Label>& labels,
                   const QVector<int>& pairs) {
    for (int i = 0; i + 1 < pairs.size(); i += 2) {
        vb::CommandButton& button = buttons(pairs[i]);
        vb::Label& label = labels(pairs[i + 1]);
        if (button.Visible() && button.Enabled() && !HasEnteredMark(button)) {
            MarkError(label);
            setUnderline(button, true);
        } else {
            MarkOk(label);
            setUnderline(button, false);
        }
    }
}

bool CheckSectionFilled(const vb::CheckBox* flag, const std::vector<const vb::CommandButton*>& buttons,
                        const vb::Control& caption) {
    if (flag && flag->Value() == 0) return false;
    for (const vb::CommandButton* b : buttons)
        if (b && (!b->Enabled() || HasEnteredMark(*b))) return false;
    ShowPlain(QStringLiteral("Заполните следующий раздел: ") + kCrLf + CaptionOf(caption));
    return true;
}

bool CheckOpf(vb::ComboBox& combo, vb::Label& label) {
    MarkOk(label);
    if (!combo.Visible() || !IsComboEmpty(combo)) return true;
    MarkError(label);
    if (AskPlain(QStringLiteral("Внимание! Не заполнена ОПФ. Данные не будут выгружены в фонды. Сохранять?")) ==
        seams::vbNo) {
        combo.SetFocus();
        return false;
    }
    return true;
}

bool ConfirmFlOrUk(const vb::CommandButton& button) {
    if (HasEnteredMark(button)) return true;
    const QString prompt = QStringLiteral("Внимание! Можно ввести либо сведения о физических лицах (ФЛ),") + kCrLf +
                           QStringLiteral(" либо об управляющей компании (ЮЛ). ") + kCrLf +
                           QStringLiteral("Вы выбрали: ") + button.Caption() + kCrLf + QStringLiteral("Продолжить?");
    return AskPlain(prompt) == seams::vbYes;
}

QString CaptionOf(const vb::Control& control) {
    auto& c = const_cast<vb::Control&>(control);
    if (auto* l = dynamic_cast<vb::Label*>(&c)) return l->Caption();
    if (auto* f = dynamic_cast<vb::Frame*>(&c)) return f->Caption();
    if (auto* b = dynamic_cast<vb::CommandButton*>(&c)) return b->Caption();
    if (auto* k = dynamic_cast<vb::CheckBox*>(&c)) return k->Caption();
    if (auto* o = dynamic_cast<vb::OptionButton*>(&c)) return o->Caption();
    return QString();
}

}  // namespace tolva
