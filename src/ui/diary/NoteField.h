#pragma once

#include <QLineEdit>
#include <QTimer>

#include <cstdint>

class AppSession;

// The day's note ("Для заметок"). It is written after a short pause in typing and when the field
// loses the focus or is hidden (the day changes), always to the day it shows. A failed write is
// told once and leaves the field marked unsaved until a write succeeds.
class NoteField final : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int pauseMs = 700;

    explicit NoteField(AppSession& session, QWidget* parent = nullptr);
    ~NoteField() override;

    bool isUnsaved() const { return m_unsaved; }
    // Writes a pending change now; returns false when the write failed.
    bool writeNow();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void setUnsaved(bool unsaved);
    // A size the style gives a line edit, less the frame it adds around one: the field draws its
    // own border, inside its text margins.
    QSize withoutStyleFrame(QSize size) const;

    AppSession& m_session;
    std::int64_t m_day;
    QTimer m_pause;
    bool m_pending = false;
    bool m_unsaved = false;
    QColor m_border;
};
