// The race caller's voice: Qt's text-to-speech on a thread of its own, so
// the game never waits on the speech engine, whether it answers or not.
// Nothing connects to a speech server until the caller is first turned on.
#pragma once

#include <QObject>
#include <QString>
#include <QThread>
#include <string>

#include "platform/ports.h"

class QTextToSpeech;

namespace verdano {

class QtSpeech final : public QObject, public Speech {
    Q_OBJECT
public:
    enum class Status { NotInstalled, NotStarted, Starting, Ready, Failed };

    explicit QtSpeech(QObject* parent = nullptr);
    ~QtSpeech() override;

    // Connects to the engine, once, on the voice's thread.
    void Start();

    // Latin-1 text, as the game keeps its names. Said only once the engine is ready.
    void Say(const std::string& latin1) override;
    void Stop() override;

    Status CurrentStatus() const { return status_; }
    bool Available() const { return status_ == Status::Ready; }
    // False when there is no voice to be had: none installed, or none answered.
    bool CanSpeak() const { return status_ != Status::NotInstalled && status_ != Status::Failed; }
    // Why there is no voice, for the menu item's tip; empty when there is one.
    QString Reason() const { return reason_; }

signals:
    void StatusChanged();

private:
    void Report(Status status, const QString& reason);

    QThread thread_;
    QObject* worker_ = nullptr;
    QTextToSpeech* engine_ = nullptr;  // made, used and deleted on thread_
    QString engineName_;
    Status status_ = Status::NotStarted;
    QString reason_;
};

}  // namespace verdano
