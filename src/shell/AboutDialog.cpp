#include "shell/AboutDialog.h"

namespace tolva {

namespace {
using vb::Kind;
const std::vector<vb::ControlDef> kDesign = {
    {.kind = Kind::Label, .name = "Label1", .index = AboutDialog::kTitle, .left = 300, .top = 300, .width = 5400, .height = 900,
     .caption = "ТОЛВА\nподготовка документов для государственной регистрации юридических лиц"},
    {.kind = Kind::Label, .name = "Label1", .index = AboutDialog::kVersion, .left = 300, .top = 1320, .width = 2400, .height = 285,
     .caption = "Версия 3.0"},
    {.kind = Kind::PictureBox, .name = "Picture1", .left = 300, .top = 1800, .width = 1500, .height = 555},
    {.kind = Kind::CommandButton, .name = "Command12", .left = 60, .top = 60, .width = 1380, .height = 435,
     .caption = "OK", .tabIndex = 0, .container = "Picture1"},
};
}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : vb::Form(parent) {
    setName(QStringLiteral("W_AboutForm"));
    setCaption(QStringLiteral("О программе"));
    setClientSize(6000, 2580);
    setBackColor(0xFFFFC0);
    setAttribute(Qt::WA_DeleteOnClose);
    registerArray(Label1);
    registerSingle("Picture1", Picture1);
    registerSingle("Command12", Command12);
    build(kDesign);
    setCancelButton(Command12);
    setDefaultButton(Command12);
    Picture1->setBackColor(0xFFFFC0);
    Label1(kTitle).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1(kVersion).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont f = Label1(kTitle).font();
    f.setBold(true);
    Label1(kTitle).setFont(f);
    for (vb::Control* c : {static_cast<vb::Control*>(Picture1), static_cast<vb::Control*>(&Label1(kTitle)),
                           static_cast<vb::Control*>(&Label1(kVersion))})
        c->setLeft((ScaleWidth() - c->Width()) / 2);
    vb::guardConnect(Command12, &vb::CommandButton::Click, this, QStringLiteral("Command12_Click"),
                     [this] { Unload(); });
}

}  // namespace tolva
