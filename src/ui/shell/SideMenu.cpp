/*
 * Shows a drawer that slides in from the left over a dimmed page, as a child widget covering the
 * whole window. open() and close() set m_open and start the slide; each step of it goes through
 * placeDrawer(), which stores the progress in m_shown, moves the drawer and repaints the dimming.
 * The drawer is built at the first open(), so code that runs earlier has to allow for a null
 * m_drawer. Items and links close the menu before they act.
 */
#include "SideMenu.h"

#include "core/app/Settings.h"
#include "ui/kit/Icons.h"
#include "ui/kit/OverlayFocus.h"
#include "ui/kit/Tappable.h"
#include "ui/kit/Theme.h"

#include <QDesktopServices>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariantAnimation>

Q_LOGGING_CATEGORY(lcSideMenu, "pelmora.sidemenu")

namespace {

// The widest the drawer gets; placeDrawer() narrows it in a small window.
constexpr int drawerWidth = 320;
constexpr qreal cornerRadius = 10;

// The outline of the drawer or of its header: the top-right corner rounded.
QPainterPath roundedTopRight(const QRectF& area) {
    // With an area 320 wide at the origin the top edge runs to (310, 0), then curves to (320, 10)
    // with the corner (320, 0) as control point. The other three corners stay square.
    QPainterPath path;
    path.moveTo(area.topLeft());
    path.lineTo(area.right() - cornerRadius, area.top());
    path.quadTo(area.topRight(), QPointF(area.right(), area.top() + cornerRadius));
    path.lineTo(area.bottomRight());
    path.lineTo(area.bottomLeft());
    path.closeSubpath();
    return path;
}

// The header: tapping it only closes the menu.
class DrawerHeader final : public QWidget {
public:
    DrawerHeader(SideMenu* menu, QWidget* parent) : QWidget(parent), m_menu(menu) {
        setObjectName(QStringLiteral("sideMenuHeader"));
        setFixedHeight(60);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addSpacing(10);
        auto* icon = new QLabel(this);
        icon->setPixmap(QIcon(QStringLiteral(":/assets/icon/icon.ico")).pixmap(40, 40));
        icon->setFixedSize(40, 40);
        row->addWidget(icon);
        row->addSpacing(10);
        auto* tagline = new QLabel(
            QStringLiteral("План питания, Калькулятор калорий, Подгонка рациона под лимит калорий"), this);
        tagline->setObjectName(QStringLiteral("tagline"));
        tagline->setWordWrap(true);
        tagline->setFont(Theme::font(14, QFont::Bold));
        tagline->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::darkBlue.name()));
        row->addWidget(tagline, 1);
        row->addSpacing(6);
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override { m_menu->close(); }
    void paintEvent(QPaintEvent*) override {
        // Its top-right corner is the drawer's, rounded.
        QPainter painter(this);
        // The header covers the drawer's top edge, so a plain rectangle here would paint over the
        // rounded corner.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(roundedTopRight(rect()), Theme::lightGreen);
    }

private:
    SideMenu* m_menu;
};

QLabel* infoLine(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(Theme::font(14));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::secondaryText.name()));
    return label;
}

} // namespace

SideMenu::SideMenu(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("sideMenu"));
    // A child that isn't hidden explicitly would appear together with the window when that is
    // first shown.
    hide();
    m_slide = new QVariantAnimation(this);
    m_slide->setDuration(180);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    // The animated value runs from 0, fully out of view, to 1, fully in; placeDrawer() does the
    // rest.
    connect(m_slide, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { placeDrawer(v.toReal()); });
    connect(m_slide, &QVariantAnimation::finished, this, [this] {
        // Both slides end here. Only the closing one may hide the menu, and hiding waits for it so
        // that the drawer is seen leaving.
        if (!m_open)
            hide();
    });
    // The menu is in no layout, so it has to follow the window's size itself; see eventFilter().
    window->installEventFilter(this);
}

// The product name becomes the subject of the mail.
QString SideMenu::mailLink(const QString& address) {
    return QStringLiteral("mailto:") + address + QStringLiteral("?subject=") +
           QString::fromLatin1(Settings::productName);
}

