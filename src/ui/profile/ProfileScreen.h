#pragma once

#include "ui/kit/FullPageOverlay.h"

#include <functional>

class AppSession;
class QScrollArea;
class QToolButton;

// "Профиль": the user's body data, goal, daily calorie limit and norms with what follows from
// them, drawn over the whole window. Each value has an edit button that opens its field dialog;
// after a save the screen shows the recomputed values. Closing it refreshes the day diary, which
// compares the day with the new limit and norms.
class ProfileScreen final : public FullPageOverlay {
    Q_OBJECT
public:
    ProfileScreen(QWidget* context, AppSession& session);
    static ProfileScreen* open(QWidget* context, AppSession& session);

    // Rebuilds the values from activeProfile, keeping the scroll position.
    void refresh();
    // What the close button does: refresh the day diary, then close.
    void closeScreen();

protected:
    void escapePressed() override { closeScreen(); }

private:
    QWidget* buildContent();
    QWidget* buildHeader();
    QWidget* valueRow(const QString& label, const QString& value, const QString& unit, const QString& name,
                      const std::function<void()>& edit, QWidget* parent);
    QToolButton* editButton(const QString& what, const QString& objectName, const std::function<void()>& edit,
                            QWidget* parent);

    AppSession& m_session;
    QScrollArea* m_scroll = nullptr;
};
