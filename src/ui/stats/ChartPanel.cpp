#include "ChartPanel.h"

#include "ChartStyle.h"
#include "ondemand/OnDemandParts.h"
#include "ui/kit/OnDemandModule.h"
#include "ui/kit/Theme.h"

#include <QLabel>
#include <QVBoxLayout>

ChartPanel::ChartPanel(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (OnDemandParts* parts = OnDemandModule::parts()) {
        m_canvas = parts->makeChart(this, ChartStyle::look());
        layout->addWidget(m_canvas);
        return;
    }
    auto* missing = new QLabel(QStringLiteral("График не показать: ") + OnDemandModule::problem(), this);
    missing->setObjectName(QStringLiteral("chartMissing"));
    missing->setWordWrap(true);
    missing->setAlignment(Qt::AlignCenter);
    missing->setFont(Theme::font(14));
    layout->addWidget(missing);
}

void ChartPanel::draw(const ChartPicture& picture) {
    if (m_canvas)
        OnDemandModule::parts()->drawChart(m_canvas, picture);
}
