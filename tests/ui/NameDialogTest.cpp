/*
 * Tests the way of a name from typing to a file, and of a workbook back into entries. The name
 * dialog filters and trims what is typed, then hands it to a save handler whose outcome decides
 * whether the dialog closes, shows a refusal or stays open. The export builds on that dialog, may
 * lay a question over it, writes the workbook and tells the result in the window's message bar.
 * The picker reads in the background and calls a handler, so its tests wait for the work to end
 * before they look at the result or the bar.
 */
#include "ui/kit/NameDialog.h"

#include "AnsweringChooser.h"
#include "TestSession.h"
#include "TestSupport.h"
#include "TypeText.h"
#include "WorkWait.h"
#include "XlsxTestFiles.h"
#include "core/workbook/WorkbookImport.h"
#include "core/workbook/WorkbookLayouts.h"
#include "ui/kit/QuestionDialog.h"
#include "ui/kit/RuleTextEdit.h"
#include "ui/kit/StatusMessages.h"
#include "ui/state/AppSession.h"
#include "ui/widgets/WorkbookExport.h"
#include "ui/widgets/WorkbookPicker.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// A shown and activated window. Without activation no field in it would get the keyboard focus
// that the dialog tests check.
struct Window {
    QWidget widget;
    Window() {
        widget.resize(450, 800);
        widget.show();
        QApplication::setActiveWindow(&widget);
    }
    StatusMessages* bars() { return StatusMessages::of(&widget); }
    // The text of the bar on screen; the next one comes up.
    QString takeMessage() {
        const QString text = bars()->currentText();
        bars()->expireCurrent();
        return text;
    }
};

// A dialog whose save records the names it was given and answers `reply`.
struct Recording {
    QStringList names;
    NameSaveOutcome reply = NameSaveOutcome::done();
    // The handler holds a pointer to this object, so it must outlive the dialog. `reply` is read
    // at the moment of a save, not when the dialog opens, which lets a test change the answer
    // between two presses of the button.
    NameDialog* open(QWidget* context, const QString& startText) {
        auto* dialog = new NameDialog(context, QStringLiteral("Заголовок"), QStringLiteral("Название:"),
                                      startText, [this](NameDialog&, const QString& name) {
                                          names.append(name);
                                          return reply;
                                      });
        dialog->open();
        return dialog;
    }
};

void replaceText(NameDialog* dialog, const QString& text) {
    // Typing replaces the selection. An empty `text` types no key and so leaves the old text in
    // place; the caller has to clear the field itself.
    dialog->field()->selectAll();
    typeText(dialog->field(), text);
}

bool isOpen(QWidget* context) {
    return !ModalOverlay::openOverlays(context).isEmpty();
}

// Two entries in different slots, 0 and 4: the count is what the export reports as saved, and the
// slots show whether a plan keeps them.
QList<Eat> twoEntries() {
    return {makeEat(QStringLiteral("Гречка"), 200, 12.5, 3, 62, 330, 0),
            makeEat(QStringLiteral("Кефир"), 100, 3, 1, 4, 40.5, 4)};
}

} // namespace

TEST(NameDialog, ANameNeedsTwoCharactersAfterTrimming) {
    Window window;
    // The length counts after trimming and in characters: `  Обед  ` is saved as four, while ` я
    // \n` shrinks to one and is refused. `Яд`, two letters in four UTF-8 bytes, is just long
    // enough.
    const struct {
        const char16_t* typed;
        bool accepted;
        const char16_t* saved;
    } cases[] = {
        {u"Я", false, nullptr},     {u"Яд", true, u"Яд"},  {u"  Обед  ", true, u"Обед"},
        {u" я \n", false, nullptr}, {u"", false, nullptr},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        Recording save;
        NameDialog* dialog = save.open(&window.widget, QStringLiteral("start"));
        replaceText(dialog, typed);
        if (typed.isEmpty())
            dialog->field()->clear();
        // The message already follows the text before any save; a lone line break is its empty
        // state.
        EXPECT_EQ(dialog->message(), c.accepted ? QStringLiteral("\n") : NameDialog::tooShort())
            << typed.toStdString();
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        if (c.accepted) {
            EXPECT_EQ(save.names, QStringList{QString::fromUtf16(c.saved)});
            EXPECT_FALSE(isOpen(&window.widget)) << typed.toStdString();
        } else {
            EXPECT_TRUE(save.names.isEmpty()) << typed.toStdString();
            EXPECT_EQ(dialog->message(), QStringLiteral("Название меньше 2 символов!\n"));
            EXPECT_TRUE(isOpen(&window.widget)) << typed.toStdString();
            dialog->close();
        }
    }
}

