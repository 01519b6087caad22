#pragma once

#include <QWidget>

class AppSession;

// "Ваш вес: [72.5] кг" under the day header; the box opens the weight dialog of the shown day.
class WeightLine final : public QWidget {
    Q_OBJECT
public:
    explicit WeightLine(AppSession& session, QWidget* parent = nullptr);

    void rebuild();
    // "_" while no weight is entered, else the weight with one decimal.
    static QString weightText(double weight);

private:
    AppSession& m_session;
};
