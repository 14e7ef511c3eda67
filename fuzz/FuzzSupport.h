#pragma once

// Shared pieces of the fuzz targets: the check that stops a run on a broken property, a
// reader that takes typed pieces from the input, and a scratch folder for targets that need
// files.

#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

/// Stops the run when a property does not hold: the input is then kept as a finding.
#define FUZZ_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "property failed: %s\n  (%s) at %s:%d\n", what, #condition,       \
                         __FILE__, __LINE__);                                                      \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace fuzz {

/// Takes pieces from the front of the input; once it runs dry every piece is empty or zero.
class Input {
public:
    Input(const uint8_t* data, size_t size)
        : m_data(reinterpret_cast<const char*>(data)), m_size(qsizetype(size)) {}

    bool empty() const { return m_pos >= m_size; }
    uint8_t byte() { return m_pos < m_size ? uint8_t(m_data[m_pos++]) : 0; }
    bool flag() { return byte() & 1; }
    /// Up to the next zero byte (which is dropped) or the end.
    QByteArrayView field() {
        const qsizetype begin = m_pos;
        while (m_pos < m_size && m_data[m_pos] != '\0')
            ++m_pos;
        const QByteArrayView piece(m_data + begin, m_pos - begin);
        if (m_pos < m_size)
            ++m_pos;
        return piece;
    }
    QString text() { return QString::fromUtf8(field()); }
    QByteArrayView rest() {
        const QByteArrayView piece(m_data + m_pos, m_size - m_pos);
        m_pos = m_size;
        return piece;
    }

private:
    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

/// A folder for the files of one process, under $PELMAR_FUZZ_SCRATCH or in memory where the
/// system offers it; removed when the process ends normally.
inline const QString& scratchDir() {
    struct Folder {
        QString path;
        Folder() {
            QString base = qEnvironmentVariable("PELMAR_FUZZ_SCRATCH");
            if (base.isEmpty())
                base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                 : QDir::tempPath();
            path = base + QStringLiteral("/pelmar-fuzz-%1").arg(qint64(::getpid()));
            QDir().mkpath(path);
        }
        ~Folder() { QDir(path).removeRecursively(); }
    };
    static const Folder folder;
    return folder.path;
}

inline QByteArray readWhole(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline bool writeWhole(const QString& path, QByteArrayView bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes.data(), bytes.size()) == bytes.size();
}

} // namespace fuzz
