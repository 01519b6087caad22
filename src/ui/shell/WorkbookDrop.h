#pragma once

#include <QObject>
#include <QString>

class AppSession;
class HomeScreen;
class QMimeData;

// A workbook dropped on the window goes where the current tab's «из Excel» item reads one: the
// drop answers that item's open-file dialog, so the checks, messages and name dialogs that follow
// are those of a file chosen there. «Обмен», and «План», whose menu reads no workbook, add it to
// the Buffer; «Рационы» and «Рецепты» make a ration or a recipe of it; «Продукты» adds it to the
// table shown. Anything but one local .xlsx file is refused with a message. While a dialog, a
// page or the side menu is open over the window, or a read runs, nothing can be dropped.
class WorkbookDrop final : public QObject {
public:
    WorkbookDrop(AppSession& session, HomeScreen& home, QWidget* window);
    ~WorkbookDrop() override;
    WorkbookDrop(const WorkbookDrop&) = delete;
    WorkbookDrop& operator=(const WorkbookDrop&) = delete;

    // The one workbook file `mime` carries, or "" when it carries anything else.
    static QString workbookOf(const QMimeData* mime);

protected:
    // Sees the drags over every widget of the window, so that a field that takes dropped text
    // does not take a file's address instead.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool windowIsFree() const;
    void take(const QString& path);

    AppSession& m_session;
    HomeScreen& m_home;
    QWidget* m_window;
};
