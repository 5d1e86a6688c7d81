#pragma once

// A real small filesystem for the full-disk tests: a tmpfs of a few kilobytes
// mounted on a fresh folder for the life of the object. Mounting needs root
// (as in CI); without it the test skips with the reason, never passes.
//
//   SmallTmpfs disk(16);              // 16 KiB
//   if (!disk.mounted()) QSKIP(qPrintable(disk.reason()));
//   ... disk.path() + "/well.txt" ...
//   disk.fill();                      // no byte left

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <unistd.h>

namespace norvessa::test {

class SmallTmpfs {
public:
    explicit SmallTmpfs(int kibibytes)
    {
        if (::geteuid() != 0) {
            m_reason = QStringLiteral("mounting a small tmpfs needs root");
            return;
        }
        if (!m_dir.isValid()) {
            m_reason = QStringLiteral("no temporary folder for the mount point");
            return;
        }
        QProcess mount;
        mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=%1k,mode=0777").arg(kibibytes), QStringLiteral("tmpfs"),
                     m_dir.path()});
        if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit ||
            mount.exitCode() != 0) {
            m_reason = QStringLiteral("cannot mount a tmpfs: %1")
                           .arg(QString::fromLocal8Bit(mount.readAllStandardError()).trimmed());
            return;
        }
        m_mounted = true;
    }
    ~SmallTmpfs()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_dir.path()});
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return m_mounted; }
    const QString& reason() const { return m_reason; }
    QString path() const { return m_dir.path(); }

    // Takes every free byte with a filler file, so the next write fails with ENOSPC.
    void fill() const
    {
        QFile filler(path() + QStringLiteral("/.filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        // Single bytes for whatever the blocks left.
        while (filler.write("x", 1) == 1 && filler.flush()) {
        }
    }

    // Names in the folder other than the filler: what a failed write left behind.
    QStringList entries() const
    {
        QStringList names =
            QDir(path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral(".filler"));
        return names;
    }

private:
    QTemporaryDir m_dir;
    QString m_reason;
    bool m_mounted = false;
};

} // namespace norvessa::test
