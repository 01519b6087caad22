// The floor of a window that draws text: one Russian label in a window of Pelmora's size.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("План питания, калькулятор калорий."));
    window.setWindowTitle(QStringLiteral("label"));
    window.setAlignment(Qt::AlignCenter);
    window.resize(450, 800);
    window.show();
    return app.exec();
}