TEST(NameDialog, TheFieldHasTheFocusKeepsLineBreaksAndDropsWhatNoFileNameHolds) {
    Window window;
    Recording save;
    NameDialog* dialog = save.open(&window.widget, QStringLiteral("plan-"));
    EXPECT_TRUE(dialog->field()->hasFocus());
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("plan-"));

    typeText(dialog->field(), QStringLiteral("a/b:c\\d*e?f\"g<h>i|j"));
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("plan-abcdefghij"));

    // Pasted text passes the same filter as typed text: of `x/y:z` only `xyz` arrives at the
    // cursor.
    QApplication::clipboard()->setText(QStringLiteral("x/y:z"));
    dialog->field()->paste();
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("plan-abcdefghijxyz"));

    QTest::keyClick(dialog->field(), Qt::Key_Return);
    typeText(dialog->field(), QStringLiteral("2"));
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("plan-abcdefghijxyz\n2"));
    EXPECT_TRUE(save.names.isEmpty()) << "Enter breaks the line and saves nothing";

    // The field holds at most 160 characters: a paste of 200 is cut to fit, not refused.
    QApplication::clipboard()->setText(QString(200, u'ж'));
    dialog->field()->selectAll();
    dialog->field()->paste();
    EXPECT_EQ(dialog->field()->text(), QString(160, u'ж'));
    // The height is judged in lines of the field's own font, so the bounds follow the font size:
    // with a spacing of 20, heights from 60 to 99 pixels pass.
    const int lineHeight = dialog->field()->fontMetrics().lineSpacing();
    EXPECT_GE(dialog->field()->height(), 3 * lineHeight) << "a long name shows three lines";
    EXPECT_LT(dialog->field()->height(), 4 * lineHeight + 20);
    dialog->close();
}

namespace {

// The lines of light text in a picture of a label, `lineSpacing` apart from `top`: the rows of
// each with ink, and how far it reaches.
struct InkLine {
    // -1 means no ink seen yet. A line that stays so still has a width of 1, from -1 - -1 + 1, and
    // therefore fails the check that compares widths with the longest line.
    int top = -1;
    int bottom = -1;
    int left = -1;
    int right = -1;
    int width() const { return right - left + 1; }
};

// Sorts lit pixels into text lines by their row alone: with `top` 10 and a spacing of 20, row 35
// falls into line (35 - 10) / 20 = 1. The spacing must be above zero. The list ends with the last
// line that has ink and is empty for a picture without any.
QList<InkLine> inkLines(const QImage& image, int top, int lineSpacing) {
    QList<InkLine> lines;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() == 0 || c.lightness() <= 110)
                continue;
            // Ink above `top` could give a negative index and is counted into the first line.
            const int index = std::max(0, (y - top) / lineSpacing);
            while (lines.size() <= index)
                lines.append(InkLine());
            // Taken after the list has grown, as append() may move the elements.
            InkLine& line = lines[index];
            line.top = line.top < 0 ? y : std::min(line.top, y);
            line.bottom = std::max(line.bottom, y);
            line.left = line.left < 0 ? x : std::min(line.left, x);
            line.right = std::max(line.right, x);
        }
    }
    return lines;
}

} // namespace

