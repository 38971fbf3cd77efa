// The register holder dialog: its two warnings that do not stop the save, the name
// in its columns, the row of its own kind only, a failed write.
#include <gtest/gtest.h>

#include "sheets/RegisterHolderDialog.h"
#include "support/DocumentFixture.h"

using namespace tolva;

namespace {

// Runs the modal register holder dialog from scripts and compares the boxes it showed, its Saved
// flag and the VxodUL row it left behind. open() hands the script to ui.onModal before Start is
// called, so the script runs while the dialog is up, and stored() reads the row back once the
// dialog has gone. The row is looked up by document 7 and kind 100077, so the document set up by
// the fixture has to be number 7.
class RegisterHolder : public DocumentFixture {
protected:
    void open(const std::function<void(RegisterHolderDialog&)>& script) {
        ui.onModal([&](QDialog* d) {
            auto& r = static_cast<RegisterHolderDialog&>(*d);
            script(r);
            // A successful save has already closed the dialog; one still open must be closed here
            // so that Start can return. Yes is queued only for an editable document that is not
            // saved, the case in which closing asks a question.
            if (r.isVisible()) {
                if (CurrentDocument().DocEditable && !r.Saved) ui.answer(seams::vbYes);
                r.close();
            }
        });
        RegisterHolderDialog::Start(button);
    }
    QString stored(const QString& cols) {
        return value(QStringLiteral("select ") + cols + QStringLiteral(" from VxodUL where idReg = 7 and VidUl = 100077"));
    }
};

TEST_F(RegisterHolder, WarningsDoNotStopTheSave) {
    struct Case {
        const char* name;
        const char* ogrn;
        std::vector<QString> boxes;
    };
    const QString noName = QStringLiteral("Не введено наименование!");
    const QString noOgrn = QStringLiteral("Не введён ОГРН!");
    const QString saved = QStringLiteral("Данные сохранены.");
    const Case cases[] = {
        {"", "", {noName, noOgrn, saved}},
        {"АО \"Реестр\"", "", {noOgrn, saved}},
        {"", "1027700132195", {noName, saved}},
        {"АО \"Реестр\"", "1027700132195", {saved}},
    };
    for (const Case& c : cases) {
        // Each case starts with no stored row, so the dialog opens empty and the row read below
        // can only come from this case's save.
        exec(QStringLiteral("delete from VxodUL"));
        ui.messages.clear();
        open([&](RegisterHolderDialog& d) {
            d.Text1(RegisterHolderDialog::kName).setText(QString::fromUtf8(c.name));
            d.Text1(RegisterHolderDialog::kOgrn).setText(QString::fromUtf8(c.ogrn));
            d.Command2(RegisterHolderDialog::kSave).click();
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(ui.texts(), c.boxes) << c.name << "/" << c.ogrn;
        // In SQL a null operand makes the whole || chain null, hence the coalesce. With both boxes
        // empty the row reads "0||".
        EXPECT_EQ(stored(QStringLiteral("Num || '|' || coalesce(Name, '') || '|' || coalesce(OsnRegNum, '')")),
                  QStringLiteral("0|") + QString::fromUtf8(c.name) + QLatin1Char('|') + QString::fromUtf8(c.ogrn));
        EXPECT_TRUE(marked());
    }
}

TEST_F(RegisterHolder, FullNameAndOnlyItsOwnRow) {
    // A row of the same document under another kind: a save keyed by idReg alone would overwrite
    // it.
    exec(QStringLiteral("insert into VxodUL (idReg, VidUl, Num, Name, OsnRegNum) values (7, 100044, 1, 'Учредитель', '1')"));
    const QString name = QString(240, QChar(0x0410)) + QString(13, QChar(0x0411));  // 253 characters
    open([&](RegisterHolderDialog& d) {
        EXPECT_FALSE(d.Saved);
        EXPECT_TRUE(d.Text1(RegisterHolderDialog::kName).Text().isEmpty());
        d.Text1(RegisterHolderDialog::kName).setText(name);
        d.Text1(RegisterHolderDialog::kOgrn).setText(QStringLiteral("102770013219"));
        d.Command2(RegisterHolderDialog::kSave).click();
    });
    open([&](RegisterHolderDialog& d) {
        EXPECT_TRUE(d.Saved);
        EXPECT_EQ(d.Text1(RegisterHolderDialog::kName).Text(), name);
        // A 12-digit OGRN is saved, and shown red as incomplete.
        EXPECT_EQ(d.Text1(RegisterHolderDialog::kOgrn).ForeColor(), vb::kRed);
        // The added digit makes thirteen, and the red must go while typing, without another save.
        d.Text1(RegisterHolderDialog::kOgrn).typeText(QStringLiteral("5"));
        EXPECT_NE(d.Text1(RegisterHolderDialog::kOgrn).ForeColor(), vb::kRed);
    });
    EXPECT_TRUE(marked());
    EXPECT_EQ(value(QStringLiteral("select Name || '|' || OsnRegNum from VxodUL where VidUl = 100044")),
              QStringLiteral("Учредитель|1"));
    // All 253 characters fit in Name, so nothing spills over into NameP1.
    EXPECT_EQ(stored(QStringLiteral("length(Name) || '|' || length(NameP1)")), QStringLiteral("253|0"));
}

TEST_F(RegisterHolder, FailedWriteKeepsTheDialogOpen) {
    // With the column renamed the table is still there to open, but a write naming OsnRegNum fails
    // in the database.
    exec(QStringLiteral("alter table VxodUL rename column OsnRegNum to OsnRegNum_"));
    open([&](RegisterHolderDialog& d) {
        d.Text1(RegisterHolderDialog::kName).setText(QStringLiteral("АО"));
        d.Text1(RegisterHolderDialog::kOgrn).setText(QStringLiteral("1027700132195"));
        d.Command2(RegisterHolderDialog::kSave).click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.Saved);
        EXPECT_TRUE(ui.shown(QStringLiteral("vxd_DerReest.save; ; 0")));
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Данные не сохранены."));
    });
    // Nothing was stored, so the button that opens the dialog still offers to enter the data.
    EXPECT_EQ(button->Caption(), QStringLiteral("Ввести"));
}

}  // namespace
