#pragma once

#include "WindowOverlay.h"

#include <QFrame>
#include <QPointer>

class QPushButton;
class QToolButton;
class QVBoxLayout;

// A dialog drawn inside the program's window: a dimmed scrim over the whole window and a
// rounded card in the middle, `cardWidth` wide or as wide as the window allows. In a window
// wider than a phone's the card stands over the pane it was opened from, where the window
// marks its panes (anchorProperty), so that what the other panes show stays in view. A tap on
// the scrim calls outsideTapped(), which does nothing unless a dialog says otherwise. Docked in
// a pane, the card stands at the top of the pane, with nothing dimmed.
class ModalOverlay : public WindowOverlay {
    Q_OBJECT
public:
    // `context`: any widget of the window to cover.
    ModalOverlay(QWidget* context, int cardWidth);

    // A dynamic property (bool) of the widgets over whose middle a dialog opened from them stands.
    static constexpr char anchorProperty[] = "dialogAnchor";

    QFrame* card() const { return m_card; }
    QVBoxLayout* cardLayout() const { return m_cardLayout; }

    // The dialogs currently open over a window, topmost last (tests find them this way).
    static QList<ModalOverlay*> openOverlays(QWidget* context) { return openOf<ModalOverlay>(context); }

protected:
    virtual void outsideTapped() {}

    // The header most dialogs share: a title in the middle and a close button at the right.
    // Returns the close button.
    QToolButton* addHeader(const QString& title, int titlePixelSize, int height);
    void addDivider();
    // A centred, wrapped message (object name "dialogMessage").
    void addMessage(const QString& text, int pixelSize, const QMargins& margins);
    // The centred "Нет" / "Да" row of the small dialogs (object names "noButton", "yesButton").
    std::pair<QPushButton*, QPushButton*> addNoYesRow(int spacing);

    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dockingChanged() override;

private:
    // The margins that put the card over the middle of its pane.
    void placeOverAnchor();
    void fitCard();

    QPointer<QWidget> m_anchor;
    int m_cardWidth;
    QFrame* m_card = nullptr;
    QVBoxLayout* m_cardLayout = nullptr;
};
