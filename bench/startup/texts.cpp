// The floor of Pelmora's first screen: the texts of the day it shows at start (the app bar, the
// date, weight and note, the five meals with their sums, the totals, the balance and the tab bar),
// in the same fonts, sizes and weights, painted by one widget. No database, no widgets of their own,
// no icons: what drawing those texts costs any Qt Widgets program.
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPainter>
#include <QWidget>

namespace {

struct Text {
    int pixelSize;
    int weight;
    int x;
    int baseline;
    const char* text;
};

// Where and how the settled day shows them (450 × 800).
constexpr Text dayTexts[] = {
    {15, QFont::Medium, 52, 34, "План питания, калькулятор калорий."},
    {13, QFont::Bold, 378, 32, "0"},
    {20, QFont::Normal, 132, 88, "Сегодня, 03 янв."},
    {14, QFont::Normal, 156, 127, "Ваш вес:"},
    {16, QFont::Normal, 240, 128, "72.5"},
    {14, QFont::Normal, 280, 127, "кг"},
    {14, QFont::Normal, 19, 162, "Прогулка вечером"},
    {13, QFont::Normal, 25, 196, "г."},
    {13, QFont::Normal, 95, 196, "Б: г."},
    {13, QFont::Normal, 165, 196, "Ж: г."},
    {13, QFont::Normal, 235, 196, "У: г."},
    {13, QFont::Normal, 390, 196, "Ккал"},
    {18, QFont::Normal, 10, 226, "Завтрак"},
    {12, QFont::Normal, 160, 224, "2"},
    {14, QFont::Normal, 25, 245, "120"},
    {14, QFont::Normal, 95, 245, "4.90"},
    {14, QFont::Normal, 165, 245, "3.10"},
    {14, QFont::Normal, 235, 245, "14.10"},
    {14, QFont::Normal, 382, 234, "125.5"},
    {18, QFont::Normal, 10, 280, "Перекус"},
    {12, QFont::Normal, 160, 278, "2"},
    {14, QFont::Normal, 25, 299, "200"},
    {14, QFont::Normal, 95, 299, "12.10"},
    {14, QFont::Normal, 165, 299, "9.10"},
    {14, QFont::Normal, 235, 299, "35.30"},
    {14, QFont::Normal, 382, 288, "307.5"},
    {18, QFont::Normal, 10, 334, "Обед"},
    {12, QFont::Normal, 160, 332, "2"},
    {14, QFont::Normal, 25, 353, "280"},
    {14, QFont::Normal, 95, 353, "22.50"},
    {14, QFont::Normal, 165, 353, "7.10"},
    {14, QFont::Normal, 235, 353, "66.10"},
    {14, QFont::Normal, 382, 342, "569.5"},
    {18, QFont::Normal, 10, 388, "Полдник"},
    {12, QFont::Normal, 160, 386, "2"},
    {14, QFont::Normal, 25, 407, "360"},
    {14, QFont::Normal, 95, 407, "36.10"},
    {14, QFont::Normal, 165, 407, "16.30"},
    {14, QFont::Normal, 235, 407, "106.50"},
    {14, QFont::Normal, 382, 396, "911.5"},
    {18, QFont::Normal, 10, 442, "Ужин"},
    {12, QFont::Normal, 160, 440, "2"},
    {14, QFont::Normal, 25, 461, "440"},
    {14, QFont::Normal, 95, 461, "52.90"},
    {14, QFont::Normal, 165, 461, "11.10"},
    {14, QFont::Normal, 235, 461, "156.50"},
    {14, QFont::Normal, 374, 450, "1333.5"},
    {16, QFont::Normal, 10, 498, "Итого:"},
    {12, QFont::Normal, 158, 497, "10"},
    {14, QFont::Normal, 25, 522, "1400"},
    {14, QFont::Normal, 95, 522, "128.50"},
    {14, QFont::Normal, 165, 522, "46.70"},
    {14, QFont::Normal, 235, 522, "378.50"},
    {14, QFont::Normal, 376, 522, "3247.5"},
    {14, QFont::Normal, 10, 561, "Баланс БЖУ в %, факт (21-17-62),   план (30-20-50)"},
    {14, QFont::Normal, 57, 596, "Лимит калорий и нормы БЖУ задаются в профиле"},
    {12, QFont::Normal, 31, 788, "План"},
    {12, QFont::Normal, 109, 788, "Рационы"},
    {12, QFont::Normal, 206, 788, "Обмен"},
    {12, QFont::Normal, 290, 788, "Рецепты"},
    {12, QFont::Normal, 377, 788, "Продукты"},
};

class DayTexts final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x12, 0x12, 0x12));
        painter.setPen(QColor(0xE0, 0xE0, 0xE0));
        for (const Text& text : dayTexts) {
            // As the program makes its fonts: Roboto, DejaVu Sans behind it.
            QFont font(QStringLiteral("Roboto"));
            font.setFamilies({QStringLiteral("Roboto"), QStringLiteral("DejaVu Sans")});
            font.setPixelSize(text.pixelSize);
            font.setWeight(static_cast<QFont::Weight>(text.weight));
            painter.setFont(font);
            painter.drawText(text.x, text.baseline, QString::fromUtf8(text.text));
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The system's fonts first, then the program's own copies, as the program adds them.
    QFontDatabase::families();
    for (const char* path : {PELMORA_ROBOTO_FILES}) {
        QFile file(QString::fromUtf8(path));
        if (file.open(QIODevice::ReadOnly))
            QFontDatabase::addApplicationFontFromData(file.readAll());
    }
    DayTexts window;
    window.setWindowTitle(QStringLiteral("texts"));
    window.resize(450, 800);
    window.show();
    return app.exec();
}
