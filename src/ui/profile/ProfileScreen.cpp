/*
 * Builds the profile page: a fixed header over a scroll area whose content is thrown away and
 * built anew when the profile changes. buildContent reads the active profile and lays out value
 * rows, derived calorie lines and the norms table, with edit buttons that open dialogs on the same
 * session. Nothing is stored from here; a change comes back through ActiveProfile::changed, which
 * leads to refresh. That method carries the scroll offset and the keyboard focus over to the new
 * content, finding the focused button by object name, so those names are part of how the page
 * works and not just labels.
 */
#include "ProfileScreen.h"

#include "CalorieLimitDialog.h"
#include "NormsDialog.h"
#include "NormsTableView.h"
#include "ProfileChoiceDialog.h"
#include "ProfileNumberDialog.h"
#include "core/app/Numbers.h"
#include "core/nutrition/NutritionFormat.h"
#include "core/profile/AgeWord.h"
#include "core/profile/CalorieLimit.h"
#include "core/profile/GoalLine.h"
#include "core/profile/ProfileTexts.h"
#include "ui/kit/Divider.h"
#include "ui/kit/Icons.h"
#include "ui/kit/RefreshWhenShown.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Everything of a value row that is not its three columns: margins, gaps and the edit button.
// The columns share the rest of the width equally.
constexpr int rowLeft = 16;
constexpr int rowRight = 16;
constexpr int rowGap = 8;
constexpr int editSize = 44;
// The fixed part of a row is 16 + 16 + 3 * 8 + 44 = 100 pixels. A row 400 pixels wide thus leaves
// 300 for the columns, 100 each. The assertion stops the build when one constant is changed
// without the others.
static_assert(rowLeft + rowRight + 3 * rowGap + editSize == 100);

QLabel* textLabel(const QString& text, int pixelSize, const QColor& colour, QWidget* parent,
                  int weight = QFont::Normal) {
    auto* label = new QLabel(text, parent);
    label->setFont(Theme::font(pixelSize, weight));
    // QColor::name() gives #rrggbb without the alpha channel, so a translucent colour would come
    // out opaque here.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    return label;
}

// An explanation in small grey type after an information sign; `trailing` goes at the right.
QWidget* explanation(const QString& text, QWidget* trailing, QWidget* parent) {
    auto* block = new QWidget(parent);
    auto* row = new QHBoxLayout(block);
    row->setContentsMargins(rowLeft, 10, trailing ? rowRight : rowLeft, 2);
    row->setSpacing(10);
    auto* sign = new QLabel(block);
    sign->setPixmap(Icons::pixmap(Icons::Info, Theme::lightBlue, 20));
    sign->setFixedSize(20, 20);
    row->addWidget(sign, 0, Qt::AlignTop);
    QLabel* words = textLabel(text, 13, Theme::textDim, block);
    words->setWordWrap(true);
    row->addWidget(words, 1);
    if (trailing) {
        // The caller may have created the widget under another parent, as buildContent does with
        // the norms button. From here on it belongs to this block and is deleted with it.
        trailing->setParent(block);
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    return block;
}

// A derived value under its explanation, in the accent colour.
QWidget* derivedLine(const QString& text, const QString& objectName, QWidget* parent) {
    QLabel* label = textLabel(text, 18, Theme::lightBlue, parent, QFont::Medium);
    label->setObjectName(objectName);
    // The left margin of 16 + 30 = 46 lines the value up with the words of the explanation above
    // it: row margin 16, sign 20, gap 10. Change it together with those numbers in explanation().
    label->setContentsMargins(rowLeft + 30, 2, rowLeft, 12);
    return label;
}

} // namespace

