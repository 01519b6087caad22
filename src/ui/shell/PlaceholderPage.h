#pragma once

#include <QWidget>

class AppSession;

// Stands in for a tab whose page is not built yet: its app bar over an empty body.
class PlaceholderPage final : public QWidget {
    Q_OBJECT
public:
    PlaceholderPage(AppSession& session, char32_t icon, const QString& title, QWidget* parent = nullptr);
};