QWidget* SideMenu::buildDrawer() {
    auto* drawer = new QWidget(this);
    drawer->setObjectName(QStringLiteral("sideMenuDrawer"));
    auto* layout = new QVBoxLayout(drawer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* scroll = new QScrollArea(drawer);
    scroll->setWidgetResizable(true);
    // Its items take the focus and it scrolls to them: no stop of its own.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    Theme::styleScrollBar(scroll->verticalScrollBar());
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget(scroll);
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);
    column->addWidget(new DrawerHeader(this, content));

    // An item closes the menu, then asks for its screen or action.
    auto addItem = [this, content, column](const QString& objectName, const QString& text, char32_t icon,
                                           void (SideMenu::*requested)()) {
        // requested points to one of the menu's signals, so a new entry needs only a signal and
        // one addItem() call. Items appear in the order of the calls.
        auto* item = new QToolButton(content);
        item->setObjectName(objectName);
        item->setText(text);
        item->setAccessibleName(text);
        item->setIcon(Icons::icon(icon, Theme::text, 24));
        item->setIconSize(QSize(24, 24));
        item->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        item->setFont(Theme::font(16));
        item->setAutoRaise(true);
        item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        item->setMinimumHeight(52);
        item->setCursor(Qt::PointingHandCursor);
        item->setStyleSheet(
            QStringLiteral("QToolButton { text-align: left; padding-left: 16px; border: none; }"
                           "QToolButton:hover { background: %1; }")
                .arg(Theme::hover.name()));
        // close() comes first so that the focus hold is released before the signal's receiver
        // opens its own screen or dialog. The slide out goes on meanwhile.
        connect(item, &QToolButton::clicked, this, [this, requested] {
            close();
            Q_EMIT(this->*requested)();
        });
        column->addWidget(item);
        // The first item added is where open() puts the focus, so reordering the calls below
        // changes what Enter opens.
        if (!m_firstItem)
            m_firstItem = item;
    };
    addItem(QStringLiteral("profileItem"), QStringLiteral("Профиль"), Icons::Person,
            &SideMenu::profileRequested);
    addItem(QStringLiteral("statisticsItem"), QStringLiteral("Статистика"), Icons::ShowChart,
            &SideMenu::statisticsRequested);
    addItem(QStringLiteral("shoppingItem"), QStringLiteral("Список покупок"), Icons::ShoppingBasket,
            &SideMenu::shoppingRequested);
    addItem(QStringLiteral("diaryExportItem"), QStringLiteral("Экспорт дневника…"), Icons::FileDownload,
            &SideMenu::diaryExportRequested);
    addItem(QStringLiteral("backupItem"), QStringLiteral("Резервная копия"), Icons::Backup,
            &SideMenu::backupRequested);
    addItem(QStringLiteral("restoreItem"), QStringLiteral("Восстановить из копии"), Icons::Restore,
            &SideMenu::restoreRequested);
    addItem(QStringLiteral("autoBackupsItem"), QStringLiteral("Автоматические копии…"), Icons::Schedule,
            &SideMenu::autoBackupsRequested);

    auto* info = new QWidget(content);
    auto* lines = new QVBoxLayout(info);
    lines->setContentsMargins(20, 8, 16, 0);
    lines->setSpacing(2);
    lines->addWidget(
        infoLine(QStringLiteral("Версия программы: ") + QString::fromLatin1(Settings::version), info));
    // The credit is decoded as UTF-8, unlike the Latin-1 settings around it, so it may hold
    // letters outside Latin-1.
    lines->addWidget(
        infoLine(QStringLiteral("\nDEVELOPER:\n") + QString::fromUtf8(Settings::developerCredit), info));
    lines->addWidget(infoLine(QStringLiteral("\nCONTACT:"), info));
    const QStringList links = {mailLink(QString::fromLatin1(Settings::contactEmail1)),
                               mailLink(QString::fromLatin1(Settings::contactEmail2))};
    // A link shows its own address, underlined, and opens it on a tap, Space or Enter.
    auto addLink = [this, info, lines](const QString& address, const QString& objectName) {
        // The whole row is the target, not just the text. Role and name are set on it because the
        // label inside is only its picture for the eye.
        auto* link = new Tappable(info);
        link->setObjectName(objectName);
        link->setAccessibleRole(QAccessible::Link);
        link->setAccessibleName(address);
        link->setToolTip(address);
        auto* text = new QLabel(address, link);
        text->setFont(Theme::font(14));
        QFont underlined = text->font();
        underlined.setUnderline(true);
        text->setFont(underlined);
        text->setWordWrap(true);
        text->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::lightCyan.name()));
        auto* linkLayout = new QVBoxLayout(link);
        linkLayout->setContentsMargins(0, 2, 0, 2);
        linkLayout->addWidget(text);
        // The address is captured by value: the connection outlives this call and the strings
        // passed to it.
        connect(link, &Tappable::tapped, this, [this, address] { launchLink(address); });
        lines->addWidget(link);
    };
    addLink(links[0], QStringLiteral("contactLink1"));
    addLink(links[1], QStringLiteral("contactLink2"));
    lines->addWidget(infoLine(QStringLiteral("\nПолитика конфиденциальности:"), info));
    addLink(QString::fromLatin1(Settings::privacyPolicyUrl), QStringLiteral("policyLink"));
    column->addWidget(info);
    // Takes up spare height in a tall window, so the entries stay together at the top.
    column->addStretch(1);

    scroll->setWidget(content);
    layout->addWidget(scroll);
    return drawer;
}

