/*
 * Takes files dragged over the window and feeds a dropped workbook to the shown tab's own import.
 * The filter sits on the application, so eventFilter() sees a drag before the widget under the
 * cursor does and picks out those over this window that carry addresses. On a drop, workbookOf()
 * checks the file and take() starts the tab's import. A DroppedFileAnswer stands in for the
 * current FileChooser meanwhile, so the import asks for a file as usual and gets the dropped path.
 */
#include "WorkbookDrop.h"

#include "HomeScreen.h"
#include "ui/buffer/BufferMenu.h"
#include "ui/catalogue/ProductsPage.h"
#include "ui/kit/FileChooser.h"
#include "ui/kit/OverlayFocus.h"
#include "ui/kit/StatusMessages.h"
#include "ui/rations/RationsListPage.h"
#include "ui/recipes/RecipesListPage.h"

#include <QApplication>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <utility>

namespace {

// The home screen's tabs, in the order of the tab bar.
enum DropTab { PlanTab = 0, RationsTab = 1, BufferTab = 2, RecipesTab = 3, ProductsTab = 4 };

// Answers the next open-file question with the dropped file, then steps aside for the chooser it
// stood in for; it is in place only while the tab's item runs.
class DroppedFileAnswer final : public FileChooser {
public:
    explicit DroppedFileAnswer(QString path)
        : m_path(std::move(path)), m_before(FileChooser::setCurrent(this)) {}
    ~DroppedFileAnswer() override { stepAside(); }
    DroppedFileAnswer(const DroppedFileAnswer&) = delete;
    DroppedFileAnswer& operator=(const DroppedFileAnswer&) = delete;

    QString saveFile(QWidget* parent, const QString& title, const QString& suggestedPath,
                     const QString& filter) override {
        // Steps aside first, as current() would otherwise still be this object and the call would
        // come back here without end. An open question asked after this goes to the usual chooser
        // too.
        stepAside();
        return FileChooser::current().saveFile(parent, title, suggestedPath, filter);
    }
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override {
        stepAside();
        return m_path;
    }

private:
    void stepAside() {
        // Acts once: the destructor calls it again after an answered question, and the flag keeps
        // it from putting m_before back a second time.
        if (std::exchange(m_standing, false))
            FileChooser::setCurrent(m_before);
    }

    QString m_path;
    FileChooser* m_before;
    bool m_standing = true;
};

bool isDrag(QEvent::Type type) {
    return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

} // namespace

WorkbookDrop::WorkbookDrop(AppSession& session, HomeScreen& home, QWidget* window)
    : QObject(window), m_session(session), m_home(home), m_window(window) {
    m_window->setAcceptDrops(true);
    qApp->installEventFilter(this);
}

WorkbookDrop::~WorkbookDrop() {
    qApp->removeEventFilter(this);
}

QString WorkbookDrop::workbookOf(const QMimeData* mime) {
    if (!mime || mime->urls().size() != 1)
        return QString();
    const QUrl url = mime->urls().first();
    if (!url.isLocalFile())
        return QString();
    const QString path = url.toLocalFile();
    // suffix() is what follows the last dot, in either case: "Plan.XLSX" passes, "plan.xlsx.zip"
    // does not. The file itself is not opened here.
    return QFileInfo(path).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) == 0 ? path
                                                                                              : QString();
}

bool WorkbookDrop::windowIsFree() const {
    // Stricter than WindowShortcuts::keysAct(): a full page over the window blocks a drop as well,
    // since the import would act on the tab hidden beneath it.
    return !OverlayFocus::topmost(m_window) && !QApplication::activeModalWidget() &&
           !QApplication::activePopupWidget();
}

bool WorkbookDrop::eventFilter(QObject* watched, QEvent* event) {
    if (!isDrag(event->type()))
        return QObject::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Drag enter and drag move events derive from QDropEvent in Qt, so one cast serves the three
    // types.
    auto* drop = static_cast<QDropEvent*>(event);
    // Only what carries addresses: dragged text stays the fields' own.
    if (!widget || widget->window() != m_window || !drop->mimeData() || !drop->mimeData()->hasUrls())
        return QObject::eventFilter(watched, event);
    if (!windowIsFree()) {
        // Ignored yet reported as handled, so the widget under the cursor does not get the drag
        // either.
        drop->ignore();
        return true;
    }
    // A copy, never a move: the file stays where it was, whatever the source proposed.
    if (!(drop->possibleActions() & Qt::CopyAction)) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    // Accepted before the files are checked: a refused drag would bring no Drop event, and the
    // message about a wrong file could not be shown.
    drop->accept();
    if (event->type() == QEvent::Drop) {
        const QString path = workbookOf(drop->mimeData());
        if (path.isEmpty())
            showStatusMessage(m_window, QStringLiteral("Перетащите одну книгу Excel (.xlsx)"));
        else
            take(path);
    }
    return true;
}

void WorkbookDrop::take(const QString& path) {
    const int tab = m_home.currentTab();
    QWidget* page = m_home.page(tab);
    if (!page)
        return;
    // Lives until take() returns, so the import has to ask for its file within the call. If it
    // asks nothing, the destructor puts the former chooser back.
    const DroppedFileAnswer answer(path);
    switch (tab) {
    case PlanTab:
    case BufferTab:
        BufferMenu::importWorkbook(m_session, page);
        break;
    case RationsTab:
        if (auto* rations = qobject_cast<RationsListPage*>(page))
            rations->createFromWorkbook();
        break;
    case RecipesTab:
        if (auto* recipes = qobject_cast<RecipesListPage*>(page))
            recipes->createFromWorkbook();
        break;
    case ProductsTab:
        if (auto* products = qobject_cast<ProductsPage*>(page))
            products->workbookToProducts();
        break;
    default:
        break;
    }
}