TEST(NameDialog, ALongTitleWrapsIntoEvenLinesWithRoomAroundThem) {
    Window window;
    const QString title =
        QStringLiteral("Создать копию рецепта:\nЗапеканка творожная с манкой, изюмом и сметанной заливкой");
    auto* dialog =
        new NameDialog(&window.widget, title, QStringLiteral("Название:"), QStringLiteral("x"), {});
    dialog->open();
    // Delivers the posted layout requests now, so that the label has its final width and height
    // before it is measured.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("dialogTitle"));
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->hasHeightForWidth());
    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << "the whole title is shown";

    const QList<InkLine> lines =
        inkLines(label->grab().toImage(), label->contentsRect().top(), label->fontMetrics().lineSpacing());
    ASSERT_GE(lines.size(), 3) << "the first line and the name in two or more";
    // The name's lines are about as long as each other: no lone last word.
    int longest = 0;
    // Starts at 1, as the first line ends at the title's own line break. Each line of the name
    // must reach half the longest: at 300 pixels a line of 150 passes and one of 149 fails.
    for (int i = 1; i < lines.size(); ++i)
        longest = std::max(longest, lines[i].width());
    for (int i = 1; i < lines.size(); ++i)
        EXPECT_GE(lines[i].width() * 2, longest) << "line " << i;
    // Room above the first line and below the last one within the header.
    QWidget* header = label->parentWidget();
    const int top = label->mapTo(header, QPoint(0, lines.first().top)).y();
    const int bottom = label->mapTo(header, QPoint(0, lines.last().bottom)).y();
    EXPECT_GE(top, 5);
    // Rows count from 0, so the last row is height - 1: in a header 80 high, ink ending at row 74
    // leaves exactly 5 free rows.
    EXPECT_GE(header->height() - 1 - bottom, 5);
    dialog->close();
}

