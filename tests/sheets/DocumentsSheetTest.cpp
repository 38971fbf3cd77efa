// The documents sheet: the kinds offered, the date that may be missing, the kind's
// text, the save's questions and refusals, and what it leaves for the caller.
#include <gtest/gtest.h>

#include "sheets/DocumentsSheet.h"
#include "support/DocumentFixture.h"

using namespace tolva;

namespace {

const QString kCharter = QStringLiteral("Учредительный документ юридического лица (устав)");

class Documents : public DocumentFixture {
protected:
    void open(short maxPr, const std::function<void(DocumentsSheet&)>& script) {
        ui.onModal([&](QDialog* d) {
            auto& s = static_cast<DocumentsSheet&>(*d);
            script(s);
            if (s.isVisible()) s.Command4->click();
        });
        DocumentsSheet::Start(count, maxPr, button);
    }
    static void choose(DocumentsSheet& s, const QString& kind) { s.Combo1(0).setText(kind); }
    QStringList rows() {
        return column(QStringLiteral("select Num || '|' || IdVidDok || '|' || VidDokText || '|' || coalesce(NumDok, '') "
                                     "|| '|' || DtDok || '|' || coalesce(KolList, '') || '|' || Redak || VidPost "
                                     "from VxodGDok where idReg = 7 order by Num"));
    }
};

TEST_F(Documents, EmptySheetOpensAddingWithOnlyTheKindAndOptions) {
    open(-1, [&](DocumentsSheet& s) {
        EXPECT_TRUE(s.Editing());
        EXPECT_TRUE(s.Combo1(0).isEnabled());
        EXPECT_TRUE(s.Option1(0).isEnabled());
        EXPECT_FALSE(s.Text1(1).isEnabled());
        EXPECT_FALSE(s.Check1(0).isEnabled());
        // The kinds of the document's registration kind, in their order.
        EXPECT_EQ(s.Combo1(0).List(0), QStringLiteral("[Не выбрано]"));
        EXPECT_EQ(s.Combo1(0).ItemData(3), 100103);
        choose(s, kCharter);
        EXPECT_TRUE(s.Text1(1).isEnabled());
        EXPECT_FALSE(s.Text1(6).Visible());  // no case number for this kind
        ui.answer(seams::vbYes);
        s.Command6->click();
    });
    EXPECT_EQ(entered(DocumentsSheet::kKind), QStringLiteral("0"));
    EXPECT_EQ(button->Caption(), QStringLiteral("Ввести"));
}

TEST_F(Documents, MissingDateIsTheZeroDateBothWays) {
    open(-1, [&](DocumentsSheet& s) {
        choose(s, kCharter);
        s.Text1(1).setText(QStringLiteral("б/н"));
        s.Text1(5).setText(QStringLiteral("12"));
        s.Command5->click();
        // A second row, dated: ticking the box proposes today, which the save takes.
        s.Command2->click();
        choose(s, kCharter);
        s.Text1(5).setText(QStringLiteral("3"));
        s.Check1(0).setValue(1);
        EXPECT_TRUE(s.DTPicker1(0).Visible());
        s.Option2(1).setValue(true);
        s.Command5->click();
        EXPECT_FALSE(s.Editing());
    });
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("1|100103|") + kCharter + QStringLiteral("|б/н|1899-12-30|12|11"),
                                   QStringLiteral("2|100103|") + kCharter + QStringLiteral("||2026-12-21|3|12")}));
    EXPECT_EQ(count->Text(), QStringLiteral("2"));
    EXPECT_TRUE(marked());
    EXPECT_EQ(entered(DocumentsSheet::kKind), QStringLiteral("2"));

    // Shown again: the undated row has its box cleared and no picker.
    open(-1, [&](DocumentsSheet& s) {
        for (int row : {0, 1}) {
            s.DataGrid->setRow(row);
            const bool dated = s.Text1(1).Text() != QStringLiteral("б/н");
            EXPECT_EQ(s.Check1(0).Value(), dated ? 1 : 0);
            EXPECT_EQ(s.DTPicker1(0).Visible(), dated);
            EXPECT_EQ(s.Text1(2).Text(), dated ? QStringLiteral("21.12.2026") : QStringLiteral("30.12.1899"));
        }
    });
}

// A stored date that carries a time (written by another tool or an earlier version):
// the sheet shows its date, and a save that leaves the date as it is keeps the time;
// another date chosen replaces both.
TEST_F(Documents, AStoredTimeIsKeptByASaveThatLeavesTheDate) {
    exec(QStringLiteral("insert into VxodGDok (idReg, Num, IdVidDok, VidDokText, NumDok, DtDok, KolList) values "
                        "(7, 1, 100103, ?, 'N1', '2026-12-01 14:30:05', 3)"),
         {kCharter});
    const QString stored = QStringLiteral("select DtDok || '|' || KolList from VxodGDok where idReg = 7");
    open(-1, [&](DocumentsSheet& s) {
        EXPECT_EQ(s.Text1(2).Text(), QStringLiteral("01.12.2026"));
        EXPECT_TRUE(s.DTPicker1(0).Visible());
        EXPECT_EQ(s.DTPicker1(0).Value(), QDate(2026, 12, 1));
        s.Command3->click();
        s.Text1(5).setText(QStringLiteral("4"));
        s.Command5->click();
        EXPECT_FALSE(s.Editing());
    });
    EXPECT_EQ(column(stored), QStringList{QStringLiteral("2026-12-01 14:30:05|4")});
    open(-1, [&](DocumentsSheet& s) {
        s.Command3->click();
        s.DTPicker1(0).setValue(QDate(2026, 11, 30));
        s.Command5->click();
        EXPECT_FALSE(s.Editing());
    });
    EXPECT_EQ(column(stored), QStringList{QStringLiteral("2026-11-30|4")});
    EXPECT_TRUE(ui.messages.empty());
}

