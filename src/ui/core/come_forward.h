// A second copy of the game on one folder asks the first, which holds the
// folder's lock, to bring its window forward: the first listens on a local
// socket named after its folder.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <filesystem>

#include "ui/platform/qt_folder_lock.h"

class QLocalServer;
class QWidget;

namespace verdano {

// The socket's name for a folder: one per folder and player.
QString ComeForwardName(const std::filesystem::path& dir);

// Held by the copy that holds dir: a call from a second copy brings window,
// and the modal window over it, forward.
class ComeForwardListener : public QObject {
    Q_OBJECT
public:
    ComeForwardListener(const std::filesystem::path& dir, QWidget* window, QObject* parent = nullptr);
    bool IsListening() const;

signals:
    void CalledForward();

private:
    void Answer();

    QLocalServer* server_;
    QPointer<QWidget> window_;
};

// Asks the copy that holds dir to come forward; true when it answered.
bool AskToComeForward(const std::filesystem::path& dir, int waitMs = 2000);

// The game's lock on its folder: QLockFile, and a copy that holds it asked
// to come forward, with a line for a player who started the game from a
// terminal.
class GameFolderLock : public QtFolderLock {
public:
    void CallHolder(const std::filesystem::path& dir) override;
};

}  // namespace verdano
