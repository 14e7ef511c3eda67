#pragma once

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

/// Two pseudo-terminals joined by socat: what is written to one comes out of the other, as
/// over a null-modem cable. near() is the port the program under test opens, far() the end
/// the test's machine holds. A pseudo-terminal has no modem lines and no baud rate: the line
/// rate is the sender's own pacing.
class PtyPair {
public:
    PtyPair() {
        const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
        if (socat.isEmpty())
            return;
        m_near = m_dir.filePath(QStringLiteral("near"));
        m_far = m_dir.filePath(QStringLiteral("far"));
        m_socat.start(socat, {QStringLiteral("pty,raw,echo=0,link=") + m_near,
                              QStringLiteral("pty,raw,echo=0,link=") + m_far});
        for (int i = 0; i < 200 && !(QFileInfo::exists(m_near) && QFileInfo::exists(m_far)); ++i)
            QThread::msleep(10);
    }
    ~PtyPair() {
        m_socat.terminate();
        m_socat.waitForFinished(2000);
    }
    bool ready() const { return QFileInfo::exists(m_near) && QFileInfo::exists(m_far); }
    QString near() const { return m_near; }
    QString far() const { return m_far; }

    /// Opens the far end raw, without blocking reads; -1 when it cannot.
    int openFar() const {
        const int fd = ::open(QFile::encodeName(m_far).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd < 0)
            return -1;
        termios t{};
        if (::tcgetattr(fd, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(fd, TCSANOW, &t);
        }
        return fd;
    }

private:
    QTemporaryDir m_dir;
    QProcess m_socat;
    QString m_near;
    QString m_far;
};
