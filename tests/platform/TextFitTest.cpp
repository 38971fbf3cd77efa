// The check of what a window shows: a window of controls that each cut their text,
// and the same controls wide enough, which pass.
#include <QStandardItemModel>
#include <gtest/gtest.h>

#include "platform/Form.h"
#include "platform/Grid.h"
#include "support/TextFit.h"

using namespace tolva;

namespace {

using vb::Kind;

class FitWindow : public vb::Form {
public:
    // wide: every control wide enough for its text; else each too narrow.
    explicit FitWindow(bool wide) {
        setName(QStringLiteral("FitWindow"));
        setClientSize(9000, 3000);
        for (vb::ControlArrayBase* a : std::initializer_list<vb::ControlArrayBase*>{&Label1, &Text1, &Command1, &Option1})
            registerArray(*a);
        registerSingle("DataGrid1", DataGrid1);
        const int w = wide ? 1 : 0;
        build({
            {.kind = Kind::Label, .name = "Label1", .index = 0, .left = 120, .top = 120, .width = w ? 4000 : 1200,
             .height = 255, .caption = "Основной государственный номер"},
            // A caption wide enough for its text, but the box beside it lies over its end.
            {.kind = Kind::Label, .name = "Label1", .index = 1, .left = 120, .top = 480, .width = 4000, .height = 255,
             .caption = "Основной государственный номер"},
            {.kind = Kind::TextBox, .name = "Text1", .index = 1, .left = w ? 4200 : 1500, .top = 480, .width = 1000,
             .height = 315},
            // An OGRN box: 13 digits.
            {.kind = Kind::TextBox, .name = "Text1", .index = 0, .left = 120, .top = 900, .width = w ? 1800 : 1200,
             .height = 315, .maxLength = 13},
            // An entry button: its bold entered mark is wider than its caption.
            {.kind = Kind::CommandButton, .name = "Command1", .index = 0, .left = 2100, .top = 900,
             .width = w ? 1860 : 900, .height = 315, .caption = "Ввести ФЛ", .tag = "Ввести ФЛ"},
            {.kind = Kind::OptionButton, .name = "Option1", .index = 0, .left = 4200, .top = 900,
             .width = w ? 3000 : 1200, .height = 315, .caption = "искать среди городов"},
            {.kind = Kind::DataGrid, .name = "DataGrid1", .left = 120, .top = 1320, .width = 8000, .height = 1500},
        });
        model.setColumnCount(2);
        model.setHorizontalHeaderLabels({QStringLiteral("Регион"), QStringLiteral("Населенный пункт")});
        DataGrid1->setModel(&model);
        DataGrid1->setColumnWidthTwips(1, w ? 2400 : 1200);
    }
    vb::ControlArray<vb::Label> Label1{QStringLiteral("Label1")};
    vb::ControlArray<vb::TextBox> Text1{QStringLiteral("Text1")};
    vb::ControlArray<vb::CommandButton> Command1{QStringLiteral("Command1")};
    vb::ControlArray<vb::OptionButton> Option1{QStringLiteral("Option1")};
    vb::DataGrid* DataGrid1 = nullptr;
    QStandardItemModel model;
};

TEST(TextFit, NamesEachControlThatCutsItsTextAndPassesThemWhenWide) {
    FitWindow narrow(false);
    const QString cut = textfit::CutTexts(narrow).join(QLatin1Char('\n'));
    for (const char* expected : {"Label1(0) «Основной государственный номер»: its lines need",
                                 "Label1(1) «Основной государственный номер»: runs under Text1(1)",
                                 "Text1(0) «13 digits: 0000000000000»", "Command1(0) «Ввести ФЛ»",
                                 "Command1(0) «entered: --=Ввести ФЛ=--»", "Command1(0) «entered: --=Введено=--»",
                                 "Option1(0) «искать среди городов»", "DataGrid1 «column 1: Населенный пункт»"})
        EXPECT_TRUE(cut.contains(QString::fromUtf8(expected))) << expected << "\nin:\n" << cut.toStdString();

    FitWindow wide(true);
    EXPECT_EQ(textfit::CutTexts(wide), QStringList());

    // A hidden control cuts nothing.
    for (vb::Control* c : narrow.allControls()) c->setVisible(false);
    EXPECT_EQ(textfit::CutTexts(narrow), QStringList());
}

}  // namespace