TEST(NameDialog, CtrlEnterSavesFromTheField) {
    Window window;
    Recording save;
    NameDialog* dialog = save.open(&window.widget, QStringLiteral("plan-1"));
    QTest::keyClick(dialog->field(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(save.names, QStringList{QStringLiteral("plan-1")});
    EXPECT_FALSE(isOpen(&window.widget));
}

TEST(NameDialog, ARefusalKeepsTheDialogOpenAndTheCloseButtonSavesNothing) {
    Window window;
    Recording save;
    save.reply = NameSaveOutcome::refused(QStringLiteral("Такой рацион уже существует"));
    NameDialog* dialog = save.open(&window.widget, QStringLiteral("Завтрак"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    EXPECT_EQ(save.names, QStringList{QStringLiteral("Завтрак")});
    EXPECT_EQ(dialog->message(), QStringLiteral("Такой рацион уже существует"));
    EXPECT_TRUE(isOpen(&window.widget));

    // A save that stays open (its failure told elsewhere) leaves the message line empty.
    save.reply = NameSaveOutcome::stayOpen();
    // The handler now gives the new answer to the same dialog. The earlier refusal must leave the
    // message line, or the user would read an outdated reason.
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    EXPECT_EQ(save.names.size(), 2);
    EXPECT_EQ(dialog->message(), QStringLiteral("\n"));
    EXPECT_TRUE(isOpen(&window.widget));

    QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
    EXPECT_FALSE(isOpen(&window.widget));
    EXPECT_EQ(save.names.size(), 2);
}

namespace {

// A session with its own Documents folder and a window to show dialogs in.
struct ExportFixture {
    TestSession s;
    TestFolder documents;
    Window window;
    // Names a folder that is not made yet, so the export has to create it; tests that want an
    // obstacle or an existing file put it there first.
    ExportFixture() {
        WorkbookExport::setDocumentsFolderForTests(documents.file(QStringLiteral("Документы")));
    }
    // The override belongs to the class, not to this object, so it is set back here lest the next
    // test export into this one's folder.
    ~ExportFixture() { WorkbookExport::setDocumentsFolderForTests(QString()); }
    QString target(const QString& name) const {
        return documents.file(QStringLiteral("Документы/") + name + QStringLiteral(".xlsx"));
    }
    NameDialog* open(WorkbookExport::Layout layout, const QString& name) {
        return WorkbookExport::ask(&window.widget, QStringLiteral("Экспорт"),
                                   QStringLiteral("Наименование Excel файла без расширения:"), name, layout,
                                   twoEntries());
    }
    // The list's last overlay is the one on top, and a question lies over the name dialog. Null
    // means that no overlay is open or that the top one is no question.
    QuestionDialog* question() {
        const QList<ModalOverlay*> open = ModalOverlay::openOverlays(&window.widget);
        return open.isEmpty() ? nullptr : qobject_cast<QuestionDialog*>(open.last());
    }
};

} // namespace

TEST(WorkbookExport, SavesUnderTheConfirmedNameInAFreshDocumentsFolder) {
    ExportFixture f;
    NameDialog* dialog = f.open(WorkbookExport::Layout::Plan, QStringLiteral("plan-1"));
    replaceText(dialog, QStringLiteral("  Мой план  "));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    EXPECT_FALSE(isOpen(&f.window.widget));
    EXPECT_EQ(f.window.takeMessage(), QStringLiteral("Сохранено 2 продуктов!"));

    const Workbook::ReadResult result = Workbook::readWorkbookFile(f.target(QStringLiteral("Мой план")));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.mode, Workbook::ReadMode::Plan);
    ASSERT_EQ(result.entries.size(), 2);
    EXPECT_EQ(result.entries[1].name, QStringLiteral("Кефир"));
    EXPECT_EQ(result.entries[1].clock, 4);
}

TEST(WorkbookExport, AnExistingFileIsReplacedOnlyWhenTheUserAgrees) {
    ExportFixture f;
    QDir().mkpath(QFileInfo(f.target(QStringLiteral("list-1"))).absolutePath());
    writeFile(f.target(QStringLiteral("list-1")), "the user's own file");

    NameDialog* dialog = f.open(WorkbookExport::Layout::List, QStringLiteral("list-1"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    QuestionDialog* question = f.question();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->findChild<QLabel*>(QStringLiteral("dialogMessage"))
                    ->text()
                    .contains(QStringLiteral("list-1.xlsx")));
    QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("noButton")), Qt::LeftButton);
    EXPECT_EQ(readFile(f.target(QStringLiteral("list-1"))), QByteArray("the user's own file"));
    EXPECT_EQ(ModalOverlay::openOverlays(&f.window.widget), QList<ModalOverlay*>{dialog})
        << "«Нет» goes back to the name";
    EXPECT_EQ(f.window.bars()->currentText(), QString());

    // The same dialog is still open and can be pressed again; the question comes anew, as the
    // earlier «Нет» is not remembered.
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    question = f.question();
    ASSERT_NE(question, nullptr);
    QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("yesButton")), Qt::LeftButton);
    EXPECT_FALSE(isOpen(&f.window.widget));
    EXPECT_EQ(f.window.takeMessage(), QStringLiteral("Сохранено 2 продуктов!"));
    EXPECT_EQ(Workbook::readWorkbookFile(f.target(QStringLiteral("list-1"))).count(), 2);
}