void SideMenu::open() {
    // With the same check in close(), m_open keeps hold() and release() paired: a repeated call
    // does neither.
    if (m_open)
        return;
    if (!m_drawer) // made on first use: the window comes up without it
        m_drawer = buildDrawer();
    m_open = true;
    // The window may have been resized while the menu was hidden, when eventFilter() leaves the
    // geometry alone.
    setGeometry(parentWidget()->rect());
    show();
    raise();
    OverlayFocus::hold(this);
    // The keyboard starts on the first item, so that Enter opens it at once.
    m_firstItem->setFocus(Qt::PopupFocusReason);
    m_slide->stop();
    // Starting from m_shown rather than 0 lets a menu reopened halfway through closing turn round
    // where it is, without a jump.
    m_slide->setStartValue(m_shown);
    m_slide->setEndValue(1.0);
    m_slide->start();
}

void SideMenu::close() {
    if (!m_open)
        return;
    // Cleared before the slide starts, since the handler for its end reads it to decide whether to
    // hide.
    m_open = false;
    OverlayFocus::release(this);
    m_slide->stop();
    m_slide->setStartValue(m_shown);
    m_slide->setEndValue(0.0);
    m_slide->start();
}

bool SideMenu::launchLink(const QString& address) {
    // The menu goes away whether or not the address can be opened; a failure is logged and
    // returned as false.
    close();
    const bool launched = QDesktopServices::openUrl(QUrl(address));
    if (!launched)
        qCWarning(lcSideMenu).noquote() << QStringLiteral("Could not launch ") + address;
    return launched;
}

void SideMenu::placeDrawer(qreal shown) {
    // Stored even without a drawer: the dimming, a resize and the next slide all start from this
    // value.
    m_shown = shown;
    if (!m_drawer)
        return;
    // At least 56 px of the page stay free beside the drawer for a tap that closes it: a window
    // 450 wide gives 320, one 360 wide gives 304.
    const int width = std::min(drawerWidth, parentWidget()->width() - 56);
    // The drawer keeps its width and moves: at 320 wide its left edge is at -320 for 0, -160 for
    // 0.5 and 0 for 1.
    m_drawer->setGeometry(static_cast<int>((shown - 1.0) * width), 0, width, height());
    // The dimming and the drawer's panel are painted by the menu itself, so moving the drawer
    // isn't enough.
    update();
}

void SideMenu::mousePressEvent(QMouseEvent* event) {
    // A press within the drawer that no item took leaves the menu open; one on the dimmed page
    // closes it.
    if (!m_drawer || !m_drawer->geometry().contains(event->position().toPoint()))
        close();
    // Accepted in both cases, so the press doesn't travel on to the window behind.
    event->accept();
}

void SideMenu::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SideMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The page behind dims as the drawer slides in.
    painter.fillRect(rect(), Theme::scrimAt(static_cast<int>(140 * m_shown)));
    if (!m_drawer)
        return;
    // Painted at the drawer's current place, beneath its child widgets, so the rounded panel
    // slides along with them.
    painter.fillPath(roundedTopRight(m_drawer->geometry()), Theme::sideMenu);
}

bool SideMenu::focusNextPrevChild(bool next) {
    // Tab and Shift+Tab are handed to OverlayFocus with the menu as the bounds, instead of Qt's
    // usual order through the window.
    return OverlayFocus::moveWithin(this, next);
}

bool SideMenu::eventFilter(QObject* watched, QEvent* event) {
    // Placing the drawer again with the unchanged m_shown recomputes its width and height for the
    // new window size, also in the middle of a slide.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        setGeometry(parentWidget()->rect());
        placeDrawer(m_shown);
    }
    // The event is only observed; the window still handles its own resize.
    return QWidget::eventFilter(watched, event);
}
