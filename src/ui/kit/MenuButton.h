#pragma once

#include <QMenu>
#include <QPointer>
#include <QToolButton>

#include <functional>

// The menu button of a page's bar: announced as «Меню», it opens a popup menu built anew on
// every opening, so that its items reflect that moment. While the menu is open it is the
// button's child for screen readers, which find its items, their names and states there.
class MenuButton final : public QToolButton {
    Q_OBJECT
public:
    enum class Edge { Left, Right };

    explicit MenuButton(QWidget* parent = nullptr);

    void setBuilder(std::function<void(QMenu*)> build) { m_build = std::move(build); }
    bool hasBuilder() const { return static_cast<bool>(m_build); }
    // Which edge of the menu lines up with the button's (the menu opens below it).
    void setMenuEdge(Edge edge) { m_edge = edge; }
    void setMenuName(const QString& objectName) { m_menuName = objectName; }
    // Builds and opens the menu (also what a click does); null without a builder.
    QMenu* openMenu();
    // The menu while it is open.
    QMenu* openedMenu() const { return m_menu; }

Q_SIGNALS:
    // The menu has just popped up.
    void menuOpened(QMenu* menu);

private:
    std::function<void(QMenu*)> m_build;
    QString m_menuName = QStringLiteral("pageMenu");
    Edge m_edge = Edge::Right;
    QPointer<QMenu> m_menu;
};