ProfileScreen::ProfileScreen(QWidget* context, AppSession& session)
    : FullPageOverlay(context), m_session(session) {
    setObjectName(QStringLiteral("profileScreen"));
    setAccessibleName(QStringLiteral("Профиль"));
    QPalette p = palette();
    p.setColor(QPalette::Window, Theme::surface);
    setPalette(p);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 5);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("profileScroll"));
    m_scroll->setWidgetResizable(true);
    // Its controls take the focus and it scrolls to them: no stop of its own.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setFrameShape(QFrame::NoFrame);
    Theme::styleScrollBar(m_scroll->verticalScrollBar());
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // QScrollArea turns on background filling for the widget it is given, so the content has to be
    // made transparent by its object name as well. Otherwise it would cover the surface colour set
    // in the palette above.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget#profileContent"
                                           " { background: transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);
    // Needs m_scroll, so it comes after the scroll area is set up. On this first call there is no
    // old content: no focus is remembered and takeWidget returns null.
    refresh();
    // A profile stored by another program, or taken back with Ctrl+Z, shows here too.
    auto* follow = new RefreshWhenShown(this, [this] { refresh(); });
    // The signal only marks the content as out of date; the actual rebuild is the refresh call
    // handed to the RefreshWhenShown object. That object is also the receiver, so the connection
    // ends with it.
    connect(&session.profile, &ActiveProfile::changed, follow, &RefreshWhenShown::markChanged);
}

ProfileScreen* ProfileScreen::open(QWidget* context, AppSession& session) {
    auto* screen = new ProfileScreen(context, session);
    // The static open of this class hides the inherited one, so the base class has to be named to
    // reach it.
    screen->FullPageOverlay::open();
    return screen;
}

// The close button and Escape share this path.
void ProfileScreen::closeScreen() {
    close();
}

QWidget* ProfileScreen::buildHeader() {
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("profileHeader"));
    header->setFixedHeight(56);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(4, 0, 16, 0);
    row->setSpacing(8);
    auto* close = new QToolButton(header);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAccessibleName(QStringLiteral("Закрыть профиль"));
    close->setToolTip(QStringLiteral("Закрыть"));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setFixedSize(48, 48);
    close->setFont(Icons::font(26));
    close->setText(Icons::glyph(Icons::Close));
    close->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; border-radius: 24px; }"
                                        "QToolButton:hover { background: %2; }")
                             .arg(Theme::brightText.name(), Theme::hover.name()));
    connect(close, &QToolButton::clicked, this, &ProfileScreen::closeScreen);
    row->addWidget(close);
    auto* title = new QLabel(QStringLiteral("Профиль"), header);
    title->setObjectName(QStringLiteral("dialogTitle"));
    title->setFont(Theme::font(20, QFont::Medium));
    row->addWidget(title, 1);
    return header;
}

// Replaces the whole content instead of updating single labels, since one changed field can alter
// several derived lines. What must survive is read first: taking the old widget out drops its
// focus, and the scroll bar's range follows the content. Pointers to widgets inside the old
// content must not be kept across this call.
void ProfileScreen::refresh() {
    const int offset = m_scroll->verticalScrollBar()->value();
    // The edit button that has the focus has it again in the new content.
    QWidget* focused = QApplication::focusWidget();
    // A focus outside the content, for example on the close button or in an open dialog, gives an
    // empty name and is left where it is.
    const QString focusedName = focused && m_scroll->widget() && m_scroll->widget()->isAncestorOf(focused)
                                    ? focused->objectName()
                                    : QString();
    // takeWidget hands ownership back, so the old content has to be deleted here. It is deleted
    // later and not at once because one of its buttons may still be handling the click that led to
    // this call.
    QWidget* old = m_scroll->takeWidget();
    if (old)
        old->deleteLater();
    m_scroll->setWidget(buildContent());
    // A scroll bar clamps its value to its current range. The new content therefore gets its size
    // before the offset is put back; with a range still at 0 the page would jump to the top.
    m_scroll->widget()->adjustSize();
    m_scroll->verticalScrollBar()->setValue(offset);
    if (!focusedName.isEmpty()) {
        // The search goes through nested children too, so it also finds the norms button, which
        // sits inside an explanation block. If no widget has that name, the focus is not set.
        if (auto* again = m_scroll->widget()->findChild<QWidget*>(focusedName))
            again->setFocus();
    }
}

