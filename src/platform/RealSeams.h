#pragma once
// The seams' real implementation with the windows (platform/Seams.h): the message box
// with its Russian buttons, modal and modeless windows, the file and folder dialogs,
// the desktop's opener where its own tools are missing, and the busy cursor. While a
// person is asked, the keys that close the window stay in it and the pointer is an
// arrow. The application object installs it at start (platform/Application.h).

namespace tolva {

namespace seams {

void installRealSeams();

}  // namespace seams

}  // namespace tolva
