#include "platform/RealSeams.h"

#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QUrl>
#include <algorithm>
#include <vector>

#include "platform/ModalKeyGuard.h"
#include "platform/Seams.h"

namespace tolva {

namespace seams {
namespace {

int g_realBusy = 0;  // busy cursors set on the real application

// While a person is asked (a message box, a modal window, a file dialog): the keys
// that close the window stay in it, and the pointer is an arrow even when the
// program was busy before.
class AskingPerson {
public:
    AskingPerson() {
        if (qGuiApp && QGuiApplication::overrideCursor()) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
            arrow_ = true;
        }
    }
    ~AskingPerson() {
        if (arrow_ && qGuiApp) QGuiApplication::restoreOverrideCursor();
    }
    AskingPerson(const AskingPerson&) = delete;
    AskingPerson& operator=(const AskingPerson&) = delete;

private:
    ModalKeyGuard keys_;
    bool arrow_ = false;
};

// The window system cuts a title that is wider than its window. The box is made as
// wide as its title needs: the title in the title bar's font, and room for the
// window's icon and buttons on either side, within what a message box may take.
void fitTitle(QMessageBox& box, const QString& title) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid || title.isEmpty()) return;
    const QFontMetrics fm(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    int need = fm.horizontalAdvance(title) + 2 * (3 * fm.height() + fm.averageCharWidth());
    if (const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen()) {
        const int screenWidth = screen->availableGeometry().width();
        // QMessageBox never grows beyond this width.
        const int hardLimit = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
        need = std::min(need, hardLimit);
    }
    const QMargins m = grid->contentsMargins();
    const int spacer = need - m.left() - m.right();
    if (spacer <= 0) return;
    // A spacer of no height over the first row: the box is at least this wide.
    grid->addItem(new QSpacerItem(spacer, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), 0, 0, 1,
                  std::max(1, grid->columnCount()));
}

int realMessageBox(const MessageRequest& r) {
    QMessageBox box;
    box.setWindowTitle(r.title);
    box.setTextFormat(Qt::PlainText);
    box.setText(QString(r.text)
                    .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                    .replace(QLatin1Char('\r'), QLatin1Char('\n')));
    switch (r.icon) {
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct B { QString caption; QMessageBox::ButtonRole role; int code; };
    std::vector<B> buttons;
    switch (r.buttons) {
        case Buttons::Ok: buttons = {{QStringLiteral("OK"), QMessageBox::AcceptRole, vbOK}}; break;
        case Buttons::OkCancel:
            buttons = {{QStringLiteral("OK"), QMessageBox::AcceptRole, vbOK},
                       {QStringLiteral("Отмена"), QMessageBox::RejectRole, vbCancel}};
            break;
        case Buttons::YesNo:
            buttons = {{QStringLiteral("Да"), QMessageBox::YesRole, vbYes},
                       {QStringLiteral("Нет"), QMessageBox::NoRole, vbNo}};
            break;
    }
    std::vector<std::pair<QAbstractButton*, int>> made;
    for (const auto& b : buttons) made.emplace_back(box.addButton(b.caption, b.role), b.code);
    box.setDefaultButton(static_cast<QPushButton*>(made.front().first));
    if (r.buttons != Buttons::YesNo) box.setEscapeButton(made.back().first);
    fitTitle(box, r.title);
    AskingPerson asking;
    box.exec();
    for (const auto& [button, code] : made)
        if (box.clickedButton() == button) return code;
    // Closed without a button: the last button's answer (Cancel, No or OK).
    return made.back().second;
}

int realModal(QDialog* dialog) {
    dialog->setWindowModality(Qt::ApplicationModal);
    AskingPerson asking;
    return dialog->exec();
}

void realModeless(QWidget* window) {
    window->show();
    window->raise();
}

// The window a dialog belongs to: the parent handle of the seams is a widget or nothing.
QWidget* window(QObject* parent) { return parent && parent->isWidgetType() ? static_cast<QWidget*>(parent) : nullptr; }

QString realSaveFile(QObject* parent, const QString& title, const QString& dir, const QString& fileName,
                     const QString& filter, bool askToReplace) {
    QString start = dir.isEmpty() ? fileName : dir + QLatin1Char('/') + fileName;
    AskingPerson asking;
    const QFileDialog::Options options = askToReplace ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
    return QFileDialog::getSaveFileName(window(parent), title, start, filter, nullptr, options);
}

QString realFolder(QObject* parent, const QString& title, const QString& startDir) {
    AskingPerson asking;
    return QFileDialog::getExistingDirectory(window(parent), title, startDir, QFileDialog::ShowDirsOnly);
}

bool realOpen(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

void realBusy(bool on) {
    if (!qGuiApp) return;
    if (on) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        ++g_realBusy;
    } else if (g_realBusy > 0) {
        QGuiApplication::restoreOverrideCursor();
        --g_realBusy;
    }
}

}  // namespace

void installRealSeams() {
    setImplementation({.message = realMessageBox,
                       .modal = realModal,
                       .modeless = realModeless,
                       .saveFile = realSaveFile,
                       .folder = realFolder,
                       .openFallback = realOpen,
                       .busy = realBusy});
}

}  // namespace seams

}  // namespace tolva