TEST(WorkbookExport, ALineBreakOfTheNameIsASpaceInTheFileName) {
    ExportFixture f;
    // Two rounds with the same name: the first creates the file, the second must find it and ask,
    // which shows that both the check and the save use the name with the space.
    for (const bool again : {false, true}) {
        NameDialog* dialog = f.open(WorkbookExport::Layout::List, QString());
        typeText(dialog->field(), QStringLiteral("две"));
        QTest::keyClick(dialog->field(), Qt::Key_Return);
        typeText(dialog->field(), QStringLiteral("строки"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        if (again) {
            // The file of the first round is found under the same name, and the user is asked.
            QuestionDialog* question = f.question();
            ASSERT_NE(question, nullptr);
            EXPECT_TRUE(question->findChild<QLabel*>(QStringLiteral("dialogMessage"))
                            ->text()
                            .contains(QStringLiteral("«две строки.xlsx»")));
            QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("yesButton")), Qt::LeftButton);
        }
        EXPECT_FALSE(isOpen(&f.window.widget));
        EXPECT_EQ(f.window.takeMessage(), QStringLiteral("Сохранено 2 продуктов!"));
    }
    // Exactly one file: the second round replaced the first, and nothing else such as a copy was
    // left beside it.
    EXPECT_EQ(QDir(f.documents.file(QStringLiteral("Документы"))).entryList(QDir::Files),
              QStringList{QStringLiteral("две строки.xlsx")});
    EXPECT_EQ(Workbook::readWorkbookFile(f.target(QStringLiteral("две строки"))).count(), 2);
}

TEST(WorkbookExport, AFailedSaveIsToldAndNothingIsReportedAsSaved) {
    ExportFixture f;
    // A file of that name makes it impossible to create the folder, so the save fails although the
    // dialog accepted the name.
    writeFile(f.documents.file(QStringLiteral("Документы")), "a file where the folder should be");
    NameDialog* dialog = f.open(WorkbookExport::Layout::Plan, QStringLiteral("plan-2"));
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    const QString message = f.window.takeMessage();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Не удалось сохранить «plan-2.xlsx»")))
        << message.toStdString();
    // takeMessage() has expired the failure, so a success message queued behind it would show up
    // here.
    EXPECT_EQ(f.window.bars()->pendingCount(), 0);
    EXPECT_EQ(f.window.bars()->currentText(), QString());
}

namespace {

// What the picker gave once its read ended, as a screen hears it.
WorkbookPicker::Pick pickAndWait(QWidget* context) {
    // An optional tells a handler that was never called from one given a default Pick. The handler
    // writes to this local by reference, so the wait has to come before the return.
    std::optional<WorkbookPicker::Pick> picked;
    WorkbookPicker::pick(context, QString(), [&](WorkbookPicker::Pick p) { picked = std::move(p); });
    EXPECT_TRUE(waitForBackgroundWork(context->window()));
    EXPECT_TRUE(picked.has_value()) << "the read told its end";
    return picked.value_or(WorkbookPicker::Pick{});
}

// Unlike pickAndWait(), this does not demand a call: empty is the expected result when there are
// no entries to hand on.
std::optional<Workbook::ReadResult> pickEntriesAndWait(QWidget* context) {
    std::optional<Workbook::ReadResult> read;
    WorkbookPicker::pickEntries(context, [&](Workbook::ReadResult r) { read = std::move(r); });
    EXPECT_TRUE(waitForBackgroundWork(context->window()));
    return read;
}

} // namespace

