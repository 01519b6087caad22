#pragma once

#include <QLineEdit>

class AppSession;

// The day's note, stored with every change ("Для заметок").
class NoteField final : public QLineEdit {
    Q_OBJECT
public:
    explicit NoteField(AppSession& session, QWidget* parent = nullptr);

private:
    AppSession& m_session;
};
