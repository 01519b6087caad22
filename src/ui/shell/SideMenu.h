#pragma once

#include <QWidget>

class QVariantAnimation;

// The drawer of the home screen: the program's icon and tagline, "Профиль", the statistics,
// shopping, diary export, backup, restore and automatic copies items, and the About block
// with the version, the developer credit and the links. It slides in from the left over a
// dimmed window; a tap outside it, on its header or any of its actions closes it.
class SideMenu final : public QWidget {
    Q_OBJECT
public:
    explicit SideMenu(QWidget* window);

    void open();
    void close();
    bool isOpen() const { return m_open; }

    // Closes the menu, then hands the address to the desktop's handler (mail program, browser).
    // Returns false, and logs "Could not launch <address>", when the desktop cannot open it.
    bool launchLink(const QString& address);

    static QString mailLink(const QString& address);

Q_SIGNALS:
    void profileRequested();
    void statisticsRequested();
    void shoppingRequested();
    void diaryExportRequested();
    void backupRequested();
    void restoreRequested();
    void autoBackupsRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QWidget* buildDrawer();
    void placeDrawer(qreal shown);

    QWidget* m_drawer = nullptr;
    QWidget* m_firstItem = nullptr;
    QVariantAnimation* m_slide = nullptr;
    bool m_open = false;
    qreal m_shown = 0;
};
