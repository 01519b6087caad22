#pragma once

#include "core/store/FollowedList.h"
#include "core/store/TemplateName.h"
#include "ui/widgets/ItemListPage.h"

#include <memory>

// The «Рационы» tab: every ration by name with its stored kcal and balance texts. A tap opens the
// ration; each row has its menu (to the Buffer, exports, rename, copy, delete); the tab menu
// creates rations from a workbook or the Buffer and works on the rations chosen in selection mode.
class WindowOverlay;

class RationsListPage final : public ItemListPage {
    Q_OBJECT
public:
    explicit RationsListPage(AppSession& session, QWidget* parent = nullptr);

    // Shows the rations as the file holds them now: those that changed, or all at first.
    void rebuild();
    const QList<TemplateName>& rations() const { return m_rations; }

    void buildTabMenu(QMenu* menu);
    void buildRowMenu(QMenu* menu, int row) override;

    // What the rows and menus do, also for tests.
    void openRation(int row);
    void addRowToBuffer(int row);
    void exportRow(int row, bool plan);
    void renameRow(int row) override;
    void copyRow(int row);
    void deleteRow(int row) override;
    void printRow(int row);
    void createFromWorkbook();
    void createFromBuffer();
    void addSelectedToBuffer();
    void deleteSelected();

    // The keys on the focused row: its workbook (Ctrl+E), print (Ctrl+P) and new name (F2).
    bool exportPage() override;
    bool printPage() override;
    bool renameInPage() override;

Q_SIGNALS:
    // A ration to show, asked of whoever places it (beside the list, or over the window). With
    // no one connected the page shows it over the window itself.
    void detailRequested(WindowOverlay* detail);

protected:
    void openRow(int row) override { openRation(row); }
    QString spokenText(int row) const override;

private:
    // One step, told with «Отменить»: the ration's name when there is one, else their number.
    void deleteRations(const QList<std::int64_t>& ids, const QString& name);

    AppSession& m_session;
    // The rations as the file holds them, brought up to date from what changed.
    std::unique_ptr<FollowedList<TemplateName>> m_followed;
    QList<TemplateName> m_rations;
};