TEST(WorkbookPicker, EveryOutcomeIsToldOnceAndOnlyEntriesGoOn) {
    Window window;
    TestFolder folder;
    writeFile(folder.file(QStringLiteral("notes.xlsx")), "plain text, not a workbook");
    writeFile(folder.file(QStringLiteral("узкая.xlsx")),
              XlsxTestFiles::makeWorkbook("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"));
    using Outcome = WorkbookPicker::Pick::Outcome;
    const QString nothing = QStringLiteral("В Excel нет продуктов!");
    const struct {
        QString chosen;
        Outcome outcome;
        QString toldContains; // the one message the screens show
    } cases[] = {
        {QString(), Outcome::Cancelled, nothing},
        {QStringLiteral(PELMORA_TEST_DATA "/workbooks/libreoffice-xls-renamed.xlsx"), Outcome::Refused,
         QStringLiteral("libreoffice-xls-renamed.xlsx")},
        {QStringLiteral(PELMORA_TEST_DATA "/workbooks/password-protected.xlsx"), Outcome::Refused,
         QStringLiteral("password-protected.xlsx")},
        {folder.file(QStringLiteral("notes.xlsx")), Outcome::Refused, QStringLiteral("notes.xlsx")},
        {folder.file(QStringLiteral("missing.xlsx")), Outcome::Refused, QStringLiteral("missing.xlsx")},
        {folder.file(QStringLiteral("узкая.xlsx")), Outcome::Read, nothing}, // a sheet too narrow
    };
    for (const auto& c : cases) {
        // Answers the file chooser with this case's path until the round ends, for both pick() and
        // pickEntries().
        AnsweringChooser chooser(c.chosen);
        EXPECT_EQ(pickAndWait(&window.widget).outcome, c.outcome) << c.chosen.toStdString();
        EXPECT_EQ(window.bars()->currentText(), QString()) << "pick() alone tells nothing";
        EXPECT_FALSE(pickEntriesAndWait(&window.widget).has_value());
        EXPECT_TRUE(window.bars()->currentText().contains(c.toldContains)) << c.chosen.toStdString();
        EXPECT_EQ(window.bars()->pendingCount(), 0) << c.chosen.toStdString();
        window.takeMessage();
    }

    AnsweringChooser chooser(QStringLiteral(PELMORA_TEST_DATA "/workbooks/openpyxl-plan.xlsx"));
    const std::optional<Workbook::ReadResult> read = pickEntriesAndWait(&window.widget);
    ASSERT_TRUE(read.has_value());
    EXPECT_GT(read->count(), 0);
    EXPECT_EQ(read->pickedFileName, QStringLiteral("openpyxl-plan"));
    EXPECT_EQ(window.bars()->currentText(), QString());
    EXPECT_TRUE(ModalOverlay::openOverlays(&window.widget).isEmpty()) << "the read's dialog is closed";

    // A screen closed while its file is read is told nothing and given nothing.
    QWidget screen(&window.widget);
    screen.show();
    bool given = false;
    WorkbookPicker::pickEntries(&screen, [&](const Workbook::ReadResult&) { given = true; });
    // Hidden right after the start, before the test handles any event, so the read ends with the
    // screen gone. The wait is on the window, which stays open.
    screen.hide();
    ASSERT_TRUE(waitForBackgroundWork(&window.widget));
    EXPECT_FALSE(given);
    EXPECT_EQ(window.bars()->currentText(), QString());

    // So is one closed while the dialog was open.
    window.widget.hide();
    // An empty answer is a cancelled choice. In the first case above it was told in the bar; with
    // the window hidden it must stay silent.
    chooser.answer.clear();
    EXPECT_FALSE(pickEntriesAndWait(&window.widget).has_value());
    EXPECT_EQ(window.bars()->currentText(), QString());
}

TEST(WorkbookPicker, AWindowClosedDuringAReadStopsItAndIsGivenNothing) {
    TestFolder folder;
    QList<Eat> foods;
    // So many rows are meant to keep the read busy while the window is destroyed.
    for (int i = 0; i < 20000; ++i)
        foods.append(makeEat(QStringLiteral("Продукт %1").arg(i), 100, 1, 2, 3, 40, 0));
    const QString file = folder.file(QStringLiteral("большая.xlsx"));
    writeFile(file, Workbook::writeListWorkbook(foods));
    AnsweringChooser chooser(file);
    bool given = false;
    auto window = std::make_unique<Window>();
    WorkbookPicker::pickEntries(&window->widget, [&](const Workbook::ReadResult&) { given = true; });
    // Its read is asked to stop and waited for; what it read goes nowhere.
    window.reset();
    // Gives a late result its chance to be delivered; `given` is declared before the window and
    // still exists for it.
    QCoreApplication::processEvents();
    EXPECT_FALSE(given);
}
