#pragma once

#include <QWidget>

// Stands in for a tab whose page is not built yet.
class PlaceholderPage final : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString& title, QWidget* parent = nullptr);
};
