// The sheet frame on a small sheet of persons (surname and name): the limit, the
// numbering, the duplicate test, the count and the mark on closing, the failures.
#include <gtest/gtest.h>

#include "formkit/AppendixSheet.h"
#include "formkit/InputHistory.h"
#include "platform/VbDate.h"
#include "platform/VbError.h"
#include "support/DocumentFixture.h"

using namespace tolva;

namespace {

using vb::Kind;
// One number serves as the VidFl of the stored persons, as the sheet's SheetKind and as the
// idVidReg under which VxodPril keeps the count.
constexpr long kTestKind = 100048;

// Text1(0) holds the surname and Text1(1) the name; the mappings and the tests rely on these
// indexes. Command5 and Command6, save and cancel, start hidden because they belong to the edit
// state.
const std::vector<vb::ControlDef> kDesign = {
    {.kind = Kind::DataGrid, .name = "DataGrid", .left = 120, .top = 120, .width = 4000, .height = 1500},
    {.kind = Kind::CommandButton, .name = "Command2", .left = 4300, .top = 120, .width = 1200, .height = 360, .caption = "&Добавить"},
    {.kind = Kind::CommandButton, .name = "Command3", .left = 4300, .top = 520, .width = 1200, .height = 360, .caption = "&Изменить"},
    {.kind = Kind::CommandButton, .name = "Command9", .left = 4300, .top = 920, .width = 1200, .height = 360, .caption = "&Удалить"},
    {.kind = Kind::CommandButton, .name = "Command4", .left = 4300, .top = 1320, .width = 1200, .height = 360, .caption = "&Выход"},
    {.kind = Kind::CommandButton, .name = "Command5", .left = 5600, .top = 120, .width = 1200, .height = 360, .caption = "&Сохранить", .visible = false},
    {.kind = Kind::CommandButton, .name = "Command6", .left = 5600, .top = 520, .width = 1200, .height = 360, .caption = "&Отмена", .visible = false},
    {.kind = Kind::Label, .name = "Label1", .index = 0, .left = 120, .top = 1800, .width = 1000, .height = 255, .caption = "Фамилия"},
    {.kind = Kind::TextBox, .name = "Text1", .index = 0, .left = 1200, .top = 1800, .width = 2000, .height = 300, .maxLength = 59},
    {.kind = Kind::Label, .name = "Label1", .index = 1, .left = 120, .top = 2200, .width = 1000, .height = 255, .caption = "Имя"},
    {.kind = Kind::TextBox, .name = "Text1", .index = 1, .left = 1200, .top = 2200, .width = 2000, .height = 300, .maxLength = 59},
};

// What a test may vary: asks turns the duplicate message into a question, table can name a missing
// table to make loading fail, and fields picks the mapping used for saving.
struct Options {
    bool asks = false;
    QString table = QStringLiteral("VxodFl");
    QString fields = QStringLiteral("FamFl|NameFl");
};

SheetDescription describe(const Options& o) {
    SheetDescription d;
    d.windowName = QStringLiteral("vx_Test");
    d.table = o.table;
    d.kindField = QStringLiteral("VidFl");
    d.numField = QStringLiteral("Num");
    // The grid is sorted by surname, not by Num, so a grid row and a row number are different
    // things: a renamed person can move to another grid row and keep the same Num.
    d.gridOrder = QStringLiteral(" order by FamFl COLLATE RU");
    d.columns = {{QStringLiteral("FamFl"), QStringLiteral("Фамилия"), 1500}};
    d.duplicateMessage = QStringLiteral("Дубль!");
    d.duplicateAsks = o.asks;
    d.loadFailure = QStringLiteral("Ошибка при поиске учредителей физ. лиц");
    d.zeroSecondLine = QStringLiteral("Чтобы ввести приложения, укажите их число.");
    d.newRowValues = {{"Pstatus", 0}};
    return d;
}

// A sheet whose saving and duplicate count can be made to fail while it is open. Both rules look
// at fields and brokenCount at the moment they are called, so a script can change these between
// two clicks and then repair them.
class TestSheet : public AppendixSheet {
public:
    explicit TestSheet(const Options& o)
        : AppendixSheet(describe(o)),
          fields(o.fields) {
        // The sheet's mapping, and one with a column the table lacks.
        description().mappings = {{{{0, {"FamFl"}}, {1, {"NameFl"}}}, "0|1"},
                                  {{{0, {"FamFl"}}, {1, {"NoSuchField"}}}, "0|1"}};
        // Returns the index of the mapping whose field list equals fields, or -1 when none does.
        // "FamFl|NameFl" gives 0; "FamFl|NoSuchField" gives 1, the mapping that cannot be stored
        // because the table has no such column.
        description().chooseMapping = [](const AppendixSheet& s) {
            const auto& mappings = static_cast<const TestSheet&>(s).description().mappings;
            for (int k = 0; k < static_cast<int>(mappings.size()); ++k)
                if (mappings[k].fieldList() == static_cast<const TestSheet&>(s).fields) return k;
            return -1;
        };
        description().duplicateRule = [](const AppendixSheet& a) {
            const auto& s = static_cast<const TestSheet&>(a);
            // The missing column makes the count itself fail, which is a different outcome from a
            // count of zero. The values are bound and not pasted into the SQL, so a name with an
            // apostrophe needs no escaping.
            if (s.brokenCount) return SqlTail(QStringLiteral("and (NoSuchColumn = ?)"), {s.Text1(0).Text()});
            return SqlTail(QStringLiteral("and (FamFl = ?) and (NameFl = ?)"), {s.Text1(0).Text(), s.Text1(1).Text()});
        };
        // Registering comes first so that build can tie the designed controls to the members by
        // name; connecting comes last because it needs the controls that build has made.
        // PickerSheet keeps the same order.
        registerFrame();
        build(kDesign);
        connectFrame();
        SheetKind = kTestKind;
        editableControls() = {&Text1};
    }
    QString fields;
    bool brokenCount = false;

protected:
    void ClearForm() override {
        Text1(0).setText(QString());
        Text1(1).setText(QString());
    }
};

// The test sheet with a date picker bound to the name box, whose quiet runs the test
// drives itself.
class PickerSheet : public AppendixSheet {
public:
    PickerSheet() : AppendixSheet(describe({})) {
        description().mappings = {{{{0, {"FamFl"}}, {1, {"NameFl"}}}, "0|1"}};
        // Binds picker 0 to Text1(1), the name box. The design is copied below because kDesign is
        // constant and the other sheet has no picker.
        description().pickers = {{0, 1}};
        std::vector<vb::ControlDef> design = kDesign;
        design.push_back({.kind = Kind::DatePicker, .name = "DTPicker1", .index = 0, .left = 3300, .top = 2200,
                          .width = 1500, .height = 300});
        registerFrame();
        registerArray(DTPicker1);
        build(design);
        connectFrame();
    }
    using AppendixSheet::Quietly;
    vb::ControlArray<vb::DatePicker> DTPicker1{"DTPicker1"};

protected:
    void ClearForm() override {}
};

class SheetFrame : public DocumentFixture {
protected:
    void person(long num, const QString& fam, const QString& name, long vidFl = kTestKind) {
        exec(QStringLiteral("insert into VxodFl (idReg, VidFl, Num, FamFl, NameFl) values (?, ?, ?, ?, ?)"),
             {qlonglong(kDoc), qlonglong(vidFl), qlonglong(num), fam, name});
    }
    // Gives each stored person of this document and kind as one text in order of Num, such as
    // "1:Иванов Иван". Gaps in the numbering stay visible in it, and a row stored under another
    // kind would be missing.
    QStringList rows() {
        return column(QStringLiteral("select Num || ':' || FamFl || ' ' || NameFl from VxodFl where idReg = ? and "
                                     "VidFl = ? order by Num"),
                      {qlonglong(kDoc), qlonglong(kTestKind)});
    }
    // Opens the sheet with maxPr and lets the script act on it.
    void open(long maxPr, const std::function<void(TestSheet&)>& script, const Options& o = {}) {
        // The script is handed over before RunStart, because the modal run does not return until
        // the window closes. A window the script left open is closed here, even in the edit state,
        // or the test would not go on. A maxPr of -1 sets no limit.
        ui.onModal([&](QDialog* d) {
            auto& s = static_cast<TestSheet&>(*d);
            script(s);
            if (s.isVisible()) s.close();
        });
        TestSheet sheet(o);
        sheet.SheetMax = maxPr;
        sheet.RunStart(count, button);
    }
    static void type(TestSheet& s, const QString& fam, const QString& name) {
        s.Text1(0).setText(fam);
        s.Text1(1).setText(name);
    }
};

TEST_F(SheetFrame, ZeroDeclaredRefusesWithoutWindow) {
    // A declared 0 is refused with a two-line message before any sheet exists; -1 passes, as it
    // means that no number was declared as a limit.
    EXPECT_TRUE(AppendixSheet::RefuseZero(0, QStringLiteral("Чтобы ввести приложения, укажите их число.")));
    EXPECT_EQ(ui.texts().back(), QStringLiteral("Не указано количество приложений, либо введён '0'.\r\n"
                                                "Чтобы ввести приложения, укажите их число."));
    EXPECT_FALSE(AppendixSheet::RefuseZero(-1, QString()));
    EXPECT_EQ(ui.modalCount, 0);
}

TEST_F(SheetFrame, EmptySheetOpensAddingAndSavesNumberedRows) {
    open(-1, [&](TestSheet& s) {
        // A sheet without rows opens ready for typing, so the first person needs no click on
        // Command2. After the first save the sheet is browsing, and the second person does need
        // it.
        EXPECT_TRUE(s.Editing());
        EXPECT_EQ(s.SaveMode(), QStringLiteral("1"));
        type(s, QStringLiteral("Иванов"), QStringLiteral("Иван"));
        s.Command5->click();
        EXPECT_FALSE(s.Editing());
        EXPECT_FALSE(s.Command5->Visible());
        s.Command2->click();
        type(s, QStringLiteral("Петров"), QStringLiteral("Пётр"));
        s.Command5->click();
        // The new row is the current one, shown in the boxes.
        EXPECT_EQ(s.Text1(0).Text(), QStringLiteral("Петров"));
    });
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1:Иванов Иван"), QStringLiteral("2:Петров Пётр")}));
    // The literal 7 in this SQL is the document that the helpers call kDoc; the two must stay
    // equal. Pstatus was not typed but comes from newRowValues.
    EXPECT_EQ(value(QStringLiteral("select Pstatus from VxodFl where idReg = 7 and Num = 2")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select DtZap from VxodFl where idReg = 7 and Num = 2")), QStringLiteral("21.12.2026"));
    EXPECT_EQ(entered(kTestKind), QStringLiteral("2"));
    EXPECT_EQ(count->Text(), QStringLiteral("2"));
    EXPECT_TRUE(marked());
}

TEST_F(SheetFrame, LimitReachedAndFreedByDelete) {
    person(1, QStringLiteral("Антонов"), QStringLiteral("А"));
    person(2, QStringLiteral("Борисов"), QStringLiteral("Б"));
    open(2, [&](TestSheet& s) {
        EXPECT_FALSE(s.Editing());
        // Two rows stand against a limit of 2, so adding is refused and the sheet keeps browsing.
        // Declining the delete question leaves the count at 2; agreeing brings it to 1, which is
        // below the limit, and adding works again.
        s.Command2->click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Сейчас нельзя вводить более 2 приложений"));
        EXPECT_FALSE(s.Editing());
        ui.answer(seams::vbNo);
        s.Command9->click();
        EXPECT_EQ(s.SheetCount, 2);
        ui.answer(seams::vbYes);
        s.Command9->click();
        EXPECT_EQ(s.SheetCount, 1);
        EXPECT_EQ(s.Text1(0).Text(), QStringLiteral("Борисов"));
        s.Command2->click();
        EXPECT_TRUE(s.Editing());
    });
    // The remaining row keeps its number 2; deleting does not renumber.
    EXPECT_EQ(rows(), QStringList{QStringLiteral("2:Борисов Б")});
    EXPECT_EQ(count->Text(), QStringLiteral("1"));
}

TEST_F(SheetFrame, NumbersLeaveGapsAfterDeleteAndFailedMapping) {
    person(1, QStringLiteral("А"), QStringLiteral("1"));
    person(3, QStringLiteral("Б"), QStringLiteral("3"));
    open(-1, [&](TestSheet& s) {
        // The next number is the highest stored one plus one, 3 + 1 = 4, and is not worked out
        // again after a delete. The first save takes 4, the failed one uses up 5 and the repeated
        // one gets 6, hence the rows 1, 4 and 6 at the end.
        EXPECT_EQ(s.NextNum, 4);
        s.DataGrid->setRow(1);
        ui.answer(seams::vbYes);
        s.Command9->click();  // the row numbered 3 goes; its number is not given again
        s.Command2->click();
        type(s, QStringLiteral("В"), QStringLiteral("4"));
        s.Command5->click();
        // A mapping that fails writes nothing, keeps the edit state and takes a number.
        s.Command2->click();
        type(s, QStringLiteral("Г"), QStringLiteral("x"));
        s.fields = QStringLiteral("FamFl|NoSuchField");
        s.Command5->click();
        EXPECT_TRUE(s.Editing());
        EXPECT_EQ(s.SheetCount, 2);
        // The typed text must survive the failed save, so that the same entry can be saved again
        // without retyping.
        EXPECT_EQ(s.Text1(0).Text(), QStringLiteral("Г"));
        s.fields = QStringLiteral("FamFl|NameFl");
        s.Command5->click();
        EXPECT_FALSE(s.Editing());
        EXPECT_EQ(s.SheetCount, 3);
    });
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1:А 1"), QStringLiteral("4:В 4"), QStringLiteral("6:Г x")}));
    EXPECT_TRUE(dir.readLog().contains(QStringLiteral("[vx_Test.Command5_Click]: Приложение не сохранено.")));
}

TEST_F(SheetFrame, FailedChangeKeepsTheStoredRow) {
    person(1, QStringLiteral("Антонов"), QStringLiteral("А"));
    open(-1, [&](TestSheet& s) {
        s.Command3->click();
        type(s, QStringLiteral("Другой"), QStringLiteral("Д"));
        s.fields = QStringLiteral("FamFl|NoSuchField");
        s.Command5->click();
        EXPECT_TRUE(s.Editing());
        s.fields = QStringLiteral("FamFl|NameFl");
        // Cancelling an edit asks a question, so its answer is prepared before the click. The
        // boxes then return to the stored values, which the failed save must not have touched, not
        // even in the valid column FamFl.
        ui.answer(seams::vbYes);
        s.Command6->click();
        EXPECT_EQ(s.Text1(0).Text(), QStringLiteral("Антонов"));
    });
    EXPECT_EQ(rows(), QStringList{QStringLiteral("1:Антонов А")});
}

TEST_F(SheetFrame, DuplicateTests) {
    struct Case {
        const char* fam;
        bool asks;
        int answer;  // 0: no question expected
        bool saved;
    };
    const Case cases[] = {
        {"О'Коннор", false, 0, false},  // the same person, an apostrophe in the name
        {"О'Нил", false, 0, true},      // another person
        {"О'Коннор", true, seams::vbNo, false},
        {"О'Коннор", true, seams::vbYes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fam);
        exec(QStringLiteral("delete from VxodFl"));
        person(1, QStringLiteral("О'Коннор"), QStringLiteral("Шон"));
        if (c.answer) ui.answer(c.answer);
        open(-1, [&](TestSheet& s) {
            s.Command2->click();
            type(s, QString::fromUtf8(c.fam), QStringLiteral("Шон"));
            s.Command5->click();
            // A saved row ends the edit state; a refused or declined duplicate keeps it. An edit
            // still open is then cancelled, and the answer to that question is prepared just in
            // this branch so that none is left over.
            EXPECT_EQ(s.Editing(), !c.saved);
            if (!c.saved && !c.asks) {
                EXPECT_EQ(ui.texts().back(), QStringLiteral("Дубль!"));
            }
            if (s.Editing()) {
                ui.answer(seams::vbYes);
                s.Command6->click();
            }
        }, Options{.asks = c.asks});
        EXPECT_EQ(rows().size(), c.saved ? 2 : 1);
    }
}

TEST_F(SheetFrame, ChangedRowMatchesOnlyItselfAndStaysCurrent) {
    person(1, QStringLiteral("Борисов"), QStringLiteral("Б"));
    person(2, QStringLiteral("Васильев"), QStringLiteral("В"));
    open(-1, [&](TestSheet& s) {
        s.DataGrid->setRow(1);
        EXPECT_EQ(s.Text1(0).Text(), QStringLiteral("Васильев"));
        s.Command3->click();
        // The stored row has the same surname and name as the boxes, so the duplicate count has to
        // leave out the row being changed.
        s.Command5->click();  // unchanged: no duplicate of itself
        EXPECT_FALSE(s.Editing());
        // Renamed so that it sorts first: the boxes still show the changed row.
        s.Command3->click();
        type(s, QStringLiteral("Абрамов"), QStringLiteral("В"));
        s.Command5->click();
        // Абрамов sorts before Борисов, so the changed row moves from grid row 1 to 0. The sheet
        // has to find it again by its number, which is still 2, rather than stay on the old grid
        // position.
        EXPECT_EQ(s.DataGrid->Row(), 0);
        EXPECT_EQ(s.Text1(0).Text(), QStringLiteral("Абрамов"));
        EXPECT_EQ(s.CurrentRow()->value(QStringLiteral("Num")).toInt(), 2);
    });
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1:Борисов Б"), QStringLiteral("2:Абрамов В")}));
}

TEST_F(SheetFrame, ClosingFromTheEditStateCountsStoredRows) {
    person(1, QStringLiteral("Антонов"), QStringLiteral("А"));
    // A wrong count of 5 is stored beforehand. Closing must replace it with the number of rows
    // really stored, 1, without counting the person typed but not saved.
    exec(QStringLiteral("insert into VxodPril (idReg, idVidReg, num1) values (7, ?, 5)"), {qlonglong(kTestKind)});
    open(-1, [&](TestSheet& s) {
        s.Command2->click();
        type(s, QStringLiteral("Брошенный"), QStringLiteral("Б"));
        s.close();  // the close box drops the typed row without a question
    });
    EXPECT_EQ(rows(), QStringList{QStringLiteral("1:Антонов А")});
    EXPECT_EQ(entered(kTestKind), QStringLiteral("1"));
    EXPECT_EQ(count->Text(), QStringLiteral("1"));
    EXPECT_TRUE(marked());

    // Deleting the last row: 0, and the button shows "Ввести" again.
    open(-1, [&](TestSheet& s) {
        ui.answer(seams::vbYes);
        s.Command9->click();
        EXPECT_EQ(s.Text1(0).Text(), QString());
        s.Command4->click();
    });
    EXPECT_EQ(entered(kTestKind), QStringLiteral("0"));
    EXPECT_EQ(count->Text(), QStringLiteral("0"));
    EXPECT_FALSE(button->FontBold());
    EXPECT_EQ(button->Caption(), QStringLiteral("Ввести"));
}

TEST_F(SheetFrame, NotEditableDocumentOnlyBrowses) {
    // Without rows an editable sheet would open in the edit state; here it must not. Closing still
    // stores a count, 0.
    CurrentDocument().DocEditable = false;
    open(-1, [&](TestSheet& s) {
        EXPECT_FALSE(s.Editing());
        EXPECT_FALSE(s.Command2->isEnabled());
        EXPECT_FALSE(s.Command3->isEnabled());
        EXPECT_FALSE(s.Command9->isEnabled());
        EXPECT_TRUE(s.Command4->isEnabled());
        EXPECT_FALSE(s.Text1(0).isEnabled());
    });
    EXPECT_EQ(entered(kTestKind), QStringLiteral("0"));
}

TEST_F(SheetFrame, LoadFailureLeavesTheCallerAsItWas) {
    open(-1, [&](TestSheet& s) {
        EXPECT_TRUE(s.LoadFailed());
        EXPECT_TRUE(ui.shown(QStringLiteral("Ошибка при поиске учредителей физ. лиц")));
        EXPECT_FALSE(s.Command2->isEnabled());
        EXPECT_TRUE(s.Command4->isEnabled());
    }, Options{.table = QStringLiteral("NoSuchTable")});
    // Unlike a sheet that opened empty, a failed load stores no count and leaves the caller's dash
    // in place, because a 0 would claim there are no persons when they could not be read.
    EXPECT_EQ(count->Text(), QStringLiteral("-"));
    EXPECT_EQ(button->Caption(), QStringLiteral("Ввести"));
    EXPECT_EQ(entered(kTestKind), QStringLiteral("<none>"));
}

TEST_F(SheetFrame, DuplicateCountThatFailsStopsTheSave) {
    open(-1, [&](TestSheet& s) {
        type(s, QStringLiteral("Иванов"), QStringLiteral("И"));
        // A count that cannot be had is no "no duplicate".
        s.brokenCount = true;
        // The table is empty, so there is no duplicate to find; the save stops solely because the
        // count failed.
        s.Command5->click();
        EXPECT_TRUE(s.Editing());
        s.close();
    });
    EXPECT_TRUE(rows().isEmpty());
}

TEST(InputHistoryKeys, KindAndNumberRoundTrip) {
    long kind = 0, num = 0;
    // The largest number tried, 32767, is the upper end of a 16-bit Visual Basic Integer.
    for (long n : {1L, 3L, 32767L}) {
        ASSERT_TRUE(InputHistory::SplitKey(InputHistory::Key(100048, n), kind, num));
        EXPECT_EQ(kind, 100048);
        EXPECT_EQ(num, n);
    }
}

// A sheet's quiet run that ends in an error leaves the bindings working: the next
// date picked still reaches its box.
TEST_F(SheetFrame, AnErrorInAQuietRunLeavesTheBindingsWorking) {
    PickerSheet s;
    s.DTPicker1(0).setValue(QDate(2001, 2, 3));
    EXPECT_EQ(s.Text1(1).Text(), vb::formatDate(QDate(2001, 2, 3)));
    // A date set during a quiet run must not reach the box, which still shows the one from 2001.
    s.Quietly([&] { s.DTPicker1(0).setValue(QDate(2002, 3, 4)); });
    EXPECT_EQ(s.Text1(1).Text(), vb::formatDate(QDate(2001, 2, 3)));
    // The error has to come out to the caller and the quiet state has to end all the same. If it
    // stayed on, the date of 2003 set next would not arrive and the box would keep the old one.
    EXPECT_THROW(s.Quietly([] { throw VbError(5, QStringLiteral("vx_Test"), QStringLiteral("failed")); }), VbError);
    s.DTPicker1(0).setValue(QDate(2003, 4, 5));
    EXPECT_EQ(s.Text1(1).Text(), vb::formatDate(QDate(2003, 4, 5)));
}

}  // namespace
