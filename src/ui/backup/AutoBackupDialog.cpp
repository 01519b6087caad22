/*
 * Builds the card of settings for automatic copies and passes each change straight to the
 * session's autoBackups, which holds the switch and the folder. The folder is not kept here:
 * showFolder() reads it back and lists its copies again at the end of construction, after a new
 * choice and whenever copiesChanged arrives. A chosen folder passes a write test before it is
 * stored, and the day's copy is asked for after that. Failures are told in status messages and
 * leave the dialog open.
 */
#include "AutoBackupDialog.h"

#include "BackupCopyList.h"
#include "ui/kit/ContentScrollArea.h"
#include "ui/kit/DialogButtons.h"
#include "ui/kit/FileChooser.h"
#include "ui/kit/StatusMessages.h"
#include "ui/kit/Theme.h"
#include "ui/kit/WrappingLabel.h"
#include "ui/state/AppSession.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryFile>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The label belongs to `parent`, so the caller only has to place it in a layout.
QLabel* settingsCaption(const QString& text, QWidget* parent) {
    auto* label = new WrappingLabel(text, parent);
    label->setFont(Theme::font(14));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::secondaryText.name()));
    label->setContentsMargins(16, 4, 16, 4);
    return label;
}

// Whether a file can be made in `folder` (made when missing): a folder the copies cannot go to
// is refused when chosen, not at the next start.
bool canWriteInto(const QString& folder) {
    // mkpath() also succeeds for a folder that already exists, so only one that can be neither
    // found nor made stops here. A folder made for the test stays even when the probe below fails.
    if (!QDir().mkpath(folder))
        return false;
    // Trying a real file asks the file system itself, which permission flags alone may not answer,
    // as on a read-only or network drive. Qt puts a unique ending in place of the X's, so no
    // existing file is touched, and the probe is removed when it goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".pelmora-probe-XXXXXX")));
    return probe.open();
}

} // namespace

AutoBackupDialog::AutoBackupDialog(QWidget* context, AppSession& session)
    : ModalOverlay(context, 440), m_session(session) {
    setObjectName(QStringLiteral("autoBackupDialog"));
    const QString title = QStringLiteral("Автоматические копии");
    setAccessibleName(title);
    QToolButton* closeButton = addHeader(title, 20, 40);
    connect(closeButton, &QToolButton::clicked, this, &ModalOverlay::close);
    addDivider();

    m_enabled = new QCheckBox(QStringLiteral("Делать копии автоматически"), card());
    m_enabled->setObjectName(QStringLiteral("autoBackupsOn"));
    m_enabled->setAccessibleName(m_enabled->text());
    QPalette palette = m_enabled->palette();
    palette.setColor(QPalette::Text, Theme::lightBlue);
    palette.setColor(QPalette::Base, Theme::surfaceRaised);
    m_enabled->setPalette(palette);
    m_enabled->setFont(Theme::font(16));
    m_enabled->setCursor(Qt::PointingHandCursor);
    m_enabled->setMinimumHeight(40);
    // Set before toggled is connected: setChecked() emits it too, and opening the dialog with
    // copies on would otherwise save the setting again and start a copy.
    m_enabled->setChecked(m_session.autoBackups.enabled());
    auto* box = new QHBoxLayout;
    box->setContentsMargins(12, 8, 12, 0);
    box->addWidget(m_enabled);
    cardLayout()->addLayout(box);
    cardLayout()->addWidget(
        settingsCaption(QStringLiteral("При первом запуске за день, перед восстановлением и перед "
                                       "удалением многих записей. Хранятся по одной за 7 дней, "
                                       "5 недель и 12 месяцев."),
                        card()));
    // Runs on either change, off included, so whether a copy is really due is left to autoBackups
    // and not decided here.
    connect(m_enabled, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_session.autoBackups.setEnabled(on))
            showStatusMessage(this,
                              QStringLiteral("Не удалось сохранить настройку: файл настроек не записать."));
        // Turned on, the day's copy follows at once rather than at the next start.
        m_session.autoBackups.startDaily();
    });

    cardLayout()->addSpacing(8);
    // Empty until showFolder() fills it at the end of the constructor.
    m_folder = new WrappingLabel(QString(), card());
    m_folder->setObjectName(QStringLiteral("autoBackupFolder"));
    m_folder->setFont(Theme::font(15));
    m_folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_folder->setContentsMargins(16, 0, 16, 0);
    cardLayout()->addWidget(m_folder);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(8, 2, 8, 0);
    m_choose = DialogButtons::textButton(QStringLiteral("Выбрать папку…"),
                                         QStringLiteral("chooseFolderButton"), card(), 16);
    m_open = DialogButtons::textButton(QStringLiteral("Открыть папку"), QStringLiteral("openFolderButton"),
                                       card(), 16);
    buttons->addWidget(m_choose);
    buttons->addWidget(m_open);
    buttons->addStretch(1);
    cardLayout()->addLayout(buttons);
    connect(m_choose, &QPushButton::clicked, this, &AutoBackupDialog::chooseFolder);
    connect(m_open, &QPushButton::clicked, this, &AutoBackupDialog::openFolder);

    cardLayout()->addSpacing(8);
    auto* scroll = new ContentScrollArea(card());
    // Not choosable: the rows only inform here, and no tap on them restores anything.
    m_list = new BackupCopyList(false, scroll);
    scroll->setWidget(m_list);
    // On the card's own colour, which the scroll area would paint over.
    m_list->setAutoFillBackground(false);
    cardLayout()->addWidget(scroll, 1);
    // A copy made or removed while the dialog is open shows.
    connect(&m_session.autoBackups, &AutoBackups::copiesChanged, this, &AutoBackupDialog::showFolder);
    // Comes last because it writes to both m_folder and m_list, which must exist by now.
    showFolder();
}