// A stored date that carries a time is that date for the duplicate test: a document
// of the same kind, number and date is refused whatever the stored time; another date
// is another document.
TEST_F(Documents, AStoredTimeIsTheSameDateForTheDuplicateTest) {
    exec(QStringLiteral("insert into VxodGDok (idReg, Num, IdVidDok, VidDokText, NumDok, DtDok, KolList) values "
                        "(7, 1, 100103, ?, 'N1', '2026-12-01 14:30:05', 3), "
                        "(7, 2, 100103, ?, 'N2', '2026-11-29T09:07', 3)"),
         {kCharter, kCharter});
    const QString duplicate = QStringLiteral("Вы пытаетесь ввести дублирующийся документ!");
    struct Case {
        const char* number;
        QDate date;
        bool refused;
    };
    const Case cases[] = {{"N1", QDate(2026, 12, 1), true},
                          {"N2", QDate(2026, 11, 29), true},
                          {"N1", QDate(2026, 11, 30), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        open(-1, [&](DocumentsSheet& s) {
            s.Command2->click();
            choose(s, kCharter);
            s.Text1(1).setText(QString::fromLatin1(c.number));
            s.Text1(5).setText(QStringLiteral("1"));
            s.Check1(0).setValue(1);
            s.DTPicker1(0).setValue(c.date);
            ui.messages.clear();
            s.Command5->click();
            EXPECT_EQ(s.Editing(), c.refused);
            EXPECT_EQ(ui.texts(), c.refused ? std::vector<QString>{duplicate} : std::vector<QString>{});
            if (s.Editing()) {
                ui.answer(seams::vbYes);  // "Выйти без сохранения?"
                s.Command6->click();
            }
        });
    }
    EXPECT_EQ(column(QStringLiteral("select NumDok || '|' || DtDok from VxodGDok where idReg = 7 order by Num")),
              (QStringList{QStringLiteral("N1|2026-12-01 14:30:05"), QStringLiteral("N2|2026-11-29T09:07"),
                           QStringLiteral("N1|2026-11-30")}));
}

TEST_F(Documents, KindTextMustNameAKind) {
    open(-1, [&](DocumentsSheet& s) {
        s.Combo1(0).setText(QStringLiteral("Устав, набранный вручную"));
        s.Text1(5).setText(QStringLiteral("1"));
        s.Command5->click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Выберите вид документа из списка!"));
        EXPECT_TRUE(s.Editing());
        // No kind at all stays allowed.
        choose(s, QStringLiteral("[Не выбрано]"));
        s.Command5->click();
        EXPECT_FALSE(s.Editing());
    });
    EXPECT_EQ(rows(), QStringList{QStringLiteral("1|0|[Не выбрано]||1899-12-30|1|11")});
}

TEST_F(Documents, SaveQuestionsAndRefusals) {
    exec(QStringLiteral("insert into VxodGDok (idReg, Num, IdVidDok, VidDokText, NumDok, DtDok) values "
                        "(7, 1, 100103, 'x', 'N1', '1899-12-30')"));
    open(-1, [&](DocumentsSheet& s) {
        s.Command2->click();
        choose(s, kCharter);
        s.Text1(1).setText(QStringLiteral("N1"));
        // No sheets: "Да" returns to the box.
        ui.answer(seams::vbYes);
        s.Command5->click();
        EXPECT_TRUE(s.Editing());
        // "Нет" goes on: the same kind, number and (no) date is a duplicate.
        ui.answer(seams::vbNo);
        s.Command5->click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Вы пытаетесь ввести дублирующийся документ!"));
        // Tomorrow is refused; a date makes it another document.
        s.Text1(5).setText(QStringLiteral("2"));
        s.Check1(0).setValue(1);
        s.DTPicker1(0).setValue(QDate(2026, 12, 22));
        s.Command5->click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Дата принятия документа не может быть больше сегодняшнего дня!"));
        s.DTPicker1(0).setValue(QDate(2026, 12, 20));
        s.Command5->click();
        EXPECT_FALSE(s.Editing());
    });
    EXPECT_EQ(column(QStringLiteral("select DtDok from VxodGDok where idReg = 7 order by Num")),
              (QStringList{QStringLiteral("30.12.1899"), QStringLiteral("20.12.2026")}));
}

TEST_F(Documents, KeysAndLimit) {
    open(1, [&](DocumentsSheet& s) {
        choose(s, kCharter);
        s.Text1(5).typeText(QStringLiteral("1a2"));
        s.Text1(3).typeText(QStringLiteral("Устав 'Ромашки'"));
        EXPECT_EQ(s.Text1(5).Text(), QStringLiteral("12"));
        EXPECT_EQ(s.Text1(3).Text(), QStringLiteral("Устав `Ромашки`"));
        s.Command5->click();
        s.Command2->click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Сейчас нельзя вводить более 1 приложений"));
    });
}

TEST_F(Documents, ZeroDeclaredOpensNothing) {
    short none = 0;
    DocumentsSheet::Start(count, none, button);
    EXPECT_EQ(ui.modalCount, 0);
    EXPECT_EQ(ui.texts().back(), QStringLiteral("Не указано количество приложений, либо введён '0'.\r\n"
                                                "чтобы ввести приложения, укажите их число."));
    EXPECT_EQ(count->Text(), QStringLiteral("-"));
}

}  // namespace
