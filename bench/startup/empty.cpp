// The yardstick: an empty Qt Widgets window of Pelmora's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("empty"));
    window.resize(450, 800);
    window.show();
    return app.exec();
}
