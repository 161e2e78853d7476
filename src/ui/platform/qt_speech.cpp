#include "ui/platform/qt_speech.h"

#include <QLocale>
#include <QMetaObject>
#include <QTextToSpeech>

namespace verdano {

QtSpeech::QtSpeech(QObject* parent) : QObject(parent) {
    // Which engines are installed is known from the plugins alone, without a server.
    const QStringList engines = QTextToSpeech::availableEngines();
    if (engines.isEmpty()) {
        status_ = Status::NotInstalled;
        reason_ = tr("No speech engine is installed (Qt's speech-dispatcher plugin).");
    } else {
        engineName_ = engines.contains("speechd") ? QStringLiteral("speechd") : engines.first();
    }
}

QtSpeech::~QtSpeech() {
    if (!thread_.isRunning()) return;
    // The engine goes on its own thread, unless that thread is still stuck
    // connecting to a server that does not answer.
    if (status_ != Status::Starting)
        QMetaObject::invokeMethod(worker_, [this] {
            delete engine_;
            engine_ = nullptr;
        }, Qt::BlockingQueuedConnection);
    thread_.quit();
    // A speech server that hangs must not hold the game's exit.
    if (!thread_.wait(2000)) {
        thread_.terminate();
        thread_.wait();
    }
    delete worker_;
}

void QtSpeech::Start() {
    if (status_ != Status::NotStarted) return;
    status_ = Status::Starting;
    reason_ = tr("Connecting to the speech engine.");
    thread_.setObjectName("RaceCallerVoice");
    worker_ = new QObject;
    worker_->moveToThread(&thread_);
    thread_.start();
    // Connecting to the speech server may take a while, or never end: the
    // race must not wait for it.
    QMetaObject::invokeMethod(worker_, [this] {
        // The calls are English: the engine takes its voice from the default
        // locale as it starts, and a desktop in another language, or in "C",
        // would leave it with none.
        const QLocale desktop;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        engine_ = new QTextToSpeech(engineName_);
        QLocale::setDefault(desktop);
        auto report = [this](QTextToSpeech::State state) {
            if (state == QTextToSpeech::Error)
                Report(Status::Failed, tr("The speech engine does not answer: %1").arg(engine_->errorString()));
            else
                Report(Status::Ready, {});
        };
        QObject::connect(engine_, &QTextToSpeech::stateChanged, engine_, report);
        report(engine_->state());
    });
}

void QtSpeech::Report(Status status, const QString& reason) {
    QMetaObject::invokeMethod(this, [this, status, reason] {
        if (status == status_ && reason == reason_) return;
        status_ = status;
        reason_ = reason;
        emit StatusChanged();
    });
}

void QtSpeech::Say(const std::string& latin1) {
    if (!Available()) return;
    const QString text = QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size()));
    QMetaObject::invokeMethod(worker_, [this, text] {
        if (!engine_ || engine_->state() == QTextToSpeech::Error) return;
        // The call that is due replaces the one still being spoken.
        engine_->stop(QTextToSpeech::BoundaryHint::Immediate);
        engine_->say(text);
    });
}

void QtSpeech::Stop() {
    if (!Available()) return;
    QMetaObject::invokeMethod(worker_, [this] {
        if (engine_) engine_->stop(QTextToSpeech::BoundaryHint::Immediate);
    });
}

}  // namespace verdano
