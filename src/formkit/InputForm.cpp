#include "formkit/InputForm.h"

#include <algorithm>
#include <limits>
#include <map>

#include "data/CurrentDocument.h"
#include "data/Database.h"
#include "data/ProgramLog.h"
#include "formkit/BandRemoval.h"
#include "formkit/CheckRun.h"
#include "formkit/ControlHelpers.h"
#include "formkit/IdentifierChecks.h"
#include "formkit/KeyFilters.h"
#include "formkit/MessageBoxes.h"
#include "formkit/ReferenceLists.h"
#include "formkit/SaveCommand.h"
#include "formkit/SheetBookkeeping.h"
#include "platform/Seams.h"
#include "platform/VbDate.h"
#include "platform/VbError.h"
#include "platform/VbString.h"

namespace tolva {

namespace {

// The menu strip above the rows.
constexpr int kMenuHeight = 330;
constexpr int kSaveWidth = 1800;
constexpr int kCheckWidth = 2100;
constexpr int kExitWidth = 2400;

std::map<EntryTarget, EntryStart>& entryTargets() {
    static std::map<EntryTarget, EntryStart> targets;
    return targets;
}

std::map<LookupTarget, LookupStart>& lookupTargets() {
    static std::map<LookupTarget, LookupStart> targets;
    return targets;
}

ActivitiesCheck& activitiesCheck() {
    static ActivitiesCheck check;
    return check;
}

// Controls of several arrays handed to a routine that takes an array, in their order,
// keeping their own names.
class ControlList : public vb::ControlArrayBase {
public:
    vb::Control* item(int index) const override {
        return index >= 0 && index < static_cast<int>(items_.size()) ? items_[index] : nullptr;
    }
    std::vector<int> indices() const override {
        std::vector<int> out;
        for (int i = 0; i < static_cast<int>(items_.size()); ++i) out.push_back(i);
        return out;
    }
    void addControl(int, vb::Control* c) override { items_.push_back(c); }

private:
    std::vector<vb::Control*> items_;
};

const QString kCrLf = QStringLiteral("\r\n");
constexpr double kLargestCount = 32767;

std::vector<vb::ControlDef> withMenu(const FormDesign& d) {
    using vb::Kind;
    std::vector<vb::ControlDef> defs;
    defs.push_back({.kind = Kind::PictureBox, .name = "MenuBar", .left = 0, .top = 0, .width = d.clientWidth,
                    .height = kMenuHeight});
    defs.push_back({.kind = Kind::CommandButton, .name = d.saveMenu, .index = kSaveCommand, .left = 0, .top = 0,
                    .width = kSaveWidth, .height = kMenuHeight, .caption = "  Сохранить временно  ",
                    .container = "MenuBar"});
    defs.push_back({.kind = Kind::CommandButton, .name = d.saveMenu, .index = kSecondSaveCommand,
                    .left = kSaveWidth, .top = 0, .width = kSaveWidth, .height = kMenuHeight, .caption = "  Сохранить постоянно  ",
                    .container = "MenuBar"});
    defs.push_back({.kind = Kind::CommandButton, .name = d.checkMenu, .left = kSaveWidth, .top = 0,
                    .width = kCheckWidth, .height = kMenuHeight, .caption = d.checkCaption,
                    .container = "MenuBar"});
    defs.push_back({.kind = Kind::CommandButton, .name = d.exitMenu, .left = kSaveWidth + kCheckWidth, .top = 0,
                    .width = kExitWidth, .height = kMenuHeight, .caption = d.exitCaption, .container = "MenuBar"});
    defs.insert(defs.end(), d.controls.begin(), d.controls.end());
    return defs;
}

QString joined(const std::vector<int>& items) {
    QStringList parts;
    for (int i : items) parts << QString::number(i);
    return parts.join(QLatin1Char('|'));
}

}  // namespace

bool InKinds(const Kinds& kinds, long kind) {
    if (kinds.empty()) return true;
    for (const KindRange& r : kinds)
        if (kind >= r.from && kind <= r.to) return true;
    return false;
}

void SetEntryTarget(EntryTarget target, EntryStart start) {
    if (start) entryTargets()[target] = std::move(start);
    else entryTargets().erase(target);
}

void SetLookupTarget(LookupTarget target, LookupStart start) {
    if (start) lookupTargets()[target] = std::move(start);
    else lookupTargets().erase(target);
}

bool HasEntryTarget(EntryTarget target) { return entryTargets().count(target) != 0; }

bool HasLookupTarget(LookupTarget target) { return lookupTargets().count(target) != 0; }

void SetActivitiesCheck(ActivitiesCheck check) { activitiesCheck() = std::move(check); }

InputForm::InputForm(const FormDesign& design, QWidget* parent) : vb::Form(parent), design_(design) {
    setName(QString::fromUtf8(design.windowName));
    setClientSize(design.clientWidth, design.clientHeight);
    SaveMenu.setName(QString::fromUtf8(design.saveMenu));
    for (vb::ControlArrayBase* a : std::initializer_list<vb::ControlArrayBase*>{
             &Text1, &Combo1, &DTPicker1, &Label1, &Line1, &Command1, &Command, &Option1, &check, &SaveMenu,
             &Check1, &ListView1})
        registerArray(*a);
    registerSingle(QString::fromUtf8(design.checkMenu), CheckMenu);
    registerSingle(QString::fromUtf8(design.exitMenu), ExitMenu);
    registerSingle("MenuBar", MenuBar);
    build(withMenu(design));

    MenuBar->setBackColor(vb::colorToBgr(palette().color(QPalette::Button)));
    for (vb::CommandButton* b : {&SaveMenu(kSaveCommand), &SaveMenu(kSecondSaveCommand), CheckMenu, ExitMenu}) {
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
    }
    connectHandlers();
}

InputForm::~InputForm() = default;

vb::ControlArrayBase* InputForm::arrayNamed(const QString& name) const { return arrayByName(name); }

vb::ControlArray<vb::CommandButton>& InputForm::EntryButtons() {
    return QLatin1String(design_.entryArray) == QLatin1String("Command") ? Command : Command1;
}

vb::ControlArray<vb::CommandButton>& InputForm::LookupButtons() {
    return QLatin1String(design_.lookupArray) == QLatin1String("Command") ? Command : Command1;
}

vb::ControlArray<vb::CheckBox>& InputForm::Flags() {
    return QLatin1String(design_.flagArray) == QLatin1String("Check1") ? Check1 : check;
}

vb::Control& InputForm::control(const ControlRef& ref) const {
    const QString name = QString::fromUtf8(ref.array);
    if (ref.index < 0) {
        if (vb::Control* c = findControl(name)) return *c;
        throw VbError(vberr::kNoSuchControl, name, QStringLiteral("Элемент управления не найден"));
    }
    vb::ControlArrayBase* a = arrayByName(name);
    if (!a) throw VbError(vberr::kNoSuchControl, name, QStringLiteral("Массив не найден"));
    return a->control(ref.index);
}

void InputForm::connectHandlers() {
    vb::guardConnect(&SaveMenu(kSaveCommand), &vb::CommandButton::Click, this,
                     QString::fromUtf8(design_.saveMenu) + QStringLiteral("_Click(0)"), [this] { WriteToBase(); });
    vb::guardConnect(CheckMenu, &vb::CommandButton::Click, this,
                     QString::fromUtf8(design_.checkMenu) + QStringLiteral("_Click"), [this] { InputCheck(); });
    vb::guardConnect(ExitMenu, &vb::CommandButton::Click, this,
                     QString::fromUtf8(design_.exitMenu) + QStringLiteral("_Click"), [this] { Unload(); });

    AttachKeyFilters(Text1, QString::fromUtf8(design_.digitsOnly), QString::fromUtf8(design_.incompleteBoxes));

    ConnectCombos(Combo1, this, [this](int i) { comboChanged(i); });

    for (const PickerBox& p : design_.pickers) {
        vb::DatePicker* picker = &DTPicker1(p.picker);
        vb::TextBox* box = &Text1(p.dateBox);
        vb::guardConnect(picker, &vb::DatePicker::Change, this, QStringLiteral("DTPicker1_Change(%1)").arg(p.picker),
                         [picker, box] { box->setText(vb::formatDate(picker->Value())); });
    }

    if (design_.fullNameLabel >= 0) {
        vb::guardConnect(&Label1(design_.fullNameLabel), &vb::Label::Click, this,
                         QStringLiteral("Label1_Click(%1)").arg(design_.fullNameLabel),
                         [this] { PrefixWithCombo(Text1(design_.fullNameBox), Combo1(design_.opfCombo)); });
    }

    if (!design_.flagSections.empty()) {
        vb::ControlArray<vb::CheckBox>& flags = Flags();
        for (int i : flags.indices())
            vb::guardConnect(&flags(i), &vb::CheckBox::Click, this, flags.name() + QStringLiteral("_Click(%1)").arg(i),
                             [this] { ShowSections(); });
        vb::guardConnect(this, &vb::Form::Activate, this, QStringLiteral("Form_Activate"), [this] { ShowSections(); });
    }
    for (const FlagCaption& c : design_.flagCaptions) {
        const int flag = c.flag;
        vb::guardConnect(&Label1(c.label), &vb::Label::Click, this, QStringLiteral("Label1_Click(%1)").arg(c.label),
                         [this, flag] { flagCaptionClicked(flag); });
    }
    std::vector<int> searchBoxes;
    for (const LookupButton& l : design_.lookupButtons)
        if (l.lengthBox >= 0 && std::find(searchBoxes.begin(), searchBoxes.end(), l.lengthBox) == searchBoxes.end())
            searchBoxes.push_back(l.lengthBox);
    for (int i : Text1.indices()) {
        const bool search = std::find(searchBoxes.begin(), searchBoxes.end(), i) != searchBoxes.end();
        if (!search && i != design_.currentOgrnBox) continue;
        vb::guardConnect(&Text1(i), &vb::TextBox::Change, this, QStringLiteral("Text1_Change(%1)").arg(i),
                         [this, i, search] {
                             if (search) UpdateSearchButtons();
                             if (i == design_.currentOgrnBox) CurrentDocument().Ogrn = Text1(i).Text();
                         });
    }

    auto& entries = EntryButtons();
    const QString entryName = entries.name();
    for (const EntryButton& e : design_.entryButtons) {
        const int i = e.button;
        vb::guardConnect(&entries(i), &vb::CommandButton::Click, this,
                         entryName + QStringLiteral("_Click(%1)").arg(i), [this, i] { entryClicked(i); });
    }
    vb::ControlArrayBase* lookups = arrayByName(QString::fromUtf8(design_.lookupArray));
    auto* lookupButtons = dynamic_cast<vb::ControlArray<vb::CommandButton>*>(lookups);
    for (const LookupButton& l : design_.lookupButtons) {
        const int i = l.button;
        vb::guardConnect(&(*lookupButtons)(i), &vb::CommandButton::Click, this,
                         lookupButtons->name() + QStringLiteral("_Click(%1)").arg(i), [this, i] { lookupClicked(i); });
    }
}

// ---- Start ----

void InputForm::Start() {
    if (!*design_.startTag) {
        runStart();
        return;
    }
    try {
        runStart();
    } catch (const VbError& e) {
        MsgLog(QString::fromUtf8(design_.startTag) + e.description, LogMode::WriteAndShow);
    }
}

void InputForm::runStart() {
    for (const Step<StartOp>& s : design_.start) {
        switch (s.op) {
        case StartOp::BuildEditable: buildEditable(); break;
        case StartOp::FillCombos: fillCombos(); break;
        case StartOp::Caption: setCaption(CurrentDocument().Caption); break;
        case StartOp::Layout: runLayout(); break;
        case StartOp::TrimEditable: trimEditable(); break;
        case StartOp::SetupSaveMenu: SetupSaveMenu(SaveMenu); break;
        case StartOp::ClearForm: ClearForm(); break;
        case StartOp::LoadFromBase: LoadFromBase(); break;
        case StartOp::EnableControls: enableControls(); break;
        case StartOp::RefreshForm: RefreshForm(); break;
        case StartOp::Hook:
            if (!s.hook(*this)) return;
            break;
        }
    }
    seams::runModal(this);
}

void InputForm::buildEditable() {
    editable_.clear();
    for (const char* name : design_.editable) {
        vb::ControlArrayBase* a = arrayByName(QString::fromUtf8(name));
        if (!a) throw VbError(vberr::kNoSuchControl, QString::fromUtf8(name), QStringLiteral("Массив не найден"));
        editable_.push_back(a);
    }
}

void InputForm::trimEditable() {
    for (int i = 0; i < design_.dropAfterLayout && !editable_.empty(); ++i) editable_.pop_back();
    editable_.push_back(&SaveMenu);
}

void InputForm::fillCombos() {
    for (const ReferenceCombo& c : design_.combos) {
        switch (c.list) {
        case ComboList::Opf: LoadOPF(Combo1(c.combo)); break;
        case ComboList::LangPeoples: LoadLang(Combo1(c.combo), false); break;
        case ComboList::LangForeign: LoadLang(Combo1(c.combo), true); break;
        }
    }
}

void InputForm::runLayout() {
    if (design_.hasFormVersion) formVersion_ = CurrentDocument().DocDate < NewFormsDate() ? -1 : 0;
    const long kind = CurrentDocument().RegistrationKind;
    auto* lines = dynamic_cast<vb::ControlArray<vb::Line>*>(arrayByName(QString::fromUtf8(design_.lineArray)));
    for (const LayoutStep& s : design_.layout) {
        if (!InKinds(s.kinds, kind)) continue;
        switch (s.op) {
        case LayoutOp::Band:
            HideItems(control(s.top), control(s.bottom), editable_, s.offset, s.includeBottom,
                      s.noLines ? nullptr : lines, design_.margin);
            break;
        case LayoutOp::Hide:
            for (const ControlRef& r : s.hide) control(r).setVisible(false);
            break;
        case LayoutOp::Hook:
            if (s.hook) s.hook(*this);
            break;
        case LayoutOp::Swap: {
            ControlList list;
            for (const ControlRef& r : s.controls) list.addControl(0, &control(r));
            SwapControls(s.centred, list);
            break;
        }
        case LayoutOp::AlignTops: {
            ControlList list;
            for (const ControlRef& r : s.controls) list.addControl(0, &control(r));
            AlignTops(control(s.top), list);
            break;
        }
        case LayoutOp::Caption: {
            const QString caption = QString::fromUtf8(s.caption);
            vb::Control& c = control(s.top);
            if (auto* l = dynamic_cast<vb::Label*>(&c)) l->setCaption(caption);
            else if (auto* b = dynamic_cast<vb::CommandButton*>(&c)) b->setCaption(caption);
            break;
        }
        case LayoutOp::Editable:
            for (int i = 0; i < s.drop && !editable_.empty(); ++i) editable_.pop_back();
            for (const char* name : s.append) {
                vb::ControlArrayBase* a = arrayByName(QString::fromUtf8(name));
                if (!a) throw VbError(vberr::kNoSuchControl, QString::fromUtf8(name), QStringLiteral("Массив не найден"));
                editable_.push_back(a);
            }
            break;
        case LayoutOp::Options:
            BuildOptions(Option1, QString::fromUtf8(s.captions), QString::fromUtf8(s.codes), s.proportional);
            break;
        case LayoutOp::FixOption:
            for (int i : Option1.indices()) {
                if (i == s.option) Option1(i).setValue(true);
                else Option1(i).setEnabled(false);
            }
            break;
        }
    }
}

void InputForm::enableControls() { EnableControls(editable_, CurrentDocument().DocEditable, true); }

// ---- the operations ----

void InputForm::ClearForm() {
    ClearTexts(Text1, QString());
    if (*design_.zeroBoxes) FillTexts(Text1, QString::fromUtf8(design_.zeroBoxes), QStringLiteral("0"));
    const QDate today = seams::today();
    for (const PickerBox& p : design_.pickers) {
        DTPicker1(p.picker).setValue(today);
        Text1(p.dateBox).setText(vb::formatDate(today));
    }
}

QString InputForm::countList(bool declaredOnly) const {
    std::vector<int> boxes;
    for (const CountPair& p : design_.countPairs) {
        boxes.push_back(p.declared);
        if (!declaredOnly) boxes.push_back(p.entered);
    }
    return joined(boxes);
}

QVector<long> InputForm::countKinds() const {
    QVector<long> kinds;
    for (const CountPair& p : design_.countPairs) kinds << p.kind;
    return kinds;
}

bool InputForm::LoadFromBase() {
    load_.Begin();
    try {
        for (const Step<LoadOp>& s : design_.load) {
            switch (s.op) {
            case LoadOp::ReadTables:
                for (const TableMapping& t : design_.tables) {
                    if (t.writeOnly) continue;
                    const bool own = *t.readPositions != 0;
                    QString unused;
                    load_.Note(ReadFromTable(QString::fromUtf8(t.table), CurrentDocId, &Text1,
                                             QString::fromUtf8(own ? t.readPositions : t.writePositions),
                                             MappedFields(own ? t.read : t.write), QString(), unused,
                                             QStringLiteral("idReg"), SqlTail(t.readTail)));
                }
                break;
            case LoadOp::ShowCounts: ShowPrilCounts(Text1, countList(false), -1, countKinds()); break;
            case LoadOp::MarkButtons: {
                std::vector<int> buttons;
                QVector<long> kinds;
                for (const MarkedButton& m : design_.markedButtons) {
                    buttons.push_back(m.button);
                    kinds << m.kind;
                }
                MarkPrilButtons(EntryButtons(), joined(buttons), kinds);
                break;
            }
            case LoadOp::Hook:
                if (!s.hook(*this)) {
                    load_.MarkFailed();
                    return false;
                }
                break;
            case LoadOp::CheckRead: load_.Note(CheckRead(Flags())); break;
            }
        }
    } catch (const VbError& e) {
        load_.MarkFailed();
        MsgLog(QString::fromUtf8(design_.loadTag) + e.description, LogMode::WriteAndShow);
        return false;
    }
    return !load_.Failed();
}

void InputForm::RefreshForm() {
    for (const Step<RefreshOp>& s : design_.refresh) {
        switch (s.op) {
        case RefreshOp::Authorities:
            for (const AuthorityBoxes& a : design_.authorities) {
                vb::TextBox& id = Text1(a.idBox);
                if (a.zeroEmpty && Val(id.Text()) == 0) id.setText(QStringLiteral("0"));
                GetRegOrgName(static_cast<long>(Val(id.Text())), Text1(a.nameBox),
                              a.codeBox >= 0 ? &Text1(a.codeBox) : nullptr);
            }
            break;
        case RefreshOp::SelectCombos:
            for (const ReferenceCombo& c : design_.combos) {
                // A stored code the list lacks stays in its code box (the combo shows
                // its first item) until the user chooses another.
                vb::ComboBox& combo = Combo1(c.combo);
                const QString code = Text1(c.codeBox).Text();
                SelectByCode(combo, code);
                if (Val(code) != 0 && combo.ListIndex() >= 0 && combo.ItemData(combo.ListIndex()) != Val(code))
                    Text1(c.codeBox).setText(code);
            }
            break;
        case RefreshOp::Pickers:
            for (const PickerBox& p : design_.pickers) TextToPicker(Text1(p.dateBox), DTPicker1(p.picker));
            break;
        case RefreshOp::EnableByCombo:
            for (const ComboDependency& d : design_.comboDependencies) EnableByCombo(Combo1(d.combo), Text1(d.box));
            break;
        case RefreshOp::ExclusiveButtons:
            for (const auto& [a, b] : design_.exclusiveButtons) ExclusiveButtons(EntryButtons()(a), EntryButtons()(b));
            break;
        case RefreshOp::EnableControls: enableControls(); break;
        case RefreshOp::Hook:
            if (!s.hook(*this)) return;
            break;
        case RefreshOp::TypedCombos:
            for (const TypedCombo& t : design_.typedCombos) Combo1(t.combo).setText(Text1(t.textBox).Text());
            break;
        case RefreshOp::UpdateSearchButtons: UpdateSearchButtons(); break;
        case RefreshOp::ShowSections: ShowSections(); break;
        }
    }
}

bool InputForm::runChecks(const std::vector<CheckStep>& steps) {
    const long kind = CurrentDocument().RegistrationKind;
    const auto list = [](const char* s) { return QString::fromUtf8(s); };
    for (const CheckStep& s : steps) {
        if (!InKinds(s.kinds, kind)) continue;
        if (s.flag >= 0 && Flags()(s.flag).Value() == 0) continue;
        switch (s.op) {
        case CheckOp::Combos: CheckCombos(s.required, Combo1, list(s.boxes), Label1, list(s.labels)); break;
        case CheckOp::Texts: CheckTexts(s.required, Text1, list(s.boxes), Label1, list(s.labels)); break;
        case CheckOp::Text: CheckText(Text1(s.box), Label1(s.label)); break;
        case CheckOp::CountPairs:
            if (CheckCountPairs(Text1, Label1, list(s.boxes), list(s.labels))) return false;
            break;
        case CheckOp::Sections: CheckSections(EntryButtons(), Label1, s.pairs); break;
        case CheckOp::Opf:
            if (!CheckOpf(Combo1(s.box), Label1(s.label))) return false;
            break;
        case CheckOp::AtLeast:
            if (Text1(s.box).Visible() && Val(Text1(s.box).Text()) < s.atLeast)
                MarkError(Label1(s.label), QString::fromUtf8(s.message));
            break;
        case CheckOp::Hook:
            if (!s.hook(*this)) return false;
            break;
        case CheckOp::Ogrn: CheckOgrn(Text1(s.box), Label1(s.label)); break;
        case CheckOp::Inn10: CheckInn10(Text1(s.box), Label1(s.label)); break;
        case CheckOp::Kpp: CheckKpp(Text1(s.box), Label1(s.label)); break;
        case CheckOp::Date: CheckDate(DTPicker1(s.box), Label1(s.label)); break;
        case CheckOp::NotEmpty:
            if (IsTextEmpty(Text1(s.box))) {
                ShowPlain(QString::fromUtf8(s.message));
                return false;
            }
            break;
        case CheckOp::DateWarning: {
            QDate date;
            if (vb::readDate(Text1(s.box).Text(), date, true) && date >= seams::today())
                ShowPlain(QString::fromUtf8(s.message));
            break;
        }
        case CheckOp::SectionFilled: {
            std::vector<const vb::CommandButton*> buttons;
            for (int b : s.pairs) buttons.push_back(&EntryButtons()(b));
            if (CheckSectionFilled(s.flag >= 0 ? &Flags()(s.flag) : nullptr, buttons, Label1(s.label))) return false;
            break;
        }
        case CheckOp::Activities: {
            QString ogrn = Text1(s.box).Text();
            if (activitiesCheck() && !activitiesCheck()(ogrn)) return false;
            break;
        }
        case CheckOp::Combo: CheckCombo(Combo1(s.box), Label1(s.label), QString::fromUtf8(s.message)); break;
        case CheckOp::NotEntered:
        case CheckOp::Below: {
            const bool refused = s.op == CheckOp::Below
                                     ? Val(Text1(s.box).Text()) < s.atLeast
                                     : EntryButtons()(s.button).Visible() && !HasEnteredMark(EntryButtons()(s.button));
            if (refused) {
                ShowPlain(QString::fromUtf8(s.message));
                return false;
            }
            break;
        }
        case CheckOp::ValidOgrn:
            if (!IsValidOgrn(Text1(s.box).Text(), false)) return false;
            break;
        case CheckOp::BelowWarning: {
            const PositionList boxes = PosListOf(list(s.boxes), QString::fromUtf8(design_.windowName));
            const PositionList rows = PosListOf(list(s.labels), QString::fromUtf8(design_.windowName));
            for (int k = 0; k < boxes.size(); ++k) {
                if (k < rows.size() && !Label1(rows[k]).Visible()) continue;
                if (Val(Text1(boxes[k]).Text()) < s.atLeast) {
                    ShowPlain(QString::fromUtf8(s.message));
                    break;
                }
            }
            break;
        }
        }
    }
    return true;
}

void InputForm::InputCheck() {
    ResetLabels(Label1);
    ClearErrors();
    runChecks(design_.inputCheck);
    ShowErrors(false);
}

bool InputForm::CheckBeforeSave() {
    if (design_.preSaveBoxesOnly) return runChecks(design_.preSaveCheck);
    ResetLabels(Label1);
    ClearErrors();
    if (!runChecks(design_.preSaveCheck)) return false;
    return ShowErrors(true);
}

bool InputForm::writeTables() {
    for (const TableMapping& t : design_.tables) {
        if (t.onlyWhenVisible >= 0 && !Text1(t.onlyWhenVisible).Visible()) continue;
        if (!WriteToTable(QString::fromUtf8(t.table), CurrentDocId, &Text1, QString::fromUtf8(t.writePositions),
                          MappedFields(t.write), QString::fromUtf8(t.extraNames),
                          t.extraValues, QStringLiteral("idReg"), QStringLiteral("DtZap"), 0,
                          SqlTail(t.writeTail)))
            return false;
    }
    return true;
}

bool InputForm::WriteToBase() {
    const QString tag = QString::fromUtf8(design_.saveTag);
    // Boxes that were not filled whole from the database must not replace what is stored.
    if (!load_.SaveAllowed(tag)) return false;
    // A declared count is stored as a 16-bit number: a larger one is refused before
    // anything is written.
    if (!declaredCountsFit()) return false;
    const long idReg = CurrentDocument().idReg;
    const QString name = design_.fullNameBox >= 0 ? Text1(design_.fullNameBox).Text() : QString();
    // The check talks to the user: it runs before the transaction takes the database.
    const bool noErr = CheckBeforeSave();

    if (!EnsureSharedConnection()) {
        MsgLog(tag + LastError().description, LogMode::WriteAndShow);
        return false;
    }
    db::Connection& conn = SharedConnection();
    if (BeginTrans(conn, LogMode::WriteAndShow) != DB_OK) return false;

    bool ok = true;
    bool pending = false;
    QString description;
    // The step that failed, for the log line of a save that shows no box of its own.
    QString step = QStringLiteral("SaveKatalogName");
    try {
        ok = SaveKatalogName(idReg, name, noErr ? 1 : 0);
        for (const Step<SaveOp>& s : design_.save) {
            if (!ok) break;
            switch (s.op) {
            case SaveOp::WriteTables:
                step = QStringLiteral("WriteToTable");
                ok = writeTables();
                break;
            case SaveOp::SaveCounts:
                step = QStringLiteral("SavePrilCounts");
                ok = SavePrilCounts(Text1, countList(true), countKinds());
                break;
            case SaveOp::SectionFlags: {
                step = QStringLiteral("CheckButtWrite");
                QVector<int> pairs;
                for (const SectionFlag& f : design_.sectionFlags) pairs << f.button << f.flag;
                ok = CheckButtWrite(EntryButtons(), pairs);
                break;
            }
            case SaveOp::Hook:
                step = QStringLiteral("Hook");
                ok = s.hook(*this);
                break;
            case SaveOp::CheckWrite:
                step = QStringLiteral("CheckWrite");
                ok = CheckWrite(Flags());
                break;
            }
        }
        if (ok) step = QStringLiteral("CommitTrans");
    } catch (const VbError& e) {
        ok = false;
        pending = true;
        description = e.description;
    }

    if (ok && CommitTrans(conn, LogMode::WriteAndShow) == DB_OK) {
        SaveDoneMessage();
        return true;
    }
    // Rolled back first, so that no lock is held while the box is open.
    if (conn.inTransaction()) RollbackTrans(conn, LogMode::Write);
    if (pending || !design_.saveBoxOnlyOnError) MsgLog(tag + description, LogMode::WriteAndShow);
    else if (design_.logFailedStep) MsgLog(tag + step, LogMode::Write);
    // The rolled-back save leaves the document marked as not checked.
    ClearKatalogNoErr(idReg);
    return false;
}

void InputForm::ShowSections() {
    for (const FlagSection& f : design_.flagSections) {
        const bool on = Flags()(f.flag).Value() != 0;
        for (const ControlRef& r : f.shows) control(r).setVisible(on);
    }
    for (const AbsentFlag& a : design_.absentFlags) {
        const vb::CheckBox& flag = Flags()(a.flag);
        if (!flag.Visible()) continue;
        const bool absent = flag.Value() != 0;
        // Entry buttons open their sheets for reading on any document; the declared
        // box of a document that may not be edited stays as EnableControls left it.
        EntryButtons()(a.button).setEnabled(!absent);
        if (!CurrentDocument().DocEditable) continue;
        vb::TextBox& box = Text1(a.declaredBox);
        box.setEnabled(!absent);
        box.setBackColor(absent ? vb::kSysMenu : vb::kSysWindow);
    }
    for (const auto& [a, b] : design_.exclusiveButtons) ExclusiveButtons(EntryButtons()(a), EntryButtons()(b));
}

void InputForm::UpdateSearchButtons() {
    if (design_.searchGuardBox >= 0 && !Text1(design_.searchGuardBox).Enabled()) return;
    auto* buttons = dynamic_cast<vb::ControlArray<vb::CommandButton>*>(arrayByName(QString::fromUtf8(design_.lookupArray)));
    for (const LookupButton& l : design_.lookupButtons) {
        if (l.lengthBox < 0) continue;
        const vb::TextBox& box = Text1(l.lengthBox);
        (*buttons)(l.button).setEnabled(box.Text().size() >= box.MaxLength());
    }
}

void InputForm::flagCaptionClicked(int flag) {
    if (!CurrentDocument().DocEditable) return;
    vb::CheckBox& box = Flags()(flag);
    // A greyed flag becomes clear, like a ticked one.
    box.setValue(box.Value() == 0 ? 1 : 0);
    ShowSections();
}

QString InputForm::countCaption(int declaredBox) const {
    for (const CountPair& p : design_.countPairs)
        if (p.declared == declaredBox && p.label >= 0) return Label1(p.label).Caption();
    return QString();
}

bool InputForm::declaredCountsFit() {
    for (const CountPair& p : design_.countPairs) {
        const vb::TextBox& box = Text1(p.declared);
        if (!box.Visible() || Val(box.Text()) <= kLargestCount) continue;
        ShowInfo(WarnTitle,
                 QStringLiteral("Указано слишком большое количество (не более 32767): ") + kCrLf + countCaption(p.declared));
        return false;
    }
    return true;
}

// ---- events ----

void InputForm::comboChanged(int index) {
    for (const TypedCombo& t : design_.typedCombos) {
        if (t.combo != index) continue;
        Text1(t.textBox).setText(Combo1(index).Text());
        if (t.codeBox >= 0) ComboToText(Combo1(index), Text1(t.codeBox));
    }
    for (const ComboDependency& d : design_.comboDependencies) EnableByCombo(Combo1(d.combo), Text1(d.box));
    for (const ReferenceCombo& c : design_.combos)
        if (c.combo == index) ComboToText(Combo1(index), Text1(c.codeBox));
}

void InputForm::entryClicked(int index) {
    const EntryButton* e = nullptr;
    for (const EntryButton& b : design_.entryButtons)
        if (b.button == index) e = &b;
    if (!e) return;
    auto it = entryTargets().find(e->target);
    if (it == entryTargets().end()) return;  // none in the program: every target is registered
    vb::CommandButton& button = EntryButtons()(index);
    EntryCall call;
    call.Butt = e->noButt ? nullptr : &button;
    call.VidForm = e->VidForm;
    call.HideHist = e->HideHist;
    call.GSobWrite = e->GSobWrite;
    call.Txt = e->txtBox >= 0 ? &Text1(e->txtBox) : nullptr;
    call.MaxPr = e->fixedMax;
    if (e->maxBox >= 0 && (e->maxKinds.empty() || InKinds(e->maxKinds, CurrentDocument().RegistrationKind))) {
        const vb::TextBox& box = Text1(e->maxBox);
        const double value = Val(box.Text());
        // The sheets take their limit as a declared count: a larger number is refused.
        if (value > kLargestCount) {
            ShowInfo(WarnTitle, QStringLiteral("Указано слишком большое количество (не более 32767): ") + kCrLf +
                                    countCaption(e->maxBox));
            return;
        }
        call.MaxPr = static_cast<long>(value);
    }
    if (e->confirm && !ConfirmFlOrUk(button)) return;
    const EntryStart start = it->second;
    start(call);
    // The button keeps its own words, entered or not, as the load marks it.
    MarkButton(&button, HasEnteredMark(button));
    if (e->exclusiveWith >= 0) ExclusiveButtons(button, EntryButtons()(e->exclusiveWith));
}

void InputForm::lookupClicked(int index) {
    const LookupButton* l = nullptr;
    for (const LookupButton& b : design_.lookupButtons)
        if (b.button == index) l = &b;
    if (!l) return;
    auto it = lookupTargets().find(l->target);
    if (it == lookupTargets().end()) return;  // none in the program: every target is registered
    LookupCall call;
    call.Txt = &Text1;
    call.positions = QString::fromUtf8(l->positions);
    call.silent = l->silent;
    if (l->ogrnBox >= 0) call.ogrn = Text1(l->ogrnBox).Text();
    if (l->innBox >= 0) call.inn = Text1(l->innBox).Text();
    if (l->kppBox >= 0) call.kpp = Text1(l->kppBox).Text();
    const LookupStart start = it->second;
    const bool found = start(call);
    if (l->refreshAfter) RefreshForm();
    if (found && l->afterFound) l->afterFound(*this);
}

}  // namespace tolva
