#pragma once
// A desktop of a test's own for the real opening seam (seams::openWithDesktop): PATH
// holds only a fake xdg-mime, which names one application as the default of every
// type ("" for none), and a fake xdg-open, which notes each file it is given; or,
// without tools, nothing at all. The open handler of the scripted answers is taken
// away, so that the real seam decides. PATH is restored at the end.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include "platform/Seams.h"

class FakeDesktop {
public:
    // defaultApp: what xdg-mime answers; askFails: it fails instead of answering.
    explicit FakeDesktop(const QByteArray& defaultApp, bool withTools = true, bool askFails = false)
        : path_(qgetenv("PATH")) {
        tolva::seams::setOpenHandler({});
        if (withTools) {
            script("xdg-mime", "echo \"$@\" >> '" + note("asked") + "'\n" +
                                   (askFails ? QByteArray("exit 4\n") : "printf '%s\\n' '" + defaultApp + "'\n"));
            script("xdg-open", "echo \"$1\" >> '" + note("opened") + "'\n");
        }
        qputenv("PATH", QFile::encodeName(dir_.path()));
    }
    ~FakeDesktop() { qputenv("PATH", path_); }
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    // What xdg-mime was asked, one question a line.
    QStringList asked() const { return lines("asked"); }
    // The files xdg-open was given. The opener runs on its own: when count files are
    // expected, this waits for them a short while.
    QStringList opened(int count = 0) const {
        const QDeadlineTimer deadline(5000);
        while (lines("opened").size() < count && !deadline.hasExpired()) QThread::msleep(5);
        return lines("opened");
    }

private:
    QByteArray note(const char* name) const { return QFile::encodeName(dir_.filePath(QString::fromLatin1(name))); }
    void script(const char* name, const QByteArray& body) const {
        QFile f(dir_.filePath(QString::fromLatin1(name)));
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n" + body);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QStringList lines(const char* name) const {
        QFile f(dir_.filePath(QString::fromLatin1(name)));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromLocal8Bit(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QTemporaryDir dir_;
    QByteArray path_;
};
