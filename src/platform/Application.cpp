#include "platform/Application.h"

#include <QEvent>
#include <QMetaEnum>

#include "platform/Controls.h"
#include "platform/HandlerGuard.h"
#include "platform/RealSeams.h"

namespace tolva {

namespace vb {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) { seams::installRealSeams(); }

bool Application::notify(QObject* receiver, QEvent* event) {
    return deliverGuarded(receiver, event, [&] { return QApplication::notify(receiver, event); });
}

QString eventHandlerName(const QObject* receiver, const QEvent* event) {
    const char* key = QMetaEnum::fromType<QEvent::Type>().valueToKey(event ? event->type() : QEvent::None);
    const QString what = key ? QString::fromLatin1(key) : QString::number(event ? int(event->type()) : 0);
    // The control the receiver belongs to (a control's inner widgets report as the control).
    for (const QObject* o = receiver; o; o = o->parent()) {
        if (const auto* c = dynamic_cast<const Control*>(o)) {
            QString name = c->Name() + QLatin1Char('_') + what;
            if (c->Index() >= 0) name += QStringLiteral("(%1)").arg(c->Index());
            return name;
        }
        if (o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow()) break;
    }
    if (receiver && receiver->isWidgetType() && static_cast<const QWidget*>(receiver)->isWindow())
        return QStringLiteral("Form_") + what;
    const QString cls = receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QString();
    return cls + QLatin1Char('_') + what;
}

bool deliverGuarded(QObject* receiver, QEvent* event, const std::function<bool()>& deliver) noexcept {
    try {
        return deliver();
    } catch (...) {
        QString handler;
        try {
            handler = eventHandlerName(receiver, event);
        } catch (...) {
        }
        reportCurrentException(receiver, handler);
        return true;
    }
}

}  // namespace vb

}  // namespace tolva
