// Where the accessibility bus says a control stands, at the scale the test
// runs at (QT_SCALE_FACTOR, twice the pixels when none is given): the bridge
// reports each interface's rect() as it is, so a magnifier that follows the
// focus looks where the rect says. The rect must be the control's place on
// the screen, in the screen's own pixels, whatever led to the interface: a
// query, the walk down from the window, a point, a table's cell.
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include "ui/core/accessibility.h"

namespace {

qreal Scale() { return qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(); }

// A part of a widget (its own coordinates) on the screen, in its pixels.
QRect OnScreen(const QWidget* widget, const QRect& part) {
    return QRect(widget->mapToGlobal(part.topLeft()) * Scale(), part.size() * Scale());
}
QRect OnScreen(const QWidget* widget) { return OnScreen(widget, widget->rect()); }

}  // namespace

class BusPositionsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(qFuzzyCompare(qApp->devicePixelRatio(), Scale()));
        verdano::InstallFactory();
    }

    void theBusGivesThePlaceOnTheScreen() {
        QWidget window;
        window.setGeometry(16, 43, 300, 200);
        auto* button = new QPushButton("OK", &window);
        button->setGeometry(10, 20, 80, 24);
        auto* cancel = new QPushButton("Cancel", &window);
        cancel->setGeometry(110, 20, 80, 24);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
        QVERIFY(iface);
        QCOMPARE(iface->rect(), OnScreen(button));
        QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&window);
        QCOMPARE(top->rect(), OnScreen(&window));
        // The walk down from the window and back up meets the same interfaces.
        const int index = top->indexOfChild(iface);
        QVERIFY(index >= 0);
        QCOMPARE(top->child(index), iface);
        QCOMPARE(iface->parent(), top);
        QCOMPARE(QAccessible::queryAccessibleInterface(button), iface);
        // A reader's mouse review: the point on the screen finds the control.
        for (QPushButton* b : {button, cancel}) {
            const QPoint centre = OnScreen(b).center();
            QAccessibleInterface* found = top->childAt(centre.x(), centre.y());
            QVERIFY(found);
            QCOMPARE(found->object(), static_cast<QObject*>(b));
        }
        // And the toolkit's own reading of a button is kept: its press.
        QVERIFY(iface->actionInterface());
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QCOMPARE(iface->text(QAccessible::Name), QString("OK"));
    }

    // Each letter of a text box where it is painted: the reader's review
    // by letter, and a point on a letter finding that letter again.
    void aTextBoxGivesEachLetterItsPlace() {
        QWidget window;
        window.setGeometry(30, 60, 260, 80);
        auto* box = new QLineEdit("Human Two", &window);
        box->setGeometry(12, 18, 200, 28);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(iface->rect(), OnScreen(box));
        QAccessibleTextInterface* text = iface->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 9);
        QVERIFY(iface->editableTextInterface());
        int lastRight = -1;
        for (int i = 0; i < text->characterCount(); ++i) {
            const QRect letter = text->characterRect(i);
            QVERIFY2(OnScreen(box).contains(letter), qPrintable(QString("letter %1").arg(i)));
            QVERIFY(letter.left() >= lastRight - 1);
            lastRight = letter.right();
            if (text->text(i, i + 1) != " ") QCOMPARE(text->offsetAtPoint(letter.center()), i);
        }
    }

    // A list's lines have no widget of their own: each reads at its place,
    // is found at it, and the lines of a refilled list are the new ones.
    void aListsLinesStandWhereTheyShow() {
        QWidget window;
        window.setGeometry(40, 50, 240, 220);
        auto* list = new QListWidget(&window);
        list->setGeometry(10, 10, 200, 180);
        list->addItems({"Dancing Brave", "Sea Bird", "Ribot"});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
        QAccessibleTableInterface* table = iface->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 3);
        for (int refill = 0; refill < 2; ++refill) {
            for (int row = 0; row < list->count(); ++row) {
                QAccessibleInterface* line = table->cellAt(row, 0);
                QVERIFY(line);
                QCOMPARE(line->text(QAccessible::Name), list->item(row)->text());
                const QRect shown = OnScreen(list->viewport(), list->visualItemRect(list->item(row)));
                QCOMPARE(line->rect(), shown);
                QCOMPARE(iface->childAt(shown.center().x(), shown.center().y()), line);
                QCOMPARE(iface->child(iface->indexOfChild(line)), line);
                QCOMPARE(line->parent(), iface);
                QCOMPARE(line->tableCellInterface()->rowIndex(), row);
            }
            list->clear();
            list->addItems({"Mill Reef", "Brigadier Gerard"});
            // What the toolkit tells a list's interface while a screen
            // reader runs (offscreen, none does).
            QAccessibleTableModelChangeEvent reset(list, QAccessibleTableModelChangeEvent::ModelReset);
            table->modelChange(&reset);
            QCOMPARE(table->rowCount(), 2);
        }
    }

    // A menu's titles are no widgets either: each stands where it shows,
    // the point finds it, and it knows its place among its menu's titles.
    void aMenuBarsTitlesStandWhereTheyShow() {
        QMainWindow window;
        window.setGeometry(50, 40, 320, 160);
        for (const char* title : {"&File", "&Race", "&Settings", "&Help"}) window.menuBar()->addMenu(title);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMenuBar* bar = window.menuBar();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar);
        QCOMPARE(iface->rect(), OnScreen(bar));
        QCOMPARE(iface->childCount(), 4);
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* title = iface->child(i);
            QAction* action = bar->actions().at(i);
            QCOMPARE(title->text(QAccessible::Name), QString(action->text()).remove('&'));
            const QRect shown = OnScreen(bar, bar->actionGeometry(action));
            QCOMPARE(title->rect(), shown);
            QCOMPARE(iface->childAt(shown.center().x(), shown.center().y()), title);
            QCOMPARE(iface->indexOfChild(title), i);
            QCOMPARE(iface->child(i), title);
            QCOMPARE(title->parent(), iface);
        }
    }

    // A control made and gone again, many times over: the bus never reads a
    // gone one, and the new ones read right.
    void controlsComeAndGo() {
        QWidget window;
        window.setGeometry(20, 20, 200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAccessibleInterface* top = QAccessible::queryAccessibleInterface(&window);
        for (int i = 0; i < 100; ++i) {
            auto* list = new QListWidget(&window);
            list->setGeometry(5 + i % 7, 5, 120, 80);
            list->addItem(QString("Runner %1").arg(i));
            list->show();
            QAccessibleInterface* line = QAccessible::queryAccessibleInterface(list)->tableInterface()->cellAt(0, 0);
            QCOMPARE(line->rect(), OnScreen(list->viewport(), list->visualItemRect(list->item(0))));
            QCOMPARE(top->childCount(), 1);
            delete list;
            QCOMPARE(top->childCount(), 0);
        }
    }
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    BusPositionsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "bus_positions_test.moc"
