#pragma once

#include <QColor>
#include <QLabel>

// A short centred text on a pill of one colour (a count, a share), in bright text.
class RoundBadge final : public QLabel {
    Q_OBJECT
public:
    RoundBadge(const QString& text, const QColor& fill, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill;
};
