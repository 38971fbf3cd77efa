#pragma once
// The about box, shown beside the main window.
#include "platform/Form.h"

namespace tolva {

class AboutDialog : public vb::Form {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
    // The two captions (Label1): the program's name and its version.
    enum AboutLabel { kTitle = 0, kVersion = 1 };
    vb::ControlArray<vb::Label> Label1{"Label1"};
    vb::PictureBox* Picture1 = nullptr;
    vb::CommandButton* Command12 = nullptr;
};

}  // namespace tolva