// The object name must be unique within the content and the same after each rebuild, because
// refresh uses it to give the focus back.
QToolButton* ProfileScreen::editButton(const QString& what, const QString& objectName,
                                       const std::function<void()>& edit, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    const QString name = QStringLiteral("Изменить «") + what + QStringLiteral("»");
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(editSize, editSize);
    button->setIcon(Icons::icon(Icons::Edit, Theme::lightBlue, 22));
    button->setIconSize(QSize(22, 22));
    // The radius of 22 is half of editSize, which makes the hover background a circle. It is
    // written out in the text, so it has to follow a change of editSize by hand.
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 22px; }"
                                         "QToolButton:hover { background: %1; }")
                              .arg(Theme::hover.name()));
    // The screen is the context object, so the handler is disconnected when either the button or
    // the screen is destroyed. A rebuild thus leaves no handlers of old buttons behind.
    connect(button, &QToolButton::clicked, this, edit);
    return button;
}

// The short name is the stem of the object names in the row: "weight" gives weightRow,
// weightLabel, weightValue, weightUnit and editWeight. An empty unit leaves out the unit cell and
// widens the value instead.
QWidget* ProfileScreen::valueRow(const QString& label, const QString& value, const QString& unit,
                                 const QString& name, const std::function<void()>& edit, QWidget* parent) {
    auto* rowWidget = new QWidget(parent);
    rowWidget->setObjectName(name + QStringLiteral("Row"));
    auto* row = new QHBoxLayout(rowWidget);
    row->setContentsMargins(rowLeft, 0, rowRight, 0);
    row->setSpacing(rowGap);
    const auto column = [](QLabel* cell) {
        // Ignored makes the layout disregard the text's own width, so the stretch factors alone
        // divide the space. With the default policy a long value would widen its column and the
        // rows would no longer line up.
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        return cell;
    };
    QLabel* labelCell = column(textLabel(label, 14, Theme::textDim, rowWidget));
    labelCell->setObjectName(name + QStringLiteral("Label"));
    QLabel* valueCell = column(textLabel(value, 16, Theme::text, rowWidget, QFont::Medium));
    valueCell->setObjectName(name + QStringLiteral("Value"));
    row->addWidget(labelCell, 1);
    if (unit.isEmpty()) {
        // No unit: the value takes the unit's column too.
        row->addWidget(valueCell, 2);
        // Stands in for the gap between value and unit, so the fixed part is still 100. In a row
        // 400 pixels wide the label keeps its 100 pixels and the value gets 200, in line with the
        // rows that have a unit.
        row->addSpacing(rowGap);
    } else {
        row->addWidget(valueCell, 1);
        QLabel* unitCell = column(textLabel(unit, 14, Theme::textDim, rowWidget));
        unitCell->setObjectName(name + QStringLiteral("Unit"));
        row->addWidget(unitCell, 1);
    }
    QToolButton* button =
        editButton(label, QStringLiteral("edit") + name.left(1).toUpper() + name.mid(1), edit, rowWidget);
    // A screen reader tells the value with the button: "Вес: 90.0 кг".
    button->setAccessibleDescription(label + QStringLiteral(": ") + value.trimmed() +
                                     (unit.isEmpty() ? QString() : QStringLiteral(" ") + unit));
    row->addWidget(button);
    return rowWidget;
}

