/*
 * Lets a copy of the game that finds its folder taken bring the holder's window to the front over
 * a local socket. Both sides work the socket's name out from the folder's path, so nothing has to
 * be passed between them. The caller sends no data: connecting is the whole request, and the
 * listener raises its window and writes back one fixed line, which the caller waits for as proof.
 */
#include "ui/core/come_forward.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

#include <unistd.h>

#include <cstdio>
#include <system_error>

#include "game/game_directory.h"

namespace verdano {
namespace {

constexpr char kAnswer[] = "here\n";

void BringForward(QWidget* window) {
    if (!window) return;
    if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    // A modal window stays on top of the one it belongs to.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window) {
        modal->raise();
        modal->activateWindow();
    }
}

}  // namespace

QString ComeForwardName(const std::filesystem::path& dir) {
    std::error_code ec;
    // Links and dots are resolved so that two spellings of one folder give one name; if that
    // fails, the path is used as given.
    std::filesystem::path real = std::filesystem::weakly_canonical(dir, ec);
    if (ec) real = dir;
    const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(real.string()),
                                                     QCryptographicHash::Sha256)
                                .toHex()
                                .left(24);
    // For user 1000 this is "verdano-1000-" and 24 hex digits, short and free of slashes however
    // long the path.
    return QStringLiteral("verdano-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

ComeForwardListener::ComeForwardListener(const std::filesystem::path& dir, QWidget* window, QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)), window_(window) {
    const QString name = ComeForwardName(dir);
    // This copy holds the folder: a socket of that name is a killed copy's.
    QLocalServer::removeServer(name);
    // The options are applied by listen, so they must be set before it; only the same user may
    // connect.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &ComeForwardListener::Answer);
    server_->listen(name);
}

bool ComeForwardListener::IsListening() const { return server_->isListening(); }

void ComeForwardListener::Answer() {
    while (QLocalSocket* caller = server_->nextPendingConnection()) {
        connect(caller, &QLocalSocket::disconnected, caller, &QObject::deleteLater);
        BringForward(window_);
        caller->write(kAnswer);
        caller->flush();
        emit CalledForward();
    }
}

bool AskToComeForward(const std::filesystem::path& dir, int waitMs) {
    // The wait applies to each step, not to the whole: 2000 allows two seconds to connect and two
    // more for each read.
    QLocalSocket socket;
    socket.connectToServer(ComeForwardName(dir));
    if (!socket.waitForConnected(waitMs)) return false;
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(waitMs)) return false;
    return socket.readLine() == kAnswer;
}

void GameFolderLock::CallHolder(const std::filesystem::path& dir) {
    std::string text = AlreadyRunningText(dir);
    std::erase(text, '\r');
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    AskToComeForward(dir);
}

}  // namespace verdano
