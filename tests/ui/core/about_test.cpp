// The About box keeps its texts and states the game's licence, the one the
// LICENSE file and the software centre's metainfo give.
#include <QFile>
#include <QLabel>
#include <QtTest>

#include "ui/core/about.h"

using namespace verdano;

class AboutTest : public QObject {
    Q_OBJECT

    static QString Read(const QString& path) {
        QFile file(path);
        // A file that cannot be opened reads as empty text, so the checks on its contents fail.
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll());
    }

private slots:
    void statesTheLicence() {
        About window;
        auto text = [&](const char* name) {
            auto* label = window.findChild<QLabel*>(name);
            return label ? label->text() : QString();
        };
        QCOMPARE(text("Label1"), QString("Verdano v3.3"));
        QVERIFY(text("Label2").endsWith(" Version"));
        const QString licence = text("Label3");
        QVERIFY2(licence.contains("2026 The Verdano developers") && licence.contains("MIT License"),
                 qPrintable(licence));

        // The test needs this variable set: both files are located from the assets directory,
        // LICENSE one level above it.
        const QString assets = qEnvironmentVariable("VERDANO_ASSETS");
        const QString file = Read(assets + "/../LICENSE");
        QVERIFY(file.startsWith("MIT License\n"));
        QVERIFY(file.contains("Copyright (c) 2026 The Verdano developers\n"));
        QVERIFY(Read(assets + "/desktop/org.verdano.Verdano.metainfo.xml")
                    .contains("<project_license>MIT</project_license>"));
    }
};

QTEST_MAIN(AboutTest)
#include "about_test.moc"
