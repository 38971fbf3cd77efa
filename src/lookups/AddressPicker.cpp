#include "lookups/AddressPicker.h"

#include <QApplication>
#include <QHash>
#include <QStringDecoder>
#include <cstring>

#include "data/Database.h"
#include "data/FieldValues.h"
#include "formkit/ControlHelpers.h"
#include "formkit/MessageBoxes.h"
#include "formkit/ReferenceLists.h"
#include "lookups/AddressNameSearch.h"
#include "platform/Seams.h"
#include "platform/VbString.h"

namespace tolva {

namespace {
using vb::Kind;

constexpr int kWidth = 7260;
constexpr int kHeight = 4260;
constexpr int kComboWidth = 7020;
constexpr int kRowHeight = 600;

vb::ControlDef levelLabel(int k, const char* caption) {
    return {.kind = Kind::Label, .name = "Label1", .index = k, .left = 120, .top = 120 + k * kRowHeight,
            .width = kComboWidth, .height = 255, .caption = caption};
}
vb::ControlDef levelCombo(int k) {
    return {.kind = Kind::ComboBox, .name = "Combo1", .index = k, .left = 120, .top = 375 + k * kRowHeight,
            .width = kComboWidth, .height = 315, .tabIndex = k, .style = 0};
}
vb::ControlDef hiddenId(const char* name, int k) {
    return {.kind = Kind::TextBox, .name = name, .index = k, .left = 120 + k * 600, .top = 3240, .width = 500,
            .height = 285, .visible = false};
}

const std::vector<vb::ControlDef> kDesign = {
    levelLabel(AddressPicker::kRegion, "Регион"),  levelCombo(AddressPicker::kRegion),
    levelLabel(AddressPicker::kDistrict, "Район"),   levelCombo(AddressPicker::kDistrict),
    levelLabel(AddressPicker::kCity, "Город"),   levelCombo(AddressPicker::kCity),
    levelLabel(AddressPicker::kSettlement, "Населенный пункт"), levelCombo(AddressPicker::kSettlement),
    levelLabel(AddressPicker::kStreet, "Улица"),   levelCombo(AddressPicker::kStreet),
    {.kind = Kind::Label, .name = "Label1", .index = AddressPicker::kIndexLabel, .left = 120, .top = 3165, .width = 900,
     .height = 255, .caption = "Индекс:"},
    {.kind = Kind::TextBox, .name = "indeks", .left = 1080, .top = 3120, .width = 1200, .height = 315,
     .enabled = false},
    hiddenId("InId", 0), hiddenId("InId", 1), hiddenId("InId", 2), hiddenId("InId", 3), hiddenId("InId", 4),
    hiddenId("OutId", 0), hiddenId("OutId", 1), hiddenId("OutId", 2), hiddenId("OutId", 3), hiddenId("OutId", 4),
    {.kind = Kind::CommandButton, .name = "Command1", .left = 120, .top = 3720, .width = 1635, .height = 375,
     .caption = "OK", .tabIndex = 5},
    {.kind = Kind::CommandButton, .name = "Command2", .left = 1915, .top = 3720, .width = 1635, .height = 375,
     .caption = "Отмена", .tabIndex = 6},
    {.kind = Kind::CommandButton, .name = "Command3", .left = 3710, .top = 3720, .width = 1635, .height = 375,
     .caption = "Поиск...", .tabIndex = 7},
    {.kind = Kind::CommandButton, .name = "Refresh", .left = 5505, .top = 3720, .width = 1635, .height = 375,
     .caption = "Очистить", .tabIndex = 8},
};

// Each level's list: its rows under the parent id, by name.
const char* const kLevelQueries[AddressPicker::kLevels] = {
    "SELECT NAME AS Name, IDR AS ID FROM rg WHERE IDR <> 0 ORDER BY NAME COLLATE RU",
    "SELECT NAME AS Name, IDD AS ID FROM ds WHERE IDR = ? ORDER BY NAME COLLATE RU",
    "SELECT NAME AS Name, IDC AS ID FROM ct WHERE IDD = ? ORDER BY NAME COLLATE RU",
    "SELECT NAME AS Name, IDN AS ID FROM cn WHERE IDC = ? ORDER BY NAME COLLATE RU",
    // The streets in the order of their stored sort key, the Russian order, read
    // from the index alone; each is shown with its type (kStreetTypes).
    "SELECT NAME AS Name, IDS AS ID, IDA FROM st WHERE IDN = ? ORDER BY NAME_KEY",
};
// The street types. A street is listed as its name and its type's full name in
// brackets; a street without a type row is not listed, and one whose name or
// type name is missing is an empty item. The few types are joined here rather
// than row by row in the statement, which would cost a look-up per street.
const char* const kStreetTypes = "SELECT IDA, FNAME FROM tabbr";
// A district, city or settlement without a name is listed as this.
const QString kNoName = QStringLiteral("----------");

// Each level's table and key, for the postal index.
const char* const kIndexQueries[AddressPicker::kLevels] = {
    "SELECT IDX FROM rg WHERE IDR = ?", "SELECT IDX FROM ds WHERE IDD = ?", "SELECT IDX FROM ct WHERE IDC = ?",
    "SELECT IDX FROM cn WHERE IDN = ?", "SELECT IDX FROM st WHERE IDS = ?",
};

class BusyFlag {
public:
    explicit BusyFlag(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~BusyFlag() { flag_ = was_; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    bool& flag_;
    bool was_;
};

// Writes the UTF-8 text at out as QString::fromUtf8 does and returns its end: the
// letters of one and two bytes that names are made of here, anything else by Qt.
// out has room for as many characters as the text has bytes.
QChar* decodeUtf8(QChar* out, QByteArrayView text, QStringDecoder& qt) {
    const auto* p = reinterpret_cast<const uchar*>(text.data());
    const auto* end = p + text.size();
    QChar* o = out;
    while (p < end) {
        const uchar c = *p;
        if (c < 0x80) {
            *o++ = QChar(c);
            ++p;
        } else if (c >= 0xC2 && c <= 0xDF && end - p > 1 && (p[1] & 0xC0) == 0x80) {
            *o++ = QChar(static_cast<char16_t>(((c & 0x1F) << 6) | (p[1] & 0x3F)));
            p += 2;
        } else {
            return qt.appendToBuffer(out, text);
        }
    }
    return o;
}

// Adds an item to a list's items: the UTF-8 name followed by the suffix, without
// the blanks at its ends (trimBlanks), or the empty text for nothing left (a missing
// name as well). The text is written in place: a name has no more UTF-16 units than
// UTF-8 bytes.
void appendItem(vb::ComboBox::Items& items, QByteArrayView name, QStringView suffix, const QString& empty,
                QStringDecoder& utf8, qlonglong data) {
    QString& texts = items.texts;
    const qsizetype at = texts.size();
    if (name.data()) {
        texts.resize(at + name.size() + suffix.size());
        QChar* begin = texts.data() + at;
        QChar* end = decodeUtf8(begin, name, utf8);
        if (!suffix.isEmpty()) {
            std::memcpy(static_cast<void*>(end), suffix.data(), static_cast<size_t>(suffix.size()) * sizeof(QChar));
            end += suffix.size();
        }
        QChar* first = begin;
        while (first < end && *first == QLatin1Char(' ')) ++first;
        while (end > first && end[-1] == QLatin1Char(' ')) --end;
        if (first != begin) std::memmove(static_cast<void*>(begin), first, static_cast<size_t>(end - first) * sizeof(QChar));
        texts.resize(at + (end - first));
    }
    if (texts.size() == at) texts += empty;
    items.ends.push_back(texts.size());
    items.data.push_back(static_cast<long>(data));
}

// Chooses the item of the id; an id that is empty, not above 0 or not listed
// leaves the list without a choice.
void chooseById(vb::ComboBox& combo, const QString& id) {
    const double wanted = Val(id);
    int item = -1;
    if (!trimBlanks(id).isEmpty() && wanted > 0)
        for (int i = 0; i < combo.ListCount(); ++i)
            if (static_cast<double>(combo.ItemData(i)) == wanted) {
                item = i;
                break;
            }
    combo.setListIndex(item);
}

}  // namespace

AddressPicker::AddressPicker(QWidget* parent) : vb::Form(parent) {
    setName(QStringLiteral("FormAddress_new"));
    setCaption(QStringLiteral("Выбор адреса"));
    setClientSize(kWidth, kHeight);
    registerArray(Label1);
    registerArray(Combo1);
    registerArray(InId);
    registerArray(OutId);
    registerSingle("indeks", indeks);
    registerSingle("Command1", Command1);
    registerSingle("Command2", Command2);
    registerSingle("Command3", Command3);
    registerSingle("Refresh", Refresh);
    build(kDesign);
    setDefaultButton(Command1);

    for (int k = 0; k < kLevels; ++k) {
        vb::ComboBox* combo = &Combo1(k);
        const QString index = QStringLiteral("(%1)").arg(k);
        vb::guardConnect(combo, &vb::ComboBox::Click, this, QStringLiteral("Combo1_Click") + index, [this, k] {
            changed(k);
            if (!busy_) GetIndeks();  // a cascade recomputes it once, at its end
        });
        vb::guardConnect(combo, &vb::ComboBox::Change, this, QStringLiteral("Combo1_Change") + index, [this, k] {
            changed(k);
            GetIndeks();
        });
        combo->onKeyPress = [this](int&) { GetIndeks(); };
        combo->onKeyUp = [combo](int& keyCode, int) { ComboAutoComplete(*combo, keyCode); };
    }
    vb::guardConnect(Command1, &vb::CommandButton::Click, this, QStringLiteral("Command1_Click"),
                     [this] { confirm(); });
    vb::guardConnect(Command2, &vb::CommandButton::Click, this, QStringLiteral("Command2_Click"), [this] {
        result_ = false;
        cancelled_ = true;
        hide();
    });
    vb::guardConnect(Command3, &vb::CommandButton::Click, this, QStringLiteral("Command3_Click"),
                     [this] { search(); });
    vb::guardConnect(Refresh, &vb::CommandButton::Click, this, QStringLiteral("Refresh_Click"),
                     [this] { clearAll(); });

    LoadLevel(Combo1(kRegion), kRegion, 0);
}

void AddressPicker::LoadLevel(vb::ComboBox& combo, int level, long parentId) {
    // A settlement of a large city has thousands of streets: the rows go straight
    // from the statement into the one text of the items and their ids, and the list
    // takes them in one go.
    combo.Clear();
    const QString empty = level == kRegion || level == kStreet ? QString() : kNoName;
    // Street type id: " (" + its full name + ")", what follows a street's name; a
    // null text for a type without a full name.
    QHash<qlonglong, QString> types;
    if (level == kStreet &&
        !ReadRows(QString::fromLatin1(kStreetTypes), {}, [&](const db::RowValues& row) {
            types.insert(row.integer(0),
                         row.isNull(1) ? QString() : QStringLiteral(" (") + row.text(1) + QStringLiteral(")"));
        }))
        return;
    QVariantList params;
    if (level != kRegion) params << qlonglong(parentId);
    vb::ComboBox::Items items;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    auto found = types.constEnd();
    qlonglong lastType = 0;
    const bool read = ReadRows(LevelQuery(level), params, [&](const db::RowValues& row) {
        const QByteArrayView name = row.utf8(0);
        QStringView suffix;
        if (level == kStreet) {
            const qlonglong type = row.integer(2);
            if (type == 0 && row.isNull(2)) return;
            if (type != lastType || found == types.cend()) {  // a settlement's streets share few types
                found = types.constFind(type);
                lastType = type;
            }
            if (found == types.cend()) return;
            if (found->isNull()) return appendItem(items, {}, {}, empty, utf8, row.integer(1));
            suffix = *found;
        }
        appendItem(items, name, suffix, empty, utf8, row.integer(1));
    });
    if (read) combo.AddItems(items);  // a failed query leaves the list empty
}

QString AddressPicker::LevelQuery(int level) { return QString::fromUtf8(kLevelQueries[level]); }

QString AddressPicker::IndexQuery(int level) { return QString::fromLatin1(kIndexQueries[level]); }

QString AddressPicker::IndexOf(const QStringList& ids) {
    QString text;
    for (int k = kStreet; k >= kRegion && trimBlanks(text).isEmpty(); --k) {
        const QString id = ids.value(k);
        if (id.isEmpty()) continue;
        RsHandle rs;
        if (OpenRs(rs, IndexQuery(k), {qlonglong(Val(id))}) && !rs->atEOF())
            text = FieldText(rs, QStringLiteral("IDX"), QStringLiteral(" "));
        CloseRs(rs);
    }
    return text;
}

QStringList AddressPicker::outIds() const {
    QStringList ids;
    for (int k = 0; k < kLevels; ++k) ids << OutId(k).Text();
    return ids;
}

void AddressPicker::GetIndeks() { indeks->setText(IndexOf(outIds())); }

void AddressPicker::EnableCombs(int from, int to, bool enabled) {
    for (int k = from; k <= std::min(to, kLevels - 1); ++k) Combo1(k).setEnabled(enabled);
}

void AddressPicker::changed(int level) {
    if (busy_) return;
    vb::ComboBox& combo = Combo1(level);
    if (combo.ListIndex() < 0) {
        // A typed text that is no item of the list: the level has no id, whatever
        // was chosen there before.
        OutId(level).setText(QStringLiteral("0"));
        return;
    }
    const int start = combo.SelStart(), length = combo.SelLength();
    RefreshComb(level);
    combo.setSelection(start, length);
}

void AddressPicker::RefreshComb(int Index) {
    if (Combo1(Index).ListIndex() < 0) return;
    BusyFlag busy(busy_);
    setMousePointer(vb::kPointerHourglass);
    const auto step = [this](auto&& fn) {
        vb::runGuarded(this, QStringLiteral("RefreshComb"), std::forward<decltype(fn)>(fn));
    };
    step([&] { EnableCombs(0, kLevels - 1, false); });
    if (Index < kStreet)
        step([&] { LoadLevel(Combo1(Index + 1), Index + 1, Combo1(Index).ItemData(Combo1(Index).ListIndex())); });
    step([&] {
        for (int k = Index + 1; k < kLevels; ++k) Combo1(k).setListIndex(-1);
    });
    step([&] {
        for (int k = 0; k < kLevels; ++k) {
            const int i = Combo1(k).ListIndex();
            OutId(k).setText(k <= Index && i >= 0 ? QString::number(Combo1(k).ItemData(i)) : QStringLiteral("0"));
        }
    });
    step([&] { EnableCombs(0, Index + 1, true); });
    step([&] {
        if (Combo1(Index).isEnabled() && isVisible()) Combo1(Index).setFocus();
    });
    step([&] { GetIndeks(); });
    setMousePointer(vb::kPointerDefault);
}

void AddressPicker::LoadCombs() {
    BusyFlag busy(busy_);
    setMousePointer(vb::kPointerHourglass);
    chooseById(Combo1(kRegion), InId(kRegion).Text());
    // Each level lists what lies under the level above as chosen: under a level
    // left without a choice nothing is listed, so no address is put together from
    // places that do not belong to each other.
    for (int k = 1; k < kLevels; ++k) {
        const int above = Combo1(k - 1).ListIndex();
        if (above >= 0) LoadLevel(Combo1(k), k, Combo1(k - 1).ItemData(above));
        else Combo1(k).Clear();
        chooseById(Combo1(k), InId(k).Text());
    }
    // What is shown is what "OK" hands back: a level left without a choice has no id.
    for (int k = 0; k < kLevels; ++k) {
        const int i = Combo1(k).ListIndex();
        OutId(k).setText(i >= 0 ? QString::number(Combo1(k).ItemData(i)) : QStringLiteral("0"));
    }
    GetIndeks();
    setMousePointer(vb::kPointerDefault);
}

void AddressPicker::confirm() {
    if (needAllData_) {
        for (int k = kRegion; k <= kSettlement; ++k)
            if (Combo1(k).ListIndex() < 0) {
                ShowPlain(QStringLiteral("Внимание! Не заполнено поле '") + Label1(k).Caption() +
                          QStringLiteral("'"));
                return;
            }
    }
    result_ = true;
    hide();
}

void AddressPicker::clearAll() {
    for (int k = 0; k < kLevels; ++k) {
        InId(k).setText(QString());
        OutId(k).setText(QString());
    }
    // The first region, with its cascade.
    if (Combo1(kRegion).ListCount() > 0) Combo1(kRegion).setListIndex(0);
    else GetIndeks();
}

void AddressPicker::search() {
    if (!AddressNameSearch::StartSearch(InId, QStringLiteral("0|-|4"), OutId, QStringLiteral("0|-|4"))) return;
    LoadCombs();
    RefreshComb(Val(InId(kSettlement).Text()) >= 0 ? kSettlement : kCity);
    GetIndeks();
}

void AddressPicker::GetAdres(vb::ControlArray<vb::TextBox>& Txt, const QString& Nums, bool NeedAllData,
                             vb::TextBox* IndText) {
    const PositionList positions = PosListOf(Nums, QStringLiteral("[FormAddress_new.GetAdres]"));
    if (positions.size() < 2 * kLevels) return;
    QStringList handedIn;
    for (int k = 0; k < kLevels; ++k) handedIn << Txt(positions[k]).Text();
    AddressPicker picker(Txt(positions[0]).window());
    picker.result_ = false;
    picker.needAllData_ = NeedAllData;
    for (int k = 0; k < kLevels; ++k) {
        picker.OutId(k).setText(handedIn[k]);
        picker.InId(k).setText(handedIn[k]);
    }
    if (Val(picker.InId(kRegion).Text()) > 0) picker.LoadCombs();
    else
        for (int k = 0; k < kLevels; ++k) picker.OutId(k).setText(QStringLiteral("0"));  // nothing is shown
    seams::runModal(&picker);
    if (picker.result_) {
        for (int k = 0; k < kLevels; ++k) {
            const QString id = picker.OutId(k).Text();
            Txt(positions[k]).setText(id.isEmpty() ? QStringLiteral("0") : id);
            Txt(positions[k + kLevels]).setText(picker.Combo1(k).Text());
        }
        if (IndText) IndText->setText(trimBlanks(IndexOf(picker.outIds())));
        return;
    }
    // "Отмена": the index shown belongs to the caller's address only while that
    // address is still the one shown.
    if (picker.cancelled_ && IndText) {
        bool same = true;
        for (int k = 0; k < kLevels; ++k) same = same && Val(picker.OutId(k).Text()) == Val(handedIn[k]);
        const QString index = trimBlanks(IndexOf(picker.outIds()));
        if (same && !index.isEmpty()) IndText->setText(index);
    }
}

}  // namespace tolva
