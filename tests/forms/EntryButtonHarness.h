#pragma once
// The entry buttons of an input form against the form's table of what each one opens
// and hands over: a new document of the row's kind, the declared number typed, the
// button clicked, and the arguments the sheet, dialog or look-up was started with; or,
// for a declared number too large, the refusal and nothing opened.
#include <functional>
#include <string>
#include <vector>

#include "FormFixture.h"

namespace formtest {

// A declared number that the form refuses before it opens anything.
inline constexpr long kRefused = -2;

// One row of a form's entry-button table:
//   {name, kind, button, target, declared box, declared, MaxPr, Txt box, VidForm, HideHist, GSobWrite, refusal}
struct EntryButtonRow {
    const char* name;        // the row in the test list
    long kind;               // the registration kind of the document
    int button;              // the entry button clicked
    EntryTarget target;      // what it opens
    int declaredBox;         // the box the declared number is set in; -1: none
    QString declared;        // what is set there
    long maxPr;              // kRefused: the number is refused and nothing opens
    int txtBox;              // the entered box handed over; -1: none
    long vidForm = 0;
    bool hideHist = false;
    bool gsobWrite = false;
    const char* refusal = "";  // with kRefused: the caption of the row the refusal names
};

inline void PrintTo(const EntryButtonRow& row, std::ostream* os) { *os << row.name; }
inline std::string EntryButtonName(const ::testing::TestParamInfo<EntryButtonRow>& info) {
    return CaseName(info.param.name);
}

// The fixture of a form's entry-button table; each form's test calls clickAndExpect
// with its own array of entry buttons.
template <class F>
class EntryButtonTest : public FormTest<F>, public ::testing::WithParamInterface<EntryButtonRow> {
protected:
    using Buttons = vb::ControlArray<vb::CommandButton> InputForm::*;

    // `before` is what the user does first (ticks a section, queues an answer).
    void clickAndExpect(Buttons buttons, const std::function<void(F&)>& before = {}) {
        const EntryButtonRow c = GetParam();
        this->newDocument(c.kind);
        std::vector<EntryCall> calls;
        SetEntryTarget(c.target, [&](EntryCall& call) { calls.push_back(call); });
        this->open([&](F& f) {
            if (before) before(f);
            if (c.declaredBox >= 0) f.Text1(c.declaredBox).setText(c.declared);
            vb::CommandButton& button = (f.*buttons)(c.button);
            button.click();
            if (c.maxPr == kRefused) {
                EXPECT_TRUE(calls.empty());
                EXPECT_EQ(this->ui.texts().back(),
                          QStringLiteral("Указано слишком большое количество (не более 32767): \r\n") +
                              QString::fromUtf8(c.refusal));
                return;
            }
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].MaxPr, c.maxPr);
            EXPECT_EQ(calls[0].Txt, c.txtBox >= 0 ? &f.Text1(c.txtBox) : nullptr);
            EXPECT_EQ(calls[0].Butt, &button);
            EXPECT_EQ(calls[0].VidForm, c.vidForm);
            EXPECT_EQ(calls[0].HideHist, c.hideHist);
            EXPECT_EQ(calls[0].GSobWrite, c.gsobWrite);
        });
    }
};

}  // namespace formtest
