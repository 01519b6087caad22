/*
 * Shows the day's weight as a centred row with a tappable box that opens the weight dialog. The
 * row is a snapshot: the weight is read from the session while the row is built, so a changed
 * value appears only after the next rebuild.
 */
#include "WeightLine.h"

#include "WeightDialog.h"
#include "core/nutrition/NutritionFormat.h"
#include "ui/kit/LayoutCleaner.h"
#include "ui/kit/Tappable.h"
#include "ui/kit/Theme.h"
#include "ui/state/AppSession.h"

#include <QHBoxLayout>
#include <QLabel>

WeightLine::WeightLine(AppSession& session, QWidget* parent) : QWidget(parent), m_session(session) {
    setObjectName(QStringLiteral("weightLine"));
    setFixedHeight(28);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Needs the layout installed above, which rebuild looks up and fills.
    rebuild();
}

QString WeightLine::weightText(double weight) {
    return weight == 0 ? QStringLiteral("_") : NutritionFormat::bodyWeight(weight);
}

void WeightLine::rebuild() {
    // The old row is emptied first, or each rebuild would add a second one beside it. The cast
    // below holds because the constructor installs a QHBoxLayout and nothing here replaces it.
    LayoutCleaner::clear(this->layout());
    auto* layout = static_cast<QHBoxLayout*>(this->layout());
    layout->addStretch(1);
    auto* before = new QLabel(QStringLiteral("Ваш вес: "), this);
    before->setFont(Theme::font(14));
    layout->addWidget(before);

    auto* box = new Tappable(this);
    box->setObjectName(QStringLiteral("weightBox"));
    box->setAccessibleName(QStringLiteral("Ваш вес"));
    box->setFixedSize(60, 24);
    box->setRoundedBackground(Theme::valueBox, 4);
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->setContentsMargins(4, 0, 6, 0);
    auto* value = new QLabel(weightText(m_session.day.notes().weight), box);
    value->setObjectName(QStringLiteral("weightValue"));
    value->setFont(Theme::font(16));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    boxLayout->addWidget(value);
    connect(box, &Tappable::tapped, this, [this] { WeightDialog::open(this, m_session); });
    layout->addWidget(box);

    auto* after = new QLabel(QStringLiteral(" кг"), this);
    after->setFont(Theme::font(14));
    layout->addWidget(after);
    layout->addStretch(1);
}
