// The folder's lock taken with QLockFile, by the game and by the headless
// meeting alike, so both agree on one lock file. Only Qt Core is needed.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QString>

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/folder_lock.h"

namespace verdano {

class QtFolderLock : public FolderLock {
public:
    Outcome Take(const std::filesystem::path& dir) override {
        const QString name = QFile::decodeName(QByteArray::fromStdString(FolderLockPath(dir).string()));
        auto lock = std::make_unique<QLockFile>(name);
        // A game holds its folder for hours: its lock is stale only once its
        // process is gone (or the machine has started again), never by age.
        lock->setStaleLockTime(0);
        bool taken = lock->tryLock(0);
        if (!taken && lock->error() == QLockFile::LockFailedError && Unreadable(*lock, name)) {
            // A lock whose holder never got to write its name (a power cut
            // right after it was made) names no one: it is stale.
            taken = lock->removeStaleLockFile() && lock->tryLock(0);
        }
        if (taken) {
            held_.push_back(std::move(lock));
            return Outcome::Taken;
        }
        return lock->error() == QLockFile::LockFailedError ? Outcome::HeldByAnother : Outcome::CannotLock;
    }

    // Lets go of every folder held (before a folder is removed).
    void Release() { held_.clear(); }

private:
    // Empty or unreadable for longer than a copy needs to write its name in it.
    static bool Unreadable(const QLockFile& lock, const QString& name) {
        qint64 pid = 0;
        QString host, program;
        if (lock.getLockInfo(&pid, &host, &program)) return false;
        const QDateTime changed = QFileInfo(name).lastModified();
        return changed.isValid() && changed.secsTo(QDateTime::currentDateTime()) > 5;
    }

    std::vector<std::unique_ptr<QLockFile>> held_;
};

}  // namespace verdano
