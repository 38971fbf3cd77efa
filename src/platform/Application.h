#pragma once
// The program's application object: it delivers every event through the handler
// guard, so that an error that reaches the event loop unguarded (a handler connected
// without the guard, an event handler of a widget) is logged and shown like any
// other, and the program goes on. It installs the seams' real implementation with the
// windows (platform/RealSeams.h), so that the layers without widgets ask and tell
// through the same message boxes and dialogs as the windows do.
#include <QApplication>
#include <functional>

namespace tolva {

namespace vb {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// What notify does: delivers the event with deliver(); an error it raises is reported
// as a failure of the receiver's handler for that event ("Text1_KeyPress(3)",
// "Form_Close", "QTimer_Timer"), and the event counts as handled.
bool deliverGuarded(QObject* receiver, QEvent* event, const std::function<bool()>& deliver) noexcept;

// The handler name notify reports for an event of a receiver.
QString eventHandlerName(const QObject* receiver, const QEvent* event);

}  // namespace vb

}  // namespace tolva