AutoBackupDialog* AutoBackupDialog::open(QWidget* context, AppSession& session) {
    auto* dialog = new AutoBackupDialog(context, session);
    // Qualified because the static open() of this class hides the inherited one that shows the
    // overlay.
    dialog->ModalOverlay::open();
    dialog->m_enabled->setFocus();
    return dialog;
}

// The one place where the folder's label and list are filled, so both come from the same reading
// of the setting. Each call builds the rows anew and starts reading their contents again.
void AutoBackupDialog::showFolder() {
    const QString folder = m_session.autoBackups.folder();
    m_folder->setText(QStringLiteral("Папка: ") + QDir::toNativeSeparators(folder));
    m_folder->setAccessibleName(m_folder->text());
    m_list->setCopies(AutoBackupCopies::list(folder));
}

void AutoBackupDialog::chooseFolder() {
    const QString folder = FileChooser::current().chooseFolder(
        this, QStringLiteral("Папка автоматических копий"), m_session.autoBackups.folder());
    // An empty path means no folder was picked: the setting and the list stay as they are.
    if (folder.isEmpty())
        return;
    // Made absolute so that the stored folder does not depend on the directory the program was
    // started from.
    const QString chosen = QFileInfo(folder).absoluteFilePath();
    // Tested before setFolder(), so a refused folder leaves the earlier one in use.
    if (!canWriteInto(chosen)) {
        showStatusMessage(
            this, QStringLiteral("В папку нельзя записать:\n%1").arg(QDir::toNativeSeparators(chosen)));
        return;
    }
    if (!m_session.autoBackups.setFolder(chosen))
        showStatusMessage(this, QStringLiteral("Не удалось сохранить настройку: файл настроек не записать."));
    // Reads the folder back from autoBackups instead of showing `chosen`, so the label follows
    // what is in force there. The copy started next shows up later, through copiesChanged.
    showFolder();
    // The new folder has the day's copy at once.
    m_session.autoBackups.startDaily();
}

void AutoBackupDialog::openFolder() {
    const QString folder = m_session.autoBackups.folder();
    // Made when missing: there is nothing to open before the first copy.
    QDir().mkpath(folder);
    // fromLocalFile() turns the path into a file URL, escaping included; a bare Windows path such
    // as C:/x would have its drive letter read as a scheme.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        showStatusMessage(
            this, QStringLiteral("Не удалось открыть папку\n%1").arg(QDir::toNativeSeparators(folder)));
}
