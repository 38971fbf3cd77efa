// The names dialog: the caption of item 1.3 by the caller, the full name over four
// columns, the legal form's question, the prefix of the legal form, the languages.
#include <gtest/gtest.h>

#include "sheets/NamesDialog.h"
#include "support/DocumentFixture.h"

using namespace tolva;

namespace {

// Each test passes its actions to open() as a script that runs while the dialog is up, and reads
// the stored row or opens the dialog again afterwards.
class Names : public DocumentFixture {
protected:
    void open(short vidForm, const std::function<void(NamesDialog&)>& script) {
        ui.onModal([&](QDialog* d) {
            auto& n = static_cast<NamesDialog&>(*d);
            script(n);
            if (n.isVisible()) {
                // Closing an editable document with unsaved names asks a question, so its answer
                // is queued first. After a save nothing is asked, and an answer queued then would
                // be left over and fail allAnswersUsed().
                if (CurrentDocument().DocEditable && !n.Saved) ui.answer(seams::vbYes);
                n.close();
            }
        });
        NamesDialog::Start(vidForm, button);
    }
    // Finds an item by its code. The -1 for a missing code is also used as a result in itself, to
    // prove that a language is not offered.
    static int itemOf(const vb::ComboBox& c, long code) {
        for (int i = 0; i < c.ListCount(); ++i)
            if (c.ItemData(i) == code) return i;
        return -1;
    }
};

TEST_F(Names, EnterSaveAndReopen) {
    // 600 characters: more than one column holds.
    const QString full = QStringLiteral("Общество с ограниченной ответственностью ") + QString(559, QChar(0x0416));
    open(1, [&](NamesDialog& d) {
        EXPECT_EQ(d.Label1(NamesDialog::kShortLabel).Caption(), QStringLiteral("1.3  Фирменное"));
        EXPECT_EQ(d.Text1(0).Text(), QStringLiteral("0"));
        // The first save is tried with no name at all and must be refused before the legal form is
        // asked about.
        d.Command2(NamesDialog::kSave).click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Не введено наименование!"));
        d.Text1(NamesDialog::kFullName).setText(full);
        d.Text1(2).setText(QStringLiteral("ООО \"Ж\""));
        d.Combo1(NamesDialog::kLangForeign).setListIndex(itemOf(d.Combo1(NamesDialog::kLangForeign), 100101));
        // No legal form: the question; "Нет" writes nothing.
        ui.answer(seams::vbNo);
        d.Command2(NamesDialog::kSave).click();
        EXPECT_TRUE(d.isVisible());
        // The refused question marks the legal form's label in red, and the dialog stays open with
        // the texts typed so far.
        EXPECT_EQ(d.Label1(NamesDialog::kOpfLabel).ForeColor(), vb::kRed);
        ui.answer(seams::vbYes);
        d.Command2(NamesDialog::kSave).click();
        EXPECT_EQ(ui.texts().back(), QStringLiteral("Данные сохранены."));
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(marked());
    // The 600 characters are cut at 255: 255 in NameP, 255 in NameP1 and 90 left for the columns
    // after them. Reopening below must join them into the same text.
    EXPECT_EQ(value(QStringLiteral("select IdOpf || '|' || NameC || '|' || IdLangI || '|' || IdLangN || '|' || "
                                   "length(NameP) || '|' || length(NameP1) from VxodName where idReg = 7")),
              QStringLiteral("0|ООО \"Ж\"|100101|0|255|255"));
    // Opened with another form number, the dialog shows the same stored names under a different
    // caption for item 1.3.
    open(2, [&](NamesDialog& d) {
        EXPECT_TRUE(d.Saved);
        EXPECT_EQ(d.Label1(NamesDialog::kShortLabel).Caption(), QStringLiteral("1.3  Краткое"));
        EXPECT_EQ(d.Text1(NamesDialog::kFullName).Text(), full);
        EXPECT_EQ(d.Combo1(NamesDialog::kLangForeign).ItemData(d.Combo1(NamesDialog::kLangForeign).ListIndex()),
                  100101);
        // The legal form was saved as 0, which comes back as the first item of the list.
        EXPECT_EQ(d.Combo1(NamesDialog::kOpf).ListIndex(), 0);
        d.close();  // saved: no question
    });
    EXPECT_TRUE(ui.allAnswersUsed());
}

TEST_F(Names, LegalFormPrefixedOnceAndTheLanguageLists) {
    open(1, [&](NamesDialog& d) {
        vb::ComboBox& opf = d.Combo1(NamesDialog::kOpf);
        d.Text1(NamesDialog::kFullName).setText(QStringLiteral("Ромашка"));
        opf.setListIndex(1);
        EXPECT_EQ(d.Text1(0).Text(), QString::number(opf.ItemData(1)));
        // Clicking the label puts the legal form before the name. The second click must notice the
        // prefix and leave the text alone.
        for (int k = 0; k < 2; ++k) emit d.Label1(NamesDialog::kFullNameLabel).Click();
        EXPECT_EQ(d.Text1(NamesDialog::kFullName).Text(), opf.List(1) + QStringLiteral(" Ромашка"));
        // Russian is offered for the peoples' language only.
        EXPECT_GE(itemOf(d.Combo1(NamesDialog::kLangPeoples), 100136), 1);
        // The list of foreign languages must not have code 100136 at all, while the list above has
        // it after its first item.
        EXPECT_EQ(itemOf(d.Combo1(NamesDialog::kLangForeign), 100136), -1);
    });
}

}  // namespace
