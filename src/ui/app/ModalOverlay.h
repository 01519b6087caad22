#pragma once

#include <QFrame>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

// A dialog drawn inside the program's window: a dimmed scrim over the whole window and a
// rounded card in the middle. It blocks the window beneath it while shown. A tap on the scrim
// calls outsideTapped(), which does nothing unless a dialog says otherwise. The overlay deletes
// itself once closed.
class ModalOverlay : public QWidget {
    Q_OBJECT
public:
    // `context`: any widget of the window to cover.
    explicit ModalOverlay(QWidget* context, int cardWidth);

    // Shows the overlay on top of everything in the window and gives it the focus.
    void open();
    // Hides and schedules deletion; emits closed() once.
    void close();

    QFrame* card() const { return m_card; }
    QVBoxLayout* cardLayout() const { return m_cardLayout; }

    // The dialogs currently open over a window, topmost last (tests find them this way).
    static QList<ModalOverlay*> openOverlays(QWidget* context);

Q_SIGNALS:
    void closed();

protected:
    virtual void outsideTapped() {}
    // Escape: what the close button does.
    virtual void escapePressed() { close(); }

    // The header most dialogs share: a title in the middle and a close button at the right.
    // Returns the close button.
    QWidget* addHeader(const QString& title, int titlePixelSize, int height);
    void addDivider();
    // A centred, wrapped message (object name "dialogMessage").
    void addMessage(const QString& text, int pixelSize, const QMargins& margins);
    // The centred "Нет" / "Да" row of the small dialogs (object names "noButton", "yesButton").
    std::pair<QPushButton*, QPushButton*> addNoYesRow(int spacing);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fitToWindow();

    QFrame* m_card = nullptr;
    QVBoxLayout* m_cardLayout = nullptr;
    bool m_closed = false;
};