QWidget* ProfileScreen::buildContent() {
    // The reference is used only while the content is being built. The click handlers capture the
    // screen and the field, not this profile, so they don't depend on it later.
    const Profile& profile = m_session.profile.get();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("profileContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(0);

    QLabel* prompt = textLabel(QStringLiteral("Заполните профиль:"), 16, Theme::text, content);
    prompt->setContentsMargins(rowLeft, 8, rowLeft, 10);
    column->addWidget(prompt);
    column->addWidget(Divider::make(content));

    // Each edit opens its dialog over this screen; a save redraws the screen (the profile says
    // it changed).
    const auto opener = [](auto openDialog) { return [openDialog] { openDialog(); }; };
    // The field is captured by value because the click comes long after this function has
    // returned. The opener is captured by reference, which is enough as it is called only while
    // the row is being built.
    const auto choice = [this, &opener](ProfileChoiceDialog::Field field) {
        return opener([this, field] { return ProfileChoiceDialog::open(this, m_session, field); });
    };
    const auto number = [this, &opener](ProfileNumberDialog::Field field) {
        return opener([this, field] { return ProfileNumberDialog::open(this, m_session, field); });
    };

    // Captures the locals by reference, so it may be called only inside this function and must not
    // be stored.
    const auto addRow = [&](const QString& label, const QString& value, const QString& unit, const char* name,
                            const std::function<void()>& edit, bool dividerAfter = true) {
        column->addWidget(valueRow(label, value, unit, QString::fromLatin1(name), edit, content));
        if (dividerAfter)
            column->addWidget(Divider::make(content));
    };
    addRow(QStringLiteral("Пол"), ProfileTexts::gender(profile.gender), QString(), "gender",
           choice(ProfileChoiceDialog::Field::Gender));
    addRow(QStringLiteral("Возраст"), QString::number(profile.age), ageWord(profile.age), "age",
           number(ProfileNumberDialog::Field::Age));
    addRow(QStringLiteral("Рост"), QString::number(profile.height), QStringLiteral("см"), "height",
           number(ProfileNumberDialog::Field::Height));
    addRow(QStringLiteral("Вес"), Numbers::fixed(profile.weight, 1), QStringLiteral("кг"), "weight",
           number(ProfileNumberDialog::Field::Weight));
    addRow(QStringLiteral("Активность"), ProfileTexts::activity(profile.mobile), QString(), "activity",
           choice(ProfileChoiceDialog::Field::Activity));

    column->addWidget(
        explanation(QStringLiteral("Расчетное количество килокалорий в сутки по формуле Mаффлина - "
                                   "Сан Жеора с учетом степени активности челевека "),
                    nullptr, content));
    column->addWidget(
        derivedLine(Numbers::fixed(CalorieLimit::activityCalories(profile), 0) + QStringLiteral(" Ккал"),
                    QStringLiteral("activityCalories"), content));
    column->addWidget(Divider::make(content));

    addRow(QStringLiteral("Цель"), ProfileTexts::goal(profile.dream), QString(), "goal",
           choice(ProfileChoiceDialog::Field::Goal), false); // its explanation follows before the divider
    column->addWidget(
        explanation(QStringLiteral("Корректировка расчетного количества килокалорий в сутки с учетом цели."),
                    nullptr, content));
    column->addWidget(derivedLine(goalLine(profile), QStringLiteral("goalLine"), content));
    column->addWidget(Divider::make(content));

    // The two leading spaces belong to the visible text only; valueRow trims them for the button's
    // accessible description.
    addRow(QStringLiteral("Лимит калорий"),
           QStringLiteral("  ") + QString::number(CalorieLimit::effectiveLimit(profile)),
           QStringLiteral("Ккал"), "limit",
           opener([this] { return CalorieLimitDialog::open(this, m_session); }));

    // Made under the content first, then moved into the explanation block below, which puts it at
    // the right edge of the text.
    QToolButton* editNorms =
        editButton(QStringLiteral("Норма БЖУ"), QStringLiteral("editNorms"),
                   opener([this] { return NormsDialog::open(this, m_session); }), content);
    editNorms->setAccessibleDescription(QStringLiteral("Норма БЖУ: ") +
                                        NutritionFormat::planBalance(profile).chopped(1));
    column->addWidget(explanation(QStringLiteral("Б-Ж-У Соотношение калорий из белков, жиров и углеводов в "
                                                 "процентах от лимита калорий в сутки."),
                                  editNorms, content));
    column->addSpacing(6);
    auto* table = new NormsTableView(content);
    // Takes the same effective limit as the row above, so the table and the displayed limit agree.
    table->setNorms(profile.normProto, profile.normFat, profile.normCarb,
                    static_cast<double>(CalorieLimit::effectiveLimit(profile)));
    auto* tableRow = new QHBoxLayout;
    tableRow->setContentsMargins(rowLeft, 0, rowLeft, 0);
    tableRow->addWidget(table);
    tableRow->addStretch(1);
    column->addLayout(tableRow);
    // The scroll area stretches the content to at least the height of its viewport; this takes up
    // the spare height so that the rows stay together at the top.
    column->addStretch(1);
    return content;
}
