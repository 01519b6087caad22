/*
 * Asks the on-demand module for a chart once, in the constructor, and puts either that canvas or a
 * label with the problem in the layout. A panel that began without a canvas stays so, and draw()
 * then does nothing.
 */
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
    m_parts = OnDemandModule::parts();
    if (m_parts) {
        m_canvas = m_parts->makeChart(this, ChartStyle::look());
        layout->addWidget(m_canvas);
        return;
    }
    auto* missing =
        new QLabel(QStringLiteral("Не удалось показать график: ") + OnDemandModule::problem(), this);
    missing->setObjectName(QStringLiteral("chartMissing"));
    missing->setWordWrap(true);
    missing->setAlignment(Qt::AlignCenter);
    missing->setContentsMargins(16, 0, 16, 0);
    missing->setFont(Theme::font(14));
    layout->addWidget(missing);
}

void ChartPanel::draw(const ChartPicture& picture) {
    // m_canvas is set only where m_parts was found, so this one test covers both.
    if (m_canvas)
        m_parts->drawChart(m_canvas, picture);
}
