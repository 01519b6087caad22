#pragma once

#include <QScrollArea>

// A vertical scroll area that asks for the full height of its content, so a dialog card grows
// with what it shows and scrolls only when the window is too low for it.
class ContentScrollArea final : public QScrollArea {
    Q_OBJECT
public:
    explicit ContentScrollArea(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
