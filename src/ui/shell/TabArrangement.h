#pragma once

#include "ui/kit/Theme.h"

#include <QWidget>

// How a tab's page stands in the home screen by the window's width class. Compact: the page
// alone, over the whole area, as the phone layout it was made as. Medium and expanded: the page
// in a column of readable width, centred, unless a host beside it arranges more. The page never
// knows: it is the same widget, only placed otherwise.
class TabArrangement : public QWidget {
    Q_OBJECT
public:
    explicit TabArrangement(QWidget* page, QWidget* parent = nullptr);

    QWidget* page() const { return m_page; }
    Theme::WidthClass widthClass() const { return m_widthClass; }
    void setWidthClass(Theme::WidthClass widthClass);
    // What the arrangement shows side by side, left to right: the page first.
    virtual QList<QWidget*> panes() const { return {m_page}; }
    // The page back from another arrangement that showed it meanwhile.
    void takeBackPage();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Places the children in the arrangement's area.
    virtual void arrange();
    virtual void widthClassChanged() {}
    // A column at most `width` wide in the middle of the area, its full height.
    QRect centredColumn(int width) const;

    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_page;
    Theme::WidthClass m_widthClass = Theme::WidthClass::Compact;
};
