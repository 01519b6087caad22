#include "TestSession.h"
#include "ui/diary/NoteField.h"
#include "ui/kit/FlatButtonStyle.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/Icons.h"
#include "ui/kit/Theme.h"
#include "ui/kit/ThinScrollBarStyle.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A tool button of the style drawn into an image in the given states.
QImage drawnButton(FlatButtonStyle* style, QToolButton& button, QStyle::State state) {
    button.setStyle(style);
    button.resize(button.sizeHint());
    QStyleOptionToolButton option;
    option.initFrom(&button);
    option.rect = button.rect();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    option.toolButtonStyle = Qt::ToolButtonIconOnly;
    option.subControls = QStyle::SC_ToolButton;
    option.state = QStyle::State_Enabled | QStyle::State_AutoRaise | state;
    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    style->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, &button);
    return image;
}

} // namespace

// The bars' icon buttons and the day's arrows: the size their icon and padding make, nothing drawn
// around the icon but the hover background and the focus ring.
TEST(FlatButtons, AreSizedByTheirIconAndShowHoverAndFocus) {
    const struct {
        const char* what;
        FlatButtonStyle* style;
        int icon;
        int side;
    } cases[] = {
        {"an app bar's menu button", FlatButtonStyle::iconButtons(), 26, 37},
        {"the side menu's button", FlatButtonStyle::iconButtons(), 30, 41},
        {"the day's arrow", FlatButtonStyle::plainButtons(), 48, 51},
        {"the calendar button", FlatButtonStyle::plainButtons(), 32, 35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QToolButton button;
        button.setIcon(Icons::icon(Icons::Menu, Theme::text, c.icon));
        button.setIconSize(QSize(c.icon, c.icon));
        button.setStyle(c.style);
        EXPECT_EQ(button.sizeHint(), QSize(c.side, c.side));

        const QImage plain = drawnButton(c.style, button, {});
        const QImage hovered = drawnButton(c.style, button, QStyle::State_MouseOver);
        const QImage focused = drawnButton(c.style, button, QStyle::State_HasFocus);
        // Beside the icon, on the edge's middle: the background of each state.
        const QPoint edge(c.side / 2, 1);
        EXPECT_EQ(plain.pixelColor(edge).alpha(), 0) << "nothing drawn around the icon";
        EXPECT_EQ(hovered.pixelColor(edge), Theme::hover);
        EXPECT_EQ(focused.pixelColor(edge), Theme::focusRing);
        // The icon stays where it is, unscaled, in every state.
        const QRect icon(QPoint((c.side - c.icon) / 2, (c.side - c.icon) / 2), QSize(c.icon, c.icon));
        QImage alone(icon.size(), plain.format());
        alone.fill(Qt::transparent);
        {
            QPainter painter(&alone);
            painter.drawPixmap(0, 0, button.icon().pixmap(icon.size(), 1.0));
        }
        EXPECT_EQ(plain.copy(icon), alone);
        EXPECT_EQ(focused.copy(icon.adjusted(4, 4, -4, -4)), alone.copy(QRect(4, 4, c.icon - 8, c.icon - 8)));
    }
}

// The scroll bars of the pages: 8 px wide, no arrow buttons, a handle of at least 30 px that runs
// from the top to the bottom of the bar.
TEST(ThinScrollBars, TheHandleKeepsItsMinimumAndRunsTheWholeBar) {
    QScrollBar bar(Qt::Vertical);
    bar.setStyle(ThinScrollBarStyle::instance());
    EXPECT_EQ(bar.sizeHint().width(), 8);
    const struct {
        int maximum;
        int page;
        int value;
        int height;
        QRect handle;
    } cases[] = {
        {100, 100, 0, 300, QRect(0, 0, 8, 150)},     // half of the whole is shown
        {100, 100, 100, 300, QRect(0, 150, 8, 150)}, // at the end, the handle ends at the bottom
        {100000, 10, 0, 300, QRect(0, 0, 8, 30)},    // a long list: the minimum
        {100000, 10, 100000, 300, QRect(0, 270, 8, 30)},
        {0, 10, 0, 300, QRect(0, 0, 8, 300)}, // nothing to scroll: the whole groove
    };
    for (const auto& c : cases) {
        bar.setRange(0, c.maximum);
        bar.setPageStep(c.page);
        bar.setValue(c.value);
        bar.resize(8, c.height);
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.rect = bar.rect();
        option.orientation = Qt::Vertical;
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.pageStep = bar.pageStep();
        option.sliderPosition = bar.sliderPosition();
        option.sliderValue = bar.value();
        QStyle* style = bar.style();
        EXPECT_EQ(style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar),
                  c.handle)
            << c.maximum << " " << c.value;
        EXPECT_TRUE(style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, &bar)
                        .isEmpty());
        EXPECT_TRUE(style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, &bar)
                        .isEmpty());
        // A press above or below the handle pages; on it, it drags.
        EXPECT_EQ(style->hitTestComplexControl(QStyle::CC_ScrollBar, &option, c.handle.center(), &bar),
                  QStyle::SC_ScrollBarSlider);
    }
}

// The day's note draws its own rounded field: it keeps the size and the text's place it had with
// a style sheet of a 1 px border and 6 px by 8 px of padding.
TEST(NoteFieldLooks, KeepsTheSizeOfItsBorderAndPadding) {
    TestSession s;
    NoteField field(*s);
    QLineEdit styled;
    styled.setFont(field.font());
    styled.setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid red; border-radius: 5px; padding: 6px 8px; }"));
    EXPECT_EQ(field.sizeHint(), styled.sizeHint());
    EXPECT_EQ(field.minimumSizeHint(), styled.minimumSizeHint());
    EXPECT_EQ(field.textMargins(), QMargins(9, 7, 9, 7));
}
